#pragma once
// The pages of the open website as a tree of at most three levels, the way
// its menu is built: loads the page list, shows each page's menu title and
// publication state, and finds pages for the main window by id, URL and
// thread id. Dragging a page onto another moves or re-levels it in the page
// list (saved later by the owner). Page pickers show a copy that shares the
// main window's pages.

#include "TPageList.h"
#include "TPageUrl.h"
#include "TSiteTreeModel.h"

#include <QFrame>
#include <QIcon>

#include <vector>

class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TCallGroup;
class TSiteTreeView;

class TframeSiteTree : public QFrame
{
    Q_OBJECT
public:
    explicit TframeSiteTree(QWidget* parent = nullptr);

    // Holds back the selection signals while it lives, so that the owner's
    // own steps (opening a website, rebuilding after a move) are not taken
    // for the user's choice of page. Nests.
    class TLoading
    {
    public:
        explicit TLoading(TframeSiteTree& frame) : Frame(frame) { ++Frame.LoadingDepth; }
        ~TLoading() { --Frame.LoadingDepth; }
        TLoading(const TLoading&) = delete;
        TLoading& operator=(const TLoading&) = delete;

    private:
        TframeSiteTree& Frame;
    };
    bool IsLoading() const { return LoadingDepth > 0; }

    int HostId() const { return FHostId; }
    int UserId() const { return FUserId; }

    // Reads the website's pages with "getSiteTree" and builds the tree;
    // returns whether the page to select was found. When the call fails the
    // pages and the tree stay as they were and the exception goes on.
    bool Load(int hostId, int userId, int pageIdToSelect);
    // Builds the tree of pages already read; returns whether the page to
    // select was found.
    bool Show(int hostId, int userId, TPageList pages, int pageIdToSelect);
    // Takes the page of this thread, and the pages below it, out of the
    // tree without a call (the service has deleted them), selecting the
    // page with this id.
    void DropPage(int threadId, int pageIdToSelect);

    // Rebuilds the tree from the page list, selecting the last node of the
    // page with pageIdToSelect or else the first node; expanded fully when
    // expandAll or the all-open flag is set. Returns whether it was found.
    bool Build(int pageIdToSelect, bool expandAll);

    // Re-reads the node's page with "getSiteTreeNode" (PageId becomes pageId)
    // and redraws every node of that page. ESiteTreeError without a node.
    void RefreshNode(QTreeWidgetItem* node, int pageId);
    // The same for the selected node.
    void RefreshNode(int pageId);
    // The same as a call of group, redrawn once it ran.
    void RefreshNode(TCallGroup& group, int pageId);

    TPageProps* SelectedPage() const;
    QTreeWidgetItem* SelectedNode() const;
    QString SelectedUrl() const;  // empty without a selection
    int SelectedThreadId() const; // 0 without a selection

    // Select and scroll to the last node whose page matches; false, with the
    // selection unchanged, when none does.
    bool SelectByUrl(const QString& url);
    bool SelectByThreadId(int threadId);

    TPageProps* PageByListIndex(int index) const { return FPages.ByListIndex(index); }
    TPageProps* PageOf(const QTreeWidgetItem* node) const;
    bool IsUrlFree(const TPageUrl& url) const { return FPages.IsUrlFree(url); }

    // Takes over the other frame's pages (the same page objects) and builds
    // the tree with nothing selected and nothing expanded.
    void CopyFrom(const TframeSiteTree& other);

    void OpenAll();
    void CloseAll();
    bool AllOpen() const { return FAllOpen; }
    // Whether the last build found the page it was asked to select.
    bool PreselectedFound() const { return FFound; }

    TPageList& Pages() { return FPages; }
    const TPageList& Pages() const { return FPages; }
    QTreeWidget* Tree() const;

    // ---- moves ----
    // Whether pages can be dragged (on by default; page pickers turn it off,
    // since their pages belong to another frame).
    void SetMovesEnabled(bool enabled);
    bool MovesEnabled() const;
    // Drops the selected page on target: asks where it goes when there is a
    // choice, shows a refusal, or moves it and rebuilds the tree. The view
    // calls it after a drop; nothing happens without a target or on the
    // dragged page itself.
    void DropOn(QTreeWidgetItem* target);
    // Whether the last drop moved a page.
    bool Changed() const { return FChanged; }

    // The menu a right click on a node opens after selecting it.
    void SetPopupMenu(QMenu* menu) { PopupMenu = menu; }
    // Page pickers show the frame without the picture at its foot.
    void SetPictureVisible(bool visible);

signals:
    // Before the user selects another node. Clearing *allow keeps the
    // current selection. Not sent while loading.
    void SelectionChanging(TPageProps* page, bool* allow);
    // After the selection moved (to nullptr when it was cleared). Not sent
    // while loading.
    void SelectionChanged(TPageProps* page);
    // Before a dropped page is moved, so that the owner can refuse (an
    // unsaved page, say). Clearing *allow ends the drop with nothing done.
    void DropStarting(TPageProps* dragged, bool* allow);
    // After every drop the owner allowed; changed tells whether a page moved
    // (Changed()). The tree selects the dragged page again without sending
    // the selection signals.
    void TreeDropped(bool changed);

private:
    TSiteTreeView* tvSiteTree;
    QLabel* lblWebsiteTree;
    QPushButton* btnOpenAll;
    QPushButton* btnCloseAll;
    QLabel* imgSiteTree;
    QMenu* PopupMenu = nullptr;
    QIcon NeedsPublishingIcon; // drawn once: a large tree shares them
    QIcon PublishedIcon;

    int FHostId = 0;
    int FUserId = 0;
    TPageList FPages;
    TSiteTreeModel FModel;
    std::vector<QTreeWidgetItem*> FNodes; // by node index of FModel
    bool FAllOpen = false;
    bool FFound = false;
    bool FChanged = false;
    int LoadingDepth = 0;

    bool BuildTree(int pageIdToSelect, bool expandAll, bool select);
    void ShowPage(QTreeWidgetItem* node, const TPageProps& page) const;
    // The node's page; ESiteTreeError without one.
    TPageProps& NodePage(QTreeWidgetItem* node) const;
    void ShowPageEverywhere(const TPageProps& page);
    bool SelectNode(int node);
    void ShowPopupMenu(const QPoint& pos);
};
