/*
 * Builds test page lists from one-line TPageLine descriptions and renders a built TSiteTreeModel
 * as text. AddPages splits each path on "/" into at most three URL segments, with missing ones
 * left empty, and fills in an id, a thread id, titles and a placeholder order. AboutShopSite is a
 * fixed seven-page site that further lines extend. TreeText walks the model from its roots and
 * writes menu titles with children in braces.
 */
#include "TSitePages.h"

#include <QStringList>

#include <memory>

TPageList SitePages(std::initializer_list<TPageLine> lines)
{
    TPageList pages;
    AddPages(pages, lines);
    return pages;
}

TPageList AboutShopSite(std::initializer_list<TPageLine> more)
{
    TPageList pages = SitePages({{"index", 1, "index"},
                                 {"about", 1, "about"},
                                 {"team", 2, "about/team"},
                                 {"jo", 3, "about/team/jo"},
                                 {"history", 2, "about/history"},
                                 {"shop", 1, "shop"},
                                 {"cart", 2, "shop/cart"}});
    AddPages(pages, more);
    return pages;
}

void AddPages(TPageList& pages, std::initializer_list<TPageLine> lines)
{
    for (const TPageLine& s : lines) {
        auto p = std::make_shared<TPageProps>();
        const QStringList segments = QString::fromUtf8(s.Path).split(QLatin1Char('/'));
        p->PageUrl1 = segments.value(0);
        p->PageUrl2 = segments.value(1);
        p->PageUrl3 = segments.value(2);
        p->PageLevel = s.Level;
        // An id of 0 means the next position. For example, AboutShopSite's seven pages take ids 1
        // to 7, and an extra line without an id gets 8.
        p->PageId = s.Id ? s.Id : pages.Count() + 1;
        // The thread id is 100 plus the page's position, so it differs for each page within one
        // list.
        p->PageThreadId = 100 + pages.Count();
        p->MenuTitle = QString::fromUtf8(s.Name);
        p->PageTitle = p->MenuTitle + QStringLiteral(" page");
        p->ShowInMenu = true;
        p->PageOrder = 99; // what the server sent; a build rewrites it
        pages.Append(std::move(p));
    }
}

namespace {
// Recurses through the model: each node prints its page's menu title, then its children in braces,
// and siblings are joined by spaces. For example, about with children team (which has jo) and
// history gives "about{team{jo} history}".
QString NodesText(const std::vector<int>& nodes, const TSiteTreeModel& tree, const TPageList& pages)
{
    QStringList parts;
    for (const int n : nodes) {
        QString text = pages[tree.Nodes[static_cast<std::size_t>(n)].ListIndex].MenuTitle;
        const std::vector<int> children = tree.Children(n);
        if (!children.empty())
            text += QLatin1Char('{') + NodesText(children, tree, pages) + QLatin1Char('}');
        parts.append(text);
    }
    return parts.join(QLatin1Char(' '));
}
} // namespace

QString TreeText(const TSiteTreeModel& tree, const TPageList& pages)
{
    return NodesText(tree.Roots, tree, pages);
}
