#pragma once
// One page of the open website's site tree, as "getSiteTree" lists it.

#include "TPageUrl.h"

#include <QString>

struct TPageProps
{
    // The fields the tree build reads come first, so that a build touches
    // one cache line of each page.
    int PageId = 0;    // the page record being edited
    int PageLevel = 0; // 1, 2 or 3
    int ListIndex = 0; // position in the page list; tree nodes refer to pages by it
    int PageOrder = 0; // order among siblings; rewritten by every tree build
    QString PageUrl1;
    QString PageUrl2;
    QString PageUrl3;
    int PageStatus = 0;      // 1: never published
    int PublishedPageId = 0; // 0 when there is no published version
    int PendingPageId = 0;   // a saved, unpublished version; 0 when none
    int PageThreadId = 0;    // shared by all versions of one page
    int PageVersion = 0;
    bool ShowInMenu = false;
    QString PageTitle;
    QString MenuTitle;
    QString PageClass;

    TPageUrl PageUrl() const { return {PageUrl1, PageUrl2, PageUrl3}; }
    QString Url() const { return PageUrl().Url(); }

    // The website's home page: it stays first-level at "index", cannot be
    // moved, renamed or deleted and takes no children.
    bool IsIndexPage() const { return PageLevel == 1 && PageUrl1 == QLatin1String("index"); }
    // Published, with saved changes that are not live yet.
    bool HasPendingVersion() const { return PageStatus == 0 && PendingPageId >= 1; }

    // A pending version waits, or the page was never published.
    bool NeedsPublishing() const { return PendingPageId > 0 || PageStatus == 1; }

    // The tree shows pages left out of the website menu in parentheses.
    QString NodeCaption() const;

    // The tree's four images, in this order.
    enum TNodeImage {
        ImgNeedsPublishing = 0,
        ImgPublished = 1,
        ImgNeedsPublishingSelected = 2,
        ImgPublishedSelected = 3
    };
    int NodeImageIndex(bool selected) const;
};
