#pragma once
// The page list of a website and the data web service: "getSiteTree" for
// the whole list, "getSiteTreeNode" for one page after a save or publish,
// "saveSiteTree" for moves and renames, and the calls that add and delete
// pages. Failures raise the web service's exceptions.

#include "TPageList.h"
#include "TPageProps.h"
#include "TRemoteDataSet.h"

#include <QStringList>

#include <functional>

class TCallGroup;
struct TNewPage;

class TSiteTreeService
{
public:
    // Calls "getSiteTree" for the website and reads its rows. Failures raise
    // the web service's exceptions.
    static TPageList GetSiteTree(int hostId);
    // The same as a call of group: pages are set once it ran (and must live
    // until then).
    static void GetSiteTree(TCallGroup& group, int hostId, TPageList& pages);

    // Calls "getSiteTreeNode" for pageId and updates the page from its row.
    // The page changes only when the whole row was read; a reply without a
    // row leaves it as it was.
    static void GetSiteTreeNode(int hostId, int pageId, TPageProps& page);
    // The same as a call of group; then is run after page was updated.
    static void GetSiteTreeNode(TCallGroup& group, int hostId, int pageId, TPageProps& page,
                                std::function<void()> then);

    // "dsSiteTree": one row per page in list order with its id, segments,
    // level and order.
    static TRemoteDataSet SiteTreeDataSet(const TPageList& pages);
    static void SaveSiteTree(int hostId, const TPageList& pages);

    // Calls "makeNewPage4"; returns the new page's id. userName is the
    // login name the new page is stamped with.
    static int MakeNewPage(int hostId, const QString& userName, const TNewPage& page);
    // The classes a page's versions have had, in the reply's order.
    static QStringList GetPluginHistory(int hostId, int pageThreadId);
    static void DeletePage(int hostId, int pageId);

    // One page per row from the cursor on, ListIndex numbered from 0.
    static TPageList ReadPages(TRemoteDataSet& rows);
    // The current row into page, PageId set to pageId; false without a row.
    static bool ReadNode(const TRemoteDataSet& row, int pageId, TPageProps& page);
};
