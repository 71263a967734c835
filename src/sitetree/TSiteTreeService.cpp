/*
 * Wraps the data web service calls for a website's page list. Each call builds a TfrmDataWebRqst
 * for the host, adds named parameters, executes a named method and reads the reply as a
 * TRemoteDataSet. The TCallGroup overloads queue the same call and do the reading in a callback,
 * so the page or list they refer to has to outlive the group's run. ReadPages builds a whole
 * TPageList, ReadNode refreshes one page, and SiteTreeDataSet turns the list back into rows for
 * saveSiteTree.
 */
#include "TSiteTreeService.h"

#include "TCallGroup.h"
#include "TNewPage.h"
#include "TfrmDataWebRqst.h"

#include <memory>
#include <utility>

namespace {

// Type codes passed with each field of dsSiteTree: text fields carry StrField, numbers IntField.
constexpr int StrField = 1;
constexpr int IntField = 2;

// Reads every column of the current row without moving the cursor; unlike ReadNode it also sets
// the three URL segments, level, order and thread id.
void ReadRow(const TRemoteDataSet& r, TPageProps& p)
{
    p.PageId = r.AsInteger(QStringLiteral("pageId"));
    p.PageOrder = r.AsInteger(QStringLiteral("pageOrder"));
    p.PageStatus = r.AsInteger(QStringLiteral("pageStatus"));
    p.PublishedPageId = r.AsInteger(QStringLiteral("publishedPageId"));
    p.PendingPageId = r.AsInteger(QStringLiteral("pendingPageId"));
    p.PageTitle = r.AsString(QStringLiteral("pageTitle"));
    p.MenuTitle = r.AsString(QStringLiteral("menuTitle"));
    p.PageUrl1 = r.AsString(QStringLiteral("pageUrl1"));
    p.PageUrl2 = r.AsString(QStringLiteral("pageUrl2"));
    p.PageUrl3 = r.AsString(QStringLiteral("pageUrl3"));
    p.PageLevel = r.AsInteger(QStringLiteral("pageLevel"));
    p.PageThreadId = r.AsInteger(QStringLiteral("pageThreadId"));
    p.PageVersion = r.AsInteger(QStringLiteral("pageVersion"));
    p.ShowInMenu = r.AsBoolean(QStringLiteral("showInMenu"));
    p.PageClass = r.AsString(QStringLiteral("pageClass"));
}

} // namespace

TPageList TSiteTreeService::GetSiteTree(int hostId)
{
    TfrmDataWebRqst rqst(hostId);
    rqst.Execute(QStringLiteral("getSiteTree"));
    return ReadPages(rqst.Results());
}

void TSiteTreeService::GetSiteTree(TCallGroup& group, int hostId, TPageList& pages)
{
    // The lambda holds pages by reference and replaces the whole list when the group runs the
    // call.
    group.Add(hostId, QStringLiteral("getSiteTree"),
              [&pages](TfrmDataWebRqst& rq) { pages = ReadPages(rq.Results()); });
}

void TSiteTreeService::GetSiteTreeNode(TCallGroup& group, int hostId, int pageId, TPageProps& page,
                                       std::function<void()> then)
{
    group
        .Add(hostId, QStringLiteral("getSiteTreeNode"),
             [&page, pageId, then = std::move(then)](TfrmDataWebRqst& rq) {
                 ReadNode(rq.Results(), pageId, page);
                 then();
             })
        .AddIntParam(QStringLiteral("pageId"), pageId);
}

void TSiteTreeService::GetSiteTreeNode(int hostId, int pageId, TPageProps& page)
{
    TfrmDataWebRqst rqst(hostId);
    rqst.AddIntParam(QStringLiteral("pageId"), pageId);
    rqst.Execute(QStringLiteral("getSiteTreeNode"));
    ReadNode(rqst.Results(), pageId, page);
}

TPageList TSiteTreeService::ReadPages(TRemoteDataSet& rows)
{
    TPageList pages;
    // Reads from the cursor's current row to the end, leaving the cursor at Eof; an empty reply
    // gives an empty list.
    for (; !rows.Eof(); rows.Next()) {
        auto page = std::make_shared<TPageProps>();
        ReadRow(rows, *page);
        pages.Append(std::move(page));
    }
    return pages;
}

bool TSiteTreeService::ReadNode(const TRemoteDataSet& row, int pageId, TPageProps& page)
{
    // An empty reply would blank the page's titles; a read that fails half
    // way would leave it half updated. Read into a copy, keep it whole.
    if (row.Eof())
        return false;
    // Segments, level, order and thread id are not read here, so the copy keeps the values the
    // page already had.
    TPageProps p = page;
    p.PageId = pageId;
    p.PublishedPageId = row.AsInteger(QStringLiteral("publishedPageId"));
    p.PendingPageId = row.AsInteger(QStringLiteral("pendingPageId"));
    p.PageStatus = row.AsInteger(QStringLiteral("pageStatus"));
    p.PageTitle = row.AsString(QStringLiteral("pageTitle"));
    p.MenuTitle = row.AsString(QStringLiteral("menuTitle"));
    p.PageVersion = row.AsInteger(QStringLiteral("pageVersion"));
    p.ShowInMenu = row.AsBoolean(QStringLiteral("showInMenu"));
    p.PageClass = row.AsString(QStringLiteral("pageClass"));
    // Reached only after every column was read, so a read that throws leaves page untouched.
    page = p;
    return true;
}

TRemoteDataSet TSiteTreeService::SiteTreeDataSet(const TPageList& pages)
{
    TRemoteDataSet ds;
    // PageOrder is sent as stored on each page, such as the 2, 4, 6, ... that BuildSiteTree
    // writes.
    for (int i = 0; i < pages.Count(); ++i) {
        const TPageProps& p = pages[i];
        ds.AddRow();
        ds.AddField(QStringLiteral("pageId"), QString::number(p.PageId), IntField);
        ds.AddField(QStringLiteral("pageUrl1"), p.PageUrl1, StrField);
        ds.AddField(QStringLiteral("pageUrl2"), p.PageUrl2, StrField);
        ds.AddField(QStringLiteral("pageUrl3"), p.PageUrl3, StrField);
        ds.AddField(QStringLiteral("pageLevel"), QString::number(p.PageLevel), IntField);
        ds.AddField(QStringLiteral("pageOrder"), QString::number(p.PageOrder), IntField);
    }
    return ds;
}

void TSiteTreeService::SaveSiteTree(int hostId, const TPageList& pages)
{
    TfrmDataWebRqst rqst(hostId);
    // The whole list goes in one data set, so the service receives every page's segments and order
    // in one call.
    rqst.AddDataSetParam(QStringLiteral("dsSiteTree"), SiteTreeDataSet(pages));
    rqst.Execute(QStringLiteral("saveSiteTree"));
}

int TSiteTreeService::MakeNewPage(int hostId, const QString& userName, const TNewPage& page)
{
    // Path supplies the three segments while the level goes as its own parameter; both come from
    // the same TNewPage.
    const TPageUrl url = page.Path();
    TfrmDataWebRqst rqst(hostId);
    rqst.AddIntParam(QStringLiteral("level"), page.Level);
    rqst.AddStrParam(QStringLiteral("url1"), url.PageUrl1);
    rqst.AddStrParam(QStringLiteral("url2"), url.PageUrl2);
    rqst.AddStrParam(QStringLiteral("url3"), url.PageUrl3);
    rqst.AddStrParam(QStringLiteral("pageTitle"), page.PageTitle);
    rqst.AddStrParam(QStringLiteral("menuTitle"), page.MenuTitle);
    rqst.AddBoolParam(QStringLiteral("showInMenu"), page.ShowInMenu);
    rqst.AddBoolParam(QStringLiteral("showInSitemap"), page.ShowInSitemap);
    rqst.AddBoolParam(QStringLiteral("allowCaching"), page.AllowCaching);
    rqst.AddStrParam(QStringLiteral("userName"), userName);
    rqst.AddBoolParam(QStringLiteral("publish"), page.Publish);
    rqst.AddStrParam(QStringLiteral("pageSeoTitle"), page.MetaTitle);
    rqst.AddStrParam(QStringLiteral("pageKeywords"), page.MetaKeywords);
    rqst.AddStrParam(QStringLiteral("pageDescription"), page.MetaDescription);
    rqst.AddStrParam(QStringLiteral("pageClass"), page.PageClass);
    rqst.AddStrParam(QStringLiteral("pageTarget"), page.PageTarget);
    rqst.Execute(QStringLiteral("makeNewPage4"));
    // The new page's id is read from the reply's current row under "result".
    return rqst.Results().AsInteger(QStringLiteral("result"));
}

QStringList TSiteTreeService::GetPluginHistory(int hostId, int pageThreadId)
{
    TfrmDataWebRqst rqst(hostId);
    rqst.AddIntParam(QStringLiteral("pageThreadId"), pageThreadId);
    rqst.Execute(QStringLiteral("getPluginHistory"));
    QStringList classes;
    // One class per row, in reply order; repeats are kept.
    for (TRemoteDataSet& rows = rqst.Results(); !rows.Eof(); rows.Next())
        classes.append(rows.AsString(QStringLiteral("pageClass")));
    return classes;
}

void TSiteTreeService::DeletePage(int hostId, int pageId)
{
    TfrmDataWebRqst rqst(hostId);
    rqst.AddIntParam(QStringLiteral("pageId"), pageId);
    rqst.Execute(QStringLiteral("deletePage"));
}
