#include "TSiteTreeService.h"

#include "TServiceSettings.h"
#include "TfrmDataWebRqst.h"

#include <memory>

namespace {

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
    TfrmDataWebRqst rqst;
    rqst.ServiceUrl = DataServiceUrl;
    rqst.HostId = hostId;
    rqst.Execute(QStringLiteral("getSiteTree"));
    return ReadPages(rqst.Results());
}

void TSiteTreeService::GetSiteTreeNode(int hostId, int pageId, TPageProps& page)
{
    TfrmDataWebRqst rqst;
    rqst.ServiceUrl = DataServiceUrl;
    rqst.HostId = hostId;
    rqst.AddIntParam(QStringLiteral("pageId"), pageId);
    rqst.Execute(QStringLiteral("getSiteTreeNode"));
    ReadNode(rqst.Results(), pageId, page);
}

TPageList TSiteTreeService::ReadPages(TRemoteDataSet& rows)
{
    TPageList pages;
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
    page = p;
    return true;
}
