#pragma once
// The three URL segments of a page's path: its own segment at its level, its
// ancestors' segments before it.

#include <QString>

struct TPageUrl
{
    QString PageUrl1;
    QString PageUrl2;
    QString PageUrl3;

    // The page URL: the segments joined with "/", empty ones after the first
    // left out ("about/team/jo", "about").
    QString Url() const;
    // The segments written one after the other without separators; two paths
    // with the same run of characters count as the same path.
    QString Joined() const { return PageUrl1 + PageUrl2 + PageUrl3; }

    bool operator==(const TPageUrl& other) const
    {
        return PageUrl1 == other.PageUrl1 && PageUrl2 == other.PageUrl2 && PageUrl3 == other.PageUrl3;
    }
    bool operator!=(const TPageUrl& other) const { return !(*this == other); }
};
