/*
 * Applies the URL segment rules to the page list. Check returns the message code of the first
 * broken rule. PathAt fills in the parent's segments up to a level. Rename rewrites a page and the
 * pages below it in place and records the old paths, so that Restore can put them back when the
 * save fails.
 */
#include "TPageUrlRules.h"

namespace {

QString Code(int number)
{
    // Pads the number to six digits and appends "a": 68 gives "000068a".
    return QStringLiteral("%1a").arg(number, 6, 10, QLatin1Char('0'));
}

QString& SegmentAt(TPageUrl& url, int level)
{
    // A level below 1 maps to the first segment and a level above 3 maps to the third.
    return level <= 1 ? url.PageUrl1 : (level == 2 ? url.PageUrl2 : url.PageUrl3);
}

void SetPath(TPageProps& page, const TPageUrl& url)
{
    page.PageUrl1 = url.PageUrl1;
    page.PageUrl2 = url.PageUrl2;
    page.PageUrl3 = url.PageUrl3;
}

} // namespace

QString TPageUrlRules::Check(const QString& segment, const TPageUrl& path, const TPageList& pages,
                             int firstCode)
{
    if (segment.isEmpty())
        return Code(firstCode);
    // Compared case-sensitively, so "Index" passes this check.
    const char* const reserved[] = {"index", "indexhtm", "indexhtml", "indexphp"};
    for (int i = 0; i < 4; ++i)
        if (segment == QLatin1String(reserved[i]))
            return Code(firstCode + 1 + i);
    // The full path is tested, not the segment alone, so the caller passes the path with the new
    // segment already in place.
    if (!pages.IsUrlFree(path))
        return Code(firstCode + 5);
    return {};
}

TPageUrl TPageUrlRules::PathAt(const TPageUrl& parent, int level, const QString& segment)
{
    TPageUrl url;
    if (level >= 2)
        url.PageUrl1 = parent.PageUrl1;
    if (level >= 3)
        url.PageUrl2 = parent.PageUrl2;
    SegmentAt(url, level) = segment;
    return url;
}

QString TPageUrlRules::OwnSegment(const TPageProps& page)
{
    TPageUrl url = page.PageUrl();
    return SegmentAt(url, page.PageLevel);
}

std::vector<TPageUrlRules::TOldPath> TPageUrlRules::Rename(TPageList& pages, const TPageProps& page,
                                                           const QString& segment)
{
    const TPageUrl old = page.PageUrl();
    const int level = page.PageLevel;
    std::vector<TOldPath> changed;
    for (int i = 0; i < pages.Count(); ++i) {
        TPageProps& p = pages[i];
        // A page counts when its segments match the old path up to the renamed level. At level 1
        // only PageUrl1 must match, so renaming "about" also moves "about/team" and
        // "about/team/jo".
        const bool below = p.PageUrl1 == old.PageUrl1 && (level < 2 || p.PageUrl2 == old.PageUrl2) &&
                           (level < 3 || p.PageUrl3 == old.PageUrl3);
        if (!below)
            continue;
        TPageUrl url = p.PageUrl();
        // The old path is recorded before the change so Restore can put it back.
        changed.push_back({&p, url});
        SegmentAt(url, level) = segment;
        SetPath(p, url);
    }
    return changed;
}

void TPageUrlRules::Restore(const std::vector<TOldPath>& changed)
{
    for (const TOldPath& c : changed)
        SetPath(*c.Page, c.Url);
}
