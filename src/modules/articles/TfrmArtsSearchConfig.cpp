#include "TfrmArtsSearchConfig.h"

#include "EditAsHtml.h"
#include "TArticlesTokens.h"
#include "TModuleHost.h"
#include "TStatusLine.h"
#include "TTextUtils.h"
#include "TfrmComboSelect.h"
#include "TfrmDataWebRqst.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>


TfrmArtsSearchConfig::TfrmArtsSearchConfig(TModuleHost& host)
    : TChildWindow(host, QStringLiteral("frmArtsSearchConfig"))
{
    BuildControls();
    BuildMenus(false);
    connect(btnSave, &QPushButton::clicked, SaveAction(), &QAction::trigger);
    connect(btnCancel, &QPushButton::clicked, CancelAction(), &QAction::trigger);
    resize(640, 460);
    ModifiedChanged();
}

void TfrmArtsSearchConfig::BuildControls()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    const auto button = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(QLatin1String(caption), central);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    auto* top = new QHBoxLayout;
    btnSave = button("btnSave", "Save");
    btnCancel = button("btnCancel", "Cancel");
    top->addWidget(btnSave);
    top->addWidget(btnCancel);
    top->addStretch(1);
    layout->addLayout(top);

    auto* grid = new QGridLayout;
    lstSearches = new QListWidget(central);
    lstSearches->setObjectName(QStringLiteral("lstSearches"));
    lstSearches->setContextMenuPolicy(Qt::CustomContextMenu);
    btnAddNew = button("btnAddNew", "Add New");
    btnRemove = button("btnRemove", "Remove");
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Search:"), central));
    left->addWidget(lstSearches, 1);
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(btnAddNew);
    listButtons->addWidget(btnRemove);
    left->addLayout(listButtons);
    grid->addLayout(left, 0, 0, 6, 1);

    edtSearchName = new QLineEdit(central);
    edtSearchName->setObjectName(QStringLiteral("edtSearchName"));
    edtSearchForm = new QLineEdit(central);
    edtSearchForm->setObjectName(QStringLiteral("edtSearchForm"));
    edtSearchForm->setReadOnly(true);
    btnSelectForm = button("btnSelectForm", "Select...");
    edtListPage = new QLineEdit(central);
    edtListPage->setObjectName(QStringLiteral("edtListPage"));
    edtListPage->setReadOnly(true);
    btnSelectPage = button("btnSelectPage", "Select...");
    memQuery = new QPlainTextEdit(central);
    memQuery->setObjectName(QStringLiteral("memQuery"));
    memQuery->setContextMenuPolicy(Qt::CustomContextMenu);
    chkSticky = new QCheckBox(QStringLiteral("Form Is \"Sticky\":"), central);
    chkSticky->setObjectName(QStringLiteral("chkSticky"));
    grid->addWidget(new QLabel(QStringLiteral("Search Name:"), central), 0, 1);
    grid->addWidget(edtSearchName, 0, 2, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Search Form:"), central), 1, 1);
    grid->addWidget(edtSearchForm, 1, 2);
    grid->addWidget(btnSelectForm, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("List Page:"), central), 2, 1);
    grid->addWidget(edtListPage, 2, 2);
    grid->addWidget(btnSelectPage, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("Query Formula:"), central), 3, 1, Qt::AlignTop);
    grid->addWidget(memQuery, 3, 2, 2, 2);
    grid->addWidget(chkSticky, 5, 2);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(4, 1);
    layout->addLayout(grid, 1);
    setCentralWidget(central);
    statusBar()->setObjectName(QStringLiteral("stbStatus"));

    mnuSearchPopup = new QMenu(this);
    mnuSearchPopup->setObjectName(QStringLiteral("mnuSearchPopup"));
    QAction* add = mnuSearchPopup->addAction(QStringLiteral("Add New"));
    add->setObjectName(QStringLiteral("mnuAddNew"));
    QAction* remove = mnuSearchPopup->addAction(QStringLiteral("Remove"));
    remove->setObjectName(QStringLiteral("mnuRemove"));
    mnuQueryPopup = new QMenu(this);
    mnuQueryPopup->setObjectName(QStringLiteral("mnuQueryPopup"));
    QAction* formField = mnuQueryPopup->addAction(QStringLiteral("Insert Form Field"));
    formField->setObjectName(QStringLiteral("mnuInsertFormField"));
    QAction* dbField = mnuQueryPopup->addAction(QStringLiteral("Insert Database Field"));
    dbField->setObjectName(QStringLiteral("mnuInsertDatabaseField"));

    connect(btnAddNew, &QPushButton::clicked, add, &QAction::trigger);
    connect(btnRemove, &QPushButton::clicked, remove, &QAction::trigger);
    connect(add, &QAction::triggered, this, [this] { Run([this] { AddNew(); }); });
    connect(remove, &QAction::triggered, this, [this] { Run([this] { Remove(); }); });
    connect(formField, &QAction::triggered, this, [this] { Run([this] { InsertField(true); }); });
    connect(dbField, &QAction::triggered, this, [this] { Run([this] { InsertField(false); }); });
    connect(btnSelectForm, &QPushButton::clicked, this, [this] { Run([this] { SelectForm(); }); });
    connect(btnSelectPage, &QPushButton::clicked, this, [this] { Run([this] { SelectListPage(); }); });
    connect(lstSearches, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!Loading())
            Run([&] { ShowSearch(row); });
    });
    connect(lstSearches, &QWidget::customContextMenuRequested, this, [this, remove](const QPoint& at) {
        if (QListWidgetItem* item = lstSearches->itemAt(at))
            lstSearches->setCurrentItem(item);
        remove->setEnabled(!FSearches.isEmpty());
        mnuSearchPopup->popup(lstSearches->viewport()->mapToGlobal(at));
    });
    connect(memQuery, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { mnuQueryPopup->popup(memQuery->viewport()->mapToGlobal(at)); });
    connect(edtSearchName, &QLineEdit::textChanged, this, [this](const QString& text) {
        const int row = Current();
        if (Loading() || row < 0)
            return;
        FSearches[row].SearchName = text;
        lstSearches->item(row)->setText(text);
        Edited();
    });
    connect(memQuery, &QPlainTextEdit::textChanged, this, [this] {
        const int row = Current();
        if (Loading() || row < 0)
            return;
        FSearches[row].SearchQuery = MemoText(*memQuery);
        Edited();
    });
    connect(chkSticky, &QCheckBox::toggled, this, [this](bool on) {
        const int row = Current();
        if (Loading() || row < 0)
            return;
        FSearches[row].IsSticky = on;
        Edited();
    });
}

void TfrmArtsSearchConfig::Open()
{
    FHostId = Host().HostId();
    Load();
}

void TfrmArtsSearchConfig::Load()
{
    const TStatusLine status(statusBar(), QStringLiteral("Loading Searches"));
    TLocking lock;
    lock.Reset(FHostId);
    lock.Remember(LockArea::ArticlesSearch, 0);
    QList<TArticleSearch> searches = TSearchConfigs::Load(FHostId);
    Lock = lock;
    {
        const TFilling filling(*this);
        FSearches = searches;
        lstSearches->clear();
        for (const TArticleSearch& s : FSearches)
            lstSearches->addItem(LineText(s.SearchName));
        lstSearches->setCurrentRow(FSearches.isEmpty() ? -1 : 0);
    }
    // The searches on screen are the stored ones even if the form fields
    // below cannot be read.
    SetModified(false);
    ShowSearch(FSearches.isEmpty() ? -1 : 0);
}

int TfrmArtsSearchConfig::Current() const
{
    const int row = lstSearches->currentRow();
    return row >= 0 && row < FSearches.size() ? row : -1;
}

void TfrmArtsSearchConfig::ShowSearch(int row)
{
    const bool any = row >= 0 && row < FSearches.size();
    {
        const TFilling filling(*this);
        const TArticleSearch shown = any ? FSearches[row] : TArticleSearch();
        edtSearchName->setText(LineText(shown.SearchName));
        edtSearchForm->setText(LineText(shown.FormDesc));
        edtListPage->setText(LineText(shown.ListPage));
        SetMemoText(*memQuery, shown.SearchQuery);
        chkSticky->setChecked(shown.IsSticky);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{edtSearchName, edtSearchForm, btnSelectForm,
                                                      edtListPage, btnSelectPage, memQuery, chkSticky})
        w->setEnabled(any);
    btnRemove->setEnabled(!FSearches.isEmpty());
    FFormFields.clear();
    if (any && FSearches[row].FormId > 0)
        LoadFormFields(FSearches[row].FormId);
}

void TfrmArtsSearchConfig::LoadFormFields(int formId)
{
    TfrmDataWebRqst rq(FHostId);
    rq.AddIntParam(QStringLiteral("formId"), formId);
    rq.Execute(QStringLiteral("formBuilderGetDataDefs"));
    QStringList fields;
    for (TRemoteDataSet& r = rq.Results(); !r.Eof(); r.Next())
        fields << QLatin1Char('&') + r.AsString(QStringLiteral("varName"));
    FFormFields = fields;
}

void TfrmArtsSearchConfig::ModifiedChanged()
{
    btnSave->setEnabled(Modified());
    btnCancel->setEnabled(Modified());
}

void TfrmArtsSearchConfig::AddNew()
{
    TArticleSearch search;
    search.SearchName = QStringLiteral("New Search");
    FSearches.append(search);
    {
        const TFilling filling(*this);
        lstSearches->addItem(search.SearchName);
        lstSearches->setCurrentRow(FSearches.size() - 1);
    }
    ShowSearch(FSearches.size() - 1);
    edtSearchName->setFocus();
    edtSearchName->selectAll();
    Edited();
}

void TfrmArtsSearchConfig::Remove()
{
    const int row = Current();
    if (row < 0 || !AskYesNo({Msg("000676a") + FSearches[row].SearchName + Msg("000676b"), Msg("000677a"),
                              Msg("000678a")},
                             true))
        return;
    FSearches.removeAt(row);
    const int next = FSearches.isEmpty() ? -1 : qMin(row, static_cast<int>(FSearches.size()) - 1);
    {
        const TFilling filling(*this);
        delete lstSearches->takeItem(row);
        lstSearches->setCurrentRow(next);
    }
    Edited();
    ShowSearch(next);
}

std::optional<TfrmArtsSearchConfig::TChoice>
TfrmArtsSearchConfig::PickFromService(const QString& proc, const QString& statusText, const QString& idField,
                                      const QString& textField, const QString& caption, const QString& label,
                                      const QString& required, int currentId)
{
    TfrmDataWebRqst rq(FHostId);
    {
        const TStatusLine status(statusBar(), statusText);
        rq.Execute(proc);
    }
    QList<TPick> lines;
    for (TRemoteDataSet& r = rq.Results(); !r.Eof(); r.Next())
        lines.append({r.AsString(textField), r.AsInteger(idField)});
    const bool listed = std::any_of(lines.cbegin(), lines.cend(),
                                    [currentId](const TPick& line) { return line.Id == currentId; });
    const auto chosen = PickOne(this, caption, label, required, lines, listed ? currentId : -1);
    if (!chosen)
        return std::nullopt;
    return TChoice{chosen->Id, chosen->Text};
}

void TfrmArtsSearchConfig::SelectForm()
{
    const int row = Current();
    if (row < 0)
        return;
    const auto chosen = PickFromService(
        QStringLiteral("piShopSearchGetForms"), QStringLiteral("Loading Forms List"),
        QStringLiteral("formId"), QStringLiteral("formDesc"), QStringLiteral("Select Form"),
        QStringLiteral("Form Description:"), QStringLiteral("Please select a Form"), FSearches[row].FormId);
    if (!chosen)
        return;
    FSearches[row].FormId = chosen->Id;
    FSearches[row].FormDesc = chosen->Text;
    {
        const TFilling filling(*this);
        edtSearchForm->setText(chosen->Text);
    }
    Edited();
    LoadFormFields(chosen->Id);
}

void TfrmArtsSearchConfig::SelectListPage()
{
    const int row = Current();
    if (row < 0)
        return;
    const auto chosen = PickFromService(QStringLiteral("piArticlesSearchGetResultPages"),
                                        QStringLiteral("Loading Pages List"), QStringLiteral("pageThreadId"),
                                        QStringLiteral("pageUrl"), QStringLiteral("Select List Page"),
                                        QStringLiteral("Page Description:"),
                                        QStringLiteral("Please select a Page"), FSearches[row].PageThreadId);
    if (!chosen)
        return;
    FSearches[row].PageThreadId = chosen->Id;
    FSearches[row].ListPage = chosen->Text;
    {
        const TFilling filling(*this);
        edtListPage->setText(chosen->Text);
    }
    Edited();
}

void TfrmArtsSearchConfig::InsertField(bool formField)
{
    if (Current() < 0)
        return;
    const QString word = formField ? QStringLiteral("Form Field") : QStringLiteral("Database Field");
    const QStringList& choices = formField ? FFormFields : TArticlesTokens::DbSearchFields();
    QList<TPick> lines;
    for (int i = 0; i < choices.size(); ++i)
        lines.append({choices[i], i});
    const auto chosen = PickOne(this, QStringLiteral("Select - ") + word, word, QString(), lines,
                                choices.isEmpty() ? -1 : 0, 600, TPickWidth::AtLeast);
    if (!chosen)
        return;
    memQuery->insertPlainText(TSearchConfigs::FormulaText(choices[chosen->Id]));
    memQuery->setFocus();
}

bool TfrmArtsSearchConfig::SaveChanges()
{
    if (const auto failure = TSearchConfigs::Check(FSearches)) {
        {
            const TFilling filling(*this);
            lstSearches->setCurrentRow(failure->Index);
        }
        ShowSearch(failure->Index);
        ShowError(failure->Message);
        switch (failure->Field) {
        case TSearchConfigs::TFailure::Name:
            edtSearchName->setFocus();
            break;
        case TSearchConfigs::TFailure::Form:
            btnSelectForm->setFocus();
            break;
        case TSearchConfigs::TFailure::Page:
            btnSelectPage->setFocus();
            break;
        }
        return false;
    }
    if (Lock.ChangedByAnotherUser(LockArea::ArticlesSearch, 0) &&
        !AlertYesNo({Msg("000680b"), Msg("000681a"), Msg("000681b")}))
        return false;
    {
        const TStatusLine status(statusBar(), QStringLiteral("Save Searches"));
        TSearchConfigs::Save(FHostId, FSearches);
    }
    Lock.Remember(LockArea::ArticlesSearch, 0);
    SetModified(false);
    return true;
}

void TfrmArtsSearchConfig::CancelChanges()
{
    if (!AskYesNo({Msg("000684a"), Msg("000685a"), Msg("000686a")}, true))
        return;
    Load();
}

TBrMsgYnc TfrmArtsSearchConfig::CloseQuestion() const
{
    return {Msg("000682a"), Msg("000683a"), Msg("000683b"), QStringLiteral("Cancel Close")};
}
