#pragma once
// The page list of a website from the data web service: "getSiteTree" for
// the whole list, "getSiteTreeNode" for one page after a save or publish.

#include "TPageList.h"
#include "TPageProps.h"

class TRemoteDataSet;

class TSiteTreeService
{
public:
    // Calls "getSiteTree" for the website and reads its rows. Failures raise
    // the web service's exceptions.
    static TPageList GetSiteTree(int hostId);

    // Calls "getSiteTreeNode" for pageId and updates the page from its row.
    // The page changes only when the whole row was read; a reply without a
    // row leaves it as it was.
    static void GetSiteTreeNode(int hostId, int pageId, TPageProps& page);

    // One page per row from the cursor on, ListIndex numbered from 0.
    static TPageList ReadPages(TRemoteDataSet& rows);
    // The current row into page, PageId set to pageId; false without a row.
    static bool ReadNode(const TRemoteDataSet& row, int pageId, TPageProps& page);
};
