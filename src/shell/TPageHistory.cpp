/*
 * Shows a page's version history in the History tab's grid, previews versions, and sets two
 * versions side by side. History rows come from Calls.History as a call of a TCallGroup: the
 * one-argument LoadHistory runs its own group at once, while the group overload and FetchHistory
 * only queue the call, so a caller can batch it and run it later. ShowHistory fills the grid and
 * stores each version's page id in the first cell's UserRole data, which View and Compare read
 * back. Target holds the preview's domain, browser and page; ShowPreview either hands the address
 * to the system or reuses one built-in window that this object owns.
 */
#include "TPageHistory.h"

#include "TCallGroup.h"
#include "TMessages.h"
#include "TPageCalls.h"
#include "TPageCompare.h"
#include "TPageProps.h"
#include "TPageSite.h"
#include "TPageTabs.h"
#include "TProcessStart.h"
#include "TServiceSettings.h"
#include "TUserOptions.h"
#include "TfrmPreview.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>
#include <utility>

int TPagePreview::PreviewIdOf(const TPageProps& page)
{
    // Status 0 gives the pending id when there is one, else PageId; status 1 gives PageId; any
    // other status gives 0. For example, status 0 with PageId 12 and PendingPageId 40 gives 40,
    // and the same page with PendingPageId 0 gives 12.
    if (page.PageStatus == 0)
        return page.PendingPageId > 0 ? page.PendingPageId : page.PageId;
    if (page.PageStatus == 1)
        return page.PageId;
    return 0;
}

QString TPagePreview::Address(int pageId) const
{
    // For id 40 the path ends in /~preview-page-id/40/ after PreviewPrefix and the domain.
    return PreviewPrefix + Domain + QStringLiteral("/~preview-page-id/") + QString::number(pageId) +
           QLatin1Char('/');
}

TPageHistory::TPageHistory(const TPageCalls& calls, TPageTabs& tabs, const TPageSite& site,
                           std::function<TPageRecord()> onScreen, QWidget* dialogParent)
    : Calls(calls), Tabs(tabs), Site(site), OnScreen(std::move(onScreen)), DialogParent(dialogParent)
{
}

TPageHistory::~TPageHistory()
{
    delete Window;
}

void TPageHistory::SetPreviewTarget(const TPageProps& page)
{
    // The options are loaded on every call, so the browser choice is current. The page id is fixed
    // here, so a later ShowPreview(0) shows this page even if the selection moves.
    TUserOptions options;
    options.Load();
    Target.Domain = Site.WebsiteName();
    Target.BrowserIndex = options.PreviewBrowserIndex;
    Target.PageId = TPagePreview::PreviewIdOf(page);
}

void TPageHistory::ApplyUserOptions()
{
    TUserOptions options;
    options.Load();
    // Only the browser changes; the domain and the page stay as SetPreviewTarget left them.
    Target.BrowserIndex = options.PreviewBrowserIndex;
}

void TPageHistory::ShowPreview(int pageId)
{
    // A pageId of 0 or less falls back to Target.PageId, which is 0 when SetPreviewTarget met a
    // status other than 0 or 1.
    const QString address = Target.Address(pageId > 0 ? pageId : Target.PageId);
    if (Target.BrowserIndex != 0) {
        ShellOpen(address);
        return;
    }
    // The window is created on first use, reused for later previews, and deleted in the
    // destructor.
    if (!Window)
        Window = new TfrmPreview;
    Window->ShowAddress(address);
}

void TPageHistory::SetVersionLabel(const TPageProps& page)
{
    Tabs.lblPageVersion->setText(QStringLiteral("Current Version: ") + QString::number(page.PageVersion) +
                                 QLatin1Char('\n') + QStringLiteral("Past Versions:"));
}

void TPageHistory::LoadHistory(const TPageProps& page)
{
    TCallGroup group;
    LoadHistory(group, page);
    group.Execute();
}

void TPageHistory::LoadHistory(TCallGroup& group, const TPageProps& page)
{
    // this and page are captured by reference; the rows reach ShowHistory only when the group
    // executes.
    Calls.History(group, page.PageThreadId, [this, &page](TRemoteDataSet& rows) { ShowHistory(page, rows); });
}

void TPageHistory::FetchHistory(TCallGroup& group, const TPageProps& page, TRemoteDataSet& rows) const
{
    // rows is replaced by a move when the group runs; until then it keeps what it held.
    Calls.History(group, page.PageThreadId, [&rows](TRemoteDataSet& got) { rows = std::move(got); });
}

void TPageHistory::ShowHistory(const TPageProps& page, TRemoteDataSet& rows)
{
    TPageTabs& t = Tabs;
    // The buttons go off first, so they stay off when the grid ends up empty.
    for (QPushButton* b : {t.btnView, t.btnRevert, t.btnCompare})
        b->setEnabled(false);
    SetVersionLabel(page);
    QTableWidget& grid = *t.grdHistory;
    grid.setRowCount(0);
    // The loop walks rows from its current position to Eof, so the dataset's cursor is left at its
    // end.
    for (TRemoteDataSet& r = rows; !r.Eof(); r.Next()) {
        const int row = grid.rowCount();
        grid.insertRow(row);
        // Versions are zero-padded to three digits (7 becomes "007"); Compare turns that text back
        // into a number with toInt.
        const QStringList cells{
            QStringLiteral("%1").arg(r.AsInteger(QStringLiteral("pageVersion")), 3, 10, QLatin1Char('0')),
            TPageCompare::DateText(r.AsDateTime(QStringLiteral("pageCreated"))),
            r.AsString(QStringLiteral("pageCreatedBy")),
            TPageCompare::DateText(r.AsDateTime(QStringLiteral("pageModified"))),
            r.AsString(QStringLiteral("pageModifiedBy"))};
        for (int c = 0; c < cells.size(); ++c)
            grid.setItem(row, c, new QTableWidgetItem(cells[c]));
        // The version's own page id rides in the first cell, for SelectedHistoryPageId and
        // Compare.
        grid.item(row, 0)->setData(Qt::UserRole, r.AsInteger(QStringLiteral("pageId")));
    }
    // The designed widths are the least; dates in this font need more.
    const int widths[] = {35, 125, 100, 125, 100};
    grid.resizeColumnsToContents();
    for (int c = 0; c < 5; ++c)
        grid.setColumnWidth(c, std::max(widths[c], grid.columnWidth(c)));
    const bool any = grid.rowCount() > 0;
    if (any)
        grid.selectRow(0);
    for (QPushButton* b : {t.btnView, t.btnRevert, t.btnCompare})
        b->setEnabled(any);
}

int TPageHistory::SelectedHistoryPageId(QString* version) const
{
    const QTableWidget& grid = *Tabs.grdHistory;
    // With no current row the first row is used; an empty grid has no item there, so 0 is
    // returned.
    const int row = grid.currentRow() >= 0 ? grid.currentRow() : 0;
    const QTableWidgetItem* item = grid.item(row, 0);
    if (!item)
        return 0;
    if (version)
        *version = item->text();
    return item->data(Qt::UserRole).toInt();
}

void TPageHistory::View()
{
    // An id of 0 shows nothing; passing it on would make ShowPreview fall back to the target's
    // page.
    if (const int id = SelectedHistoryPageId(nullptr))
        ShowPreview(id);
}

void TPageHistory::Compare()
{
    const QTableWidget& grid = *Tabs.grdHistory;
    QList<int> rows;
    for (const QModelIndex& index : grid.selectionModel()->selectedRows())
        rows << index.row();
    // Whole selected rows count; when none are selected, the current row stands in.
    if (rows.isEmpty() && grid.currentRow() >= 0)
        rows << grid.currentRow();
    if (rows.isEmpty() || rows.size() > 2) {
        ShowError(QStringLiteral("Select one version to compare with the text on screen, or two versions to "
                                 "compare with each other."));
        return;
    }
    // The older version on the left.
    auto number = [&](int row) { return grid.item(row, 0) ? grid.item(row, 0)->text().toInt() : 0; };
    // The rows are sorted by version number, not by the order of selection, so "003" and "011"
    // always put version 3 on the left.
    std::sort(rows.begin(), rows.end(), [&](int a, int b) { return number(a) < number(b); });
    auto version = [&](int row) {
        const QString by = grid.item(row, 4) ? grid.item(row, 4)->text() : QString();
        const QString when = grid.item(row, 3) ? grid.item(row, 3)->text() : QString();
        const int pageId = grid.item(row, 0)->data(Qt::UserRole).toInt();
        // Each version's fields are read from the site's host by its page id; the caption carries
        // the number, modifier and modified date from the grid.
        return TPageVersion{TPageCompare::VersionCaption(number(row), by, when),
                            TPageCompare::ReadVersion(Site.HostId(), pageId)};
    };
    const TPageVersion left = version(rows[0]);
    const TPageVersion right =
        rows.size() == 2 ? version(rows[1]) : TPageVersion{TPageCompare::OnScreenCaption(), OnScreen()};
    TPageCompare::Show(DialogParent, left, right);
}
