// The site tree frame on the offscreen platform: what it shows, Open All and
// Close All, selection by URL and thread id, the mouse and keys, the
// question before the selection moves, and the copy a page picker shows.

#include "ESiteTreeError.h"
#include "TFrameFixture.h"
#include "TSitePages.h"
#include "TSiteTreeImages.h"
#include "TSiteTreeView.h"
#include "TWidgetFinder.h"
#include "TframeSiteTree.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using FrameSiteTree = TFrameFixture;

// Renders the icon at the tree's image size and a device pixel ratio of 1.0 in the given mode,
// then compares it pixel by pixel with the stock node image. Both sides are converted to ARGB32
// first, so two equal pictures stored in different formats still compare equal.
bool SameImage(const QIcon& icon, QIcon::Mode mode, int image)
{
    const int side = TSiteTreeImages::ImageSize;
    return icon.pixmap(QSize(side, side), 1.0, mode).toImage().convertToFormat(QImage::Format_ARGB32) ==
           TSiteTreeImages::NodeImage(image).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// Checks the frame's fixed parts: object name, minimum size, white window colour, the caption and
// button texts, and the top-to-bottom order of caption, tree and picture.
TEST_F(FrameSiteTree, HasItsNamedPartsOnWhite)
{
    EXPECT_EQ(Frame.objectName(), QStringLiteral("frameSiteTree"));
    EXPECT_EQ(Frame.minimumSize(), QSize(200, 200));
    EXPECT_EQ(Frame.palette().color(QPalette::Window), QColor(Qt::white));
    const auto* caption = FindNamed<QLabel>(&Frame, QStringLiteral("lblWebsiteTree"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), QStringLiteral("WebsiteTree"));
    // Alignment is a set of flags, so only the horizontal-centre bit is tested and any vertical
    // alignment beside it passes.
    EXPECT_TRUE(caption->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(FindNamed<QPushButton>(&Frame, QStringLiteral("btnOpenAll"))->text(),
              QStringLiteral("Open All"));
    EXPECT_EQ(FindNamed<QPushButton>(&Frame, QStringLiteral("btnCloseAll"))->text(),
              QStringLiteral("Close All"));
    // The caption and buttons on top, the tree below them, the picture at the foot.
    const auto* picture = FindNamed<QLabel>(&Frame, QStringLiteral("imgSiteTree"));
    ASSERT_NE(picture, nullptr);
    // Comparing one widget's bottom edge with the next one's top edge proves the order without
    // fixing exact positions.
    EXPECT_LT(caption->geometry().bottom(), Tree->geometry().top());
    EXPECT_GT(picture->geometry().top(), Tree->geometry().bottom());
    EXPECT_FALSE(picture->pixmap().isNull());
}

TEST_F(FrameSiteTree, ShowsMenuTitlesAndPublicationImagesAndSelectsThePage)
{
    // The fixture's site is built with page id 4 preselected. Page id 4 is the node captioned
    // "jo", below "team".
    LoadSite(4);
    TPageProps& hidden = Frame.Pages()[7];
    // A page left out of the menu shows its menu title in parentheses, which is why the fourth
    // top-level node reads "(hidden)".
    hidden.ShowInMenu = false;
    TPageProps& team = Frame.Pages()[2];
    // Status 1 means never published, so team must show the needs-publishing image.
    team.PageStatus = 1;
    EXPECT_TRUE(Frame.Build(4, false));

    EXPECT_EQ(Tree->topLevelItemCount(), 4);
    EXPECT_EQ(Tree->topLevelItem(3)->text(0), QStringLiteral("(hidden)"));
    EXPECT_EQ(SelectedCaption(), QStringLiteral("jo"));
    // Selecting jo expands its parent team so it can be seen. Shop, which holds no selection,
    // stays collapsed.
    EXPECT_TRUE(Node(QStringLiteral("team"))->isExpanded()) << "the selected node is scrolled into view";
    EXPECT_FALSE(Node(QStringLiteral("shop"))->isExpanded());
    EXPECT_TRUE(Frame.PreselectedFound());

    // Each node shows its page's state, in its selected form when selected.
    const QIcon teamIcon = Node(QStringLiteral("team"))->icon(0);
    EXPECT_TRUE(SameImage(teamIcon, QIcon::Normal, TPageProps::ImgNeedsPublishing));
    // The selected image is checked in the icon's Selected mode, not by changing the tree's
    // selection.
    EXPECT_TRUE(SameImage(teamIcon, QIcon::Selected, TPageProps::ImgNeedsPublishingSelected));
    const QIcon joIcon = Node(QStringLiteral("jo"))->icon(0);
    EXPECT_TRUE(SameImage(joIcon, QIcon::Normal, TPageProps::ImgPublished));
    EXPECT_TRUE(SameImage(joIcon, QIcon::Selected, TPageProps::ImgPublishedSelected));

    // A page id that is gone: the first node, reported as not found.
    EXPECT_FALSE(Frame.Build(99, false));
    EXPECT_FALSE(Frame.PreselectedFound());
    EXPECT_EQ(SelectedCaption(), QStringLiteral("index"));
}

// Open All sets AllOpen, and every later Build(id, false) obeys it. Build(id, true) expands the
// tree once without setting the flag.
TEST_F(FrameSiteTree, OpenAllAndCloseAllSetTheFlagThatRebuildsFollow)
{
    LoadSite();
    auto* openAll = FindNamed<QPushButton>(&Frame, QStringLiteral("btnOpenAll"));
    auto* closeAll = FindNamed<QPushButton>(&Frame, QStringLiteral("btnCloseAll"));
    // Counts the expanded nodes that have children. Three means all of about, team and shop are
    // open.
    auto expanded = [this] { // of about, team and shop, the nodes with children
        int n = 0;
        // The iterator visits every item depth first, collapsed ones included, so nodes inside
        // closed branches are counted too.
        for (QTreeWidgetItemIterator it(Tree); *it; ++it)
            n += (*it)->childCount() > 0 && (*it)->isExpanded() ? 1 : 0;
        return n;
    };
    ASSERT_EQ(expanded(), 0);

    QTest::mouseClick(openAll, Qt::LeftButton);
    EXPECT_TRUE(Frame.AllOpen());
    EXPECT_EQ(expanded(), 3);
    Frame.Build(1, false);
    EXPECT_EQ(expanded(), 3) << "a rebuild keeps the tree open";

    QTest::mouseClick(closeAll, Qt::LeftButton);
    EXPECT_FALSE(Frame.AllOpen());
    EXPECT_EQ(expanded(), 0);
    Frame.Build(1, false);
    EXPECT_EQ(expanded(), 0);
    Frame.Build(1, true);
    // The second argument expands this one build only; AllOpen stays false afterwards.
    EXPECT_EQ(expanded(), 3) << "asked to expand without the flag";
    EXPECT_FALSE(Frame.AllOpen());
}

TEST_F(FrameSiteTree, SelectsByUrlAndThreadIdTheLastMatch)
{
    // Two pages share the URL "about", so team and jo appear beneath both "about" nodes.
    Frame.Pages() = SitePages({{"about", 1, "about"},
                               {"team", 2, "about/team"},
                               {"jo", 3, "about/team/jo"},
                               {"about again", 1, "about"},
                               {"shop", 1, "shop"}});
    // Shop is given team's thread id. A search for that id then matches both, and shop, being
    // later in the tree, must win.
    Frame.Pages()[4].PageThreadId = Frame.Pages()[1].PageThreadId;
    // No page has id 0, so the first node, "about", ends up selected.
    Frame.Build(0, false);
    ASSERT_EQ(SelectedCaption(), QStringLiteral("about"));
    // The spy counts from here on, so each selection made by code in this test shows up in the
    // count.
    QSignalSpy changed(&Frame, &TframeSiteTree::SelectionChanged);

    EXPECT_TRUE(Frame.SelectByUrl(QStringLiteral("about/team/jo")));
    // jo shows under both "about" nodes; the later one is selected.
    QTreeWidgetItem* selected = Frame.SelectedNode();
    ASSERT_NE(selected, nullptr);
    // Between the two matches in tree order, the one under the later "about" node is selected, and
    // its parent is expanded to show it.
    EXPECT_EQ(selected->parent()->parent()->text(0), QStringLiteral("about again"));
    EXPECT_TRUE(selected->parent()->isExpanded());
    EXPECT_EQ(Frame.SelectedUrl(), QStringLiteral("about/team/jo"));
    EXPECT_EQ(Frame.SelectedThreadId(), Frame.Pages()[2].PageThreadId);
    // Exactly one SelectionChanged is sent for the single SelectByUrl.
    EXPECT_EQ(changed.count(), 1);

    EXPECT_TRUE(Frame.SelectByThreadId(Frame.Pages()[1].PageThreadId));
    EXPECT_EQ(SelectedCaption(), QStringLiteral("shop"));

    // URL matching is exact and case-sensitive: "About" and "about/" both fail. None of these
    // failed searches moves the selection away from shop.
    EXPECT_FALSE(Frame.SelectByUrl(QStringLiteral("About")));
    EXPECT_FALSE(Frame.SelectByUrl(QStringLiteral("about/")));
    EXPECT_FALSE(Frame.SelectByThreadId(4242));
    EXPECT_EQ(SelectedCaption(), QStringLiteral("shop"));
}

TEST_F(FrameSiteTree, ClicksKeysAndTheRightButtonSelect)
{
    LoadSite();
    QSignalSpy changed(&Frame, &TframeSiteTree::SelectionChanged);

    // Centre gives the node's centre in viewport coordinates, so the click lands on that node.
    QTest::mouseClick(Tree->viewport(), Qt::LeftButton, {}, Centre(Node(QStringLiteral("shop"))));
    EXPECT_EQ(SelectedCaption(), QStringLiteral("shop"));

    QTest::mouseClick(Tree->viewport(), Qt::RightButton, {}, Centre(Node(QStringLiteral("about"))));
    EXPECT_EQ(SelectedCaption(), QStringLiteral("about"));

    Tree->setFocus();
    // "about" is collapsed, so Down moves to the next top-level node, shop.
    QTest::keyClick(Tree, Qt::Key_Down);
    EXPECT_EQ(SelectedCaption(), QStringLiteral("shop"));
    ASSERT_EQ(changed.count(), 3);
    // The third emission's first argument arrives as a QVariant holding a TPageProps pointer, and
    // it must be the page now selected.
    EXPECT_EQ(changed.at(2).at(0).value<TPageProps*>(), Frame.SelectedPage());
}

// Before a user moves the selection, SelectionChanging asks the owner through *allowed. When the
// answer is no, the selection and the current item stay put and SelectionChanged is not sent.
TEST_F(FrameSiteTree, TheOwnerCanKeepTheSelection)
{
    LoadSite();
    bool allow = false;
    QStringList asked;
    // Records the menu title of each page the owner is asked about, and answers with whatever
    // allow holds at that moment.
    QObject::connect(&Frame, &TframeSiteTree::SelectionChanging, [&](TPageProps* next, bool* allowed) {
        asked.append(next->MenuTitle);
        *allowed = allow;
    });
    QSignalSpy changed(&Frame, &TframeSiteTree::SelectionChanged);
    QTreeWidgetItem* shop = Node(QStringLiteral("shop"));

    QTest::mouseClick(Tree->viewport(), Qt::LeftButton, {}, Centre(shop));
    QTest::mouseClick(Tree->viewport(), Qt::RightButton, {}, Centre(shop));
    Tree->setFocus();
    QTest::keyClick(Tree, Qt::Key_Down);
    // A left click, a right click and Down each ask once. Down asks about "about" because the
    // refused clicks left the current item on index, and Down from index leads to about.
    EXPECT_EQ(asked, (QStringList{QStringLiteral("shop"), QStringLiteral("shop"), QStringLiteral("about")}));
    EXPECT_EQ(SelectedCaption(), QStringLiteral("index"));
    EXPECT_EQ(Tree->currentItem(), Node(QStringLiteral("index"))) << "the focus stays with the selection";
    EXPECT_EQ(changed.count(), 0);

    // Clicking the selected node asks nothing.
    QTest::mouseClick(Tree->viewport(), Qt::LeftButton, {}, Centre(Node(QStringLiteral("index"))));
    // A click on the node that is already selected sends no question at all.
    EXPECT_EQ(asked.size(), 3);

    allow = true;
    QTest::mouseClick(Tree->viewport(), Qt::LeftButton, {}, Centre(shop));
    EXPECT_EQ(SelectedCaption(), QStringLiteral("shop"));
    EXPECT_EQ(changed.count(), 1);

    // The frame's own moves of the selection are not questions.
    allow = false;
    asked.clear();
    // SelectByUrl and Build change the selection without asking the owner, even while allow is
    // false.
    EXPECT_TRUE(Frame.SelectByUrl(QStringLiteral("about/team")));
    Frame.Build(1, false);
    EXPECT_TRUE(asked.isEmpty());
}

// TLoading is a scope guard. While it lives, IsLoading is true and neither signal is sent, not
// even for a user's click; once it is destroyed the signals resume.
TEST_F(FrameSiteTree, SendsNoSelectionSignalsWhileLoading)
{
    LoadSite();
    QSignalSpy changing(&Frame, &TframeSiteTree::SelectionChanging);
    QSignalSpy changed(&Frame, &TframeSiteTree::SelectionChanged);

    Frame.Build(6, false);
    // Build sends no SelectionChanged, even when it selects another page.
    EXPECT_EQ(changed.count(), 0) << "a rebuild is not a choice of page";
    {
        TframeSiteTree::TLoading loading(Frame);
        EXPECT_TRUE(Frame.IsLoading());
        Frame.SelectByUrl(QStringLiteral("about"));
        QTest::mouseClick(Tree->viewport(), Qt::LeftButton, {}, Centre(Node(QStringLiteral("index"))));
        EXPECT_EQ(SelectedCaption(), QStringLiteral("index"));
    }
    EXPECT_FALSE(Frame.IsLoading());
    EXPECT_EQ(changing.count(), 0);
    EXPECT_EQ(changed.count(), 0);

    Frame.SelectByUrl(QStringLiteral("shop"));
    // After the guard is gone, a selection made by code is reported once more.
    EXPECT_EQ(changed.count(), 1);
}

// CopyFrom gives the picker the same page objects as the source, but its nodes are neither
// selected nor opened, even though the source had everything open.
TEST_F(FrameSiteTree, APickerCopySharesThePagesWithNothingSelectedOrOpen)
{
    LoadSite(3);
    Frame.OpenAll();
    TframeSiteTree picker;
    picker.CopyFrom(Frame);

    ASSERT_EQ(picker.Pages().Count(), Frame.Pages().Count());
    for (int i = 0; i < Frame.Pages().Count(); ++i)
        EXPECT_EQ(picker.PageByListIndex(i), Frame.PageByListIndex(i));
    // A list index equal to Count is one past the end and gives nullptr.
    EXPECT_EQ(picker.PageByListIndex(Frame.Pages().Count()), nullptr);
    EXPECT_EQ(picker.Tree()->topLevelItemCount(), 4);
    EXPECT_EQ(picker.SelectedPage(), nullptr);
    EXPECT_EQ(picker.SelectedUrl(), QString());
    EXPECT_EQ(picker.SelectedThreadId(), 0);
    EXPECT_FALSE(picker.Tree()->topLevelItem(1)->isExpanded());
    // The copy's IsUrlFree checks against the copied pages, so about/team is taken and about/staff
    // is free.
    EXPECT_FALSE(picker.IsUrlFree({QStringLiteral("about"), QStringLiteral("team"), {}}));
    EXPECT_TRUE(picker.IsUrlFree({QStringLiteral("about"), QStringLiteral("staff"), {}}));

    try {
        // RefreshNode must throw ESiteTreeError here. If it returns instead, ADD_FAILURE marks the
        // test as failed. The message text is checked exactly.
        picker.RefreshNode(3);
        ADD_FAILURE() << "no error without a node";
    } catch (const ESiteTreeError& e) {
        EXPECT_STREQ(e.what(), "Node not assigned");
    }
}
