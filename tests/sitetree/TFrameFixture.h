/*
 * Shows a TframeSiteTree offscreen at 300 by 500, waits until it is exposed, and finds its
 * TSiteTreeView child named tvSiteTree, failing the test if that is missing. LoadSite puts
 * AboutShopSite plus a level-1 "hidden" page (id 8, the next count) into the frame and builds the
 * tree around the chosen page. Node, SelectedCaption and Centre then find items by caption and the
 * points to click them.
 */
#pragma once
// A site tree frame on screen (offscreen) for a test, with a small website:
// index, about{team{jo} history}, shop{cart}, hidden with ids 1 to 8.

#include "TSitePages.h"
#include "TSiteTreeView.h"
#include "TWidgetFinder.h"
#include "TframeSiteTree.h"

#include <QTest>

#include <gtest/gtest.h>

class TFrameFixture : public ::testing::Test
{
protected:
    TframeSiteTree Frame;
    TSiteTreeView* Tree = nullptr;

    void SetUp() override
    {
        Frame.resize(300, 500);
        Frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame));
        Tree = FindNamed<TSiteTreeView>(&Frame, QStringLiteral("tvSiteTree"));
        ASSERT_NE(Tree, nullptr);
    }

    void LoadSite(int selectId = 1, bool expandAll = false)
    {
        Frame.Pages() = AboutShopSite({{"hidden", 1, "hidden"}});
        Frame.Build(selectId, expandAll);
    }

    QTreeWidgetItem* Node(const QString& caption) const
    {
        const auto found = Tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
        // A caption that matches no item or several items fails the test. value(0) then returns
        // nullptr or the first match.
        EXPECT_EQ(found.size(), 1) << caption.toStdString();
        return found.value(0);
    }

    QString SelectedCaption() const
    {
        const TPageProps* page = Frame.SelectedPage();
        return page ? page->MenuTitle : QString();
    }

    QPoint Centre(QTreeWidgetItem* item) const { return Tree->visualItemRect(item).center(); }
};
