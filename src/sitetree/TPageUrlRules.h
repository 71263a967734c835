#pragma once
// The rules for a page's own URL segment: the index page's segment and the
// names that look like it are reserved, and no two pages share a path. A new
// segment for an existing page carries every page below it along.

#include "TPageList.h"
#include "TPageUrl.h"

#include <QString>

#include <vector>

class TPageUrlRules
{
public:
    // The first catalogue code of the six URL messages, in the order of the
    // checks: empty, "index", "indexhtm", "indexhtml", "indexphp", taken.
    static constexpr int NewPageCodes = 68; // "000068a" to "000073a"
    static constexpr int EditUrlCodes = 27; // "000027a" to "000032a"

    // The code of the message for the first rule segment breaks as the last
    // segment of path; empty when it breaks none.
    static QString Check(const QString& segment, const TPageUrl& path, const TPageList& pages, int firstCode);

    // The path of a page of the level with parent's segments before segment.
    static TPageUrl PathAt(const TPageUrl& parent, int level, const QString& segment);
    // A page's own segment: the one at its level.
    static QString OwnSegment(const TPageProps& page);

    // A page's path before a rename, to put it back.
    struct TOldPath
    {
        TPageProps* Page;
        TPageUrl Url;
    };
    // Gives page, and every page whose segments up to page's level are
    // page's, the new segment at that level. Returns what it changed.
    static std::vector<TOldPath> Rename(TPageList& pages, const TPageProps& page, const QString& segment);
    static void Restore(const std::vector<TOldPath>& changed);
};
