#pragma once
// The site-search index client: after a page was published, the service is
// told the page's address so that its search finds the live text.

#include <QString>

class TShowStatus;

class TBuildSearchIndex
{
public:
    TBuildSearchIndex(TShowStatus& status, int hostId) : Status(status), HostId(hostId) {}

    // "piSiteSearchGetPageUrl": the public address of the page.
    QString GetPageUrl(int pageId);
    // "piSiteSearchBuildIndex" for that address.
    void BuildIndex(const QString& url, const QString& params);
    // Both, for a page just published.
    void PagePublished(int pageId);

private:
    TShowStatus& Status;
    int HostId;
};
