// Loading, saving, publishing and restoring pages through the data web
// service: the versions each step makes, the change tokens it renews and
// what it refuses.

#include "TServiceClient.h"
#include "TTestServer.h"
#include "TTreeCheck.h"

#include <gtest/gtest.h>

namespace {

// 32 option names; OptionFields turns each into a switch field and a value field, 64 fields in
// all.
const char* const kOptionNames[] = {
    "navOption",        "layoutWide",        "breadcrumbsUse",     "flashbannerUse",  "flashbannerSource",
    "flashbannerWidth", "flashbannerHeight", "flashbannerBgColor", "flashbannerLoop", "bannerSource",
    "snippetLeft",      "snippetLeftUse",    "snippetRight",       "snippetRightUse", "navbar",
    "navbarUse",        "sidebarTop",        "sidebarTopUse",      "sidebarBottom",   "sidebarBottomUse",
    "company",          "contactAddress",    "siteTitle",          "footerTop",       "footerTopUse",
    "footerUse",        "footerText1",       "footerText2",        "footerText3",     "footerBottom",
    "footerBottomUse",  "showEmail"};

// Every field of "dsPage" in the order the client sends them, with values
// that tell each field apart.
TWireRow PageFields(const std::string& tag)
{
    return {{"pageTitle", "Title " + tag},
            {"menuTitle", "Menu " + tag},
            {"menuTip", "Tip " + tag},
            {"pageSeoTitle", "Seo " + tag},
            {"pageKeywords", "keys " + tag},
            {"pageDescription", "Description " + tag},
            {"pageContent", "<p>Content " + tag + "\r\n\xe9\xff</p>"},
            {"showContentLeft", "1"},
            {"contentLeft", "Left " + tag},
            {"showContentRight", "0"},
            {"contentRight", "Right " + tag},
            {"breadcrumbsUse", "0"},
            {"allowCaching", "1"},
            {"showInMenu", "0"},
            {"showInSitemap", "1"},
            {"showInFooter", "1"},
            {"pageClass", "Articles"},
            {"groupPermissions", "1,2"},
            {"pageLink", "http://www.example.org/" + tag},
            {"pageTarget", "blank"},
            {"noFollow", "1"},
            {"isSecurePage", "0"},
            {"securePageUrl", "secure.example.org"},
            {"javascriptFile", "js/" + tag + ".js"},
            {"templateType", "1"},
            {"templateFile", "templates/" + tag + ".html"}};
}

TWireRow OptionFields(const std::string& tag)
{
    TWireRow row;
    int n = 0;
    for (const char* name : kOptionNames) {
        // The switch uses n before the value line increments it. navOption gets switch "0" and
        // value tag+"0", and layoutWide gets "1" and tag+"1". Every third switch, from the first,
        // is "0".
        row.emplace_back(std::string(name) + "_sw", n % 3 ? "1" : "0");
        row.emplace_back(name, tag + std::to_string(n++));
    }
    return row;
}

// Each test gets a fresh server and its own data. Client is built after Server because members
// start in declaration order, so Server.Port() is ready when it is read.
class PageProcs : public ::testing::Test
{
protected:
    std::vector<TRow> Tree()
    {
        const TReply reply = Client.Call("getSiteTree", {});
        EXPECT_TRUE(reply.IsXml()) << reply.Body;
        return reply.Rows;
    }
    TRow Page(const std::string& path)
    {
        const std::vector<TRow> rows = Tree();
        // A missing path records a failure and returns an empty row, so the test goes on and
        // reports its later checks too.
        const TRow* row = FindPath(rows, path);
        if (!row) {
            ADD_FAILURE() << "no page " << path;
            return {};
        }
        return *row;
    }
    TRow Node(int pageId)
    {
        const TReply reply = Client.Call("getSiteTreeNode", {IntParam("pageId", pageId)});
        EXPECT_EQ(reply.Rows.size(), 1u) << reply.Body;
        return reply.Rows.empty() ? TRow{} : reply.Rows[0];
    }
    TReply Save(int pageId, const TWireRow& fields)
    {
        return Client.Call("savePageData", {IntParam("pageId", pageId), DataSetParam("dsPage", {fields}),
                                            StrParam("userName", "demo")});
    }
    TRow Saved(int pageId, const std::string& tag)
    {
        const TReply reply = Save(pageId, PageFields(tag));
        EXPECT_EQ(reply.Rows.size(), 1u) << reply.Body;
        return reply.Rows.empty() ? TRow{} : reply.Rows[0];
    }
    TReply Call(const std::string& proc, int pageId)
    {
        return Client.Call(proc, {IntParam("pageId", pageId)});
    }
    // The page's fields and the tokens told with them.
    TRow DataAndTokens(int pageId)
    {
        const TReply reply = Call("getPageData", pageId);
        EXPECT_EQ(reply.Rows.size(), 1u) << reply.Body;
        return reply.Rows.empty() ? TRow{} : reply.Rows[0];
    }
    TRow Data(int pageId)
    {
        // The four token fields are dropped so that two reads of the same page compare equal even
        // after a save or publish has renewed its tokens.
        TRow row = DataAndTokens(pageId);
        for (const char* token : {"liveId", "liveLockUid", "pendingId", "pendingLockUid"})
            row.erase(token);
        return row;
    }
    std::string Token(int area, int record)
    {
        // Area 1 holds page tokens by page id, with record 0 standing for "no version". Area 3,
        // record 0 is the site tree's token.
        return Client.Value("readLock", {IntParam("areaId", area), IntParam("recordId", record)}, "lockUid");
    }
    std::vector<TRow> History(int thread)
    {
        return Client.Call("getPageHistory", {IntParam("pageThreadId", thread)}).Rows;
    }

    TTestServer Server;
    TServiceClient Client{Server.Port()};
};

void ExpectFields(const TRow& row, const TWireRow& expected)
{
    // The size check makes extra fields in the row fail too. An ASSERT here returns only from this
    // function, not from the test.
    EXPECT_EQ(row.size(), expected.size());
    for (const auto& [name, value] : expected) {
        ASSERT_TRUE(row.count(name)) << name;
        EXPECT_EQ(row.at(name), value) << name;
    }
}

// A page never published has one draft: saving overwrites it, and the live
// state and version number stay as they were.
TEST_F(PageProcs, DraftIsSavedInPlaceWithEveryField)
{
    const TRow salvia = Page("plants/perennials/salvia");
    // Status "1" marks a page that was never published. Its save keeps the id, reports
    // masterPageId 0, and the node shows the new menu title and menu flag at version 1.
    ASSERT_EQ(salvia.at("pageStatus"), "1");
    const int id = Int(salvia, "pageId");
    const TRow saved = Saved(id, "draft");
    EXPECT_EQ(saved.at("result"), "OK");
    EXPECT_EQ(Int(saved, "id"), id);
    EXPECT_EQ(saved.at("masterPageId"), "0");
    ExpectFields(Data(id), PageFields("draft"));
    const TRow node = Node(id);
    EXPECT_EQ(node.at("pageStatus"), "1");
    EXPECT_EQ(node.at("pageVersion"), "1");
    EXPECT_EQ(node.at("menuTitle"), "Menu draft");
    EXPECT_EQ(node.at("showInMenu"), "0");
}

// The first save of a live page makes a pending version; later saves by
// either id overwrite it; the live version never changes.
TEST_F(PageProcs, LivePageGetsOnePendingVersion)
{
    const TRow history = Page("about/history");
    const int live = Int(history, "pageId");
    const TRow liveData = Data(live);
    const TRow first = Saved(live, "one");
    const int pending = Int(first, "id");
    EXPECT_NE(pending, live);
    EXPECT_EQ(Int(first, "masterPageId"), live);

    const TRow second = Saved(pending, "two");
    EXPECT_EQ(Int(second, "id"), pending);
    // An editor who loaded the page before the pending version existed and
    // chose to overwrite saves by the live id.
    const TRow third = Saved(live, "three");
    // A save by the live id when a pending version exists lands on that pending version, so no
    // third version appears.
    EXPECT_EQ(Int(third, "id"), pending);

    EXPECT_EQ(Data(live), liveData);
    ExpectFields(Data(pending), PageFields("three"));
    const TRow node = Node(live);
    EXPECT_EQ(Int(node, "pageId"), live);
    EXPECT_EQ(Int(node, "pendingPageId"), pending);
    EXPECT_EQ(node.at("pageVersion"), "2");
    EXPECT_EQ(node.at("menuTitle"), "Menu three");
    // Both ids resolve to the same tree node, which shows the pending version's titles and version
    // number.
    EXPECT_EQ(Node(pending), node);
    EXPECT_EQ(History(Int(history, "pageThreadId")).size(), 2u);
}

TEST_F(PageProcs, SaveRenewsTheTokensOfBothVersionsButOptionsDoNot)
{
    const int live = Int(Page("about/history"), "pageId");
    const std::string liveBefore = Token(1, live);
    const int pending = Int(Saved(live, "x"), "id");
    const std::string liveAfter = Token(1, live), pendingAfter = Token(1, pending);
    // The first save of a live page renews the live token and gives the new pending version a
    // token of its own.
    EXPECT_NE(liveAfter, liveBefore);
    EXPECT_NE(pendingAfter, "00000000000000000000");
    const std::string tree = Token(3, 0);

    const TReply options = Client.Call(
        "savePageOptions", {IntParam("pageId", pending), DataSetParam("dsPageOptions", {OptionFields("v")})});
    ASSERT_TRUE(options.IsXml()) << options.Body;
    // An options save renews neither version's token, while a data save renews the pending one.
    EXPECT_EQ(Token(1, live), liveAfter);
    EXPECT_EQ(Token(1, pending), pendingAfter);
    Saved(pending, "y");
    EXPECT_NE(Token(1, pending), pendingAfter);
    EXPECT_EQ(Token(3, 0), tree) << "a page save changed the site tree's token";
}

// The reply of a save tells the tokens it gave, as a later readLock reads
// them: for a live page both versions', for a draft its own and record 0's.
TEST_F(PageProcs, SaveAnswersTheTokensItGave)
{
    const int live = Int(Page("about/history"), "pageId");
    const TRow first = Saved(live, "x");
    const int pending = Int(first, "id");
    EXPECT_EQ(first.at("lockUid"), Token(1, pending));
    EXPECT_EQ(first.at("masterLockUid"), Token(1, live));
    const TRow second = Saved(pending, "y");
    EXPECT_NE(second.at("lockUid"), first.at("lockUid"));
    EXPECT_EQ(second.at("lockUid"), Token(1, pending));
    EXPECT_EQ(second.at("masterLockUid"), Token(1, live));

    const int draft = Int(Page("plants/perennials/salvia"), "pageId");
    const TRow saved = Saved(draft, "d");
    EXPECT_EQ(saved.at("lockUid"), Token(1, draft));
    // For a draft there is no live version, so masterLockUid is whatever readLock gives for record
    // 0.
    EXPECT_EQ(saved.at("masterLockUid"), Token(1, 0));
    EXPECT_EQ(saved.at("lockUid").size(), 20u);
}

// A page's fields come with the tokens of its live and pending versions as
// readLock reads them, and a publish answers the tokens it leaves, so that
// an editor need not read them in calls of their own.
TEST_F(PageProcs, PageDataAndPublishTellTheTokensAsReadLockReadsThem)
{
    const int draft = Int(Page("plants/perennials/salvia"), "pageId");
    Saved(draft, "d");
    const TRow roses = Page("plants/shrubs/roses");
    const int rosesLive = Int(roses, "pageId"), rosesPending = Int(roses, "pendingPageId");
    ASSERT_GT(rosesPending, 0);
    const int historyLive = Int(Page("about/history"), "pageId");
    const struct
    {
        const char* What;
        int Asked, Live, Pending;
    } cases[] = {
        {"a draft", draft, 0, draft},
        {"a live page with a pending version, by its live id", rosesLive, rosesLive, rosesPending},
        {"the same, by its pending id", rosesPending, rosesLive, rosesPending},
        {"a live page with nothing pending", historyLive, historyLive, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const TRow row = DataAndTokens(c.Asked);
        EXPECT_EQ(Int(row, "liveId"), c.Live);
        EXPECT_EQ(Int(row, "pendingId"), c.Pending);
        EXPECT_EQ(row.at("liveLockUid"), Token(1, c.Live));
        EXPECT_EQ(row.at("pendingLockUid"), Token(1, c.Pending));
    }

    const TReply published = Call("publishPendingPage", rosesPending);
    ASSERT_EQ(published.Rows.size(), 1u) << published.Body;
    // After the publish, rosesPending is the live version and nothing is pending, so masterLockUid
    // matches record 0.
    EXPECT_EQ(published.Rows[0].at("lockUid"), Token(1, rosesPending));
    EXPECT_EQ(published.Rows[0].at("masterLockUid"), Token(1, 0));
    EXPECT_EQ(published.Rows[0].at("lockUid").size(), 20u);
}

TEST_F(PageProcs, OptionsRoundTripAndFollowIntoTheNextVersion)
{
    const TRow salvia = Page("plants/perennials/salvia");
    const int draft = Int(salvia, "pageId");
    // A page whose options were never saved answers no row rather than an empty one.
    EXPECT_TRUE(Call("getPageOptions", draft).Rows.empty()) << "options never saved answer no row";
    ASSERT_TRUE(Client
                    .Call("savePageOptions",
                          {IntParam("pageId", draft), DataSetParam("dsPageOptions", {OptionFields("o")})})
                    .IsXml());
    const TReply read = Call("getPageOptions", draft);
    ASSERT_EQ(read.Rows.size(), 1u);
    ExpectFields(read.Rows[0], OptionFields("o"));

    ASSERT_TRUE(Call("publishPendingPage", draft).IsXml());
    // Saving after publishing creates a new pending version, and the published version's options
    // are copied into it.
    const int pending = Int(Saved(draft, "next"), "id");
    ASSERT_NE(pending, draft);
    ExpectFields(Call("getPageOptions", pending).Rows.at(0), OptionFields("o"));
}

struct TRefusedSave
{
    // A label for the failure message, the fields to send, and the exact body that must come back.
    const char* Case;
    TWireRow Fields;
    std::string Error;
};

TWireRow Without(TWireRow row, const std::string& name)
{
    // Removes every field with that name. The row is taken by value, so the caller's row stays
    // whole.
    row.erase(std::remove_if(row.begin(), row.end(), [&](const auto& f) { return f.first == name; }),
              row.end());
    return row;
}

TWireRow With(TWireRow row, const std::string& name, const std::string& value)
{
    // Replaces the value of every field with that name. A name that is absent is not added.
    for (auto& f : row)
        if (f.first == name)
            f.second = value;
    return row;
}

TEST_F(PageProcs, BadSavesAreRefusedAndStoreNothing)
{
    const int draft = Int(Page("plants/perennials/salvia"), "pageId");
    const TRow before = Data(draft);
    const TWireRow good = PageFields("bad");
    const TRefusedSave cases[] = {
        {"MissingField", Without(good, "pageContent"),
         "The data set \"dsPage\" has no field \"pageContent\""},
        {"BooleanWord", With(good, "showInMenu", "true"),
         "The field \"showInMenu\" of \"dsPage\" is \"true\", not 1 or 0"},
        {"TemplateType", With(good, "templateType", "3"),
         "The field \"templateType\" of \"dsPage\" is \"3\", not 0, 1 or 2"},
        {"Target", With(good, "pageTarget", "_blank"),
         "The page target \"_blank\" is not one of none, blank, parent, self, top"},
    };
    for (const TRefusedSave& c : cases)
        EXPECT_EQ(Save(draft, c.Fields).Body, c.Error) << c.Case;
    // Two rows in dsPage are refused even though each row is valid.
    EXPECT_EQ(Client
                  .Call("savePageData", {IntParam("pageId", draft), DataSetParam("dsPage", {good, good}),
                                         StrParam("userName", "demo")})
                  .Body,
              "The data set \"dsPage\" must hold one row, not 2");
    EXPECT_EQ(Save(99999, good).Body, "There is no page with the id 99999 on this website");
    // A page id from site 2 gets the same message as an id that does not exist, so ids are not
    // shared across sites.
    const int cafe = Int(Client.Call("getSiteTree", {}, "2").Rows.at(0), "pageId");
    EXPECT_EQ(Save(cafe, good).Body,
              "There is no page with the id " + std::to_string(cafe) + " on this website");
    // None of the refused saves may change the draft.
    EXPECT_EQ(Data(draft), before);

    const TRow lavender = Page("plants/perennials/lavender");
    // Lavender is live with nothing pending, so its id is not a saved, unpublished version, and
    // options may be saved only for such a version.
    EXPECT_EQ(Client
                  .Call("savePageOptions", {IntParam("pageId", Int(lavender, "pageId")),
                                            DataSetParam("dsPageOptions", {OptionFields("o")})})
                  .Body,
              "Page " + lavender.at("pageId") +
                  " is not the page's saved, unpublished version: its options cannot be saved");
    EXPECT_EQ(Client
                  .Call("savePageOptions",
                        {IntParam("pageId", draft),
                         DataSetParam("dsPageOptions", {Without(OptionFields("o"), "navbar_sw")})})
                  .Body,
              "The data set \"dsPageOptions\" has no field \"navbar_sw\"");
    TWireRow extra = OptionFields("o");
    extra.emplace_back("colour", "red");
    EXPECT_EQ(
        Client.Call("savePageOptions", {IntParam("pageId", draft), DataSetParam("dsPageOptions", {extra})})
            .Body,
        "The data set \"dsPageOptions\" has the unknown field \"colour\"");
    // Neither of the refused option saves stored a row.
    EXPECT_TRUE(Call("getPageOptions", draft).Rows.empty());
}

// Publishing makes the pending version live and keeps the old one in the
// history, where it can be read but no longer saved or published.
TEST_F(PageProcs, PublishArchivesTheLiveVersion)
{
    const TRow roses = Page("plants/shrubs/roses");
    const int live = Int(roses, "pageId"), pending = Int(roses, "pendingPageId");
    ASSERT_GT(pending, 0);
    const std::string liveToken = Token(1, live);
    // Publishing renews the old live version's token.
    ASSERT_TRUE(Call("publishPendingPage", pending).IsXml());
    EXPECT_NE(Token(1, live), liveToken);

    const TRow node = Node(pending);
    EXPECT_EQ(Int(node, "pageId"), pending);
    EXPECT_EQ(Int(node, "publishedPageId"), pending);
    EXPECT_EQ(node.at("pendingPageId"), "0");
    // Status "0" marks a live page. The tree node is now keyed by the new version and has nothing
    // pending.
    EXPECT_EQ(node.at("pageStatus"), "0");
    EXPECT_EQ(node.at("menuTitle"), "Roses (new)");
    EXPECT_EQ(Node(live), node) << "the old version still finds its page";
    EXPECT_EQ(Data(live).at("menuTitle"), "Roses");

    const std::string old = std::to_string(live);
    EXPECT_EQ(Save(live, PageFields("x")).Body,
              "Page " + old + " is version 1 of its page, which has newer versions: it cannot be saved");
    EXPECT_EQ(Call("publishPendingPage", live).Body,
              "Page " + old + " is version 1 of its page, which has newer versions: it cannot be published");
    // Nothing pending: publishing again changes nothing.
    ASSERT_TRUE(Call("publishPendingPage", pending).IsXml());
    EXPECT_EQ(Node(pending), node);

    const std::vector<TRow> history = History(Int(roses, "pageThreadId"));
    ASSERT_EQ(history.size(), 2u);
    // History lists the newest version first. The old version keeps its stored creation time and
    // author.
    EXPECT_EQ(history[0].at("pageVersion"), "2");
    EXPECT_EQ(Int(history[0], "pageId"), pending);
    EXPECT_EQ(history[1].at("pageVersion"), "1");
    EXPECT_EQ(history[1].at("pageCreated"), "2024-03-04 09:15:00");
    EXPECT_EQ(history[1].at("pageCreatedBy"), "demo");
}

TEST_F(PageProcs, PublishingADraftMakesThePageLive)
{
    const int draft = Int(Page("about/team/sam"), "pageId");
    ASSERT_TRUE(Call("publishPendingPage", draft).IsXml());
    const TRow node = Node(draft);
    // A published draft keeps its id and version 1 and becomes its own published version.
    EXPECT_EQ(node.at("pageStatus"), "0");
    EXPECT_EQ(Int(node, "publishedPageId"), draft);
    EXPECT_EQ(node.at("pageVersion"), "1");
}

// Restoring brings an old version back as the newest live version; the
// history keeps all.
TEST_F(PageProcs, RestoreMakesAnOldVersionLiveAgain)
{
    const TRow history = Page("about/history");
    const int v1 = Int(history, "pageId"), thread = Int(history, "pageThreadId");
    const int v2 = Int(Saved(v1, "two"), "id");
    // A restore is refused while a pending version exists, and also when the version asked for is
    // already live.
    EXPECT_EQ(Call("restorePage", v1).Body, "The page has changes waiting to be published: publish or delete "
                                            "them before restoring an older version");
    ASSERT_TRUE(Call("publishPendingPage", v2).IsXml());
    EXPECT_EQ(Call("restorePage", v2).Body, "Version 2 is the page's live version already");

    const std::string tree = Token(3, 0);
    // Restoring copies v1 into a new version 3, which becomes live with nothing pending. Unlike a
    // page save, this renews the site tree's token. The result field carries the new id.
    const TReply restored = Call("restorePage", v1);
    ASSERT_EQ(restored.Rows.size(), 1u) << restored.Body;
    const int v3 = Int(restored.Rows[0], "result");
    EXPECT_NE(Token(3, 0), tree);
    const TRow node = Node(v3);
    EXPECT_EQ(Int(node, "pageId"), v3) << "the result is the id the tree selects the page by";
    EXPECT_EQ(node.at("pageVersion"), "3");
    EXPECT_EQ(node.at("pendingPageId"), "0");
    TRow again = Data(v3), original = Data(v1);
    EXPECT_EQ(again, original);
    EXPECT_EQ(History(thread).size(), 3u);
}

TEST_F(PageProcs, PluginHistoryListsEachClassOnce)
{
    const TRow history = Page("about/history");
    const int thread = Int(history, "pageThreadId");
    // PageFields sets the class Articles, so both this version and the next pending save carry it.
    const int pending = Int(Saved(Int(history, "pageId"), "a"), "id"); // class Articles
    ASSERT_TRUE(Call("publishPendingPage", pending).IsXml());
    Saved(pending, "b");
    std::vector<std::string> classes;
    for (const TRow& row : Client.Call("getPluginHistory", {IntParam("pageThreadId", thread)}).Rows)
        classes.push_back(row.at("pageClass"));
    // Each class appears once, in the order the versions first used it, so two Articles versions
    // give a single entry.
    EXPECT_EQ(classes, (std::vector<std::string>{"Page", "Articles"}));

    const std::string cafeThread = Client.Call("getSiteTree", {}, "2").Rows.at(0).at("pageThreadId");
    // Both history calls refuse a thread id of site 2 with the same message.
    for (const char* proc : {"getPluginHistory", "getPageHistory"})
        EXPECT_EQ(Client.Call(proc, {IntParam("pageThreadId", std::stoi(cafeThread))}).Body,
                  "There is no page with the thread id " + cafeThread + " on this website");
}

} // namespace
