#include "TfrmShopSearchConfig.h"

#include "TDialogParts.h"
#include "TFormsMessages.h"
#include "TModuleHost.h"
#include "TShopConfig.h"
#include "TShopWindowParts.h"
#include "TStatusRun.h"
#include "TTextUtils.h"
#include "TfrmDataWebRqst.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmShopSearchConfig::TfrmShopSearchConfig(TModuleHost& host)
    : TChildWindow(host, QStringLiteral("frmShopSearchConfig"))
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* top = new QHBoxLayout;
    const auto button = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(QLatin1String(caption), central);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    btnSave = button("btnSave", "Save");
    btnCancel = button("btnCancel", "Cancel");
    top->addWidget(btnSave);
    top->addWidget(btnCancel);
    top->addStretch(1);
    layout->addLayout(top);
    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Search:"), central));
    lstSearch = new QListWidget(central);
    lstSearch->setObjectName(QStringLiteral("lstSearch"));
    lstSearch->setContextMenuPolicy(Qt::CustomContextMenu);
    left->addWidget(lstSearch, 1);
    auto* listButtons = new QHBoxLayout;
    btnAddNew = button("btnAddNew", "Add New");
    btnRemove = button("btnRemove", "Remove");
    listButtons->addWidget(btnAddNew);
    listButtons->addWidget(btnRemove);
    left->addLayout(listButtons);
    body->addLayout(left, 1);

    auto* form = new QFormLayout;
    edtSearchName = new QLineEdit(central);
    edtSearchName->setObjectName(QStringLiteral("edtSearchName"));
    edtSearchName->setMaxLength(35);
    form->addRow(QStringLiteral("Search Name:"), edtSearchName);
    const auto chooser = [&](const char* box, const char* select, QLineEdit*& edit, QPushButton*& pick) {
        auto* row = new QHBoxLayout;
        edit = new QLineEdit(central);
        edit->setObjectName(QLatin1String(box));
        ShowReadOnly(*edit);
        pick = button(select, "Select...");
        row->addWidget(edit, 1);
        row->addWidget(pick);
        return row;
    };
    form->addRow(QStringLiteral("Search Form:"),
                 chooser("edtFormDesc", "btnSelectForm", edtFormDesc, btnSelectForm));
    form->addRow(QStringLiteral("List Page:"),
                 chooser("edtListPage", "btnSelectPage", edtListPage, btnSelectPage));
    memQry = new QPlainTextEdit(central);
    memQry->setObjectName(QStringLiteral("memQry"));
    memQry->setLineWrapMode(QPlainTextEdit::NoWrap);
    memQry->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memQry->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memQry->setContextMenuPolicy(Qt::CustomContextMenu);
    form->addRow(QStringLiteral("Query Formula:"), memQry);
    chkSticky = new QCheckBox(central);
    chkSticky->setObjectName(QStringLiteral("chkSticky"));
    form->addRow(QStringLiteral("Form Is \"Sticky\":"), chkSticky);
    body->addLayout(form, 2);
    layout->addLayout(body, 1);
    setCentralWidget(central);

    mnuSearch = new QMenu(this);
    mnuSearch->setObjectName(QStringLiteral("mnuSearch"));
    mnuAddNew = mnuSearch->addAction(QStringLiteral("Add New"));
    mnuAddNew->setObjectName(QStringLiteral("mnuSearchAddNew"));
    mnuRemove = mnuSearch->addAction(QStringLiteral("Remove"));
    mnuRemove->setObjectName(QStringLiteral("mnuSearchRemove"));
    mnuQry = new QMenu(this);
    mnuQry->setObjectName(QStringLiteral("mnuQry"));
    QAction* formField = mnuQry->addAction(QStringLiteral("Insert Form Field"));
    formField->setObjectName(QStringLiteral("mnuInsertFormField"));
    QAction* databaseField = mnuQry->addAction(QStringLiteral("Insert Database Field"));
    databaseField->setObjectName(QStringLiteral("mnuInsertDatabaseField"));

    BuildMenus(false, {QStringLiteral("Save Changes        Ctrl+S"),
                       QStringLiteral("Cancel Changes      Esc"), QStringLiteral("Exit")});
    connect(btnSave, &QPushButton::clicked, SaveAction(), &QAction::trigger);
    connect(btnCancel, &QPushButton::clicked, CancelAction(), &QAction::trigger);
    connect(btnAddNew, &QPushButton::clicked, this, [this] { Run([this] { AddNew(); }); });
    connect(mnuAddNew, &QAction::triggered, this, [this] { Run([this] { AddNew(); }); });
    connect(btnRemove, &QPushButton::clicked, this, [this] { Run([this] { Remove(); }); });
    connect(mnuRemove, &QAction::triggered, this, [this] { Run([this] { Remove(); }); });
    connect(btnSelectForm, &QPushButton::clicked, this, [this] { Run([this] { SelectForm(); }); });
    connect(btnSelectPage, &QPushButton::clicked, this, [this] { Run([this] { SelectListPage(); }); });
    connect(formField, &QAction::triggered, this, [this] { Run([this] { InsertField(true); }); });
    connect(databaseField, &QAction::triggered, this, [this] { Run([this] { InsertField(false); }); });
    connect(lstSearch, &QListWidget::currentRowChanged, this, [this] {
        if (Loading())
            return;
        Run([this] {
            try {
                Select(Current());
            } catch (...) {
                TFilling filling(*this);
                lstSearch->setCurrentRow(ShownRow);
                throw;
            }
        });
    });
    connect(lstSearch, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (QListWidgetItem* line = lstSearch->itemAt(at))
            lstSearch->setCurrentItem(line);
        mnuSearch->popup(lstSearch->viewport()->mapToGlobal(at));
    });
    connect(memQry, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { mnuQry->popup(memQry->viewport()->mapToGlobal(at)); });
    connect(edtSearchName, &QLineEdit::textChanged, this, [this](const QString& text) {
        const int row = Current();
        if (Loading() || row < 0)
            return;
        FSearches[row].searchName = text;
        lstSearch->item(row)->setText(text);
        Edited();
    });
    connect(memQry, &QPlainTextEdit::textChanged, this, [this] {
        const int row = Current();
        if (Loading() || row < 0)
            return;
        FSearches[row].searchQuery = MemoText(*memQry);
        Edited();
    });
    connect(chkSticky, &QCheckBox::toggled, this, [this](bool on) {
        const int row = Current();
        if (Loading() || row < 0)
            return;
        FSearches[row].isSticky = on;
        Edited();
    });
    setFixedSize(760, 480);
    ModifiedChanged();
}

int TfrmShopSearchConfig::Current() const
{
    const int row = lstSearch->currentRow();
    return row >= 0 && row < FSearches.size() ? row : -1;
}

void TfrmShopSearchConfig::Open()
{
    TStatusRun status(Host().StatusReporter(), QStringLiteral("Loading Searches"), 1);
    // Read first: a failed load leaves the window as it was.
    TLocking lock;
    lock.Reset(Host().HostId());
    lock.Remember(LockArea::ProductSearch, 0);
    TfrmDataWebRqst rq(Host().HostId());
    rq.Execute(QStringLiteral("piShopGetSearchConfig"));
    QList<TSearchConfig> searches;
    for (TRemoteDataSet& r = rq.Results(); !r.Eof(); r.Next())
        searches.append(TSearchConfig::FromReply(r));
    const QStringList databaseFields = ReadDatabaseFields();
    const QStringList formFields = ReadFormFields(searches.isEmpty() ? 0 : searches.first().formId);
    Lock = lock;
    FSearches = searches;
    FDatabaseFields = databaseFields;
    {
        TFilling filling(*this);
        lstSearch->clear();
        for (const TSearchConfig& s : FSearches)
            lstSearch->addItem(LineText(s.searchName));
        ShowSearch(FSearches.isEmpty() ? -1 : 0, formFields);
    }
    SetModified(false);
    status.Step();
    // What was saved before this loading is in it already.
    Host().Messages().Receive(this, TFormMessage::ProductConfigSaved, [](const QString&) {});
}

QStringList TfrmShopSearchConfig::ReadDatabaseFields() const
{
    TShopConfig config;
    config.HostId = Host().HostId();
    config.Load();
    QStringList fields = {QStringLiteral("productName"), QStringLiteral("productCode")};
    for (int i = 0; i < config.FieldCount(); ++i) {
        const TFieldProps p = config.GetProps(i);
        fields << TUserDefinedDbField::ColumnName(p) + QStringLiteral(" (") + p.Name + QLatin1Char(')');
    }
    return fields;
}

QStringList TfrmShopSearchConfig::ReadFormFields(int formId) const
{
    QStringList fields;
    if (formId > 0) {
        TfrmDataWebRqst rq(Host().HostId());
        rq.AddIntParam(QStringLiteral("formId"), formId);
        rq.Execute(QStringLiteral("formBuilderGetDataDefs"));
        for (TRemoteDataSet& r = rq.Results(); !r.Eof(); r.Next())
            fields << QLatin1Char('&') + r.AsString(QStringLiteral("varName"));
    }
    // A search without a form offers no other search's fields.
    return fields;
}

void TfrmShopSearchConfig::Select(int row)
{
    ShowSearch(row, ReadFormFields(row >= 0 && row < FSearches.size() ? FSearches[row].formId : 0));
}

void TfrmShopSearchConfig::ShowSearch(int row, const QStringList& formFields)
{
    TFilling filling(*this);
    lstSearch->setCurrentRow(row);
    ShownRow = Current();
    row = ShownRow;
    const TSearchConfig shown = row >= 0 ? FSearches[row] : TSearchConfig();
    edtSearchName->setText(LineText(shown.searchName));
    edtFormDesc->setText(LineText(shown.formDesc));
    edtListPage->setText(LineText(shown.listPage));
    SetMemoText(*memQry, shown.searchQuery);
    chkSticky->setChecked(shown.isSticky);
    for (QWidget* w :
         {static_cast<QWidget*>(edtSearchName), static_cast<QWidget*>(edtFormDesc),
          static_cast<QWidget*>(edtListPage), static_cast<QWidget*>(memQry), static_cast<QWidget*>(chkSticky),
          static_cast<QWidget*>(btnSelectForm), static_cast<QWidget*>(btnSelectPage)})
        w->setEnabled(row >= 0);
    FFormFields = formFields;
    UpdateRemove();
}

void TfrmShopSearchConfig::UpdateRemove()
{
    btnRemove->setEnabled(!FSearches.isEmpty());
    mnuRemove->setEnabled(!FSearches.isEmpty());
}

void TfrmShopSearchConfig::AddNew()
{
    FSearches.append(TSearchConfig::NewSearch());
    {
        TFilling filling(*this);
        lstSearch->addItem(LineText(FSearches.last().searchName));
    }
    Select(static_cast<int>(FSearches.size()) - 1);
    edtSearchName->setFocus();
    Edited();
}

void TfrmShopSearchConfig::Remove()
{
    const int row = Current();
    if (row < 0 || !AskYesNo({Msg("000276a"), Msg("000277a"), Msg("000278a")}, true))
        return;
    // The line that takes its place: the next one, or the new last one.
    const int next = row + 1 < FSearches.size() ? row + 1 : row - 1;
    const QStringList formFields = ReadFormFields(next >= 0 ? FSearches[next].formId : 0);
    FSearches.removeAt(row);
    {
        TFilling filling(*this);
        delete lstSearch->takeItem(row);
    }
    ShowSearch(next < 0 ? -1 : std::min(next, row), formFields);
    Edited();
}

void TfrmShopSearchConfig::SelectForm()
{
    Choose(true);
}

void TfrmShopSearchConfig::SelectListPage()
{
    Choose(false);
}

void TfrmShopSearchConfig::Choose(bool form)
{
    const int row = Current();
    if (row < 0)
        return;
    QList<TPick> lines;
    {
        TStatusRun status(Host().StatusReporter(),
                          form ? QStringLiteral("Loading Forms List") : QStringLiteral("Loading Pages List"),
                          1);
        TfrmDataWebRqst rq(Host().HostId());
        rq.Execute(form ? QStringLiteral("piShopSearchGetForms")
                        : QStringLiteral("piShopSearchGetListPages"));
        const QString text = form ? QStringLiteral("formDesc") : QStringLiteral("pageUrl");
        const QString id = form ? QStringLiteral("formId") : QStringLiteral("pageThreadId");
        for (TRemoteDataSet& r = rq.Results(); !r.Eof(); r.Next())
            lines.append({r.AsString(text), r.AsInteger(id)});
        status.Step();
    }
    const auto chosen =
        form ? PickOne(this, QStringLiteral("Select Form"), QStringLiteral("Form Description:"),
                       QStringLiteral("Please select a Form"), lines)
             : PickOne(this, QStringLiteral("Select List Page"), QStringLiteral("Page Description:"),
                       QStringLiteral("Please select a Page"), lines);
    if (!chosen)
        return;
    const QStringList formFields = form ? ReadFormFields(chosen->Id) : FFormFields;
    TSearchConfig& s = FSearches[row];
    (form ? s.formId : s.listPageThreadId) = chosen->Id;
    (form ? s.formDesc : s.listPage) = chosen->Text;
    {
        TFilling filling(*this);
        (form ? edtFormDesc : edtListPage)->setText(LineText(chosen->Text));
    }
    FFormFields = formFields;
    Edited();
}

void TfrmShopSearchConfig::InsertField(bool formField)
{
    if (Current() < 0)
        return;
    const QString word = formField ? QStringLiteral("Form Field") : QStringLiteral("Database Field");
    const QStringList fields = formField ? FFormFields : FDatabaseFields;
    QList<TPick> lines;
    for (int i = 0; i < fields.size(); ++i)
        lines.append({fields[i], i});
    const auto chosen =
        PickOne(this, QStringLiteral("Select - ") + word, word, QStringLiteral("Please select a ") + word,
                lines, fields.isEmpty() ? -1 : 0, 600);
    if (!chosen || chosen->Text.isEmpty())
        return;
    memQry->textCursor().insertText(FormulaInsertion(chosen->Text)); // an edit, as typing is
    memQry->setFocus();
}

bool TfrmShopSearchConfig::SaveChanges()
{
    if (const auto failure = TSearchChecks::Check(FSearches)) {
        Select(failure->Index);
        ShowError(failure->Message);
        (failure->Focus == TSearchFailure::Name   ? static_cast<QWidget*>(edtSearchName)
         : failure->Focus == TSearchFailure::Form ? static_cast<QWidget*>(btnSelectForm)
                                                  : static_cast<QWidget*>(btnSelectPage))
            ->setFocus();
        return false;
    }
    if (!MayOverwrite(Lock, LockArea::ProductSearch, 0, {"000266a", "000266b", "000267a", "000268a"}))
        return false;
    {
        TStatusRun status(Host().StatusReporter(), QStringLiteral("Save Searches"), 1);
        TfrmDataWebRqst rq(Host().HostId());
        rq.AddDataSetParam(QStringLiteral("dsSearchConfig"), TSearchChecks::DataSet(FSearches));
        rq.Execute(QStringLiteral("piShopSaveSearchConfig"));
        SetModified(false);
        status.Step();
    }
    Lock.Remember(LockArea::ProductSearch, 0);
    return true;
}

void TfrmShopSearchConfig::CancelChanges()
{
    if (AskYesNo({Msg("000273a"), Msg("000274a"), Msg("000275a")}, true))
        Open();
}

TBrMsgYnc TfrmShopSearchConfig::CloseQuestion() const
{
    return {Msg("000269a"), Msg("000270a"), Msg("000271a"), QStringLiteral("Cancel Close")};
}

void TfrmShopSearchConfig::ModifiedChanged()
{
    btnSave->setEnabled(Modified());
    btnCancel->setEnabled(Modified());
}

void TfrmShopSearchConfig::ReceiveMessages()
{
    if (!isVisible())
        return;
    Run([this] {
        Host().Messages().Receive(this, TFormMessage::ProductConfigSaved,
                                  [this](const QString&) { FDatabaseFields = ReadDatabaseFields(); });
    });
}
