#pragma once
// Small page lists for site tree tests, written one page a line:
// {"jo", 3, "about/team/jo"} is the level-3 page "jo" with the segments
// about, team and jo. Ids count from 1 in list order unless given.

#include "TPageList.h"
#include "TSiteTreeModel.h"

#include <QString>

#include <initializer_list>

struct TPageLine
{
    const char* Name; // menu title
    int Level;
    const char* Path; // segments joined with "/"; "a//x" leaves PageUrl2 empty
    int Id = 0;
};

TPageList SitePages(std::initializer_list<TPageLine> lines);
// Appends pages, numbering on from the list's last.
void AddPages(TPageList& pages, std::initializer_list<TPageLine> lines);
// index, about{team{jo} history}, shop{cart} with ids 1 to 7, then more.
TPageList AboutShopSite(std::initializer_list<TPageLine> more = {});

// The tree as menu titles, children in braces: "index about{team{jo} history}".
QString TreeText(const TSiteTreeModel& tree, const TPageList& pages);
