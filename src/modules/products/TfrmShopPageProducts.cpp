/*
 * Modal dialog that picks the products for one page. The left list shows one page of all products,
 * with group and order keys; the right list is the page's own product list. Load reads the config,
 * fills the key combos and remembers the lock token, then FillProducts reads both lists in one
 * request. The paging bar, the combos and Find refill only the left list, through Refill, which
 * puts the combos and paging bar back if a read fails. Add, Remove and the move buttons edit the
 * right list and set FChanged, which enables OK; OK, and closing with changes, go through Save,
 * which checks the lock and sends the ids in list order.
 */
#include "TfrmShopPageProducts.h"

#include "TDialogParts.h"
#include "TPagingBar.h"
#include "TProductCalls.h"
#include "TProductPaging.h"
#include "TProductTexts.h"
#include "TShopWindowParts.h"
#include "TStatusRun.h"
#include "TTextUtils.h"
#include "TWindowGeometry.h"
#include "TfrmDataWebRqst.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Left-list items carry id, code and name. Right-list items carry only IdRole, which Save reads.
constexpr int IdRole = Qt::UserRole;
constexpr int CodeRole = Qt::UserRole + 1;
constexpr int NameRole = Qt::UserRole + 2;

} // namespace

TfrmShopPageProducts::TfrmShopPageProducts(QWidget* parent, int hostId, int pageThreadId,
                                           const QString& menuTitle, TShowStatus& status)
    : QDialog(parent), HostId(hostId), PageThreadId(pageThreadId), Status(status)
{
    setObjectName(QStringLiteral("frmShopPageProducts"));
    setWindowTitle(QStringLiteral("Page Products - ") + LineText(menuTitle));
    auto* layout = new QVBoxLayout(this);
    auto* keys = new QHBoxLayout;
    cboGroupBy = new QComboBox(this);
    cboGroupBy->setObjectName(QStringLiteral("cboGroupBy"));
    cboOrderBy = new QComboBox(this);
    cboOrderBy->setObjectName(QStringLiteral("cboOrderBy"));
    keys->addWidget(new QLabel(QStringLiteral("Group By:"), this));
    keys->addWidget(cboGroupBy, 1);
    keys->addWidget(new QLabel(QStringLiteral("Order By:"), this));
    keys->addWidget(cboOrderBy, 1);
    layout->addLayout(keys);

    // With autoDefault off, focusing one of these buttons does not make it the default button for
    // Enter.
    const auto button = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(QLatin1String(caption), this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    auto* grid = new QGridLayout;
    lstProducts = new QListWidget(this);
    lstProducts->setObjectName(QStringLiteral("lstProducts"));
    // Extended selection lets several products be added or removed in one action.
    lstProducts->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstPageProducts = new QListWidget(this);
    lstPageProducts->setObjectName(QStringLiteral("lstPageProducts"));
    lstPageProducts->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->addWidget(new QLabel(QStringLiteral("Products"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Products for this Page"), this), 0, 2);
    grid->addWidget(lstProducts, 1, 0);
    auto* middle = new QVBoxLayout;
    btnAdd = button("btnAdd", "Add");
    btnRemove = button("btnRemove", "Remove");
    btnMoveUp = button("btnMoveUp", "Move Up");
    btnMoveDown = button("btnMoveDown", "Move Down");
    middle->addStretch(1);
    for (QPushButton* b : {btnAdd, btnRemove, btnMoveUp, btnMoveDown})
        middle->addWidget(b);
    middle->addStretch(1);
    grid->addLayout(middle, 1, 1);
    grid->addWidget(lstPageProducts, 1, 2);
    auto* paging = new QHBoxLayout;
    pnlPaging = new TPagingBar(TPagingLayout::ButtonsAround, QStringLiteral("lblPageOf"), this);
    btnFind = button("btnFind", "Find...");
    paging->addWidget(pnlPaging);
    paging->addWidget(btnFind);
    paging->addStretch(1);
    grid->addLayout(paging, 2, 0);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    layout->addLayout(grid, 1);
    btnOK = AddOkCancel(*this, *layout);
    Paging = std::make_unique<TProductPaging>(pnlPaging);
    Paging->Owner = this;
    Paging->HostId = hostId;

    // Accepts straight away when nothing changed. Otherwise it accepts only when Save returns
    // true, so a refused or failed save keeps the dialog open.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        RunSafely([this] {
            if (!FChanged || Save())
                accept();
        });
    });
    connect(btnAdd, &QPushButton::clicked, this, [this] { AddSelected(); });
    connect(lstProducts, &QListWidget::itemDoubleClicked, this, [this] { AddSelected(); });
    connect(btnRemove, &QPushButton::clicked, this, [this] { RemoveSelected(); });
    connect(btnMoveUp, &QPushButton::clicked, this, [this] { MoveLine(-1); });
    connect(btnMoveDown, &QPushButton::clicked, this, [this] { MoveLine(1); });
    connect(btnFind, &QPushButton::clicked, this, [this] { RunSafely([this] { FindProduct(); }); });
    // Page requests raised while the lists are being filled are ignored, and asking for the page
    // already shown reads nothing.
    connect(pnlPaging, &TPagingBar::PageAsked, this, [this](int page) {
        if (Filling || page == Paging->CurrentPage())
            return;
        RunSafely([this, page] { Refill(page, 0); });
    });
    // A new group or order key changes every page boundary, so the list restarts at page 1.
    for (QComboBox* key : {cboGroupBy, cboOrderBy})
        connect(key, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
            if (!Filling)
                RunSafely([this] { Refill(1, 0); });
        });
    for (QListWidget* list : {lstProducts, lstPageProducts})
        connect(list, &QListWidget::itemSelectionChanged, this, &TfrmShopPageProducts::UpdateButtons);
    resize(820, 520);
}

TfrmShopPageProducts::~TfrmShopPageProducts() = default;

int TfrmShopPageProducts::CurrentPage() const
{
    return Paging->CurrentPage();
}

// Must run before the dialog is used; it reads the config and both lists synchronously.
void TfrmShopPageProducts::Load()
{
    Config.HostId = HostId;
    Config.Load();
    Lock.Reset(HostId);
    // The page's list is read once, so its token is too: a later page of
    // products must not hide another user's save of the page's list.
    Lock.Remember(LockArea::PageProducts, PageThreadId);
    {
        // The blockers stop every clear and add from starting a refill through the
        // currentIndexChanged handlers.
        const QSignalBlocker quietGroup(cboGroupBy), quietOrder(cboOrderBy);
        cboGroupBy->clear();
        cboOrderBy->clear();
        // "None" carries an empty key, and an empty group key turns grouping off in ReadProducts.
        cboGroupBy->addItem(QStringLiteral("None"), QString());
        const auto add = [&](const QString& caption, const QString& key) {
            cboGroupBy->addItem(caption, key);
            cboOrderBy->addItem(caption, key);
        };
        // The combos list the first 8 standard fields, then the user-defined fields, then the
        // remaining standard fields.
        for (int i = 0; i < 8; ++i)
            add(Config.StandardField(i).Caption, Config.StandardField(i).Key);
        for (int i = 0; i < Config.FieldCount(); ++i) {
            const TFieldProps p = Config.GetProps(i);
            add(p.Name, TUserDefinedDbField::ColumnName(p));
        }
        for (int i = 8; i < TShopConfig::StandardFieldCount; ++i)
            add(Config.StandardField(i).Caption, Config.StandardField(i).Key);
        cboGroupBy->setCurrentIndex(0);
        // Orders by productSortCode by default; if no entry has that key, findData gives -1 and
        // the order key is empty.
        cboOrderBy->setCurrentIndex(cboOrderBy->findData(QStringLiteral("productSortCode")));
    }
    FillProducts(true, 0, 1);
}

// Holds everything one read produces, so reading, which can throw, finishes before any widget is
// changed.
struct TfrmShopPageProducts::TProductsRead
{
    QString Group, Order;
    TProductPaging::TTable Table;
    int Page = 1;
    struct TLine
    {
        QString Text, Code, Name;
        int Id = 0;
    };
    QList<TLine> Lines;
    QList<TLine> PageLines; // read on opening only
};

TfrmShopPageProducts::TProductsRead TfrmShopPageProducts::ReadProducts(bool opening, int page) const
{
    TProductsRead read;
    read.Group = cboGroupBy->currentData().toString();
    read.Order = cboOrderBy->currentData().toString();
    const bool codes = Config.UseProductCode();
    const int rows = Config.RowsPerPage();
    // Three steps when opening, because the page's own list is also read; two otherwise.
    TStatusRun status(Status, QStringLiteral("Load Products"), opening ? 3 : 2);
    // One request for the whole sequence: each call adds its parameters to
    // the ones before, and the service takes those it needs by name.
    TfrmDataWebRqst rq(HostId);
    read.Table = TProductCalls::GetCount(rq, rows, read.Group, read.Order);
    status.Step();
    read.Page = read.Table.PageFor(0, page);
    TProductCalls::GetPage(rq, read.Page, rows, read.Group, read.Order);
    status.Step();
    TProductTexts::TPageLine l;
    l.Grouping = !read.Group.isEmpty();
    l.UseCodes = codes;
    // True when the order key is the field the line already shows: productCode with codes on,
    // productName with codes off.
    l.OrderNames = read.Order == (codes ? QLatin1String("productCode") : QLatin1String("productName"));
    // Walks the rows of the last call, the page of products; the group column is read only when
    // grouping.
    for (TRemoteDataSet& r = rq.Results(); !r.Eof(); r.Next()) {
        l.Group = l.Grouping ? r.AsString(read.Group) : QString();
        l.Code = r.AsString(QStringLiteral("productCode"));
        l.Name = r.AsString(QStringLiteral("productName"));
        l.Order = read.Order.isEmpty() ? QString() : r.AsString(read.Order);
        read.Lines.append({LineText(TProductTexts::PageLine(l)), LineText(l.Code), LineText(l.Name),
                           r.AsInteger(QStringLiteral("productId"))});
    }
    // The right list is read only on opening, so later refills of the left list keep the user's
    // edits to it.
    if (opening) {
        TProductCalls::GetPageProducts(rq, PageThreadId);
        for (TRemoteDataSet& r = rq.Results(); !r.Eof(); r.Next()) {
            const QString code = codes ? r.AsString(QStringLiteral("productCode")) : QString();
            const QString name = r.AsString(QStringLiteral("productName"));
            // Code and Name are left empty because right-list lines only need their text and id.
            read.PageLines.append({LineText(TProductTexts::Line(code, name, codes)), QString(), QString(),
                                   r.AsInteger(QStringLiteral("productId"))});
        }
        status.Step();
    }
    return read;
}

// Selects the line whose id equals selectId, e.g. a found id on row 5 selects row 5. A zero or
// missing id selects row 0, and an empty list selects -1.
void TfrmShopPageProducts::ShowProducts(const TProductsRead& read, int selectId)
{
    // Filling stays true until return and is restored even if something throws.
    const QScopedValueRollback<bool> filling(Filling, true);
    lstProducts->clear();
    int row = 0;
    for (const TProductsRead::TLine& l : read.Lines) {
        auto* line = new QListWidgetItem(l.Text, lstProducts);
        line->setData(IdRole, l.Id);
        line->setData(CodeRole, l.Code);
        line->setData(NameRole, l.Name);
        if (selectId && l.Id == selectId)
            row = lstProducts->count() - 1;
    }
    Paging->GroupBy = read.Group;
    Paging->OrderBy = read.Order;
    Paging->FindByCode = Config.UseProductCode();
    // Remembers which keys the shown list belongs to, for ShowPlace.
    ShownGroup = cboGroupBy->currentIndex();
    ShownOrder = cboOrderBy->currentIndex();
    Paging->Take(read.Table, read.Page);
    lstProducts->setCurrentRow(lstProducts->count() > 0 ? row : -1);
}

void TfrmShopPageProducts::FillProducts(bool opening, int selectId, int page)
{
    const TProductsRead read = ReadProducts(opening, page);
    ShowProducts(read, selectId);
    if (opening) {
        lstPageProducts->clear();
        for (const TProductsRead::TLine& l : read.PageLines)
            (new QListWidgetItem(l.Text, lstPageProducts))->setData(IdRole, l.Id);
        // A freshly opened dialog has no changes, so OK starts disabled.
        SetChanged(false);
    }
    FitLines();
    UpdateButtons();
}

// If the read fails, the combos and paging bar are put back to the list still shown, and the
// exception goes on to the caller's RunSafely.
void TfrmShopPageProducts::Refill(int page, int selectId)
{
    try {
        FillProducts(false, selectId, page);
    } catch (...) {
        ShowPlace();
        throw;
    }
}

void TfrmShopPageProducts::ShowPlace()
{
    const QScopedValueRollback<bool> filling(Filling, true);
    cboGroupBy->setCurrentIndex(ShownGroup);
    cboOrderBy->setCurrentIndex(ShownOrder);
    pnlPaging->Refresh();
}

void TfrmShopPageProducts::UpdateButtons()
{
    btnAdd->setEnabled(!lstProducts->selectedItems().isEmpty());
    const bool page = !lstPageProducts->selectedItems().isEmpty();
    for (QPushButton* b : {btnRemove, btnMoveUp, btnMoveDown})
        b->setEnabled(page);
}

void TfrmShopPageProducts::SetChanged(bool changed)
{
    FChanged = changed;
    btnOK->setEnabled(changed);
}

// Adds each selected product unless a right-list line with the same text, ignoring case, is
// already there. The text is built with TProductTexts::Line, as in ReadProducts, so the two kinds
// of line compare alike.
void TfrmShopPageProducts::AddSelected()
{
    bool added = false;
    for (int i = 0; i < lstProducts->count(); ++i) {
        const QListWidgetItem* line = lstProducts->item(i);
        if (!line->isSelected())
            continue;
        const QString text = LineText(TProductTexts::Line(
            line->data(CodeRole).toString(), line->data(NameRole).toString(), Config.UseProductCode()));
        bool there = false;
        for (int j = 0; j < lstPageProducts->count(); ++j)
            there = there || lstPageProducts->item(j)->text().compare(text, Qt::CaseInsensitive) == 0;
        if (there)
            continue;
        auto* copy = new QListWidgetItem(text, lstPageProducts);
        copy->setData(IdRole, line->data(IdRole));
        added = true;
    }
    // Nothing is marked changed when every selected product was already on the page.
    if (added) {
        SetChanged(true);
        FitLines();
    }
}

void TfrmShopPageProducts::FitLines()
{
    // Both lists are as wide as their longest line needs, as far as the
    // screen lets them stand side by side; a longer line scrolls, and its
    // tip shows it whole.
    int widest = 0;
    for (QListWidget* list : {lstProducts, lstPageProducts})
        for (int i = 0; i < list->count(); ++i) {
            QListWidgetItem* line = list->item(i);
            line->setToolTip(line->text());
            widest = std::max(widest, list->fontMetrics().horizontalAdvance(line->text()));
        }
    // Room around the text: the frame on both sides, the scroll bar and two average characters of
    // slack.
    const int chrome = 2 * lstProducts->frameWidth() + lstProducts->verticalScrollBar()->sizeHint().width() +
                       2 * lstProducts->fontMetrics().averageCharWidth();
    int width = widest + chrome;
    if (const QScreen* shown = screen()) {
        // What stands beside the two lists: the buttons between them, the
        // margins and the spacing.
        const auto least = [](const QWidget* w) {
            return w->minimumWidth() > 0 ? w->minimumWidth() : w->minimumSizeHint().width();
        };
        // The layout's minimum width less the two lists' minimum widths leaves what sits beside
        // them.
        const int beside = layout()->minimumSize().width() - least(lstProducts) - least(lstPageProducts);
        // Each list gets at most half the rest of the screen. E.g. a width of 1920 with 200 beside
        // caps each list at 860.
        width = std::min(width, (shown->availableGeometry().width() - beside) / 2);
    }
    for (QListWidget* list : {lstProducts, lstPageProducts})
        list->setMinimumWidth(std::max(width, list->minimumSizeHint().width()));
}

// One line and several lines are confirmed with different messages. After a single removal the
// previous row is selected, or row 0.
void TfrmShopPageProducts::RemoveSelected()
{
    const QList<QListWidgetItem*> selected = lstPageProducts->selectedItems();
    if (selected.isEmpty())
        return;
    if (selected.size() == 1) {
        if (!AskYesNo({Msg("000533a"), Msg("000534a"), Msg("000535a")}, true))
            return;
        const int row = lstPageProducts->row(selected.first());
        delete lstPageProducts->takeItem(row);
        lstPageProducts->setCurrentRow(std::max(0, row - 1));
    } else {
        if (!AskYesNo({Msg("000530a"), Msg("000531a"), Msg("000532a")}, true))
            return;
        // Deleting an item removes it from its list. The first remaining row is then selected, or
        // -1 when none remain.
        qDeleteAll(selected);
        lstPageProducts->setCurrentRow(lstPageProducts->count() > 0 ? 0 : -1);
    }
    SetChanged(true);
    UpdateButtons();
}

// Only the current row moves, not the whole selection, and a step past either end does nothing.
void TfrmShopPageProducts::MoveLine(int step)
{
    const int row = lstPageProducts->currentRow();
    const int to = row + step;
    if (row < 0 || to < 0 || to >= lstPageProducts->count())
        return;
    lstPageProducts->insertItem(to, lstPageProducts->takeItem(row));
    lstPageProducts->setCurrentRow(to);
    SetChanged(true);
}

void TfrmShopPageProducts::PrevPage()
{
    pnlPaging->StepBack();
}

void TfrmShopPageProducts::NextPage()
{
    pnlPaging->StepForward();
}

void TfrmShopPageProducts::FindProduct()
{
    // The find dialog looks in the list as it is shown.
    if (!Paging->Find())
        return;
    const int id = Paging->FoundProductId;
    // A negative page means the id is not in the table the list was paged from.
    int page = Paging->Info.PageOf(id);
    if (page < 0) {
        // Added since the table was read: its page is in a newer one.
        TfrmDataWebRqst rq(HostId);
        // A fresh count with the same rows per page and keys as the shown list.
        page = TProductCalls::GetCount(rq, Config.RowsPerPage(), Paging->GroupBy, Paging->OrderBy)
                   .Info.PageOf(id);
        if (page < 0)
            return; // gone meanwhile: the list stays where it is
    }
    // Shows the found product's page with the product selected.
    Refill(page, id);
}

// Checks against the token remembered in Load or by the last save. The ids are sent in right-list
// order, so the order of the lines is what is saved.
bool TfrmShopPageProducts::Save()
{
    if (!MayOverwrite(Lock, LockArea::PageProducts, PageThreadId,
                      {"000527a", "000527b", "000528a", "000529a"}))
        return false;
    TStatusRun status(Status, QStringLiteral("Saving Page Products"), 1);
    QList<int> ids;
    for (int i = 0; i < lstPageProducts->count(); ++i)
        ids.append(lstPageProducts->item(i)->data(IdRole).toInt());
    TProductCalls::SavePageProducts(HostId, PageThreadId, ids);
    // Refreshes the token so this dialog's next save does not take its own save for another
    // user's.
    Lock.Remember(LockArea::PageProducts, PageThreadId);
    SetChanged(false);
    status.Step();
    return true;
}

// Closing with changes asks first. Yes closes only after a successful save, No closes without
// saving, and any other answer keeps the dialog open.
void TfrmShopPageProducts::reject()
{
    if (FChanged) {
        switch (AskYesNoCancel(
            {Msg("000523a"), Msg("000524a"), Msg("000525a"), QStringLiteral("Cancel Close")}, 0)) {
        case MsgYes: {
            bool saved = false;
            // If Save throws, saved stays false and the dialog stays open.
            RunSafely([&] { saved = Save(); });
            if (!saved)
                return;
            break;
        }
        case MsgNo:
            break;
        default:
            return;
        }
    }
    QDialog::reject();
}

void TfrmShopPageProducts::showEvent(QShowEvent* event)
{
    // The geometry is restored only when a place was stored before.
    if (HasStoredPlace(*this))
        RestoreWindow(*this);
    QDialog::showEvent(event);
}

void TfrmShopPageProducts::done(int result)
{
    // Stores the geometry on every close, whether accepted or rejected.
    SaveWindow(*this);
    QDialog::done(result);
}
