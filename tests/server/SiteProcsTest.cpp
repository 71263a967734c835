// Opening a website through the data web service: its configuration rows,
// member groups, site tree and single tree nodes, on the demo data.

#include "TServiceClient.h"
#include "TTestServer.h"
#include "TTreeCheck.h"

#include <QByteArray>
#include <QImage>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

namespace {

// One TTestServer is shared by every test in the suite. It is created before the first test and
// destroyed after the last, and each test gets its own TServiceClient on that server's port.
class SiteProcs : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { Server = std::make_unique<TTestServer>(); }
    static void TearDownTestSuite() { Server.reset(); }

    // Records a failure when the reply isn't XML, yet still returns whatever rows were parsed, so
    // the test goes on and reports the later checks as well.
    std::vector<TRow> Rows(const std::string& proc, const std::string& host,
                           const std::vector<TWireParam>& params = {})
    {
        const TReply reply = Client.Call(proc, params, host);
        EXPECT_TRUE(reply.IsXml()) << proc << ": " << reply.Body;
        return reply.Rows;
    }
    TReply Node(int pageId, const std::string& host = "1")
    {
        return Client.Call("getSiteTreeNode", {IntParam("pageId", pageId)}, host);
    }

    // Initialised from the static Server, so it relies on SetUpTestSuite having already created
    // it.
    TServiceClient Client{Server->Port()};
    static std::unique_ptr<TTestServer> Server;
};
std::unique_ptr<TTestServer> SiteProcs::Server;

TEST_F(SiteProcs, DemoTreeHasThreeLevelsAndEveryPageState)
{
    // ExpectConsistentTree checks the tree's structure. The counts below check that the demo
    // covers three levels, a pending version, a hidden page and a pageStatus of "1".
    const std::vector<TRow> rows = Rows("getSiteTree", "1");
    ExpectConsistentTree(rows);
    EXPECT_GE(rows.size(), 20u);
    EXPECT_LE(rows.size(), 30u);
    std::set<int> levels;
    int neverPublished = 0, pending = 0, hidden = 0;
    for (const TRow& row : rows) {
        levels.insert(Int(row, "pageLevel"));
        neverPublished += row.at("pageStatus") == "1";
        pending += Int(row, "pendingPageId") > 0;
        hidden += row.at("showInMenu") == "0";
    }
    EXPECT_EQ(levels, (std::set<int>{1, 2, 3}));
    EXPECT_GE(neverPublished, 1);
    EXPECT_GE(pending, 1);
    EXPECT_GE(hidden, 1);
    // The first row is the index page, and it must be shown in the menu.
    EXPECT_EQ(rows[0].at("showInMenu"), "1") << "the index page is in the menu";
    EXPECT_EQ(rows[0].at("pageStatus"), "0") << "the index page is live";
}

// The tree shows what was saved last: a page with a pending version shows
// that version's titles and number.
TEST_F(SiteProcs, PendingVersionIsWhatTheTreeShows)
{
    const std::vector<TRow> rows = Rows("getSiteTree", "1");
    // FindPath looks up a row by its path; the test stops here if the path is absent, so the
    // dereferences below are only reached with a found row.
    const TRow* roses = FindPath(rows, "plants/shrubs/roses");
    ASSERT_TRUE(roses);
    EXPECT_GT(Int(*roses, "pendingPageId"), 0);
    EXPECT_EQ(roses->at("menuTitle"), "Roses (new)");
    EXPECT_EQ(roses->at("pageVersion"), "2");
}

TEST_F(SiteProcs, NodeRefreshAnswersTheTreeRowForAnyVersionId)
{
    const std::vector<TRow> rows = Rows("getSiteTree", "1");
    int checked = 0;
    // Each row is queried by its pageId and again by its pendingPageId when that is nonzero, and
    // both ids must answer the very same tree row.
    for (const TRow& row : rows)
        for (const char* idField : {"pageId", "pendingPageId"}) {
            const int id = Int(row, idField);
            if (id == 0)
                continue;
            const TReply reply = Node(id);
            ASSERT_EQ(reply.Rows.size(), 1u) << Path(row) << " by " << idField << ": " << reply.Body;
            EXPECT_EQ(reply.Rows[0], row) << Path(row) << " by " << idField;
            ++checked;
        }
    // checked exceeds the row count only if at least one pending id was tried. For example, 25
    // rows with one pending version give 26.
    EXPECT_GT(checked, static_cast<int>(rows.size()));
}

TEST_F(SiteProcs, NodeOfAnotherWebsiteOrUnknownIdIsRefused)
{
    const std::vector<TRow> cafe = Rows("getSiteTree", "2");
    ASSERT_FALSE(cafe.empty());
    const int cafePage = Int(cafe[0], "pageId");
    // The cafe's first page exists on website 2, yet the same id is refused when asked for under
    // website 1.
    EXPECT_EQ(Node(cafePage, "1").Body,
              "There is no page with the id " + std::to_string(cafePage) + " on this website");
    EXPECT_EQ(Node(cafePage, "2").Rows.size(), 1u);
    // A thread id is not a page id.
    const std::string thread = Rows("getSiteTree", "1").at(0).at("pageThreadId");
    EXPECT_EQ(Node(std::stoi(thread)).Body, "There is no page with the id " + thread + " on this website");
    // Ids that match no page, whether 0 or a thread id, get the same refusal text, which quotes
    // the id back.
    EXPECT_EQ(Node(0).Body, "There is no page with the id 0 on this website");
    EXPECT_EQ(Client.Call("getSiteTreeNode", {}, "1").Body,
              "Missing parameter \"pageId\" for \"getSiteTreeNode\"");
    EXPECT_EQ(Node(cafePage, "3").Body, "Unknown website id 3");
}

TEST_F(SiteProcs, SmallWebsiteHasPagesButNoConfiguration)
{
    const std::vector<TRow> rows = Rows("getSiteTree", "2");
    ExpectConsistentTree(rows);
    EXPECT_GE(rows.size(), 3u);
    EXPECT_LE(rows.size(), 4u);
    // Only the second kind of backups plugin, which brings no page classes.
    const std::vector<TRow> config = Rows("getSiteConfig", "2");
    ASSERT_EQ(config.size(), 1u);
    EXPECT_EQ(config[0].at("dat1"), "9");
    EXPECT_TRUE(Rows("getMembersGroupList", "2").empty());
}

TEST_F(SiteProcs, ConfigurationRowsOfTheDemoWebsite)
{
    const std::vector<TRow> rows = Rows("getSiteConfig", "1");
    std::map<std::string, std::vector<TRow>> byKind;
    for (const TRow& row : rows) {
        // Every row must carry all eight columns even when some are unused, so the at() lookups
        // below cannot throw.
        for (const char* f : {"dat_desc", "dat1", "dat2", "dat3", "dat4", "dat5", "dat6", "dat7"})
            ASSERT_TRUE(row.count(f)) << f;
        byKind[row.at("dat_desc")].push_back(row);
    }
    ASSERT_EQ(byKind["favicon"].size(), 1u);
    const std::string& icon = byKind["favicon"][0].at("dat1");
    // The favicon bytes travel in dat1 and must decode as an ICO image of 16 by 16 pixels.
    const QImage image = QImage::fromData(QByteArray(icon.data(), static_cast<int>(icon.size())), "ICO");
    EXPECT_EQ(image.size(), QSize(16, 16)) << "the favicon is not a 16x16 icon";

    std::map<std::string, std::string> classes; // page class -> plugin number
    // Maps each page class named in dat3 to its plugin number in dat1; rows whose dat3 is empty
    // are skipped.
    for (const TRow& row : byKind["plugins"])
        if (!row.at("dat3").empty()) // plugins without page classes (backups, site search, the cart) add none
            classes[row.at("dat3")] = row.at("dat1");
    EXPECT_EQ(classes, (std::map<std::string, std::string>{
                           {"Articles", "1"}, {"Product List", "2"}, {"Custom PHP", "3"}}));

    std::set<std::string> modules;
    for (const TRow& row : byKind["modules"])
        modules.insert(row.at("dat2"));
    // Only checks that a module row has dat2 equal to "1"; other modules may also be present.
    EXPECT_TRUE(modules.count("1")) << "no passwording module";

    ASSERT_GE(byKind["stylemacros"].size(), 2u);
    bool multiLine = false;
    for (const TRow& row : byKind["stylemacros"]) {
        EXPECT_FALSE(row.at("dat1").empty());
        EXPECT_FALSE(row.at("dat2").empty());
        EXPECT_FALSE(row.at("dat3").empty());
        // At least one style macro must have dat4 equal to "1".
        multiLine |= row.at("dat4") == "1";
    }
    EXPECT_TRUE(multiLine);
    ASSERT_GE(byKind["pluginhooks"].size(), 2u); // modules add hooks of their own
    for (const TRow& row : byKind["pluginhooks"]) {
        EXPECT_FALSE(row.at("dat1").empty());
        EXPECT_FALSE(row.at("dat2").empty());
    }

    // Every page's class is one the client can offer.
    std::set<std::string> known = {"Page", "Link", "Form"};
    for (const auto& [name, number] : classes)
        known.insert(name);
    for (const TRow& page : Rows("getSiteTree", "1"))
        EXPECT_TRUE(known.count(page.at("pageClass"))) << Path(page) << ": " << page.at("pageClass");
}

TEST_F(SiteProcs, MemberGroupsOfTheDemoWebsite)
{
    const std::vector<TRow> rows = Rows("getMembersGroupList", "1");
    ASSERT_EQ(rows.size(), 3u);
    std::set<std::string> ids;
    for (const TRow& row : rows) {
        EXPECT_GT(Int(row, "members_groupsId"), 0);
        EXPECT_FALSE(row.at("groupName").empty());
        ids.insert(row.at("members_groupsId"));
    }
    EXPECT_EQ(ids.size(), 3u);
}

TEST_F(SiteProcs, WebsiteProceduresNeedAKnownWebsite)
{
    for (const char* proc : {"getSiteConfig", "getMembersGroupList", "getSiteTree"})
        for (const char* host : {"0", "3", "-1"})
            EXPECT_EQ(Client.Call(proc, {}, host).Body, std::string("Unknown website id ") + host) << proc;
}

TEST(LargeDemoWebsite, DemoPagesOptionAddsAWebsiteOfThatManyPages)
{
    // A separate server started with --demo-pages 2000 adds a third website; it does not touch the
    // suite's shared server.
    TTestServer server({QStringLiteral("--demo-pages"), QStringLiteral("2000")});
    TServiceClient client(server.Port());
    const TReply login =
        client.Call("userLogin", {StrParam("login", "demo"), StrParam("password", "demo")}, "0");
    ASSERT_EQ(login.Rows.size(), 1u);
    const TReply sites =
        client.Call("getWebsites", {IntParam("userId", std::stoi(login.Rows[0].at("q7_user_id")))}, "0");
    ASSERT_EQ(sites.Rows.size(), 3u) << sites.Body;
    EXPECT_EQ(sites.Rows[2].at("url"), "large-demo.example");

    const TReply tree = client.Call("getSiteTree", {}, sites.Rows[2].at("websites_id"));
    ASSERT_EQ(tree.Rows.size(), 2000u) << tree.Body.substr(0, 200);
    ExpectConsistentTree(tree.Rows);
    // Counts pages per level, indexed directly by pageLevel. The checks below expect more than 50
    // pages at level 1 and more at level 3 than at level 2.
    int perLevel[4] = {0, 0, 0, 0};
    for (const TRow& row : tree.Rows)
        ++perLevel[Int(row, "pageLevel")];
    EXPECT_GT(perLevel[1], 50);
    EXPECT_GT(perLevel[3], perLevel[2]);
}

} // namespace
