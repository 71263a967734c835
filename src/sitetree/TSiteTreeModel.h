#pragma once
// The site tree built from the page list: levels and URL segments decide
// where a page shows, the list order decides the order among siblings.
//
// A page shows under every page whose path it continues: a level-2 page under
// each level-1 page with its PageUrl1, a level-3 page under each such level-2
// node with its PageUrl2. Pages of another level, or whose parent path no
// page has, get no node; two level-1 pages with the same segment each get the
// same children, so one page can have several nodes.

#include "TPageList.h"

#include <QString>

#include <vector>

struct TTreeNode
{
    int ListIndex = 0;    // the page this node shows
    int Parent = -1;      // node index; -1 for a top-level node
    int FirstChild = -1;  // node index; -1 without children
    int NextSibling = -1; // node index; -1 for the last child
};

class TSiteTreeModel
{
public:
    // Every node in depth-first order (parents before their children).
    std::vector<TTreeNode> Nodes;
    std::vector<int> Roots;
    int Selected = -1;  // node index; -1 only for an empty tree
    bool Found = false; // whether Selected shows the page that was asked for

    int NodeCount() const { return static_cast<int>(Nodes.size()); }
    // The node indexes of a node's children in order.
    std::vector<int> Children(int node) const;

    // The last node, in depth-first order, whose page matches; -1 for none.
    int LastNodeByPageId(const TPageList& pages, int pageId) const;
    int LastNodeByUrl(const TPageList& pages, const QString& url) const;
    int LastNodeByThreadId(const TPageList& pages, int threadId) const;

private:
    template <class TMatch> int LastNode(const TPageList& pages, TMatch match) const;
};

// Builds the tree from the list, in time linear in the pages and nodes, and
// numbers PageOrder 2, 4, 6, ... in depth-first order (a page with several
// nodes keeps the number of its last). Selects the last node of the page with
// pageIdToSelect, else the first node.
TSiteTreeModel BuildSiteTree(TPageList& pages, int pageIdToSelect);
