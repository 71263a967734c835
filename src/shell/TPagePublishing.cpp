/*
 * Publishes the selected page, reverts it to a past version, and shows its version history,
 * previews and comparisons, working through the main window it is parented to. The constructor
 * wires the History tab's View, Revert and Compare buttons through Main.RunCommand. Publish and
 * Revert first deal with unsaved edits through Main.Editing(), call the service with
 * TfrmDataWebRqst, and then reopen or refresh the site tree and reload the page, so the tabs,
 * history and preview target follow the result. In the history grid, the first cell of each row
 * carries that version's page id, which View, Revert and Compare read back.
 */
#include "TPagePublishing.h"

#include "TLocking.h"
#include "TMainMenus.h"
#include "TMessages.h"
#include "TPageCompare.h"
#include "TPageEditing.h"
#include "TPageProps.h"
#include "TPageTabs.h"
#include "TProcessStart.h"
#include "TServiceSettings.h"
#include "TShowStatus.h"
#include "TUserOptions.h"
#include "TframeSiteTree.h"
#include "TfrmDataWebRqst.h"
#include "TfrmMain.h"
#include "TfrmPreview.h"

#include <QAction>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>


int TPagePreview::PreviewIdOf(const TPageProps& page)
{
    // Status 0 prefers a pending version above 0, status 1 takes PageId, and any other status
    // yields 0, which leaves the preview with no page.
    if (page.PageStatus == 0)
        return page.PendingPageId > 0 ? page.PendingPageId : page.PageId;
    if (page.PageStatus == 1)
        return page.PageId;
    return 0;
}

QString TPagePreview::Address(int pageId) const
{
    // The address is the prefix, the domain, then /~preview-page-id/ and the id with a closing
    // slash, so id 7 ends in /7/.
    return PreviewPrefix + Domain + QStringLiteral("/~preview-page-id/") + QString::number(pageId) +
           QLatin1Char('/');
}

// With main as the QObject parent, the object goes when the main window does; the connections are
// tied to this, so they end with it.
TPagePublishing::TPagePublishing(TfrmMain& main) : QObject(&main), Main(main)
{
    TPageTabs& t = Main.Tabs();
    connect(t.btnView, &QPushButton::clicked, this, [this] { Main.RunCommand([this] { View(); }); });
    connect(t.btnRevert, &QPushButton::clicked, this, [this] { Main.RunCommand([this] { Revert(); }); });
    connect(t.btnCompare, &QPushButton::clicked, this, [this] { Main.RunCommand([this] { Compare(); }); });
}

TPagePublishing::~TPagePublishing()
{
    // The built-in preview window is created lazily by ShowPreview and freed here.
    delete Window;
}

void TPagePublishing::SetPreviewTarget(const TPageProps& page)
{
    TUserOptions options;
    options.Load();
    Target.Domain = Main.WebsiteName();
    Target.BrowserIndex = options.PreviewBrowserIndex;
    Target.PageId = TPagePreview::PreviewIdOf(page);
}

void TPagePublishing::ApplyUserOptions()
{
    TUserOptions options;
    options.Load();
    Target.BrowserIndex = options.PreviewBrowserIndex;
}

void TPagePublishing::ShowPreview(int pageId)
{
    // pageId 0 or less stands for the page stored in Target.
    const QString address = Target.Address(pageId > 0 ? pageId : Target.PageId);
    if (Target.BrowserIndex != 0) {
        // Any browser index other than 0 sends the address to the system.
        ShellOpen(address);
        return;
    }
    if (!Window)
        Window = new TfrmPreview;
    Window->ShowAddress(address);
}

void TPagePublishing::Preview()
{
    TPageEditing& editing = Main.Editing();
    // Unsaved edits must be confirmed away first. The page is then reloaded, so the tabs and the
    // preview both show what is stored.
    if (editing.HasUnsavedChanges() && !AskYesNo({Msg("000242a"), Msg("000243a"), Msg("000244a")}, true))
        return;
    editing.LoadSelectedPage();
    ShowPreview(0);
}

void TPagePublishing::Publish()
{
    TShowStatus& status = *Main.Status;
    TPageEditing& editing = Main.Editing();
    // Five steps, matching the five Step calls on the path that reaches Finish.
    status.Start(QStringLiteral("Publishing"), 5);
    // Unsaved edits are saved first; if the save fails or is refused, nothing is published.
    if (editing.HasUnsavedChanges() && !editing.Save()) {
        status.Clear();
        return;
    }
    const TPageProps* page = Main.SiteTree().SelectedPage();
    if (!page) {
        status.Clear();
        return;
    }
    // The page's ids are kept as values because page is read again from the tree after the reopen
    // or refresh below.
    const int pageId = page->PageId;
    const int threadId = page->PageThreadId;
    status.Step();
    // Both the page and its pending version are checked; a change by another user to either one
    // stops the publish and sets Conflict for the reload below.
    const bool a = Main.Locking.ChangedByAnotherUser(LockArea::Page, page->PageId);
    const bool b = Main.Locking.ChangedByAnotherUser(LockArea::Page, page->PendingPageId);
    bool published = false;
    if (a || b) {
        editing.Conflict = true;
        ShowError(Msg("000215a") + QStringLiteral("\r\n\r\n") + Msg("000215b"));
    } else {
        // Status 0 publishes the pending version and any other status publishes the page itself;
        // for example, status 0 with PendingPageId 40 sends 40.
        const int id = page->PageStatus == 0 ? page->PendingPageId : page->PageId;
        TfrmDataWebRqst rq(Main.HostId());
        rq.AddIntParam(QStringLiteral("pageId"), id);
        rq.Execute(QStringLiteral("publishPendingPage"));
        // The published id becomes the last saved page, and the lock records are updated to match
        // it.
        editing.LastSavedPageId = id;
        editing.LastSavedMasterId = 0;
        Main.Locking.Remember(LockArea::Page, id);
        Main.Locking.Remember(LockArea::Page, 0);
        published = true;
    }
    status.Step();
    status.Step();
    // A conflict, or no saved id above 0, reopens the website and reloads the page: after a
    // publish at the published id, otherwise at the page's own id. A clean publish with a saved id
    // only refreshes that node.
    const int refreshId = editing.LastSavedPageId;
    if (editing.Conflict || refreshId < 1) {
        // The other user's version is shown on the same page: the last
        // saved id may be a version that is no node of the tree any more.
        editing.Conflict = false;
        Main.OpenWebsiteAt(published ? refreshId : pageId, threadId);
        editing.LoadSelectedPage();
    } else {
        Main.SiteTree().RefreshNode(refreshId);
    }
    // page is read again because reopening or refreshing the tree can change the selected node.
    page = Main.SiteTree().SelectedPage();
    status.Step();
    if (page) {
        // History and preview target are set only when a page is still selected after the reload.
        LoadHistory(*page);
        SetPreviewTarget(*page);
    }
    status.Step();
    status.Finish();
    // After a conflict the status still finishes, but the menus and listeners are left alone.
    if (!published)
        return;
    TMainMenus& m = Main.Menus();
    // Both publish commands go off, and each listener is told only when a page is still selected.
    m.Publish->setEnabled(false);
    m.BtnPublish->setEnabled(false);
    if (page)
        for (const auto& listener : Main.PublishListeners)
            listener(*page);
}

void TPagePublishing::SetVersionLabel(const TPageProps& page)
{
    Main.Tabs().lblPageVersion->setText(QStringLiteral("Current Version: ") +
                                        QString::number(page.PageVersion) + QLatin1Char('\n') +
                                        QStringLiteral("Past Versions:"));
}

void TPagePublishing::LoadHistory(const TPageProps& page)
{
    // The request runs at once here, and its rows are shown right after.
    TRemoteDataSet rows = FetchHistory(page);
    ShowHistory(page, rows);
}

TRemoteDataSet TPagePublishing::FetchHistory(const TPageProps& page) const
{
    TfrmDataWebRqst rq(Main.HostId());
    rq.AddIntParam(QStringLiteral("pageThreadId"), page.PageThreadId);
    rq.Execute(QStringLiteral("getPageHistory"));
    // The results are moved out of rq before it is destroyed at the end of the function.
    return std::move(rq.Results());
}

void TPagePublishing::ShowHistory(const TPageProps& page, TRemoteDataSet& rows)
{
    TPageTabs& t = Main.Tabs();
    // The buttons go off first and come back on only when at least one row was shown.
    for (QPushButton* b : {t.btnView, t.btnRevert, t.btnCompare})
        b->setEnabled(false);
    SetVersionLabel(page);
    QTableWidget& grid = *t.grdHistory;
    grid.setRowCount(0);
    // rows is read from its current position until Eof, leaving its cursor at the end.
    for (TRemoteDataSet& r = rows; !r.Eof(); r.Next()) {
        const int row = grid.rowCount();
        grid.insertRow(row);
        const QStringList cells{
            QStringLiteral("%1").arg(r.AsInteger(QStringLiteral("pageVersion")), 3, 10, QLatin1Char('0')),
            TPageCompare::DateText(r.AsDateTime(QStringLiteral("pageCreated"))),
            r.AsString(QStringLiteral("pageCreatedBy")),
            TPageCompare::DateText(r.AsDateTime(QStringLiteral("pageModified"))),
            r.AsString(QStringLiteral("pageModifiedBy"))};
        for (int c = 0; c < cells.size(); ++c)
            grid.setItem(row, c, new QTableWidgetItem(cells[c]));
        // The version's page id is stored in the first cell under Qt::UserRole, for later reads.
        grid.item(row, 0)->setData(Qt::UserRole, r.AsInteger(QStringLiteral("pageId")));
    }
    // The designed widths are the least; dates in this font need more.
    const int widths[] = {35, 125, 100, 125, 100};
    grid.resizeColumnsToContents();
    // A designed width is a minimum: a column whose content needs 90 still gets 100, and one
    // needing 130 keeps 130.
    for (int c = 0; c < 5; ++c)
        grid.setColumnWidth(c, std::max(widths[c], grid.columnWidth(c)));
    const bool any = grid.rowCount() > 0;
    // Selecting row 0 gives View, Revert and Compare a row to act on.
    if (any)
        grid.selectRow(0);
    for (QPushButton* b : {t.btnView, t.btnRevert, t.btnCompare})
        b->setEnabled(any);
}

int TPagePublishing::SelectedHistoryPageId(QString* version) const
{
    const QTableWidget& grid = *Main.Tabs().grdHistory;
    // No current row falls back to row 0; if that row has no item, the result is 0.
    const int row = grid.currentRow() >= 0 ? grid.currentRow() : 0;
    const QTableWidgetItem* item = grid.item(row, 0);
    if (!item)
        return 0;
    if (version)
        *version = item->text();
    return item->data(Qt::UserRole).toInt();
}

void TPagePublishing::View()
{
    // A result of 0 previews nothing, instead of falling back to the target page.
    if (const int id = SelectedHistoryPageId(nullptr))
        ShowPreview(id);
}

void TPagePublishing::Revert()
{
    TPageEditing& editing = Main.Editing();
    const TPageProps* page = Main.SiteTree().SelectedPage();
    if (!page)
        return;
    // A revert drops unsaved edits (PageChanged is cleared below), so the user must agree first.
    if (editing.PageChanged) {
        const TBrMsgYn q{Msg("000650a") + Main.Tabs().edtPageMenuTitle->text() + Msg("000650b") +
                             QStringLiteral("\r\n\r\n") + Msg("000650c"),
                         Msg("000651a"), Msg("000652a")};
        if (!AskYesNo(q, true))
            return;
    }
    // A page with a pending version (id 1 or more) is refused.
    if (page->PendingPageId >= 1) {
        ShowError(Msg("000653a") + Msg("000653b") + Msg("000653c"));
        return;
    }
    QString version;
    const int id = SelectedHistoryPageId(&version);
    // Choosing the row of the page's current version is refused, since there is nothing to
    // restore.
    if (id == page->PageId) {
        ShowError(Msg("000660a") + version + Msg("000660b") + Msg("000660c"));
        return;
    }
    // Two confirmations follow, an alert and then a question; a No to either one stops the revert.
    if (!AlertYesNo({Msg("000654a") + Msg("000654b") + version + Msg("000654c") + QStringLiteral("\r\n\r\n") +
                         Msg("000654d"),
                     Msg("000655a"), Msg("000656a")}))
        return;
    if (!AskYesNo(
            {Msg("000657a") + Msg("000657b") + version + Msg("000657c"), Msg("000658a"), Msg("000659a")},
            true))
        return;
    TfrmDataWebRqst rq(Main.HostId());
    rq.AddIntParam(QStringLiteral("pageId"), id);
    rq.Execute(QStringLiteral("restorePage"));
    // The service answers with an id under "result", and the website is reopened there before the
    // page reloads.
    const int select = rq.Results().AsInteger(QStringLiteral("result"));
    // The edits were given up above, so the flag is cleared before the site is reopened.
    editing.PageChanged = false;
    Main.OpenWebsite(select);
    editing.LoadSelectedPage();
}

void TPagePublishing::Compare()
{
    const QTableWidget& grid = *Main.Tabs().grdHistory;
    QList<int> rows;
    for (const QModelIndex& index : grid.selectionModel()->selectedRows())
        rows << index.row();
    // With nothing selected, the current row is used, so a single click still gives one version.
    if (rows.isEmpty() && grid.currentRow() >= 0)
        rows << grid.currentRow();
    // No rows, or more than two, is refused with a message.
    if (rows.isEmpty() || rows.size() > 2) {
        ShowError(QStringLiteral("Select one version to compare with the text on screen, or two versions to "
                                 "compare with each other."));
        return;
    }
    // The older version on the left.
    auto number = [&](int row) { return grid.item(row, 0) ? grid.item(row, 0)->text().toInt() : 0; };
    // The rows are sorted by the numeric value of the padded version text, so the lower version is
    // always on the left.
    std::sort(rows.begin(), rows.end(), [&](int a, int b) { return number(a) < number(b); });
    auto version = [&](int row) {
        const QString by = grid.item(row, 4) ? grid.item(row, 4)->text() : QString();
        const QString when = grid.item(row, 3) ? grid.item(row, 3)->text() : QString();
        const int pageId = grid.item(row, 0)->data(Qt::UserRole).toInt();
        // Each version is fetched from the main host by the page id stored in its row.
        return TPageVersion{TPageCompare::VersionCaption(number(row), by, when),
                            TPageCompare::ReadVersion(Main.HostId(), pageId)};
    };
    const TPageVersion left = version(rows[0]);
    const TPageVersion right = rows.size() == 2
                                   ? version(rows[1])
                                   : TPageVersion{TPageCompare::OnScreenCaption(), Main.Editing().Read()};
    // The comparison window is shown with the main window as its parent.
    TPageCompare::Show(&Main, left, right);
}
