/*
 * Talks to the site-search service by web requests on the host. GetPageUrl and BuildIndex each
 * open their own request and a one-step status run. PagePublished chains them, passing the fetched
 * address with empty params.
 */
#include "TBuildSearchIndex.h"

#include "TStatusRun.h"
#include "TfrmDataWebRqst.h"

QString TBuildSearchIndex::GetPageUrl(int pageId)
{
    TStatusRun steps(Status, QStringLiteral("Getting Page URL"), 1);
    TfrmDataWebRqst rq(HostId);
    rq.AddIntParam(QStringLiteral("pageId"), pageId);
    rq.Execute(QStringLiteral("piSiteSearchGetPageUrl"));
    const QString url = rq.Results().AsString(QStringLiteral("pageUrl"));
    steps.Step();
    steps.Finish();
    return url;
}

void TBuildSearchIndex::BuildIndex(const QString& url, const QString& params)
{
    TStatusRun steps(Status, QStringLiteral("Building Search Indexes"), 1);
    TfrmDataWebRqst rq(HostId);
    rq.AddStrParam(QStringLiteral("url"), url);
    rq.AddStrParam(QStringLiteral("params"), params);
    rq.Execute(QStringLiteral("piSiteSearchBuildIndex"));
    steps.Step();
    steps.Finish();
}

void TBuildSearchIndex::PagePublished(int pageId)
{
    BuildIndex(GetPageUrl(pageId), QString());
}
