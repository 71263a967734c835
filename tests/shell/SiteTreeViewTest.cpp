// A click on the site tree's empty space keeps the page selected (the page
// shown stays the page selected); a click on a node still selects it.

#include "TSiteTreeView.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A shown tree with Home, About and Team under About, all expanded, with About selected and a
// count of how often the view asked to move the selection.
struct TTree
{
    TSiteTreeView View;
    QTreeWidgetItem* Home;
    QTreeWidgetItem* About;
    QTreeWidgetItem* Team;
    int Asked = 0;

    TTree()
    {
        Home = new QTreeWidgetItem(&View, {QStringLiteral("Home")});
        About = new QTreeWidgetItem(&View, {QStringLiteral("About Us")});
        Team = new QTreeWidgetItem(About, {QStringLiteral("Team")});
        View.expandAll();
        View.resize(300, 400);
        // Every request to move the selection is counted and allowed, so Asked shows whether a
        // click tried to move it.
        View.AllowChange = [this](QTreeWidgetItem*) {
            ++Asked;
            return true;
        };
        View.show();
        // Selecting without asking leaves the counter at zero for the test.
        View.SelectWithoutAsking(About);
    }

    // Team is the last visible node, so 40 pixels below its bottom lies in the empty part of the
    // 400-pixel view.
    QPoint BelowTheNodes() const { return QPoint(40, View.visualItemRect(Team).bottom() + 40); }
};

} // namespace

TEST(SiteTreeView, AClickOnEmptySpaceKeepsTheSelection)
{
    const struct
    {
        const char* Name;
        Qt::MouseButton Button;
        bool Double;
    } clicks[] = {{"left click", Qt::LeftButton, false},
                  {"right click", Qt::RightButton, false},
                  {"double click", Qt::LeftButton, true}};
    // Each kind of click gets a fresh tree, so no case inherits another's selection or count.
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.Name);
        TTree tree;
        QWidget* area = tree.View.viewport();
        if (c.Double)
            QTest::mouseDClick(area, c.Button, {}, tree.BelowTheNodes());
        else
            QTest::mouseClick(area, c.Button, {}, tree.BelowTheNodes());
        EXPECT_EQ(tree.View.currentItem(), tree.About);
        EXPECT_TRUE(tree.About->isSelected());
        EXPECT_EQ(tree.View.selectedItems().size(), 1);
        EXPECT_EQ(tree.Asked, 0) << "nothing to ask: the selection did not move";
    }
}

TEST(SiteTreeView, AClickOnANodeStillSelectsIt)
{
    TTree tree;
    QTest::mouseClick(tree.View.viewport(), Qt::LeftButton, {}, tree.View.visualItemRect(tree.Team).center());
    EXPECT_EQ(tree.View.currentItem(), tree.Team);
    EXPECT_TRUE(tree.Team->isSelected());
    // One question for the one move, from About to Team.
    EXPECT_EQ(tree.Asked, 1);
}
