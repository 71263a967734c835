// Changing a website's tree through the data web service: new pages, moves
// and renames, deletion; and the previews of page versions.

#include "TServiceClient.h"
#include "TTestServer.h"
#include "TTreeCheck.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Defaults give a valid title, menu title and target, so a case sets only what it breaks; in
// aggregate order {1, "fine", "", "", "", "Menu"} leaves PageTitle empty.
struct TNewPage
{
    int Level;
    std::string Url1, Url2, Url3;
    std::string PageTitle = "New page", MenuTitle = "New", Target = "none";
};

class TreeEdits : public ::testing::Test
{
protected:
    // A non-XML answer fails the test yet still returns its empty Rows.
    std::vector<TRow> Tree()
    {
        const TReply reply = Client.Call("getSiteTree", {});
        EXPECT_TRUE(reply.IsXml()) << reply.Body;
        return reply.Rows;
    }
    // Sends every field makeNewPage4 is given here; only level, segments, titles, target and
    // publish vary between tests.
    TReply MakePage(const TNewPage& p, bool publish = false)
    {
        return Client.Call(
            "makeNewPage4",
            {IntParam("level", p.Level), StrParam("url1", p.Url1), StrParam("url2", p.Url2),
             StrParam("url3", p.Url3), StrParam("pageTitle", p.PageTitle), StrParam("menuTitle", p.MenuTitle),
             BoolParam("showInMenu", true), BoolParam("showInSitemap", true),
             BoolParam("allowCaching", false), StrParam("userName", "editor"), BoolParam("publish", publish),
             StrParam("pageSeoTitle", "Seo"), StrParam("pageKeywords", "k"), StrParam("pageDescription", "d"),
             StrParam("pageClass", "Form"), StrParam("pageTarget", p.Target)});
    }
    // The tree as the client would send it back, with edits applied.
    static std::vector<TWireRow> AsDataSet(const std::vector<TRow>& rows)
    {
        // Only id, segments, level and order go back, each as a "str" column, in the order of the
        // rows given.
        std::vector<TWireRow> set;
        for (const TRow& r : rows)
            set.push_back({{"pageId", r.at("pageId")},
                           {"pageUrl1", r.at("pageUrl1")},
                           {"pageUrl2", r.at("pageUrl2")},
                           {"pageUrl3", r.at("pageUrl3")},
                           {"pageLevel", r.at("pageLevel")},
                           {"pageOrder", r.at("pageOrder")}});
        return set;
    }
    TReply SaveTree(const std::vector<TRow>& rows)
    {
        return Client.Call("saveSiteTree", {DataSetParam("dsSiteTree", AsDataSet(rows))});
    }
    std::string TreeToken()
    {
        // The token of area 3, record 0; tests read it before and after an edit to see that the
        // change was recorded.
        return Client.Value("readLock", {IntParam("areaId", 3), IntParam("recordId", 0)}, "lockUid");
    }
    TReply Delete(int pageId) { return Client.Call("deletePage", {IntParam("pageId", pageId)}); }

    // Declared before Client, because members start in declaration order and Client needs
    // Server.Port().
    TTestServer Server;
    TServiceClient Client{Server.Port()};
};

TEST_F(TreeEdits, NewChildPageGoesLastUnderItsParent)
{
    // Taken before the edit, to compare with the token after it.
    const std::string token = TreeToken();
    const TReply reply = MakePage({2, "plants", "herbs", ""});
    ASSERT_EQ(reply.Rows.size(), 1u) << reply.Body;
    // The single answer row holds the new page id in "result".
    const int id = std::stoi(reply.Rows[0].at("result"));
    EXPECT_NE(TreeToken(), token);

    const std::vector<TRow> rows = Tree();
    ExpectConsistentTree(rows);
    std::vector<std::string> plants;
    for (const TRow& r : rows)
        if (r.at("pageUrl1") == "plants")
            plants.push_back(Path(r));
    ASSERT_FALSE(plants.empty());
    // Rows come in tree order, so the new child has to be the last row under plants.
    EXPECT_EQ(plants.back(), "plants/herbs");
    const TRow* herbs = FindPath(rows, "plants/herbs");
    ASSERT_TRUE(herbs);
    EXPECT_EQ(Int(*herbs, "pageId"), id);
    // Never published, so status "1", which ExpectConsistentTree ties to no live and no pending
    // id.
    EXPECT_EQ(herbs->at("pageStatus"), "1");
    EXPECT_EQ(herbs->at("pageClass"), "Form");
    // Orders are renumbered in steps of 2: the first row has 2, the sixth 12.
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(Int(rows[i], "pageOrder"), 2 * static_cast<int>(i + 1));

    // With publish set the new page is live at once, so its status is "0".
    const TReply published = MakePage({1, "gallery", "", ""}, true);
    ASSERT_EQ(published.Rows.size(), 1u) << published.Body;
    const std::vector<TRow> afterPublish = Tree();
    const TRow* gallery = FindPath(afterPublish, "gallery");
    ASSERT_TRUE(gallery);
    EXPECT_EQ(gallery->at("pageStatus"), "0");
    EXPECT_EQ(gallery->at("pageId"), published.Rows[0].at("result"));
}

TEST_F(TreeEdits, NewPagesThatBreakTheTreeRulesAreRefused)
{
    // Each case breaks one rule while the others hold; the refusal text is the whole body of the
    // answer.
    const std::pair<TNewPage, std::string> cases[] = {
        {{1, "index", "", ""}, "There can only be one index page per website"},
        {{2, "index", "more", ""}, "The index page cannot have child pages"},
        {{1, "indexphp", "", ""}, "indexphp is not a valid URL"},
        {{1, "About Us", "", ""},
         "The page URL segment \"About Us\" may hold only the letters a to z, digits and \"-\""},
        {{1, "about", "", ""}, "A page with the URL about already exists"},
        {{2, "nowhere", "x", ""}, "The page nowhere/x has no parent page nowhere"},
        {{3, "about", "nowhere", "x"}, "The page about/nowhere/x has no parent page about/nowhere"},
        {{4, "about", "team", "jo"}, "The page \"about/team/jo\" has the level 4, not 1, 2 or 3"},
        {{1, "a", "b", ""}, "The page \"a/b\" of level 1 does not have one URL segment per level"},
        {{2, "about", "", ""}, "The page \"about\" of level 2 does not have one URL segment per level"},
        {{1, "fine", "", "", "", "Menu"}, "A new page needs a page title and a menu title"},
        {{1, "fine", "", "", "Title", "Menu", "_top"},
         "The page target \"_top\" is not one of none, blank, parent, self, top"},
    };
    // Compared at the end as whole field maps, so no refused page may have changed any row.
    const std::vector<TRow> before = Tree();
    for (const auto& [page, error] : cases)
        EXPECT_EQ(MakePage(page).Body, error) << page.Url1 << "/" << page.Url2 << "/" << page.Url3;
    EXPECT_EQ(Tree(), before);
}

// Renaming a first-level page carries the pages below it along.
TEST_F(TreeEdits, RenameWithDescendantsIsStored)
{
    std::vector<TRow> rows = Tree();
    // Descendants must be renamed too; otherwise the sent tree would have children without a
    // parent.
    for (TRow& r : rows)
        if (r.at("pageUrl1") == "plants")
            r["pageUrl1"] = "greenery";
    const std::string token = TreeToken();
    const TReply reply = SaveTree(rows);
    ASSERT_TRUE(reply.IsXml()) << reply.Body;
    EXPECT_NE(TreeToken(), token);
    const std::vector<TRow> after = Tree();
    ExpectConsistentTree(after);
    EXPECT_TRUE(FindPath(after, "greenery/shrubs/roses"));
    EXPECT_FALSE(FindPath(after, "plants"));
    // Same row count: rename neither adds nor drops pages.
    EXPECT_EQ(after.size(), rows.size());
}

TEST_F(TreeEdits, ReorderIsStoredInTheGivenOrder)
{
    std::vector<TRow> rows = Tree();
    // Contact before About: swap the orders of the two first-level pages.
    TRow* contact = nullptr;
    TRow* about = nullptr;
    for (TRow& r : rows) {
        if (Path(r) == "contact")
            contact = &r;
        if (Path(r) == "about")
            about = &r;
    }
    ASSERT_TRUE(contact && about);
    // Rows are still sent in their old sequence, so the stored order has to follow pageOrder, not
    // row position.
    std::swap((*contact)["pageOrder"], (*about)["pageOrder"]);
    ASSERT_TRUE(SaveTree(rows).IsXml());
    const std::vector<TRow> after = Tree();
    // The index page stays at position 0, so contact now has to be the first row after it.
    EXPECT_EQ(Path(after.at(1)), "contact");
}

TEST_F(TreeEdits, TreesThatBreakTheRulesAreRefusedWhole)
{
    const std::vector<TRow> before = Tree();
    // A copy of the tree with one field changed on the row at that path; an unknown path leaves
    // the copy unchanged.
    const auto edited = [&](const std::string& path, const char* field, const std::string& value) {
        std::vector<TRow> rows = before;
        for (TRow& r : rows)
            if (Path(r) == path)
                r[field] = value;
        return rows;
    };
    // The first case renames about alone, leaving about/history pointing at a parent that is gone.
    const std::pair<std::vector<TRow>, std::string> cases[] = {
        {edited("about", "pageUrl1", "team"), "The page about/history has no parent page about"},
        {edited("contact", "pageUrl1", "about"), "A page with the URL about already exists"},
        {edited("index", "pageUrl1", "home"), "The index page cannot be moved and its URL cannot be changed"},
        {edited("about/history", "pageUrl1", "index"), "The index page cannot have child pages"},
        {edited("contact", "pageUrl2", "x"),
         "The page \"contact/x\" of level 1 does not have one URL segment per level"},
        {edited("contact", "pageLevel", "one"),
         "The field \"pageLevel\" of row 25 of \"dsSiteTree\" is \"one\", not a number"},
    };
    for (const auto& [rows, error] : cases)
        EXPECT_EQ(SaveTree(rows).Body, error);

    std::vector<TRow> twice = before;
    // A copy of the fourth row, so one page id appears twice.
    twice.push_back(before[3]);
    EXPECT_EQ(SaveTree(twice).Body,
              "The page " + before[3].at("pageId") + " is listed twice in \"dsSiteTree\"");
    std::vector<TRow> stranger = before;
    // An id that the test expects no page of this website to have.
    stranger[2]["pageId"] = "42";
    EXPECT_EQ(SaveTree(stranger).Body, "There is no page with the id 42 on this website");
    // Refusal is all or nothing: no part of any refused tree was stored.
    EXPECT_EQ(Tree(), before);
}

TEST_F(TreeEdits, DeletingAPendingVersionKeepsTheLivePage)
{
    // Roses has a live and a pending version; deleting the pending one must clear pendingPageId
    // and leave the live row, its title and version 1 as they were.
    const TRow roses = *FindPath(Tree(), "plants/shrubs/roses");
    ASSERT_TRUE(Delete(Int(roses, "pendingPageId")).IsXml());
    const std::vector<TRow> rows = Tree();
    const TRow* after = FindPath(rows, "plants/shrubs/roses");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->at("pendingPageId"), "0");
    EXPECT_EQ(after->at("pageId"), roses.at("pageId"));
    EXPECT_EQ(after->at("menuTitle"), "Roses");
    EXPECT_EQ(after->at("pageVersion"), "1");
}

TEST_F(TreeEdits, DeletingAPageTakesThePagesBelowIt)
{
    const std::vector<TRow> before = Tree();
    const std::string token = TreeToken();
    // Team has two children, so three rows go, while its sibling history stays.
    ASSERT_TRUE(Delete(Int(*FindPath(before, "about/team"), "pageId")).IsXml());
    EXPECT_NE(TreeToken(), token);
    const std::vector<TRow> after = Tree();
    ExpectConsistentTree(after);
    EXPECT_EQ(after.size(), before.size() - 3);
    for (const char* gone : {"about/team", "about/team/jo", "about/team/sam"})
        EXPECT_FALSE(FindPath(after, gone)) << gone;
    EXPECT_TRUE(FindPath(after, "about/history"));

    // Salvia is looked up again in the new tree, since deletion may have renumbered rows; deleting
    // it leaves no row at its path.
    const int draft = Int(*FindPath(after, "plants/perennials/salvia"), "pageId");
    ASSERT_TRUE(Delete(draft).IsXml());
    EXPECT_FALSE(FindPath(Tree(), "plants/perennials/salvia"));
}

TEST_F(TreeEdits, IndexPageAndOldVersionsCannotBeDeleted)
{
    const std::vector<TRow> before = Tree();
    // ExpectConsistentTree holds the index page to the first row, so before[0] is the index page.
    EXPECT_EQ(Delete(Int(before[0], "pageId")).Body, "The index page cannot be deleted");
    const TRow& roses = *FindPath(before, "plants/shrubs/roses");
    const int live = Int(roses, "pageId");
    // After publishing, the former live id is an older version of a page with a newer one, which
    // is why deleting it is refused.
    ASSERT_TRUE(Client.Call("publishPendingPage", {IntParam("pageId", Int(roses, "pendingPageId"))}).IsXml());
    EXPECT_EQ(Delete(live).Body,
              "Page " + std::to_string(live) +
                  " is version 1 of its page, which has newer versions: it cannot be deleted");
    EXPECT_EQ(Delete(5).Body, "There is no page with the id 5 on this website");
    // None of the refusals deleted anything.
    EXPECT_EQ(Tree().size(), before.size());
}

// The preview shows the version asked for, with the website's menu, and
// the website's files it refers to.
TEST_F(TreeEdits, PreviewShowsTheVersionAndItsImages)
{
    const TRow roses = *FindPath(Tree(), "plants/shrubs/roses");
    const std::string base = "/sites/demo-garden.example/";
    // The preview URL carries the site path and the id of the version to show.
    const TReply live = Client.Get(base + "~preview-page-id/" + roses.at("pageId") + "/");
    EXPECT_EQ(live.Status, 200);
    EXPECT_NE(live.Body.find("<h1>Roses</h1>"), std::string::npos) << live.Body;
    EXPECT_NE(live.Body.find("<img src=\"images/photos/roses.jpg\""), std::string::npos);
    EXPECT_NE(live.Body.find("<base href=\"/sites/demo-garden.example/\">"), std::string::npos);
    EXPECT_NE(live.Body.find(">About Us</a>"), std::string::npos) << "no menu";
    EXPECT_EQ(live.Body.find("Coming soon"), std::string::npos);

    const TReply pending = Client.Get(base + "~preview-page-id/" + roses.at("pendingPageId") + "/");
    EXPECT_EQ(pending.Status, 200);
    EXPECT_NE(pending.Body.find("Coming soon"), std::string::npos) << "the pending version's content";

    const TReply image = Client.Get(base + "images/photos/roses.jpg");
    EXPECT_EQ(image.Status, 200);
    // The image served has to be byte for byte the file under the site's folder in the data
    // directory.
    QFile file(Server.DataDir() + QStringLiteral("/sites/1/images/photos/roses.jpg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(image.Body, file.readAll().toStdString());

    // The first page of host 2, which must not be shown under this website's path.
    const std::string cafePage = Client.Call("getSiteTree", {}, "2").Rows.at(0).at("pageId");
    // Each must answer 404: an unknown id, a page of another website, an unknown site, a missing
    // file and an encoded ../.. reaching for the database file.
    for (const std::string& missing :
         {base + "~preview-page-id/99999/", base + "~preview-page-id/" + cafePage + "/",
          std::string("/sites/nowhere.example/~preview-page-id/") + roses.at("pageId") + "/",
          base + "images/none.png", base + "images/%2e%2e/%2e%2e/brisko.sqlite3"})
        EXPECT_EQ(Client.Get(missing).Status, 404) << missing;
}

} // namespace
