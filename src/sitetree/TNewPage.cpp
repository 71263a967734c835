/*
 * Builds a new page's path from its parent's segments, and sets up a page one level below a given
 * parent.
 */
#include "TNewPage.h"

#include "TPageUrlRules.h"

TPageUrl TNewPage::Path() const
{
    return TPageUrlRules::PathAt(Parent, Level, Segment);
}

TNewPage TNewPage::ChildOf(const TPageProps& parent)
{
    TNewPage page;
    page.Level = parent.PageLevel + 1;
    page.Parent.PageUrl1 = parent.PageUrl1;
    // A second-level child copies only the first segment; the second segment is copied from level
    // 3 on.
    if (page.Level >= 3)
        page.Parent.PageUrl2 = parent.PageUrl2;
    return page;
}
