// Building the site tree from the page list: where each page shows, the
// numbering of PageOrder, the preselected node; and the indexed build
// against the plain nested scans of the list on random lists.

#include "TSitePages.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <random>

namespace {

// Lists the PageOrder of every page in list order, space-separated, to compare with a case's
// Orders text.
QString Orders(const TPageList& pages)
{
    QStringList orders;
    for (int i = 0; i < pages.Count(); ++i)
        orders.append(QString::number(pages[i].PageOrder));
    return orders.join(QLatin1Char(' '));
}

// One table row: the rule's wording for the trace, the pages as the service would send them, the
// expected tree text and the orders written back.
struct TBuildCase
{
    const char* Rule;
    std::initializer_list<TPageLine> Pages;
    const char* Tree;
    const char* Orders; // PageOrder of each page in list order; 99 = left as the server sent it
};

} // namespace

// BuildSiteTree numbers nodes depth-first and writes 2 × (node + 1) into each node's page. In the
// second row, roots are found in list order (shop, then about), and about's children also in list
// order (history, then team). That gives shop 2, about 4, history 6, team 8, jo 10 and ann 12,
// read back in list order as "10 6 2 8 4 12". A page with several nodes keeps the order of its
// last one. In the duplicate-segment row, kid is node 1 under first and node 4 under second, so it
// ends at 10.
TEST(SiteTreeBuild, PlacesPagesByLevelAndParentSegments)
{
    const TBuildCase cases[] = {
        {"three levels, siblings in list order",
         {{"index", 1, "index"},
          {"about", 1, "about"},
          {"team", 2, "about/team"},
          {"jo", 3, "about/team/jo"},
          {"history", 2, "about/history"},
          {"shop", 1, "shop"}},
         "index about{team{jo} history} shop",
         "2 4 6 8 10 12"},
        {"children listed before their parents, orders follow the tree",
         {{"jo", 3, "about/team/jo"},
          {"history", 2, "about/history"},
          {"shop", 1, "shop"},
          {"team", 2, "about/team"},
          {"about", 1, "about"},
          {"ann", 3, "about/team/ann"}},
         "shop about{history team{jo ann}}",
         "10 6 2 8 4 12"},
        {"a level-2 page whose PageUrl1 no level-1 page has shows nowhere, nor its child",
         {{"about", 1, "about"}, {"lost", 2, "gone/lost"}, {"deeper", 3, "gone/lost/deeper"}},
         "about",
         "2 99 99"},
        {"a level-3 page shows only under the level-2 page of its own PageUrl1",
         {{"a", 1, "a"},
          {"b", 1, "b"},
          {"a-shop", 2, "a/shop"},
          {"b-shop", 2, "b/shop"},
          {"x", 3, "a/shop/x"}},
         "a{a-shop{x}} b{b-shop}",
         "2 8 4 10 6"},
        {"a level-3 page under a level-1 page with no such level-2 page shows nowhere",
         {{"a", 1, "a"}, {"x", 3, "a/shop/x"}},
         "a",
         "2 99"},
        {"two level-1 pages with the same segment both get the children; orders of the last nodes",
         {{"first", 1, "a"}, {"second", 1, "a"}, {"kid", 2, "a/kid"}, {"grandkid", 3, "a/kid/g"}},
         "first{kid{grandkid}} second{kid{grandkid}}",
         "2 8 10 12"},
        {"levels other than 1 to 3 get no node",
         {{"zero", 0, "a"}, {"a", 1, "a"}, {"four", 4, "a/b/c"}, {"minus", -1, "a"}, {"b", 2, "a/b"}},
         "a{b}",
         "99 2 99 99 4"},
        {"segments compare case-sensitively",
         {{"about", 1, "about"},
          {"Team", 2, "About/team"},
          {"team", 2, "about/team"},
          {"Jo", 3, "about/Team/jo"}},
         "about{team}",
         "2 99 4 99"},
        {"segments beyond a page's level do not matter",
         {{"a", 1, "a/x/y"}, {"b", 2, "a/b/z"}, {"c", 3, "a/b/c"}},
         "a{b{c}}",
         "2 4 6"},
        {"an empty segment matches an empty segment",
         {{"root", 1, ""}, {"child", 2, "/child"}, {"deep", 3, "//deep"}},
         "root{child}",
         "2 4 99"},
        {"no pages, no nodes", {}, "", ""},
    };
    for (const TBuildCase& c : cases) {
        SCOPED_TRACE(c.Rule);
        TPageList pages = SitePages(c.Pages);
        // The list is taken by reference because the build writes PageOrder into it. The 0 is the
        // page id to select.
        const TSiteTreeModel tree = BuildSiteTree(pages, 0);
        EXPECT_EQ(TreeText(tree, pages), QString::fromUtf8(c.Tree));
        EXPECT_EQ(Orders(pages), QString::fromUtf8(c.Orders));
    }
}

// The selected node is the last node whose page carries the id. With no match it falls back to
// node 0 and Found is false; with no node at all it is -1. In the one-page-two-nodes row, a and a2
// both have URL a, so b gets a node under each: a 0, b 1, a2 2, b 3. Id 3 therefore selects node
// 3.
TEST(SiteTreeBuild, SelectsTheLastNodeOfThePageOrElseTheFirstNode)
{
    const struct
    {
        const char* Rule;
        std::initializer_list<TPageLine> Pages;
        int SelectId;
        int SelectedNode;
        bool Found;
    } cases[] = {
        {"the page with the id", {{"a", 1, "a", 1}, {"b", 2, "a/b", 2}, {"c", 1, "c", 3}}, 2, 1, true},
        {"two pages with the id: the later node",
         {{"a", 1, "a", 5}, {"b", 2, "a/b", 2}, {"c", 1, "c", 5}},
         5,
         2,
         true},
        {"one page with two nodes: its later node",
         {{"a", 1, "a", 1}, {"a2", 1, "a", 2}, {"b", 2, "a/b", 3}},
         3,
         3,
         true},
        {"an id that no page has: the first node, not found",
         {{"a", 1, "a", 1}, {"b", 1, "b", 2}},
         9,
         0,
         false},
        {"the page with the id has no node: the first node, not found",
         {{"a", 1, "a", 1}, {"lost", 2, "x/lost", 2}},
         2,
         0,
         false},
        {"no nodes: nothing selected", {{"lost", 2, "x/lost", 1}}, 1, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Rule);
        TPageList pages = SitePages(c.Pages);
        const TSiteTreeModel tree = BuildSiteTree(pages, c.SelectId);
        EXPECT_EQ(tree.Selected, c.SelectedNode);
        EXPECT_EQ(tree.Found, c.Found);
    }
}

TEST(SiteTreeBuild, FindsTheLastNodeByUrlAndByThreadId)
{
    // The nodes are about 0, team 1, jo 2, team again 3 and jo 4. lost has none, because its
    // PageUrl1 is x.
    TPageList pages = SitePages({{"about", 1, "about"},
                                 {"team", 2, "about/team"},
                                 {"jo", 3, "about/team/jo"},
                                 {"team again", 2, "about/team"},
                                 {"lost", 2, "x/lost"}});
    // Gives team again the thread id of team, so the thread lookup has two candidates and must
    // return the later node, 3.
    pages[3].PageThreadId = pages[1].PageThreadId;
    const TSiteTreeModel tree = BuildSiteTree(pages, 0);
    ASSERT_EQ(TreeText(tree, pages), QStringLiteral("about{team{jo} team again{jo}}"));

    // Both lookups return the last matching node, and -1 when none matches. URLs compare
    // case-sensitively, and a page without a node is not found.
    EXPECT_EQ(tree.LastNodeByUrl(pages, QStringLiteral("about/team/jo")), 4);
    EXPECT_EQ(tree.LastNodeByUrl(pages, QStringLiteral("about/team")), 3);
    EXPECT_EQ(tree.LastNodeByUrl(pages, QStringLiteral("About/team")), -1);
    EXPECT_EQ(tree.LastNodeByUrl(pages, QStringLiteral("x/lost")), -1); // no node to select
    EXPECT_EQ(tree.LastNodeByThreadId(pages, pages[1].PageThreadId), 3);
    EXPECT_EQ(tree.LastNodeByThreadId(pages, pages[0].PageThreadId), 0);
    EXPECT_EQ(tree.LastNodeByThreadId(pages, 12345), -1);
}

// ---- the indexed build against the plain scans of the list ----

namespace {

// A node of the reference build: its page's list index, its parent node or -1, and its children in
// the order they were added.
struct TReferenceNode
{
    int ListIndex;
    int Parent;
    std::vector<int> Children;
};

// The reference result, holding field for field what the test compares against TSiteTreeModel.
struct TReferenceTree
{
    std::vector<TReferenceNode> Nodes;
    std::vector<int> Roots;
    int Selected = -1;
    bool Found = false;
};

// Every node scans the whole list for its children.
TReferenceTree ReferenceBuild(TPageList& pages, int pageIdToSelect)
{
    // Level-1 pages are taken in list order. Under each go the level-2 pages with the same
    // PageUrl1, and under each of those the level-3 pages matching both PageUrl1 and PageUrl2.
    // Nodes are therefore numbered depth-first, the numbering the indexed build must reproduce.
    TReferenceTree tree;
    // Appends a node, links it under its parent or as a root, and stamps its page with 2 × (node +
    // 1): node 0 gets 2, node 5 gets 12. A later node of the same page overwrites the order.
    auto add = [&](int listIndex, int parent) {
        const int node = static_cast<int>(tree.Nodes.size());
        tree.Nodes.push_back({listIndex, parent, {}});
        (parent < 0 ? tree.Roots : tree.Nodes[static_cast<std::size_t>(parent)].Children).push_back(node);
        pages[listIndex].PageOrder = 2 * (node + 1);
        return node;
    };
    for (int i = 0; i < pages.Count(); ++i) {
        if (pages[i].PageLevel != 1)
            continue;
        const int n1 = add(i, -1);
        for (int j = 0; j < pages.Count(); ++j) {
            if (pages[j].PageLevel != 2 || pages[j].PageUrl1 != pages[i].PageUrl1)
                continue;
            const int n2 = add(j, n1);
            for (int k = 0; k < pages.Count(); ++k)
                if (pages[k].PageLevel == 3 && pages[k].PageUrl1 == pages[i].PageUrl1 &&
                    pages[k].PageUrl2 == pages[j].PageUrl2)
                    add(k, n2);
        }
    }
    // The scan runs to the end and overwrites, so the last matching node wins.
    for (std::size_t n = 0; n < tree.Nodes.size(); ++n)
        if (pages[tree.Nodes[n].ListIndex].PageId == pageIdToSelect)
            tree.Selected = static_cast<int>(n);
    tree.Found = tree.Selected >= 0;
    // Falls back to node 0 only when a node exists; an empty tree keeps -1.
    if (!tree.Found && !tree.Nodes.empty())
        tree.Selected = 0;
    return tree;
}

// Builds random lists of 0 to 39 pages from five segments, with "b" and "B" to test case and "" to
// test empty segments. PageId runs from 0 to 11 while the test picks 0 to 12, so 12 never matches
// and the fallback runs. PageOrder starts random, so a page that gets no node must keep its value
// in both builds.
TPageList RandomPages(std::mt19937& rnd)
{
    // Few segments and ids, so that matches, duplicates and orphans are common.
    static const char* const segments[] = {"", "a", "b", "ab", "B"};
    auto pick = [&rnd](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rnd); };
    TPageList pages;
    const int count = pick(40);
    for (int i = 0; i < count; ++i) {
        auto p = std::make_shared<TPageProps>();
        p->PageLevel = pick(6) - 1; // -1 to 4, mostly 1 to 3
        p->PageUrl1 = QString::fromLatin1(segments[pick(5)]);
        p->PageUrl2 = QString::fromLatin1(segments[pick(5)]);
        p->PageUrl3 = QString::fromLatin1(segments[pick(5)]);
        p->PageId = pick(12);
        p->PageOrder = pick(50);
        pages.Append(std::move(p));
    }
    return pages;
}

std::vector<int> OrdersOf(const TPageList& pages)
{
    std::vector<int> orders;
    for (int i = 0; i < pages.Count(); ++i)
        orders.push_back(pages[i].PageOrder);
    return orders;
}

} // namespace

TEST(SiteTreeBuild, EqualsTheNestedScansOfTheListOnRandomLists)
{
    // The seed is fixed, so a failing round number reproduces.
    std::mt19937 rnd(7);
    for (int round = 0; round < 2000; ++round) {
        TPageList pages = RandomPages(rnd);
        TPageList copy;
        // Each page is copied into its own object, so the reference build's PageOrder writes
        // cannot show up in pages and hide a difference.
        for (int i = 0; i < pages.Count(); ++i)
            copy.Append(std::make_shared<TPageProps>(pages[i]));
        const int select = std::uniform_int_distribution<int>(0, 12)(rnd);

        const TReferenceTree expected = ReferenceBuild(copy, select);
        const TSiteTreeModel actual = BuildSiteTree(pages, select);

        // Sizes are checked first, so the loop below indexes both node arrays within range.
        ASSERT_EQ(actual.Nodes.size(), expected.Nodes.size()) << "round " << round;
        for (int n = 0; n < actual.NodeCount(); ++n) {
            const TTreeNode& a = actual.Nodes[static_cast<std::size_t>(n)];
            const TReferenceNode& e = expected.Nodes[static_cast<std::size_t>(n)];
            ASSERT_EQ(a.ListIndex, e.ListIndex) << "round " << round << " node " << n;
            ASSERT_EQ(a.Parent, e.Parent) << "round " << round << " node " << n;
            // Children must match in order too, not only as sets.
            ASSERT_EQ(actual.Children(n), e.Children) << "round " << round << " node " << n;
        }
        ASSERT_EQ(actual.Roots, expected.Roots) << "round " << round;
        ASSERT_EQ(actual.Selected, expected.Selected) << "round " << round;
        ASSERT_EQ(actual.Found, expected.Found) << "round " << round;
        // The orders of every page, with or without a node, must come out alike.
        ASSERT_EQ(OrdersOf(pages), OrdersOf(copy)) << "round " << round;
    }
}
