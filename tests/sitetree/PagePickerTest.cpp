// The page picker: a copy of the main window's tree without its picture or
// moves, the page preselected by URL or thread id, OK only with a page
// selected, and the URL and thread id it hands back.

#include "TModalScript.h"
#include "TSitePages.h"
#include "TWidgetFinder.h"
#include "TframeSiteTree.h"
#include "TfrmPagePicker.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class PagePicker : public ::testing::Test
{
protected:
    // Main is a built tree whose pages the picker copies. The tests below expect team's thread id
    // to be 102.
    TframeSiteTree Main;

    void SetUp() override
    {
        Main.Pages() = SitePages({{"index", 1, "index"},
                                  {"about", 1, "about"},
                                  {"team", 2, "about/team"},
                                  {"jo", 3, "about/team/jo"},
                                  {"shop", 1, "shop"}});
        Main.Build(1, false);
    }
};

} // namespace

TEST_F(PagePicker, ShowsTheMainWindowsPagesWithoutPictureOrMoves)
{
    // An empty URL and thread id 0 preselect nothing, so OK starts disabled.
    TfrmPagePicker picker(Main, QString(), 0);
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("Pages"));
    TModalScript::Show(picker);
    EXPECT_FALSE(FindNamed<QLabel>(&picker, QStringLiteral("imgSiteTree"))->isVisible());
    EXPECT_FALSE(picker.frameSiteTree->MovesEnabled());
    EXPECT_FALSE(picker.frameSiteTree->Tree()->acceptDrops());
    // The picker shares Main's page objects, so the same list index gives the same pointer.
    EXPECT_EQ(picker.frameSiteTree->PageByListIndex(3), Main.PageByListIndex(3));
    EXPECT_EQ(picker.frameSiteTree->SelectedPage(), nullptr);
    EXPECT_FALSE(picker.btnOK->isEnabled());

    QTreeWidget* tree = picker.frameSiteTree->Tree();
    // The top level holds index, about and shop, with team and jo under about, so top-level item 2
    // is shop.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      tree->visualItemRect(tree->topLevelItem(2)).center());
    EXPECT_TRUE(picker.btnOK->isEnabled());
    // Picked takes the URL and thread id from the page now selected.
    EXPECT_EQ(picker.Picked().Url, QStringLiteral("shop"));
    EXPECT_EQ(picker.Picked().ThreadId, Main.Pages()[4].PageThreadId);
}

// The URL is selected first and the thread id after it, so the thread id wins when both are given.
// A URL or thread id that matches nothing leaves no selection.
TEST_F(PagePicker, PreselectsByUrlOrThreadId)
{
    const struct
    {
        const char* Url;
        int Thread;
        const char* Selected; // "" for none
    } cases[] = {
        {"about/team/jo", 0, "about/team/jo"},
        {"", 102, "about/team"},
        {"shop", 102, "about/team"}, // both given: the thread id last
        {"gone", 0, ""},
        {"", 999, ""},
    };
    for (const auto& c : cases) {
        TfrmPagePicker picker(Main, QString::fromUtf8(c.Url), c.Thread);
        EXPECT_EQ(picker.frameSiteTree->SelectedUrl(), QString::fromUtf8(c.Selected))
            << c.Url << " " << c.Thread;
        // OK is enabled exactly when a page is selected.
        EXPECT_EQ(picker.btnOK->isEnabled(), *c.Selected != '\0');
    }
}

TEST_F(PagePicker, PickHandsBackTheUrlAndThreadIdOrNothingOnCancel)
{
    TModalScript script;
    // The script clicks OK on the first modal dialog shown and Cancel on the second, and records
    // each dialog's title.
    script.Then(TModalScript::Click(QStringLiteral("btnOK")))
        .Then(TModalScript::Click(QStringLiteral("btnCancel")));
    const auto picked = TfrmPagePicker::Pick(nullptr, Main, QStringLiteral("about/team"));
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(picked->Url, QStringLiteral("about/team"));
    EXPECT_EQ(picked->ThreadId, 102);
    // After Cancel, Pick returns an empty optional.
    EXPECT_FALSE(TfrmPagePicker::Pick(nullptr, Main, QStringLiteral("about/team")).has_value());
    EXPECT_EQ(script.Shown().at(0).Title, QStringLiteral("Pages"));
}
