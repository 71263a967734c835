/*
 * A child window that edits a module's named searches as one set: a list of searches, and the
 * name, form, list page, query formula and sticky flag of the selected one. FSearches holds the
 * edited copy, with one list line per entry in the same order. Open reads it from the service, the
 * controls write into it through EditCurrent, and SaveChanges checks it with TSearchRules and
 * sends it back whole through TSearchCalls. Code that fills controls runs under a TFilling, so
 * that the change handlers, which test Loading(), ignore the text it sets. FFormFields holds the
 * variables of the shown search's form and is replaced whenever the shown search or its form
 * changes.
 */
#include "TfrmSearchConfig.h"

#include "TDialogParts.h"
#include "TMessages.h"
#include "TModuleHost.h"
#include "TStatusRun.h"
#include "TTextUtils.h"
#include "TfrmComboSelect.h"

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

#include <algorithm>

TfrmSearchConfig::TfrmSearchConfig(TModuleHost& host, TSearchSetupParts parts)
    : TChildWindow(host, parts.WindowName), Parts(std::move(parts))
{
    BuildControls();
    BuildMenus(false, Parts.Captions);
    // FixedSize decides whether the user may resize the window from Parts.Size.
    if (Parts.FixedSize)
        setFixedSize(Parts.Size);
    else
        resize(Parts.Size);
}

void TfrmSearchConfig::BuildControls()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    QHBoxLayout* top = SaveCancelRow(central);
    top->addStretch(1);
    layout->addLayout(top);
    const auto button = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(QLatin1String(caption), central);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Search:"), central));
    lstSearches = new QListWidget(central);
    lstSearches->setObjectName(Parts.Names.List);
    lstSearches->setContextMenuPolicy(Qt::CustomContextMenu);
    left->addWidget(lstSearches, 1);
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
    if (Parts.NameMaxLength > 0)
        edtSearchName->setMaxLength(Parts.NameMaxLength);
    form->addRow(QStringLiteral("Search Name:"), edtSearchName);
    const auto chooser = [&](const QString& box, const char* select, QLineEdit*& edit, QPushButton*& pick) {
        auto* row = new QHBoxLayout;
        edit = new QLineEdit(central);
        edit->setObjectName(box);
        ShowReadOnly(*edit);
        pick = button(select, "Select...");
        row->addWidget(edit, 1);
        row->addWidget(pick);
        return row;
    };
    form->addRow(QStringLiteral("Search Form:"),
                 chooser(Parts.Names.FormBox, "btnSelectForm", edtSearchForm, btnSelectForm));
    form->addRow(QStringLiteral("List Page:"),
                 chooser(QStringLiteral("edtListPage"), "btnSelectPage", edtListPage, btnSelectPage));
    memQuery = new QPlainTextEdit(central);
    memQuery->setObjectName(Parts.Names.Query);
    if (!Parts.WrapQuery) {
        memQuery->setLineWrapMode(QPlainTextEdit::NoWrap);
        memQuery->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        memQuery->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    memQuery->setContextMenuPolicy(Qt::CustomContextMenu);
    form->addRow(QStringLiteral("Query Formula:"), memQuery);
    chkSticky = new QCheckBox(central);
    chkSticky->setObjectName(QStringLiteral("chkSticky"));
    form->addRow(QStringLiteral("Form Is \"Sticky\":"), chkSticky);
    body->addLayout(form, 2);
    layout->addLayout(body, 1);
    setCentralWidget(central);

    mnuSearch = new QMenu(this);
    mnuSearch->setObjectName(Parts.Names.SearchMenu);
    mnuAddNew = mnuSearch->addAction(QStringLiteral("Add New"));
    mnuAddNew->setObjectName(Parts.Names.AddNewItem);
    mnuRemove = mnuSearch->addAction(QStringLiteral("Remove"));
    mnuRemove->setObjectName(Parts.Names.RemoveItem);
    mnuQuery = new QMenu(this);
    mnuQuery->setObjectName(Parts.Names.QueryMenu);
    QAction* formField = mnuQuery->addAction(QStringLiteral("Insert Form Field"));
    formField->setObjectName(QStringLiteral("mnuInsertFormField"));
    QAction* databaseField = mnuQuery->addAction(QStringLiteral("Insert Database Field"));
    databaseField->setObjectName(QStringLiteral("mnuInsertDatabaseField"));

    // The buttons trigger the menu actions, so a button and its context-menu item share one
    // handler.
    connect(btnAddNew, &QPushButton::clicked, mnuAddNew, &QAction::trigger);
    connect(btnRemove, &QPushButton::clicked, mnuRemove, &QAction::trigger);
    connect(mnuAddNew, &QAction::triggered, this, [this] { Run([this] { AddNew(); }); });
    connect(mnuRemove, &QAction::triggered, this, [this] { Run([this] { Remove(); }); });
    connect(btnSelectForm, &QPushButton::clicked, this, [this] { Run([this] { SelectForm(); }); });
    connect(btnSelectPage, &QPushButton::clicked, this, [this] { Run([this] { SelectListPage(); }); });
    connect(formField, &QAction::triggered, this, [this] { Run([this] { InsertField(true); }); });
    connect(databaseField, &QAction::triggered, this, [this] { Run([this] { InsertField(false); }); });
    // Selecting a line fetches that search's form fields from the service. If that fails, the list
    // goes back to ShownRow under a filling, so the selected line and the shown fields still
    // match, and the error is rethrown to Run.
    connect(lstSearches, &QListWidget::currentRowChanged, this, [this] {
        if (Loading())
            return;
        Run([this] {
            try {
                Select(Current());
            } catch (...) {
                const TFilling filling(*this);
                lstSearches->setCurrentRow(ShownRow);
                throw;
            }
        });
    });
    connect(lstSearches, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // A right-click on a line selects it first, which shows it through the row-change handler,
        // so Remove acts on the line that was clicked.
        if (QListWidgetItem* line = lstSearches->itemAt(at))
            lstSearches->setCurrentItem(line);
        mnuSearch->popup(lstSearches->viewport()->mapToGlobal(at));
    });
    connect(memQuery, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { mnuQuery->popup(memQuery->viewport()->mapToGlobal(at)); });
    connect(edtSearchName, &QLineEdit::textChanged, this, [this](const QString& text) {
        EditCurrent([&](TSearchEntry& s) {
            s.SearchName = text;
            // The list line follows the name as it is typed.
            lstSearches->item(Current())->setText(text);
        });
    });
    connect(memQuery, &QPlainTextEdit::textChanged, this,
            [this] { EditCurrent([this](TSearchEntry& s) { s.SearchQuery = MemoText(*memQuery); }); });
    connect(chkSticky, &QCheckBox::toggled, this,
            [this](bool on) { EditCurrent([on](TSearchEntry& s) { s.IsSticky = on; }); });
}

void TfrmSearchConfig::EditCurrent(const std::function<void(TSearchEntry&)>& change)
{
    // Nothing is recorded while controls are being filled or when no search is selected; any
    // change marks the window as edited.
    const int row = Current();
    if (Loading() || row < 0)
        return;
    change(FSearches[row]);
    Edited();
}

int TfrmSearchConfig::Current() const
{
    const int row = lstSearches->currentRow();
    // Returns -1 when the list's row has no entry in FSearches, for example in AddNew between
    // appending the entry and adding its line.
    return row >= 0 && row < FSearches.size() ? row : -1;
}

void TfrmSearchConfig::Open()
{
    const int hostId = Host().HostId();
    TStatusRun status(Host().StatusReporter(), QStringLiteral("Loading Searches"), 1);
    // Read first: a failed load leaves the window as it was.
    TLocking lock;
    lock.Reset(hostId);
    lock.Remember(Parts.LockArea, 0);
    const QList<TSearchEntry> searches = TSearchCalls::Load(hostId, Parts.Procs);
    const QStringList databaseFields = Parts.ReadDatabaseFields();
    // These are the fields of the first search's form, because the first search is shown below.
    const QStringList formFields =
        TSearchCalls::FormFields(hostId, searches.isEmpty() ? 0 : searches.first().FormId);
    // The members change only after every call has returned, so a thrown error leaves the edited
    // set in place.
    Lock = lock;
    FSearches = searches;
    FDatabaseFields = databaseFields;
    {
        const TFilling filling(*this);
        lstSearches->clear();
        for (const TSearchEntry& s : FSearches)
            lstSearches->addItem(LineText(s.SearchName));
        ShowSearch(FSearches.isEmpty() ? -1 : 0, formFields);
    }
    // Filling the controls is not an edit, so the window starts unmodified.
    SetModified(false);
    status.Step();
}

void TfrmSearchConfig::ReloadDatabaseFields()
{
    FDatabaseFields = Parts.ReadDatabaseFields();
}

void TfrmSearchConfig::Select(int row)
{
    // An out-of-range row fetches nothing, since form id 0 makes no call.
    ShowSearch(row, TSearchCalls::FormFields(Host().HostId(),
                                             row >= 0 && row < FSearches.size() ? FSearches[row].FormId : 0));
}

void TfrmSearchConfig::ShowSearch(int row, const QStringList& formFields)
{
    const TFilling filling(*this);
    lstSearches->setCurrentRow(row);
    // ShownRow is the row the list actually made current, read back through Current(), not the row
    // that was asked for.
    ShownRow = Current();
    row = ShownRow;
    // A copy of an empty entry blanks every control when no search is shown.
    const TSearchEntry shown = row >= 0 ? FSearches[row] : TSearchEntry();
    edtSearchName->setText(LineText(shown.SearchName));
    edtSearchForm->setText(LineText(shown.FormDesc));
    edtListPage->setText(LineText(shown.ListPage));
    SetMemoText(*memQuery, shown.SearchQuery);
    chkSticky->setChecked(shown.IsSticky);
    for (QWidget* w : std::initializer_list<QWidget*>{edtSearchName, edtSearchForm, btnSelectForm,
                                                      edtListPage, btnSelectPage, memQuery, chkSticky})
        w->setEnabled(row >= 0);
    FFormFields = formFields;
    UpdateRemove();
}

void TfrmSearchConfig::UpdateRemove()
{
    btnRemove->setEnabled(!FSearches.isEmpty());
    mnuRemove->setEnabled(!FSearches.isEmpty());
}

// Adding a search is a local change only; nothing reaches the service until the set is saved.
void TfrmSearchConfig::AddNew()
{
    TSearchEntry search;
    search.SearchName = QStringLiteral("New Search");
    FSearches.append(search);
    {
        const TFilling filling(*this);
        lstSearches->addItem(search.SearchName);
    }
    // A new search has form 0, so showing it makes no call and its form-field list is empty.
    Select(static_cast<int>(FSearches.size()) - 1);
    edtSearchName->setFocus();
    // The default name is selected, so typing replaces it.
    edtSearchName->selectAll();
    Edited();
}

void TfrmSearchConfig::Remove()
{
    const int row = Current();
    if (row < 0 || !AskYesNo(Parts.RemoveQuestion(FSearches[row]), true))
        return;
    // The line that takes its place: the next one, or the new last one.
    const int next = row + 1 < FSearches.size() ? row + 1 : row - 1;
    const QStringList formFields =
        TSearchCalls::FormFields(Host().HostId(), next >= 0 ? FSearches[next].FormId : 0);
    FSearches.removeAt(row);
    {
        const TFilling filling(*this);
        delete lstSearches->takeItem(row);
    }
    ShowSearch(next < 0 ? -1 : std::min(next, row), formFields);
    Edited();
}

void TfrmSearchConfig::SelectForm()
{
    Choose(true);
}

void TfrmSearchConfig::SelectListPage()
{
    Choose(false);
}

void TfrmSearchConfig::Choose(bool form)
{
    const int row = Current();
    if (row < 0)
        return;
    QList<TSearchCalls::TChoice> choices;
    {
        TStatusRun status(Host().StatusReporter(),
                          form ? QStringLiteral("Loading Forms List") : QStringLiteral("Loading Pages List"),
                          1);
        // The choices are read fresh from the service each time the chooser opens.
        choices = form ? TSearchCalls::Forms(Host().HostId())
                       : TSearchCalls::ListPages(Host().HostId(), Parts.Procs);
        status.Step();
    }
    TSearchEntry& s = FSearches[row];
    const int current = form ? s.FormId : s.PageThreadId;
    QList<TPick> lines;
    for (const TSearchCalls::TChoice& c : choices)
        lines.append({c.Text, c.Id});
    // The search's own form or page is chosen at first when it is listed.
    const bool listed = std::any_of(lines.cbegin(), lines.cend(),
                                    [current](const TPick& line) { return line.Id == current; });
    const auto chosen =
        form ? PickOne(this, QStringLiteral("Select Form"), QStringLiteral("Form Description:"),
                       QStringLiteral("Please select a Form"), lines, listed ? current : -1)
             : PickOne(this, QStringLiteral("Select List Page"), QStringLiteral("Page Description:"),
                       QStringLiteral("Please select a Page"), lines, listed ? current : -1);
    if (!chosen)
        return;
    // A new form's fields are fetched before the entry changes, so a failed call leaves the search
    // as it was. A new list page keeps the form fields already held.
    const QStringList formFields = form ? TSearchCalls::FormFields(Host().HostId(), chosen->Id) : FFormFields;
    (form ? s.FormId : s.PageThreadId) = chosen->Id;
    (form ? s.FormDesc : s.ListPage) = chosen->Text;
    {
        const TFilling filling(*this);
        (form ? edtSearchForm : edtListPage)->setText(LineText(chosen->Text));
    }
    FFormFields = formFields;
    Edited();
}

void TfrmSearchConfig::InsertField(bool formField)
{
    if (Current() < 0)
        return;
    const QString word = formField ? QStringLiteral("Form Field") : QStringLiteral("Database Field");
    const QStringList fields = formField ? FFormFields : FDatabaseFields;
    QList<TPick> lines;
    // Each line's id is its position in the list.
    for (int i = 0; i < fields.size(); ++i)
        lines.append({fields[i], i});
    const auto chosen =
        PickOne(this, QStringLiteral("Select - ") + word, word, QStringLiteral("Please select a ") + word,
                lines, fields.isEmpty() ? -1 : 0, 600);
    // Closing the chooser, or choosing a line with no text, inserts nothing.
    if (!chosen || chosen->Text.isEmpty())
        return;
    memQuery->textCursor().insertText(TSearchRules::FormulaText(chosen->Text)); // an edit, as typing is
    memQuery->setFocus();
}

bool TfrmSearchConfig::SaveChanges()
{
    if (const auto failure = TSearchRules::Check(FSearches, Parts.Checks)) {
        // The failing search is shown before the message, so the focused control belongs to it.
        Select(failure->Index);
        ShowError(failure->Message);
        (failure->Field == TSearchFailure::Name   ? static_cast<QWidget*>(edtSearchName)
         : failure->Field == TSearchFailure::Form ? static_cast<QWidget*>(btnSelectForm)
                                                  : static_cast<QWidget*>(btnSelectPage))
            ->setFocus();
        return false;
    }
    // If another user changed the searches since they were read, saving goes on only when the user
    // agrees to overwrite them.
    if (Lock.ChangedByAnotherUser(Parts.LockArea, 0) && !AlertYesNo(Parts.OverwriteQuestion))
        return false;
    {
        TStatusRun status(Host().StatusReporter(), QStringLiteral("Save Searches"), 1);
        TSearchCalls::Save(Host().HostId(), Parts.Procs, FSearches);
        // The window is marked unmodified only after Save returned; a thrown error leaves it
        // modified.
        SetModified(false);
        status.Step();
    }
    // The lock area is recorded again after a save, so this window's own save is not taken for
    // another user's change at the next save.
    Lock.Remember(Parts.LockArea, 0);
    return true;
}

void TfrmSearchConfig::CancelChanges()
{
    // Agreeing reloads the set from the service through Open, which drops every unsaved edit.
    if (AskYesNo(Parts.CancelQuestion, true))
        Open();
}

TBrMsgYnc TfrmSearchConfig::CloseQuestion() const
{
    return Parts.CloseQuestion;
}
