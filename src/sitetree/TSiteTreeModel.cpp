#include "TSiteTreeModel.h"

#include <QHash>

#include <algorithm>
#include <memory>
#include <utility>

template <class TMatch> int TSiteTreeModel::LastNode(const TPageList& pages, TMatch match) const
{
    for (int n = NodeCount() - 1; n >= 0; --n)
        if (match(pages[Nodes[static_cast<std::size_t>(n)].ListIndex]))
            return n;
    return -1;
}

std::vector<int> TSiteTreeModel::Children(int node) const
{
    std::vector<int> children;
    for (int c = Nodes[static_cast<std::size_t>(node)].FirstChild; c >= 0;
         c = Nodes[static_cast<std::size_t>(c)].NextSibling)
        children.push_back(c);
    return children;
}

int TSiteTreeModel::LastNodeByPageId(const TPageList& pages, int pageId) const
{
    return LastNode(pages, [pageId](const TPageProps& p) { return p.PageId == pageId; });
}

int TSiteTreeModel::LastNodeByUrl(const TPageList& pages, const QString& url) const
{
    return LastNode(pages, [&url](const TPageProps& p) { return p.Url() == url; });
}

int TSiteTreeModel::LastNodeByThreadId(const TPageList& pages, int threadId) const
{
    return LastNode(pages, [threadId](const TPageProps& p) { return p.PageThreadId == threadId; });
}

namespace {

using TSegment = QStringView;
using TSegments = std::pair<QStringView, QStringView>;

// Copies of the keys, packed in a few blocks: lookups then compare against
// these rather than reaching into pages spread over the heap.
class TKeyStore
{
public:
    QStringView Keep(QStringView s)
    {
        const std::size_t n = static_cast<std::size_t>(s.size());
        if (n == 0)
            return QStringView(u"");
        if (Used + n > Size) {
            Size = std::max<std::size_t>(BlockSize, n);
            Blocks.emplace_back(new char16_t[Size]); // left uninitialised: written before read
            Used = 0;
        }
        char16_t* at = Blocks.back().get() + Used;
        std::copy(s.utf16(), s.utf16() + n, at);
        Used += n;
        return QStringView(at, s.size());
    }

private:
    static constexpr std::size_t BlockSize = 8192;
    std::vector<std::unique_ptr<char16_t[]>> Blocks;
    std::size_t Used = 0;
    std::size_t Size = 0;
};

// What the build keeps of one page, by list index, in one place: the walk
// visits pages out of list order, and one look-up then brings all of it.
struct TSlot
{
    int Next = -1;       // the next page of its group; -1 for the last
    int ChildGroup = -1; // the group its children are in
    int Order = 0;       // PageOrder of its last node; 0 without a node
};

// Pages grouped by a key, each group a chain through the pages' Next links.
// Join puts a page at the front of its chain, so pages joined from the end
// of the list backwards make chains in list order.
template <class TKey> class TGroups
{
public:
    explicit TGroups(std::vector<TSlot>& pageSlots) : Slots(pageSlots) {}

    // The group of key, made (empty) at its first mention.
    int Id(const TKey& key)
    {
        const auto it = Ids.constFind(key);
        if (it != Ids.cend())
            return it.value();
        Ids.insert(Keep(key), static_cast<int>(Head.size()));
        Head.push_back(-1);
        return static_cast<int>(Head.size()) - 1;
    }
    void Join(int listIndex, int group)
    {
        int& head = Head[static_cast<std::size_t>(group)];
        Slots[static_cast<std::size_t>(listIndex)].Next = head;
        head = listIndex;
    }
    // The first page of a group; Next gives the following ones, -1 ends.
    int First(int group) const { return Head[static_cast<std::size_t>(group)]; }

private:
    QHash<TKey, int> Ids;
    TKeyStore Keys;
    std::vector<int> Head; // by group: first page
    std::vector<TSlot>& Slots;

    TSegment Keep(TSegment s) { return Keys.Keep(s); }
    TSegments Keep(const TSegments& s) { return {Keys.Keep(s.first), Keys.Keep(s.second)}; }
};

// One pass over the list files every page under its parent's path and notes
// the path its own children will have; the walk then takes each node's
// children from its group instead of scanning the list. Each page is read
// once and has its PageOrder written once; the walk itself runs on one small
// record per page.
class TTreeBuilder
{
public:
    TTreeBuilder(TPageList& pages, TSiteTreeModel& tree)
        : Pages(pages), Tree(tree), Count(pages.Count()), Slots(static_cast<std::size_t>(Count)),
          Level2(Slots), Level3(Slots)
    {
    }

    void Run(int pageIdToSelect)
    {
        std::vector<int> level1;
        std::vector<int> wanted; // pages with the id to select
        // Backwards, so that every chain comes out in list order.
        for (int i = Count - 1; i >= 0; --i) {
            const TPageProps& p = Pages[i];
            TSlot& slot = Slot(i);
            if (p.PageId == pageIdToSelect)
                wanted.push_back(i);
            switch (p.PageLevel) {
            case 1:
                level1.push_back(i);
                slot.ChildGroup = Level2.Id(TSegment(p.PageUrl1));
                break;
            case 2:
                Level2.Join(i, Level2.Id(TSegment(p.PageUrl1)));
                slot.ChildGroup = Level3.Id(Segments12(p));
                break;
            case 3:
                Level3.Join(i, Level3.Id(Segments12(p)));
                break;
            default:
                break;
            }
        }

        std::reverse(level1.begin(), level1.end());
        Tree.Nodes.reserve(static_cast<std::size_t>(Count));
        for (const int i1 : level1) {
            const int n1 = Add(i1, -1, -1);
            int last2 = -1;
            for (int i2 = Level2.First(Slot(i1).ChildGroup); i2 >= 0; i2 = Slot(i2).Next) {
                const int n2 = last2 = Add(i2, n1, last2);
                int last3 = -1;
                for (int i3 = Level3.First(Slot(i2).ChildGroup); i3 >= 0; i3 = Slot(i3).Next)
                    last3 = Add(i3, n2, last3);
            }
        }

        // Forwards: the pages read last are the ones still in the cache.
        for (int i = 0; i < Count; ++i)
            if (Slot(i).Order > 0)
                Pages[i].PageOrder = Slot(i).Order;
        // A page's order tells its last node: the last node of them all wins.
        for (const int i : wanted)
            Tree.Selected = std::max(Tree.Selected, Slot(i).Order / 2 - 1);
    }

private:
    TPageList& Pages;
    TSiteTreeModel& Tree;
    const int Count;
    std::vector<TSlot> Slots;  // by list index
    TGroups<TSegment> Level2;  // level-2 pages by PageUrl1
    TGroups<TSegments> Level3; // level-3 pages by PageUrl1 and PageUrl2

    TSlot& Slot(int listIndex) { return Slots[static_cast<std::size_t>(listIndex)]; }

    static TSegments Segments12(const TPageProps& p)
    {
        return {QStringView(p.PageUrl1), QStringView(p.PageUrl2)};
    }

    // Appends a node after its previous sibling (or as the first child).
    int Add(int listIndex, int parent, int previous)
    {
        const int node = Tree.NodeCount();
        Tree.Nodes.push_back({listIndex, parent, -1, -1});
        if (previous >= 0)
            Tree.Nodes[static_cast<std::size_t>(previous)].NextSibling = node;
        else if (parent >= 0)
            Tree.Nodes[static_cast<std::size_t>(parent)].FirstChild = node;
        else
            Tree.Roots.push_back(node);
        Slot(listIndex).Order = 2 * (node + 1);
        return node;
    }
};

} // namespace

TSiteTreeModel BuildSiteTree(TPageList& pages, int pageIdToSelect)
{
    TSiteTreeModel tree;
    TTreeBuilder(pages, tree).Run(pageIdToSelect);
    tree.Found = tree.Selected >= 0;
    if (!tree.Found && !tree.Nodes.empty())
        tree.Selected = 0;
    return tree;
}
