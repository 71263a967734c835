#pragma once
// The page commands of the site tree, run by the main window's Page menu,
// the tree's pop-up menu and the "Find..." button: new pages, a new URL,
// deletion, the website finder, and the main window's checks before a page
// is dragged. Web-service failures are not caught: the caller's error box
// shows them, and the tree stays as the failed call left it.
//
// Wiring in the main window (this object lives as long as the window):
//   AddPage             -> AddNewPage()
//   AddChildPage        -> AddNewChildPage()
//   EditUrl             -> EditUrl()
//   DeletePage          -> DeletePage()
//   BtnFind, F4         -> FindWebsite()
//   TframeSiteTree::DropStarting(p, allow) -> *allow = AllowDrop(*p)
//   TframeSiteTree::TreeDropped(changed)   -> if (changed) mark the tree (and its order) changed

#include "TSiteTreeHost.h"

#include <functional>

class TPageProps;
struct TNewPage;

class TSiteTreeCommands
{
public:
    explicit TSiteTreeCommands(TSiteTreeHost& host);

    // "Add New Page...": a first-level page.
    void AddNewPage();
    // "Add New Child Page...": a page below the selected one.
    void AddNewChildPage();
    // "Edit URL...": a new segment for the selected page and every page
    // below it, saved at once; the website is opened again.
    void EditUrl();
    // "Delete": the selected page (or only its pending version).
    void DeletePage();
    // "Find...": chooses another website of the login.
    void FindWebsite();

    // Before a dragged page is moved: an unsaved page cannot move, and a
    // published page with a pending version moves only if the user agrees.
    bool AllowDrop(const TPageProps& dragged);

private:
    TSiteTreeHost& Host;

    void CreatePage(const TNewPage& page, const QString& caption, const QString& activity);
    // Runs a call that adds or removes pages (it returns the page to select
    // afterwards), reads the tree again and loads the selected page.
    void ChangeTree(const QString& activity, const std::function<int()>& change);
};
