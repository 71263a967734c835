/*
 * A window showing one page of the website's products in a list beside an editor for one product.
 * Each read is done by ReadList or ReadProduct into a TListRead or TProductRead without touching
 * the widgets, and only then ShowList and ShowProduct put the result on screen, so a failed call
 * leaves the window as it was. Rebuilding is on while the code itself changes the list or the page
 * box, so LineChosen and PageChosen ignore those changes. ReloadList records that a save or delete
 * left the list out of step with the service, and the next move reads it again. Lock carries the
 * shown product's change token into Save's overwrite check.
 */
#include "TfrmProducts.h"

#include "TControlUtils.h"
#include "TFormsMessages.h"
#include "TModuleHost.h"
#include "TPagingBar.h"
#include "TProductCalls.h"
#include "TProductEditor.h"
#include "TProductPaging.h"
#include "TProductTexts.h"
#include "TShopWindowParts.h"
#include "TStatusLine.h"
#include "TStatusRun.h"
#include "TTextUtils.h"
#include "TfrmDataWebRqst.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

// Builds a button row, a splitter holding the list with its paging bar and the editor, the
// Products menu and the list's context menu. The buttons and context items only trigger the menu
// actions, so each command has one handler and one enabled state.
TfrmProducts::TfrmProducts(TModuleHost& host) : TChildWindow(host, QStringLiteral("frmProducts"))
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    QHBoxLayout* top = SaveCancelRow(central);
    const auto button = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(QLatin1String(caption), central);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    btnAddNew = button("btnAddNew", "Add New");
    btnFind = button("btnFind", "Find...");
    for (QPushButton* b : {btnAddNew, btnFind})
        top->addWidget(b);
    top->addStretch(1);
    layout->addLayout(top);

    auto* split = new QSplitter(central);
    auto* left = new QWidget(split);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    lstProducts = new QListWidget(left);
    lstProducts->setObjectName(QStringLiteral("lstProducts"));
    lstProducts->setContextMenuPolicy(Qt::CustomContextMenu);
    leftLayout->addWidget(lstProducts, 1);
    pnlPaging = new TPagingBar(TPagingLayout::ButtonsAround, QStringLiteral("lblPageOf"), left);
    leftLayout->addWidget(pnlPaging);
    editor = new TProductEditor(split);
    split->addWidget(left);
    split->addWidget(editor);
    split->setStretchFactor(1, 1);
    layout->addWidget(split, 1);
    setCentralWidget(central);
    statusBar()->setObjectName(QStringLiteral("stbStatus"));
    // Paging must exist, with its OrderBy set, before any read, because ReadList passes its
    // GroupBy and OrderBy to both the count and the page call.
    Paging = std::make_unique<TProductPaging>(pnlPaging);
    Paging->Owner = this;
    Paging->OrderBy = QStringLiteral("productSortCode");

    BuildMenus(false, {QStringLiteral("Save                      Ctrl+S"),
                       QStringLiteral("Cancel Changes     Esc"), QStringLiteral("Exit")});
    FileMenu()->setTitle(QStringLiteral("&Products"));
    const auto item = [&](const char* name, const QString& caption) {
        auto* a = new QAction(caption, this);
        a->setObjectName(QLatin1String(name));
        FileMenu()->insertAction(ExitAction(), a);
        return a;
    };
    mnuAddNew = item("mnuProductsAddNew", QStringLiteral("Add New                Ctrl+I"));
    mnuDelete = item("mnuProductsDelete", QStringLiteral("Delete"));
    mnuFind = item("mnuProductsFind", QStringLiteral("Find...                    Ctrl+F"));
    FileMenu()->insertSeparator(ExitAction());
    mnuList = new QMenu(this);
    mnuList->setObjectName(QStringLiteral("mnuList"));
    // Each context item forwards to its menu action and copies that action's enabled state
    // whenever it changes, so Delete is greyed in both places together.
    for (const auto& [name, caption, action] :
         {std::tuple{"mnuListAddNew", "Add New", mnuAddNew}, std::tuple{"mnuListDelete", "Delete", mnuDelete},
          std::tuple{"mnuListFind", "Find...", mnuFind}}) {
        QAction* a = mnuList->addAction(QLatin1String(caption));
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, action, &QAction::trigger);
        connect(action, &QAction::changed, a, [a, action] { a->setEnabled(action->isEnabled()); });
    }

    connect(btnAddNew, &QPushButton::clicked, mnuAddNew, &QAction::trigger);
    connect(btnFind, &QPushButton::clicked, mnuFind, &QAction::trigger);
    connect(mnuAddNew, &QAction::triggered, this, [this] { Run([this] { AddNew(); }); });
    connect(mnuDelete, &QAction::triggered, this, [this] { Run([this] { DeleteProduct(); }); });
    connect(mnuFind, &QAction::triggered, this, [this] { Run([this] { FindProduct(); }); });
    connect(pnlPaging, &TPagingBar::PageAsked, this,
            [this](int page) { Run([this, page] { PageChosen(page); }); });
    connect(lstProducts, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem* item) { Run([this, item] { LineChosen(item); }); });
    // A right-click first selects the line under the pointer, and that goes through LineChosen, so
    // the popup's Delete acts on the line that was clicked.
    connect(lstProducts, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (QListWidgetItem* line = lstProducts->itemAt(at))
            lstProducts->setCurrentItem(line);
        mnuList->popup(lstProducts->viewport()->mapToGlobal(at));
    });
    connect(editor, &TProductEditor::Edited, this, [this] { Edited(); });
    resize(980, 640);
    // At this point no line is current, so Delete starts disabled.
    UpdateCommands();
}

TfrmProducts::~TfrmProducts() = default;

int TfrmProducts::CurrentPage() const
{
    return Paging->CurrentPage();
}

// Page is the page actually read, which may differ from the one asked for when showId decides it.
struct TfrmProducts::TListRead
{
    TProductPaging::TTable Table;
    int Page = 1;
    QList<std::pair<QString, int>> Lines; // text, product id
    TProductRead Shown;
};

void TfrmProducts::Open()
{
    setWindowTitle(QStringLiteral("Products - ") + LineText(Host().WebsiteName()));
    {
        // Two steps: reading the set-up, then reading the list.
        TStatusRun status(Host().StatusReporter(), QStringLiteral("Loading Products"), 2);
        const TShopConfig config = ReadConfig();
        status.Step();
        // Asking for product 0 on page 1 shows the first product of the first page. The list is
        // read with the fields of the new set-up before BuildEditor, so a failed read leaves the
        // editor unbuilt.
        TListRead read = ReadList(config, ProductFields(config), 0, 1);
        status.Step();
        BuildEditor(config);
        ShowList(std::move(read));
    }
    // What was posted before this loading is in it already.
    Host().Messages().Receive(this, TFormMessage::ProductConfigSaved, [](const QString&) {});
}

TShopConfig TfrmProducts::ReadConfig() const
{
    TShopConfig config;
    config.HostId = Host().HostId();
    config.Load();
    return config;
}

void TfrmProducts::BuildEditor(const TShopConfig& config)
{
    // Config is replaced only here, after the caller's reads have succeeded.
    Config = config;
    TFilling filling(*this);
    editor->Build(Config, Config.HostId);
    Paging->HostId = Config.HostId;
    Paging->FindByCode = Config.UseProductCode();
    // Cached for FindProduct's count call, so it finds pages with the same page size as the list.
    RowsPerPage = Config.RowsPerPage();
}

TfrmProducts::TProductRead TfrmProducts::ReadProduct(int id, const QList<TProductField>& fields) const
{
    TStatusLine line(statusBar(), QStringLiteral("Loading Product. Please wait..."));
    TProductRead read;
    // The lock is reset to this host and remembers the product id, also for 0.
    read.Lock.Reset(Host().HostId());
    read.Lock.Remember(LockArea::Product, id);
    // A new product is the starting point and is replaced only for a nonzero id. Id is set
    // afterwards, so it equals the id asked for in both cases.
    read.Product = TProductRecord::NewProduct();
    if (id)
        read.Product = TProductCalls::GetProduct(Host().HostId(), id, fields);
    read.Product.Id = id;
    return read;
}

TfrmProducts::TListRead TfrmProducts::ReadList(const TShopConfig& config, const QList<TProductField>& fields,
                                               int showId, int page) const
{
    TListRead read;
    const int rows = config.RowsPerPage();
    TfrmDataWebRqst rq(Host().HostId());
    // The count call and the page call use the same rows, grouping and order, so page numbers from
    // the table match the page read.
    read.Table = TProductCalls::GetCount(rq, rows, Paging->GroupBy, Paging->OrderBy);
    read.Page = read.Table.PageFor(showId, page);
    // Clears the count call's parameters before the same request is used for the page.
    rq.ClearParams();
    TProductCalls::GetPage(rq, read.Page, rows, Paging->GroupBy, Paging->OrderBy);
    const bool codes = config.UseProductCode();
    int shown = 0;
    for (TRemoteDataSet& r = rq.Results(); !r.Eof(); r.Next()) {
        const QString name = r.AsString(QStringLiteral("productName"));
        const QString code = codes ? r.AsString(QStringLiteral("productCode")) : QString();
        const int id = r.AsInteger(QStringLiteral("productId"));
        read.Lines.append({LineText(TProductTexts::Line(code, name, codes)), id});
        // The first line's id is taken unless showId appears on this page. Example: ids 7, 12 and
        // 19 with showId 12 give 12; with showId 40 or 0 they give 7.
        if (shown == 0 || (showId && id == showId))
            shown = id;
    }
    // An empty list leaves a new product in the editor.
    read.Shown = ReadProduct(shown, fields);
    return read;
}

void TfrmProducts::ShowList(TListRead read)
{
    {
        // Rebuilding stays on while the list is cleared and refilled, so the current-item changes
        // this causes never reach LineChosen and read a product.
        const QScopedValueRollback<bool> rebuilding(Rebuilding, true);
        lstProducts->clear();
        for (const auto& [text, id] : read.Lines)
            (new QListWidgetItem(text, lstProducts))->setData(Qt::UserRole, id);
    }
    Paging->Take(std::move(read.Table), read.Page);
    // The list now matches the service, so the next move need not read it again.
    ReloadList = false;
    ShowProduct(read.Shown);
}

void TfrmProducts::ShowProduct(const TProductRead& read)
{
    // The id and lock are taken before the editor is filled, so Save and Delete act on the product
    // now shown.
    FCurrentId = read.Product.Id;
    Lock = read.Lock;
    {
        TFilling filling(*this);
        editor->Show(read.Product);
    }
    SetModified(FCurrentId == 0); // a new product is not saved yet
    // The sort code, name and code as loaded; Save compares against them to decide whether the
    // list text or order may have changed.
    LoadedSortCode = editor->SortCodeBox()->text();
    LoadedName = editor->NameBox()->text();
    LoadedCode = editor->CodeBox()->text();
    // A new product has id 0, which matches no line, so nothing is left selected.
    SelectLineOf(FCurrentId);
    UpdateCommands();
}

void TfrmProducts::FillList(int showId, int page)
{
    ShowList(ReadList(Config, editor->Fields(), showId, page));
}

void TfrmProducts::SelectLineOf(int productId)
{
    const QScopedValueRollback<bool> rebuilding(Rebuilding, true);
    SelectListById(*lstProducts, productId);
}

bool TfrmProducts::ListHolds(int productId) const
{
    // Scans only the lines of the page shown, not the whole table.
    for (int i = 0; i < lstProducts->count(); ++i)
        if (lstProducts->item(i)->data(Qt::UserRole).toInt() == productId)
            return true;
    return false;
}

void TfrmProducts::ShowPlace()
{
    {
        const QScopedValueRollback<bool> rebuilding(Rebuilding, true);
        // Refreshing the paging bar under Rebuilding keeps any page signal it sends from reaching
        // PageChosen.
        pnlPaging->Refresh();
    }
    SelectLineOf(FCurrentId);
    UpdateCommands();
}

bool TfrmProducts::Save()
{
    // Stops at once when MayOverwrite says no for this product and its lock; the strings are
    // message ids.
    if (!MayOverwrite(Lock, LockArea::Product, FCurrentId, {"000590a", "000590b", "000591a", "000592a"}))
        return false;
    TProductRecord product = editor->Collect();
    product.Id = FCurrentId;
    const std::optional<TProductField> missing = editor->MissingOption();
    if (const auto failure = TProductChecks::Check(product, Config.UseProductCode(), missing)) {
        ShowFailure(*failure, missing);
        return false;
    }
    TStatusLine line(statusBar(), QStringLiteral("Saving Product. Please wait..."));
    // A new product, or a change to any of the three texts the list is built and sorted from,
    // marks the list for reading again. Example: renaming a product can move it to another line or
    // page.
    if (FCurrentId == 0 || product.SortCode != LoadedSortCode || product.Name != LoadedName ||
        product.Code != LoadedCode)
        ReloadList = true;
    const TProductSaved saved = TProductCalls::SaveProduct(Config.HostId, product, editor->Fields());
    // The id the service returned is kept before the result is checked, so a refused save still
    // leaves the window on that id.
    FCurrentId = saved.Id;
    editor->SetProductId(FCurrentId);
    if (const auto refused = TProductChecks::SaveResult(saved.Result, product)) {
        ShowFailure(*refused, missing);
        return false;
    }
    // The lock takes the id only after the save succeeded.
    Lock.Remember(LockArea::Product, FCurrentId);
    return true;
}

void TfrmProducts::ShowFailure(const TProductChecks::TFailure& failure,
                               const std::optional<TProductField>& missing)
{
    ShowError(failure.Message);
    editor->ShowGeneralTab();
    switch (failure.Field) {
    case TProductChecks::TField::Name:
        editor->NameBox()->setFocus();
        break;
    case TProductChecks::TField::Url:
        editor->UrlBox()->setFocus();
        break;
    case TProductChecks::TField::Code:
        editor->CodeBox()->setFocus();
        break;
    // An Option failure relies on missing holding the field to focus.
    case TProductChecks::TField::Option:
        editor->FocusField(missing->Column);
        break;
    }
}

void TfrmProducts::MarkSaved()
{
    // The loaded texts are taken again, so the next save compares against what is now stored.
    SetModified(false);
    LoadedSortCode = editor->SortCodeBox()->text();
    LoadedName = editor->NameBox()->text();
    LoadedCode = editor->CodeBox()->text();
    UpdateCommands();
}

bool TfrmProducts::SaveChanges()
{
    if (!Save())
        return false;
    // Stored now, whether or not the list below can be read again.
    MarkSaved();
    if (ReloadList) {
        TStatusLine line(statusBar(), QStringLiteral("Loading Products List. Please wait..."));
        // Reading at the saved product's id shows it on whatever page it now sorts to.
        FillList(FCurrentId, Paging->CurrentPage());
    }
    return true;
}

bool TfrmProducts::MayLeave(const QString& cancelCaption)
{
    if (!Modified())
        return true;
    // Yes saves, No drops the edits, and anything else, including the Cancel button with the
    // caller's caption, refuses the move.
    switch (AskYesNoCancel({Msg("000603a"), Msg("000604a"), Msg("000605a"), cancelCaption}, 0)) {
    case MsgYes:
        // A failed save refuses the move, keeping the edits. The list is not read here: ReloadList
        // is left set for the caller to act on.
        if (!Save())
            return false;
        MarkSaved();
        return true;
    case MsgNo:
        return true;
    default:
        return false;
    }
}

void TfrmProducts::LineChosen(QListWidgetItem* item)
{
    // Changes made under Rebuilding, and a null item from clearing the list, are ignored.
    if (Rebuilding || !item)
        return;
    const int id = item->data(Qt::UserRole).toInt();
    // Choosing the line of the product already shown does nothing.
    if (id == FCurrentId)
        return;
    try {
        if (!MayLeave(QStringLiteral("Cancel Move"))) {
            // A refused move puts the selection back on the product still in the editor.
            ShowPlace();
            return;
        }
        // After a save that marked the list stale, the whole list is read at the current page,
        // showing the chosen product. Otherwise only that product is read.
        if (ReloadList)
            FillList(id, Paging->CurrentPage());
        else
            ShowProduct(ReadProduct(id, editor->Fields()));
    } catch (...) {
        // Any failure first puts the list and the page box back on the product shown, then lets
        // the error go on.
        ShowPlace();
        throw;
    }
}

void TfrmProducts::AddNew()
{
    if (!MayLeave(QStringLiteral("Cancel Add New")))
        return;
    if (ReloadList)
        FillList(FCurrentId, Paging->CurrentPage());
    // Only a stored product is remembered. So pressing Add New twice keeps the earlier stored
    // product as the one Cancel Changes returns to.
    const int before = FCurrentId;
    ShowProduct(ReadProduct(0, editor->Fields()));
    if (before)
        ShownBeforeNew = before;
    editor->ShowGeneralTab();
    editor->NameBox()->setFocus();
}

void TfrmProducts::DeleteProduct()
{
    QListWidgetItem* line = lstProducts->currentItem();
    // There is nothing to delete without a selected line, or while a new product is shown.
    if (!line || FCurrentId == 0)
        return;
    const QString text = line->text();
    // "Do Not Delete Product" leaves the product and its edits as they are.
    if (!AskYesNo({Msg("000607a") + text + Msg("000607b"), Msg("000608a"), Msg("000609a")}, true))
        return;
    {
        TStatusLine status(statusBar(), QStringLiteral("Deleting Product. Please wait..."));
        if (!TProductCalls::DeleteProduct(Config.HostId, FCurrentId)) {
            // Refused: the product is still there, as are the edits on screen.
            ShowError(Msg("000610a") + text + Msg("000610b"));
            return;
        }
    }
    // The product is gone: until the list is read again, what the editor
    // shows is a new product that only a save would store.
    {
        const QScopedValueRollback<bool> rebuilding(Rebuilding, true);
        // The line is removed under Rebuilding, because removing the current item changes the
        // current item, which would otherwise reach LineChosen.
        delete line;
    }
    // This state is set before the reload, so a failed reload still leaves an unsaved new product
    // with Delete off.
    FCurrentId = 0;
    editor->SetProductId(0);
    SetModified(true);
    ReloadList = true;
    SelectLineOf(0);
    UpdateCommands();
    TStatusLine status(statusBar(), QStringLiteral("Loading Products List. Please wait..."));
    // Reads the same page again with no product asked for, so its first product is shown.
    FillList(0, Paging->CurrentPage());
}

void TfrmProducts::CancelChanges()
{
    if (!AskYesNo({Msg("000600a"), Msg("000601a"), Msg("000602a")}, true))
        return;
    // A new product gives way to the one shown before it.
    int id = FCurrentId;
    // Example: after Add New from product 12, Cancel returns to 12 if the page still lists it,
    // otherwise to the first line. With an empty list it is 0, a fresh new product. A stored
    // product is just read again, dropping its edits.
    if (id == 0 && ListHolds(ShownBeforeNew))
        id = ShownBeforeNew;
    else if (id == 0 && lstProducts->count() > 0)
        id = lstProducts->item(0)->data(Qt::UserRole).toInt();
    ShowProduct(ReadProduct(id, editor->Fields()));
}

void TfrmProducts::PageChosen(int page)
{
    // Page signals from code changes, and asking for the page already shown, are ignored.
    if (Rebuilding || page == Paging->CurrentPage())
        return;
    try {
        if (!MayLeave(QStringLiteral("Cancel Page Change"))) {
            ShowPlace();
            return;
        }
        // A new page opens on its first product.
        FillList(0, page);
    } catch (...) {
        ShowPlace();
        throw;
    }
}

void TfrmProducts::PrevPage()
{
    pnlPaging->StepBack();
}

void TfrmProducts::NextPage()
{
    pnlPaging->StepForward();
}

void TfrmProducts::FindProduct()
{
    // Taken from the current set-up, which a received message may have changed.
    Paging->FindByCode = Config.UseProductCode();
    if (!Paging->Find())
        return;
    const int id = Paging->FoundProductId;
    // A negative page means the table read with the list does not hold the product.
    int page = Paging->Info.PageOf(id);
    const bool added = page < 0;
    if (added) {
        // Added since the list was read: its page is in a newer table.
        TfrmDataWebRqst rq(Config.HostId);
        // The same page size, grouping and order as the list, so the page number fits a FillList
        // call.
        page = TProductCalls::GetCount(rq, RowsPerPage, Paging->GroupBy, Paging->OrderBy).Info.PageOf(id);
        if (page < 0)
            return; // gone meanwhile: the list stays where it is
    }
    // A product on another page, or added since the list was read, needs the list read again, and
    // that first asks about unsaved edits.
    if (added || page != Paging->CurrentPage()) {
        if (!MayLeave(QStringLiteral("Cancel Page Change")))
            return;
        FillList(id, page);
        return;
    }
    // On the page shown, setting the row raises currentItemChanged, so LineChosen asks about
    // unsaved edits and reads the product.
    for (int i = 0; i < lstProducts->count(); ++i)
        if (lstProducts->item(i)->data(Qt::UserRole).toInt() == id)
            lstProducts->setCurrentRow(i); // handled as a selection
}

void TfrmProducts::UpdateCommands()
{
    // Delete needs both a selected line and a stored product.
    mnuDelete->setEnabled(lstProducts->currentItem() != nullptr && FCurrentId != 0);
}

TBrMsgYnc TfrmProducts::CloseQuestion() const
{
    // The same question as MayLeave, with a close-specific cancel caption.
    return {Msg("000603a"), Msg("000604a"), Msg("000605a"), QStringLiteral("Cancel Close")};
}

void TfrmProducts::ReceiveMessages()
{
    // Receiving stops a nested call while the save question is open. Nothing is done while hidden,
    // or before a set-up with a host has been built.
    if (Receiving || !isVisible() || Config.HostId == 0)
        return;
    const QScopedValueRollback<bool> receiving(Receiving, true);
    Run([this] {
        TFormsMessages& board = Host().Messages();
        // A message is marked handled only after the reload has shown it, so a failure or a
        // declined save leaves it pending for a later call.
        for (int i = 0; i < board.Count(); ++i) {
            if (!board.Pending(i, this, TFormMessage::ProductConfigSaved))
                continue;
            if (Modified()) {
                // "Do Not Save Changes" keeps everything, the message too.
                if (!AskYesNo({Msg("000611a") + Msg("000611b") + QStringLiteral("\r\r") + Msg("000611c"),
                               Msg("000612a"), Msg("000613a")},
                              false) ||
                    !Save())
                    return;
                MarkSaved();
            }
            // Read with the new set-up before the editor is rebuilt for it.
            const TShopConfig config = ReadConfig();
            // Reads at the shown product and page, so the same product stays on screen under the
            // new set-up.
            TListRead read = ReadList(config, ProductFields(config), FCurrentId, Paging->CurrentPage());
            BuildEditor(config);
            ShowList(std::move(read));
            board.Handled(i, this);
        }
    });
}

bool TfrmProducts::eventFilter(QObject* watched, QEvent* event)
{
    if (const QKeyEvent* key = WindowKeyPress(watched, event, *this)) {
        // The keypad flag is dropped, so keypad keys with Ctrl count the same.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        // Whatever ClickIfAvailable returns is passed back as whether the key was taken.
        if (key->key() == Qt::Key_F && mods == Qt::ControlModifier)
            return ClickIfAvailable(*mnuFind);
        if (key->key() == Qt::Key_I && mods == Qt::ControlModifier)
            return ClickIfAvailable(*mnuAddNew);
    }
    return TChildWindow::eventFilter(watched, event);
}
