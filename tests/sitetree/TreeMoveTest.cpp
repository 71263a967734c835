// Moving pages in the page list: re-levelling with the subtree in every
// case of levels, the refusals (three levels, paths taken, the index page),
// the drop's questions and answers, and the list the tree save sends.

#include "TQtPrinters.h"
#include "TSitePages.h"
#include "TSiteTreeService.h"
#include "TTreeMove.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// index, about{team{jo} history}, shop{cart{pay}}, news, blog{post}.
TPageList Site()
{
    // Site adds pay (level 3, shop/cart/pay), news, blog and post to AboutShopSite. They get ids 8
    // to 11, giving the layout in SitePaths.
    return AboutShopSite(
        {{"pay", 3, "shop/cart/pay"}, {"news", 1, "news"}, {"blog", 1, "blog"}, {"post", 2, "blog/post"}});
}

// Returns the list index of the first page with this menu title. If there is none, it records a
// failure and returns -1.
int IndexOf(const TPageList& pages, const char* menuTitle)
{
    for (int i = 0; i < pages.Count(); ++i)
        if (pages[i].MenuTitle == QLatin1String(menuTitle))
            return i;
    ADD_FAILURE() << "no page " << menuTitle;
    return -1;
}

// Every page's path in list order; a level that does not match the number
// of segments shows as "path@level".
QString Paths(const TPageList& pages)
{
    QStringList paths;
    for (int i = 0; i < pages.Count(); ++i) {
        const TPageProps& p = pages[i];
        // The segment count comes from which URL parts are non-empty. For example, a page with
        // only PageUrl1 "news" but level 2 prints "news@2", so a path and level that disagree
        // after a move show up.
        const int segments = p.PageUrl3.isEmpty() ? (p.PageUrl2.isEmpty() ? 1 : 2) : 3;
        paths.append(segments == p.PageLevel ? p.Url()
                                             : p.Url() + QLatin1Char('@') + QString::number(p.PageLevel));
    }
    return paths.join(QLatin1Char(' '));
}

// Builds the model with BuildSiteTree(pages, 0) and renders it with TreeText, so the result
// reflects the list as it is now.
QString Tree(TPageList& pages)
{
    return TreeText(BuildSiteTree(pages, 0), pages);
}

// Site()'s paths in list order. It is the expected result whenever a move is refused or changes
// nothing.
const char* const SitePaths =
    "index about about/team about/team/jo about/history shop shop/cart shop/cart/pay news blog blog/post";

} // namespace

TEST(TreeMove, RelevelsThePageWithEverythingBelowItInEachCaseOfLevels)
{
    const struct
    {
        const char* Case;
        const char* Dragged;
        const char* Parent; // nullptr: the top level
        const char* Paths;  // afterwards, or nullptr when refused
        const char* Error;  // the refusal
    } cases[] = {
        {"no parent, level 1: nothing", "news", nullptr, SitePaths, nullptr},
        {"no parent, level 2: up by one, children follow", "team", nullptr,
         "index about team team/jo about/history shop shop/cart shop/cart/pay news blog blog/post", nullptr},
        {"no parent, level 3: up by two", "jo", nullptr,
         "index about about/team jo about/history shop shop/cart shop/cart/pay news blog blog/post", nullptr},
        {"parent 1, page 1 with level-3 descendants", "about", "shop", nullptr,
         "Page \"about page\" has level three child pages and cannot be made a child of  page \"shop page\""},
        {"parent 1, page 1 with children: down by one under the parent", "blog", "shop",
         "index about about/team about/team/jo about/history shop shop/cart shop/cart/pay news shop/blog "
         "shop/blog/post",
         nullptr},
        {"parent 1, page 1 alone", "news", "about",
         "index about about/team about/team/jo about/history shop shop/cart shop/cart/pay about/news blog "
         "blog/post",
         nullptr},
        {"parent 1, page 2: the parent's segment", "team", "shop",
         "index about shop/team shop/team/jo about/history shop shop/cart shop/cart/pay news blog blog/post",
         nullptr},
        {"parent 1, page 3: up by one under the parent", "jo", "shop",
         "index about about/team shop/jo about/history shop shop/cart shop/cart/pay news blog blog/post",
         nullptr},
        {"parent 2, page 1 with children", "blog", "about/team", nullptr,
         "Page \"blog page\" has level one or higher child pages and cannot be made a child of  page \"team "
         "page\""},
        {"parent 2, page 1 alone: down by two", "news", "shop/cart",
         "index about about/team about/team/jo about/history shop shop/cart shop/cart/pay shop/cart/news "
         "blog "
         "blog/post",
         nullptr},
        {"parent 2, page 2 with level-3 children", "team", "shop/cart", nullptr,
         "Page \"team page\" has level three child pages and cannot be made a child of  page \"cart page\""},
        {"parent 2, page 2 without children: down by one", "post", "about/team",
         "index about about/team about/team/jo about/history shop shop/cart shop/cart/pay news blog "
         "about/team/post",
         nullptr},
        {"parent 2, page 3: both of the parent's segments", "jo", "shop/cart",
         "index about about/team shop/cart/jo about/history shop shop/cart shop/cart/pay news blog blog/post",
         nullptr},
        {"parent 3: three levels at most", "news", "shop/cart/pay", nullptr,
         "pay page is a 3rd level page and cannot receive child pages"},
    };
    // Each case starts from a fresh Site(). The parent is found by URL, and -1 stands for the top
    // level. Relevel returns the refusal text, or an empty string when it relevels.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        TPageList pages = Site();
        int parent = -1;
        if (c.Parent)
            for (int i = 0; i < pages.Count(); ++i)
                if (pages[i].Url() == QLatin1String(c.Parent))
                    parent = i;
        // Worked examples: team (about/team, level 2) moved to the top becomes "team", and its
        // child jo becomes team/jo. Blog moved under shop becomes shop/blog, taking blog/post to
        // shop/blog/post.
        const QString error = TTreeMove::Relevel(pages, IndexOf(pages, c.Dragged), parent);
        EXPECT_EQ(error, QString::fromUtf8(c.Error ? c.Error : ""));
        // When a case expects a refusal, the paths must still equal SitePaths, so a refused
        // Relevel leaves every page as it was.
        EXPECT_EQ(Paths(pages), QString::fromUtf8(c.Paths ? c.Paths : SitePaths))
            << "a refusal changes nothing";
    }
}

TEST(TreeMove, RefusesAMoveThatGivesTwoPagesOnePathAndChangesNothing)
{
    const struct
    {
        const char* Case;
        std::initializer_list<TPageLine> Pages;
        int Dragged; // list indexes
        int Parent;  // -1: the top level
        const char* Error;
    } cases[] = {
        {"under a page that has a child of that name",
         {{"about", 1, "about"}, {"team", 2, "about/team"}, {"team", 1, "team"}, {"shop", 1, "shop"}},
         2,
         0,
         "A page with with URL of about/team already exists. You cannot make this move"},
        {"to the top level beside a page of that name",
         {{"about", 1, "about"}, {"shop", 2, "about/shop"}, {"x", 3, "about/shop/x"}, {"shop", 1, "shop"}},
         1,
         -1,
         "A page with with URL of shop already exists. You cannot make this move"},
        {"paths the same when written together",
         {{"ab", 1, "ab"}, {"c", 2, "ab/c"}, {"a", 1, "a"}, {"bc", 1, "bc"}},
         3,
         2,
         "A page with with URL of a/bc already exists. You cannot make this move"},
    };
    // Paths are captured before each move, and each refused move must leave them exactly the same.
    // The third case is refused although ab/c and a/bc differ as slash paths; they only match when
    // their segments are joined without a separator.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        TPageList pages = SitePages(c.Pages);
        const QString before = Paths(pages);
        EXPECT_EQ(TTreeMove::Relevel(pages, c.Dragged, c.Parent), QString::fromUtf8(c.Error));
        EXPECT_EQ(Paths(pages), before);
    }
}

TEST(TreeMove, TakesAlongOnlyThePagesBelowSegmentBySegment)
{
    // The level-1 pages "ab" and "abx" write their paths like a/b and a/b/x,
    // but neither is below a/b.
    TPageList pages = SitePages({{"a", 1, "a"},
                                 {"b", 2, "a/b"},
                                 {"x", 3, "a/b/x"},
                                 {"ab", 1, "ab"},
                                 {"abx", 1, "abx"},
                                 {"shop", 1, "shop"}});
    // Subtree matches segment by segment, so b's subtree is indexes 1 and 2 only. ab and abx are
    // level 1 and stay where they are when b moves to the top.
    EXPECT_EQ(TTreeMove::Subtree(pages, pages[1]), (std::vector<int>{1, 2}));
    EXPECT_EQ(TTreeMove::Relevel(pages, 1, -1), QString());
    EXPECT_EQ(Paths(pages), QStringLiteral("a b b/x ab abx shop"));

    // An old clash between pages the move leaves alone does not block it.
    TPageList clash = SitePages({{"xy", 1, "xy"},
                                 {"z", 2, "xy/z"},
                                 {"x", 1, "x"},
                                 {"yz", 2, "x/yz"},
                                 {"news", 1, "news"},
                                 {"shop", 1, "shop"}});
    // xy/z and x/yz already match when their segments are joined. Moving news under shop touches
    // neither of them, so the move goes through as shop/news.
    EXPECT_EQ(TTreeMove::Relevel(clash, 4, 5), QString());
    EXPECT_EQ(Paths(clash), QStringLiteral("xy xy/z x x/yz shop/news shop"));
}

TEST(TreeMove, SiblingsShareLevelAndTheWholeParentPath)
{
    const TPageList pages = SitePages({{"a", 1, "a"},
                                       {"b", 1, "b"},
                                       {"ax", 2, "a/x"},
                                       {"ay", 2, "a/y"},
                                       {"bx", 2, "b/x"},
                                       {"axp", 3, "a/x/p"},
                                       {"axq", 3, "a/x/q"},
                                       {"bxq", 3, "b/x/q"}});
    const struct
    {
        int A, B;
        bool Siblings;
    } cases[] = {{0, 1, true},  {2, 3, true},  {2, 4, false}, {5, 6, true},
                 {5, 7, false}, {0, 2, false}, {2, 5, false}};
    // Siblings need the same level and the same parent segments. For example, a/x and b/x (2, 4)
    // share a level but not a parent, and a and a/x (0, 2) differ in level.
    for (const auto& c : cases)
        EXPECT_EQ(TTreeMove::AreSiblings(pages[c.A], pages[c.B]), c.Siblings)
            << pages[c.A].Url().toStdString() << " and " << pages[c.B].Url().toStdString();
}

TEST(TreeMove, ADropAsksWhereToPlaceThePageOrRefusesOrMovesAtOnce)
{
    const struct
    {
        const char* Dragged;
        const char* Target;
        TDropOutcome::TKind Kind;
        const char* Text; // the error, or the two choices joined by " | "
    } cases[] = {
        {"index", "about", TDropOutcome::Refused, "index is the Index Page. The Index Page cannot be moved"},
        {"news", "index", TDropOutcome::Refused,
         "index is the Index Page. The Index Page cannot receive child pages"},
        {"jo", "index", TDropOutcome::Refused,
         "index is the Index Page. The Index Page cannot receive child pages"},
        {"about", "shop", TDropOutcome::AskPlacement,
         "Move about to  below shop | Make about a child of shop"},
        {"news", "about", TDropOutcome::AskPlacement,
         "Move news to  above about | Make news a child of about"},
        {"history", "team", TDropOutcome::AskPlacement,
         "Move history to  above team | Make history a child of team"},
        {"team", "shop", TDropOutcome::AskPlacement, "Move team to  below shop | Make team a child of shop"},
        {"news", "cart", TDropOutcome::Moved, ""},
        {"news", "pay", TDropOutcome::Refused, "pay page is a 3rd level page and cannot receive child pages"},
        {"news", "news", TDropOutcome::Nothing, ""},
    };
    // A drop between two level-1 pages, or from level 2 onto level 1, asks where to place the
    // page. "below" is offered when the target comes later in the list (about onto shop) and
    // "above" when it comes earlier (news onto about).
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Dragged) + " onto " + c.Target);
        TPageList pages = Site();
        // News onto cart (level 2) moves at once without asking. Pay is level 3 and index is the
        // Index Page, so drops onto either are refused, and a drop onto itself does nothing.
        TTreeMove move(pages, IndexOf(pages, c.Dragged), IndexOf(pages, c.Target));
        const TDropOutcome out = move.Start();
        EXPECT_EQ(out.Kind, c.Kind);
        // For a question, both choices are joined for one comparison; for every other outcome the
        // error text is compared, which is empty for Moved and Nothing.
        const QString text = out.Kind == TDropOutcome::AskPlacement
                                 ? out.Question.MoveText + QStringLiteral(" | ") + out.Question.ChildText
                                 : out.Error;
        EXPECT_EQ(text, QString::fromUtf8(c.Text));
        // Only a Moved outcome may change the paths. Every other outcome must leave the list equal
        // to SitePaths.
        if (out.Kind != TDropOutcome::Moved) {
            EXPECT_EQ(Paths(pages), QString::fromUtf8(SitePaths));
        }
    }
}

TEST(TreeMove, ThePlacementAnswerDecidesTheMove)
{
    const struct
    {
        const char* Case;
        const char* Dragged;
        const char* Target;
        TPlacement Answer;
        TDropOutcome::TKind Kind;
        bool Relevelled;
        const char* Tree;
    } cases[] = {
        {"siblings, move: the list order changes", "news", "about", TPlacement::Move, TDropOutcome::Moved,
         false, "index news about{team{jo} history} shop{cart{pay}} blog{post}"},
        {"siblings, move downwards", "about", "news", TPlacement::Move, TDropOutcome::Moved, false,
         "index shop{cart{pay}} news about{team{jo} history} blog{post}"},
        {"siblings, child", "news", "about", TPlacement::Child, TDropOutcome::Moved, true,
         "index about{team{jo} history news} shop{cart{pay}} blog{post}"},
        {"siblings, child refused at level three", "about", "shop", TPlacement::Child, TDropOutcome::Refused,
         false, "index about{team{jo} history} shop{cart{pay}} news blog{post}"},
        {"siblings, cancel", "news", "about", TPlacement::Cancel, TDropOutcome::Nothing, false,
         "index about{team{jo} history} shop{cart{pay}} news blog{post}"},
        {"level-1 target, move: to the top level below it", "team", "shop", TPlacement::Move,
         TDropOutcome::Moved, true, "index about{history} shop{cart{pay}} team{jo} news blog{post}"},
        {"level-1 target, move: to the top level above it", "post", "about", TPlacement::Move,
         TDropOutcome::Moved, true, "index post about{team{jo} history} shop{cart{pay}} news blog"},
        {"level-1 target, child", "team", "shop", TPlacement::Child, TDropOutcome::Moved, true,
         "index about{history} shop{team{jo} cart{pay}} news blog{post}"},
        {"level-1 target, cancel", "team", "shop", TPlacement::Cancel, TDropOutcome::Nothing, false,
         "index about{team{jo} history} shop{cart{pay}} news blog{post}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        // Every case first gets the placement question, then one answer. Moving among siblings
        // only reorders the list (Relevelled false), while becoming a child, or moving to the top
        // level beside a level-1 target, relevels the page with its subtree.
        TPageList pages = Site();
        const TPageProps* dragged = &pages[IndexOf(pages, c.Dragged)];
        TTreeMove move(pages, dragged->ListIndex, IndexOf(pages, c.Target));
        ASSERT_EQ(move.Start().Kind, TDropOutcome::AskPlacement);
        // About cannot become a child of shop because its descendant jo is already level 3. The
        // refusal leaves the tree as it was.
        const TDropOutcome out = move.Answer(c.Answer);
        EXPECT_EQ(out.Kind, c.Kind);
        EXPECT_EQ(out.Relevelled, c.Relevelled);
        EXPECT_EQ(Tree(pages), QString::fromUtf8(c.Tree));
        // After any answer, each page's ListIndex must again equal its position in the list.
        for (int i = 0; i < pages.Count(); ++i)
            EXPECT_EQ(pages[i].ListIndex, i);
        // The question is used up by the first answer, so a second answer returns Nothing and
        // changes nothing.
        EXPECT_EQ(move.Answer(TPlacement::Move).Kind, TDropOutcome::Nothing) << "one answer per question";
    }
}

TEST(TreeMove, TheTreeSaveListsThePagesInTheirNewOrderNumberedInTreeOrder)
{
    TPageList pages = SitePages({{"index", 1, "index", 11},
                                 {"about", 1, "about", 12},
                                 {"team", 2, "about/team", 13},
                                 {"shop", 1, "shop", 14},
                                 {"cart", 2, "shop/cart", 15}});
    // Indexes 3 and 1 are shop and about. Moving shop above about leaves the list as index, shop,
    // about, team, cart; cart stays after team.
    TTreeMove move(pages, 3, 1); // shop above about
    ASSERT_EQ(move.Start().Kind, TDropOutcome::AskPlacement);
    ASSERT_EQ(move.Answer(TPlacement::Move).Kind, TDropOutcome::Moved);
    // The build numbers PageOrder in tree order, in steps of 2: index 2, shop 4, cart 6, about 8,
    // team 10. The rows below stay in list order, so cart's row is last but carries order 6.
    BuildSiteTree(pages, 14);

    // Each row holds six fields in fixed order. The id, level and order fields have type 2, and
    // the three URL segments have type 1.
    const TRemoteDataSet ds = TSiteTreeService::SiteTreeDataSet(pages);
    ASSERT_EQ(ds.RecordCount(), 5);
    const char* const expected[] = {"11|index|||1|2", "14|shop|||1|4", "12|about|||1|8",
                                    "13|about|team||2|10", "15|shop|cart||2|6"};
    for (int r = 0; r < 5; ++r) {
        const std::vector<TRemoteFieldSet> row = ds.Row(r);
        QStringList names, values, types;
        for (const TRemoteFieldSet& f : row) {
            names.append(f.Name);
            values.append(f.Value);
            types.append(QString::number(f.FieldType));
        }
        EXPECT_EQ(names.join(QLatin1Char(' ')),
                  QStringLiteral("pageId pageUrl1 pageUrl2 pageUrl3 pageLevel pageOrder"));
        EXPECT_EQ(types.join(QLatin1Char(' ')), QStringLiteral("2 1 1 1 2 2"));
        EXPECT_EQ(values.join(QLatin1Char('|')), QString::fromUtf8(expected[r]));
    }
}
