// The articles procedures of brisko-server against its demo data: options at
// both levels, headers, the paged list and its page table, an article's
// life through save, publish and delete with its change tokens, find, list
// templates, searches, pre-canned values, the preview of an articles page,
// and every refusal with its error text.

#include "TServiceClient.h"
#include "TTestServer.h"
#include "TWireCharacters.h"

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using TRow = std::map<std::string, std::string>;

// Gives the parameter the "dt" tag. The large find test writes the same three fields inline.
TWireParam DateParam(const std::string& name, const std::string& text)
{
    return {"dt", name, text};
}

// A moment shortly before now: the newest live article.
std::string AnHourAgo()
{
    // One hour back is in the past, so an article dated then is live and not in the future.
    const std::time_t at = std::time(nullptr) - 3600;
    std::tm t{};
    localtime_r(&at, &t);
    char text[20];
    // Seconds are always written as 00. The 19 characters and the terminator fit the 20-byte
    // buffer, e.g. "2024-06-01 10:00:00".
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:00", &t);
    return text;
}

// Each test gets its own server and client, because gtest builds the fixture anew for each test.
class ArticleProcs : public ::testing::Test
{
protected:
    TTestServer Server;
    TServiceClient Client{Server.Port()};

    // Finds a page by its first two URL parts. The third part must be empty, so a page below the
    // one asked for never matches. If none matches, it adds a failure and returns 0.
    int ThreadOf(const std::string& url1, const std::string& url2 = "")
    {
        for (const TRow& r : Client.Call("getSiteTree", {}).Rows)
            if (r.at("pageUrl1") == url1 && r.at("pageUrl2") == url2 && r.at("pageUrl3").empty())
                return std::stoi(r.at("pageThreadId"));
        ADD_FAILURE() << "no page " << url1 << "/" << url2;
        return 0;
    }
    // Like ThreadOf, but answers the page id and returns 0 without a failure when there is no such
    // page.
    int PageIdOf(const std::string& url1, const std::string& url2 = "")
    {
        for (const TRow& r : Client.Call("getSiteTree", {}).Rows)
            if (r.at("pageUrl1") == url1 && r.at("pageUrl2") == url2 && r.at("pageUrl3").empty())
                return std::stoi(r.at("pageId"));
        return 0;
    }
    // The articles header of a page. The list test asks twice to show that the same header comes
    // back.
    int Header(int thread)
    {
        return std::stoi(Client.Value("piArticlesGetHeader", {IntParam("pageThreadId", thread)}, "headerId"));
    }
    // One list page: skips offset rows and returns at most rows of them.
    std::vector<TRow> Items(int header, int offset, int rows)
    {
        return Client
            .Call("piArticlesGetItems3",
                  {IntParam("headerId", header), IntParam("offset", offset), IntParam("maxRows", rows)})
            .Rows;
    }
    // The page table: one row per article, each with the pageNo it falls on at the given page
    // size.
    std::vector<TRow> Count(int header, int rows)
    {
        return Client.Call("piArticlesGetCount2", {IntParam("headerId", header), IntParam("maxRows", rows)})
            .Rows;
    }
    // The change token of a record under an area number. Tests compare it before and after a call
    // to see whether the record was written.
    std::string Token(int area, int record)
    {
        return Client.Value("readLock", {IntParam("areaId", area), IntParam("recordId", record)}, "lockUid");
    }
    // Every field an article save sends. master is the article and actual is the record being
    // edited; with both at 0 the save makes a new article.
    static std::vector<TWireParam> Article(int thread, int header, bool publish, int master, int actual,
                                           const std::string& title, const std::string& slug,
                                           const std::string& when = "2024-06-01 10:00:00")
    {
        return {StrParam("menuTitle", "News"),
                IntParam("pageThreadId", thread),
                BoolParam("publish", publish),
                IntParam("masterRecordItemId", master),
                IntParam("actualRecordItemId", actual),
                IntParam("headerId", header),
                StrParam("title", title),
                StrParam("slug", slug),
                StrParam("content", "<p>" + title + "</p>"),
                StrParam("customField1", "one"),
                StrParam("customField2", ""),
                StrParam("customField3", ""),
                StrParam("customField4", "four"),
                StrParam("tagwords", "tags"),
                DateParam("itemDateTime", when),
                StrParam("author", "Jo Marsh"),
                IntParam("rssContentFlag", 1)};
    }
    // Expects exactly one row and answers its id. If the reply had no rows it gives 0, which
    // callers check.
    int Save(const std::vector<TWireParam>& params)
    {
        const TReply r = Client.Call("piArticlesSaveItem2", params);
        EXPECT_EQ(r.Rows.size(), 1u) << r.Body;
        return r.Rows.empty() ? 0 : std::stoi(r.Rows[0].at("id"));
    }
    // The list entry of an article, searched over every list page.
    TRow Entry(int header, int id)
    {
        // 1000 rows go past the 300 demo articles, so one call covers every list page. If the id
        // is not found the row is empty, and at() on it then throws.
        for (const TRow& r : Items(header, 0, 1000))
            if (r.at("itemId") == std::to_string(id))
                return r;
        return {};
    }
    // Replaces every parameter with the same name as changed. A name that is not present adds
    // nothing.
    static std::vector<TWireParam> With(std::vector<TWireParam> params, const TWireParam& changed)
    {
        for (TWireParam& p : params)
            if (p.Name == changed.Name)
                p = changed;
        return params;
    }
    // Each of the 12 names comes with its "_sw" switch, 24 pairs in all, matching the 24 fields
    // the get answers. Text fields start empty except the date format, numbers and flags are "1",
    // and every switch is "0".
    static TWireRow Options(const std::map<std::string, std::string>& changes = {})
    {
        TWireRow row;
        for (const char* name : {"dateTimeFormat", "noItemsInSumm", "maxItemsPerPage", "listViewTemplate",
                                 "detailViewTemplate", "customField1", "customField2", "customField3",
                                 "customField4", "pagingMaxRows", "authorRqd", "useDfltAuthor"}) {
            const std::string n = name;
            const bool text = n == "dateTimeFormat" || n.find("Template") != std::string::npos ||
                              n.rfind("customField", 0) == 0;
            // The date format is padded with x to 15 characters ("j M Y " is 6, plus 9 x), the
            // length the save requires.
            row.emplace_back(n, text ? (n == "dateTimeFormat" ? "j M Y xxxxxxxxx" : "") : "1");
            row.emplace_back(n + "_sw", "0");
        }
        // Only keys already in the row are changed; an unknown key in changes is ignored.
        for (auto& [key, value] : row)
            if (changes.count(key))
                value = changes.at(key);
        return row;
    }
};

TEST_F(ArticleProcs, OptionsAnswerEveryFieldAtBothLevelsAndComeBackAsSaved)
{
    // Thread 0 asks for the website's own options rather than a page's.
    const std::vector<TRow> site = Client.Call("piArticlesGetOptions", {IntParam("pageThreadId", 0)}).Rows;
    ASSERT_EQ(site.size(), 1u);
    EXPECT_EQ(site[0].size(), 24u);
    // The site's format is also 15 characters: "d/m/Y H:i" is 9, padded with six x.
    EXPECT_EQ(site[0].at("dateTimeFormat"), "d/m/Y H:ixxxxxx");
    EXPECT_EQ(site[0].at("customField1"), "Subtitle");
    EXPECT_EQ(site[0].at("pagingMaxRows"), "25");
    EXPECT_EQ(site[0].at("authorRqd"), "1");
    EXPECT_EQ(site[0].at("useDfltAuthor"), "1");

    const TRow events =
        Client.Call("piArticlesGetOptions", {IntParam("pageThreadId", ThreadOf("news", "events"))})
            .Rows.at(0);
    // The events page overrides the list size with switch 1 but keeps the site's name for custom
    // field 1 with switch 0.
    EXPECT_EQ(events.at("pagingMaxRows"), "5");
    EXPECT_EQ(events.at("pagingMaxRows_sw"), "1");
    EXPECT_EQ(events.at("customField2"), "Venue");
    EXPECT_EQ(events.at("customField1_sw"), "0");

    // A page never configured: every switch "Use Default", 25 per list page.
    const TRow fresh =
        Client.Call("piArticlesGetOptions", {IntParam("pageThreadId", ThreadOf("about"))}).Rows.at(0);
    EXPECT_EQ(fresh.size(), 24u);
    for (const auto& [key, value] : fresh)
        if (key.size() > 3 && key.compare(key.size() - 3, 3, "_sw") == 0) {
            EXPECT_EQ(value, "0") << key;
        }
    EXPECT_EQ(fresh.at("pagingMaxRows"), "25");

    const int about = ThreadOf("about");
    // The page's token before the save, to show that the save wrote it.
    const std::string before = Token(8, about);
    // Covers a byte outside ASCII, a switch of -1 (the lowest the save takes) and a template with
    // CRLF, each of which must come back as sent.
    const TWireRow saved = Options({{"customField3", "Price \xe9"},
                                    {"customField3_sw", "1"},
                                    {"pagingMaxRows_sw", "-1"},
                                    {"listViewTemplate", "<p>{Title}</p>\r\n"}});
    ASSERT_TRUE(Client
                    .Call("piArticlesSaveOptions",
                          {IntParam("pageThreadId", about), DataSetParam("dsArtOptions", {saved})})
                    .IsXml());
    EXPECT_NE(Token(8, about), before);
    const TRow back = Client.Call("piArticlesGetOptions", {IntParam("pageThreadId", about)}).Rows.at(0);
    // Every saved key, switches included, must come back with the same text.
    for (const auto& [key, value] : saved)
        EXPECT_EQ(back.at(key), value) << key;
}

TEST_F(ArticleProcs, TheListIsNewestFirstWithPendingTextAndThePageTableMatchesIt)
{
    const int news = Header(ThreadOf("news"));
    // A second ask must not make a second header for the page.
    EXPECT_EQ(Header(ThreadOf("news")), news) << "one header per page";
    const std::vector<TRow> table = Count(news, 25);
    // 300 articles at 25 a page: indexes 0 to 24 are page 1, index 25 starts page 2, and the last
    // of the 300 is on page 12.
    ASSERT_EQ(table.size(), 300u);
    EXPECT_EQ(table.front().at("pageNo"), "1");
    EXPECT_EQ(table[24].at("pageNo"), "1");
    EXPECT_EQ(table[25].at("pageNo"), "2");
    EXPECT_EQ(table.back().at("pageNo"), "12");

    // All 300 on one list page, to compare with the page table row by row.
    const std::vector<TRow> all = Items(news, 0, 300);
    ASSERT_EQ(all.size(), 300u);
    int future = 0, pending = 0, drafts = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].at("itemId"), table[i].at("itemId")) << "one order for both, at " << i;
        if (i > 0) {
            // The dates are compared as text. This orders them correctly because they are written
            // year first, in fixed widths.
            EXPECT_GE(all[i - 1].at("itemDateTime"), all[i].at("itemDateTime"));
        }
        future += all[i].at("isFuture") == "1";
        if (all[i].at("hasPending") == "1") {
            ++pending;
            // A draft is an article that was never published, and its pending record is the
            // article itself, as the life test shows for a new article.
            drafts += all[i].at("pendingRecordId") == all[i].at("itemId");
        }
    }
    EXPECT_EQ(future, 3);
    EXPECT_EQ(pending, 6) << "four pending versions and two drafts";
    EXPECT_EQ(drafts, 2);
    // The list shows what the user edits: a pending version's title.
    int updated = 0;
    for (const TRow& r : all)
        updated += r.at("title").find("(updated)") != std::string::npos;
    EXPECT_EQ(updated, 4);

    // Offset 50 at 25 a page is the start of page 3.
    const std::vector<TRow> page3 = Items(news, 50, 25);
    ASSERT_EQ(page3.size(), 25u);
    EXPECT_EQ(page3[0].at("itemId"), all[50].at("itemId"));
    // Offset 299 leaves only the last article. 300 is past the end and gives no rows rather than
    // an error.
    EXPECT_EQ(Items(news, 299, 25).size(), 1u);
    EXPECT_TRUE(Items(news, 300, 25).empty());
    // A last page of 3 at 5 a page means the events page holds 11 to 15 articles.
    EXPECT_EQ(Count(Header(ThreadOf("news", "events")), 5).back().at("pageNo"), "3");
}

// Follows one article from new draft to deletion, checking its list entry, the page preview and
// its change tokens after each save.
TEST_F(ArticleProcs, AnArticleLivesThroughSavePublishAndDeleteWithItsTokens)
{
    const int thread = ThreadOf("news");
    const int news = Header(thread);

    // New and saved unpublished: listed as pending, a draft of its own.
    const int id =
        Save(Article(thread, news, false, 0, 0, "First Look", "first-look", "2030-01-01 09:00:00"));
    ASSERT_GT(id, 0);
    TRow entry = Entry(news, id);
    EXPECT_EQ(entry.at("hasPending"), "1");
    EXPECT_EQ(entry.at("pendingRecordId"), std::to_string(id));
    EXPECT_EQ(entry.at("isFuture"), "1");
    // Drafts count in the page table, so 300 becomes 301.
    EXPECT_EQ(Count(news, 25).size(), 301u);
    const std::string newsPage =
        "/sites/demo-garden.example/~preview-page-id/" + std::to_string(PageIdOf("news")) + "/";
    EXPECT_EQ(Client.Get(newsPage).Body.find("First Look"), std::string::npos)
        << "a draft is not for visitors";

    // Published, dated an hour ago: live and shown first.
    const std::string token = Token(10, id);
    const std::string when = AnHourAgo();
    // With master and actual both set to the id, the article itself is published, and the save
    // answers the same id.
    EXPECT_EQ(Save(Article(thread, news, true, id, id, "First Look", "first-look", when)), id);
    EXPECT_NE(Token(10, id), token);
    entry = Entry(news, id);
    EXPECT_EQ(entry.at("hasPending"), "0");
    EXPECT_EQ(entry.at("pendingRecordId"), "0");
    EXPECT_EQ(entry.at("isFuture"), "0");
    const std::string preview = Client.Get(newsPage).Body;
    EXPECT_NE(preview.find("First Look"), std::string::npos);
    // Builds the date as the site's "d/m/Y H:i" format shows it, e.g. "2024-06-01 10:00:00"
    // becomes "01/06/2024 10:00".
    const std::string shownDate =
        when.substr(8, 2) + "/" + when.substr(5, 2) + "/" + when.substr(0, 4) + " " + when.substr(11, 5);
    EXPECT_NE(preview.find(shownDate), std::string::npos) << "through the date format";

    // Saved again: a pending version with an id of its own; the live text stays.
    const std::string liveToken = Token(10, id);
    // An unpublished save of a live article makes a separate pending record. The live record keeps
    // "First Look", and the list shows the pending title.
    EXPECT_EQ(Save(Article(thread, news, false, id, id, "Second Look", "first-look", when)), id);
    entry = Entry(news, id);
    ASSERT_EQ(entry.at("hasPending"), "1");
    const int pending = std::stoi(entry.at("pendingRecordId"));
    EXPECT_NE(pending, id);
    EXPECT_EQ(entry.at("title"), "Second Look");
    EXPECT_NE(Token(10, id), liveToken);
    EXPECT_EQ(Client.Value("piArticlesGetItem", {IntParam("itemId", id)}, "title"), "First Look");
    const TRow edited = Client.Call("piArticlesGetItem", {IntParam("itemId", pending)}).Rows.at(0);
    EXPECT_EQ(edited.at("title"), "Second Look");
    EXPECT_EQ(edited.at("customField4"), "four");
    EXPECT_EQ(edited.at("rssContentFlag"), "1");
    EXPECT_EQ(edited.at("itemDateTime"), when);
    EXPECT_NE(Client.Get(newsPage).Body.find("First Look"), std::string::npos)
        << "the live text until published";

    // A second save updates the same pending version.
    const std::string pendingToken = Token(10, pending);
    // With actual set to the pending id, the save edits that record and makes no new one.
    EXPECT_EQ(Save(Article(thread, news, false, id, pending, "Third Look", "first-look")), id);
    EXPECT_EQ(Entry(news, id).at("pendingRecordId"), std::to_string(pending));
    EXPECT_NE(Token(10, pending), pendingToken);

    // Publishing writes the sent text live and drops the pending version.
    EXPECT_EQ(Save(Article(thread, news, true, id, pending, "Third Look", "first-look")), id);
    EXPECT_EQ(Entry(news, id).at("hasPending"), "0");
    EXPECT_EQ(Client.Value("piArticlesGetItem", {IntParam("itemId", id)}, "title"), "Third Look");
    EXPECT_FALSE(Client.Call("piArticlesGetItem", {IntParam("itemId", pending)}).IsXml());
    // A client still holding the dropped pending id saves to the article.
    EXPECT_EQ(Save(Article(thread, news, false, id, pending, "Fourth Look", "first-look")), id);
    EXPECT_EQ(Entry(news, id).at("title"), "Fourth Look");

    // Deleted: both records go; a later save says so.
    const int pendingNow = std::stoi(Entry(news, id).at("pendingRecordId"));
    ASSERT_TRUE(Client.Call("piArticlesDeleteItem", {IntParam("itemId", id)}).IsXml());
    EXPECT_EQ(Count(news, 25).size(), 300u);
    EXPECT_FALSE(Client.Call("piArticlesGetItem", {IntParam("itemId", pendingNow)}).IsXml());
    // A save naming the deleted id is refused with a text about another user.
    const TReply gone = Client.Call("piArticlesSaveItem2", Article(thread, news, false, id, id, "x", "x"));
    EXPECT_NE(gone.Body.find("another user may have deleted it"), std::string::npos) << gone.Body;
}

TEST_F(ArticleProcs, BadRequestsAreRefusedWithAnErrorText)
{
    const int thread = ThreadOf("news");
    const int news = Header(thread);
    const int events = Header(ThreadOf("news", "events"));
    // The 11th article's id and slug give a slug already used on the page.
    const std::string taken = Items(news, 10, 1).at(0).at("itemId");
    const std::string takenSlug =
        Client.Value("piArticlesGetItem", {IntParam("itemId", std::stoi(taken))}, "slug");
    // An article of the other website, and a header there.
    const std::string cafePage = Client.Call("getSiteTree", {}, "2").Rows.at(0).at("pageThreadId");
    const TReply cafeHeader =
        Client.Call("piArticlesGetHeader", {IntParam("pageThreadId", std::stoi(cafePage))}, "2");
    // A valid new unpublished article. Each case changes one field of it with With.
    const auto base = Article(thread, news, false, 0, 0, "Fine", "fine");
    struct TCase
    {
        const char* What;
        std::string Proc;
        std::vector<TWireParam> Params;
        std::string Error;
    };
    // Each case breaks one rule. The error texts follow the ranges: at least 1 list row, a
    // lower-case slug, a 15-character date format, a list size from 1 to 999, switches from -1 to
    // 1, and custom names of up to 30 characters.
    const std::vector<TCase> cases = {
        {"list page of none",
         "piArticlesGetCount2",
         {IntParam("headerId", news), IntParam("maxRows", 0)},
         "at least 1"},
        {"negative offset",
         "piArticlesGetItems3",
         {IntParam("headerId", news), IntParam("offset", -1), IntParam("maxRows", 25)},
         "cannot be negative"},
        {"unknown header",
         "piArticlesGetCount2",
         {IntParam("headerId", 999999), IntParam("maxRows", 25)},
         "no articles header 999999"},
        {"page of no website", "piArticlesGetHeader", {IntParam("pageThreadId", 999999)}, "no page 999999"},
        {"empty title", "piArticlesSaveItem2", With(base, StrParam("title", "  ")), "needs a title"},
        {"empty slug", "piArticlesSaveItem2", With(base, StrParam("slug", "")), "needs a slug"},
        {"slug not a URL name", "piArticlesSaveItem2", With(base, StrParam("slug", "Fine Day")),
         "lower-case letters"},
        {"slug taken on the page", "piArticlesSaveItem2", With(base, StrParam("slug", takenSlug)),
         "taken by another article"},
        {"header of another page", "piArticlesSaveItem2", With(base, IntParam("headerId", events)),
         "is not the header of page"},
        {"record of another article", "piArticlesSaveItem2",
         With(With(base, IntParam("masterRecordItemId", std::stoi(taken))),
              IntParam("actualRecordItemId", std::stoi(Items(news, 11, 1).at(0).at("itemId")))),
         "is not a version of article"},
        {"unknown article", "piArticlesDeleteItem", {IntParam("itemId", 999999)}, "does not exist"},
        {"RSS flag", "piArticlesSaveItem2", With(base, IntParam("rssContentFlag", 2)), "not 0 or 1"},
        {"find kind",
         "piArticlesFindItem",
         {StrParam("findWord", "a"), IntParam("findId", 5), DateParam("fromDate", "2024-01-01 00:00:00"),
          DateParam("toDate", "2024-01-01 00:00:00")},
         "not between 1 and 4"},
        {"short date format",
         "piArticlesSaveOptions",
         {IntParam("pageThreadId", 0),
          DataSetParam("dsArtOptions", {Options({{"dateTimeFormat", "d/m/Y"}})})},
         "not 15 characters"},
        {"list size 0",
         "piArticlesSaveOptions",
         {IntParam("pageThreadId", 0), DataSetParam("dsArtOptions", {Options({{"pagingMaxRows", "0"}})})},
         "not between 1 and 999"},
        {"switch 2",
         "piArticlesSaveOptions",
         {IntParam("pageThreadId", 0), DataSetParam("dsArtOptions", {Options({{"authorRqd_sw", "2"}})})},
         "not between -1 and 1"},
        {"long custom name",
         "piArticlesSaveOptions",
         {IntParam("pageThreadId", 0),
          DataSetParam("dsArtOptions", {Options({{"customField1", std::string(31, 'a')}})})},
         "longer than 30"},
        {"template header ids",
         "piArticlesSaveListTemplate",
         {IntParam("listTemplateId", 0), StrParam("listTemplateName", "X"), StrParam("template", ""),
          StrParam("listHeaderIds", "999999\r\n"), IntParam("maxItemsPerList", 0),
          IntParam("maxItemsPerPage", 0), BoolParam("groupOnArts", false), IntParam("displayPageId", 0),
          BoolParam("isSearchResults", false)},
         "no articles header 999999"},
        {"gone template", "piArticlesDeleteTemplate", {IntParam("listTemplateId", 999999)}, "another user"},
        {"search without form",
         "piArticlesSaveSearchConfig",
         {DataSetParam("dsSearchConfig", {{{"searchName", "S"},
                                           {"formId", "999999"},
                                           {"pageThreadId", std::to_string(thread)},
                                           {"searchQuery", ""},
                                           {"isSticky", "0"}}})},
         "does not have"},
        {"pre-canned type", "piArticlesGetPrecanned", {IntParam("itemType", 6)}, "not between 1 and 5"},
        {"pre-canned gone", "piArticlesPrecannedDelete", {IntParam("itemId", 999999)}, "another user"},
    };
    const std::string tokenBefore = Token(10, std::stoi(taken));
    // Each refusal must be a reply that is not XML and holds the expected text on a single line.
    for (const TCase& c : cases) {
        const TReply r = Client.Call(c.Proc, c.Params);
        EXPECT_FALSE(r.IsXml()) << c.What;
        EXPECT_NE(r.Body.find(c.Error), std::string::npos) << c.What << ": " << r.Body;
        EXPECT_EQ(r.Body.find('\n'), std::string::npos) << c.What << ": one line";
    }
    // After every refusal the list still has 300 articles and the taken article's token is
    // unchanged, so no refused call wrote anything.
    EXPECT_EQ(Count(news, 25).size(), 300u) << "nothing refused was stored";
    EXPECT_EQ(Token(10, std::stoi(taken)), tokenBefore);
    // The cafe's pages are not the garden's, nor its headers.
    EXPECT_TRUE(cafeHeader.IsXml()) << cafeHeader.Body;
    const int cafeHeaderId = std::stoi(cafeHeader.Rows.at(0).at("headerId"));
    // The other website's header is unknown when asked for without "2".
    EXPECT_FALSE(
        Client.Call("piArticlesGetCount2", {IntParam("headerId", cafeHeaderId), IntParam("maxRows", 5)})
            .IsXml());
}

TEST_F(ArticleProcs, FindSearchesTheShownTextIgnoringCaseAndWholeDays)
{
    // The dates are always sent; only the range case gives real ones, with kind 4.
    const auto find = [&](const std::string& word, int kind, const std::string& from = "2000-01-01 00:00:00",
                          const std::string& to = "2000-01-01 00:00:00") {
        return Client
            .Call("piArticlesFindItem", {StrParam("findWord", word), IntParam("findId", kind),
                                         DateParam("fromDate", from), DateParam("toDate", to)})
            .Rows;
    };
    // Upper-case words still find titles holding "Roses are", so the match ignores case.
    const std::vector<TRow> roses = find("ROSES ARE", 1);
    ASSERT_FALSE(roses.empty());
    for (std::size_t i = 0; i < roses.size(); ++i) {
        EXPECT_NE(roses[i].at("title").find("Roses are"), std::string::npos);
        if (i > 0) {
            EXPECT_GE(roses[i - 1].at("itemDateTime"), roses[i].at("itemDateTime")) << "newest first";
        }
    }
    // The four pending titles hold "(updated)", the same four the list test counts.
    EXPECT_EQ(find("(updated)", 1).size(), 4u) << "pending titles are found";
    EXPECT_EQ(find("walled garden", 3).size(), 0u);
    EXPECT_EQ(find("priya shah", 3).size(), 78u) << "every fourth of the 312";
    EXPECT_EQ(find("rest of the story", 2).size(), 60u);
    // An event's whole day, however late it is in that day.
    const std::string day = find("Seed swap", 1).at(0).at("itemDateTime").substr(0, 10);
    // From is the day's last second and to is its first, so the event is only found if both bounds
    // are widened to the whole day.
    const std::vector<TRow> range = find("", 4, day + " 23:59:59", day + " 00:00:00");
    bool swap = false;
    for (const TRow& r : range)
        swap = swap || r.at("title") == "Seed swap";
    EXPECT_TRUE(swap);
}

TEST_F(ArticleProcs, FindNamesThePageOfEachHitAsTheTreeDoes)
{
    // Used to check that each hit's menu title is the tree's title for the same thread.
    std::map<std::string, std::string> menuTitles; // thread id -> menu title
    for (const TRow& r : Client.Call("getSiteTree", {}).Rows)
        menuTitles[r.at("pageThreadId")] = r.at("menuTitle");
    const std::vector<TRow> hits =
        Client
            .Call("piArticlesFindItem",
                  {StrParam("findWord", ""), IntParam("findId", 1),
                   DateParam("fromDate", "2000-01-01 00:00:00"), DateParam("toDate", "2000-01-01 00:00:00")})
            .Rows;
    ASSERT_FALSE(hits.empty());
    std::map<std::string, std::set<std::string>> itemsOf; // thread id -> its articles' ids
    for (const TRow& hit : hits) {
        ASSERT_TRUE(hit.count("pageThreadId") && hit.count("menuTitle")) << hit.at("title");
        const std::string thread = hit.at("pageThreadId");
        ASSERT_TRUE(menuTitles.count(thread)) << hit.at("title") << ": no page " << thread;
        EXPECT_EQ(hit.at("menuTitle"), menuTitles.at(thread)) << hit.at("title");
        // Each page's list is fetched once and kept in itemsOf, however many hits it has.
        if (!itemsOf.count(thread))
            for (const TRow& item : Items(Header(std::stoi(thread)), 0, 1000))
                itemsOf[thread].insert(item.at("itemId"));
        EXPECT_TRUE(itemsOf[thread].count(hit.at("itemId"))) << hit.at("title") << " is not on its page";
    }
    EXPECT_GE(itemsOf.size(), 2u) << "the demo's articles are on more than one page";
    bool seedSwap = false;
    for (const TRow& hit : hits)
        if (hit.at("title") == "Seed swap") {
            seedSwap = true;
            EXPECT_EQ(hit.at("pageThreadId"), std::to_string(ThreadOf("news", "events")));
        }
    EXPECT_TRUE(seedSwap);
}

TEST(ArticleProcsLarge, FindStopsAt500AndTheArchivePageHoldsItsArticles)
{
    // The arguments ask for a demo with 700 articles, so the find would match more than the 500
    // rows it stops at.
    TTestServer server({QStringLiteral("--demo-articles"), QStringLiteral("700")});
    TServiceClient client(server.Port());
    const TReply all = client.Call("piArticlesFindItem", {StrParam("findWord", ""),
                                                          IntParam("findId", 1),
                                                          {"dt", "fromDate", "2000-01-01 00:00:00"},
                                                          {"dt", "toDate", "2000-01-01 00:00:00"}});
    EXPECT_EQ(all.Rows.size(), 500u);
    int archive = 0;
    // The Archive page is found by its menu title among the articles pages, and its header holds
    // all 700 articles.
    for (const TRow& r : client.Call("piArticlesGetArtsPages", {}).Rows)
        if (r.at("menuTitle") == "Archive")
            archive = std::stoi(r.at("headerId"));
    ASSERT_GT(archive, 0);
    EXPECT_EQ(client.Call("piArticlesGetCount2", {IntParam("headerId", archive), IntParam("maxRows", 25)})
                  .Rows.size(),
              700u);
}

TEST_F(ArticleProcs, ListTemplatesHaveUniqueNamesAndSearchesAreReplacedWhole)
{
    std::map<std::string, int> templates;
    for (const TRow& r : Client.Call("piArticlesGetListTemplates", {}).Rows)
        templates[r.at("listTemplateName")] = std::stoi(r.at("artsListTemplateId"));
    // The demo has exactly two templates; after the later delete the count must be back to two.
    ASSERT_EQ(templates.size(), 2u);
    ASSERT_TRUE(templates.count("Latest News") && templates.count("Search Results"));
    const TRow latest =
        Client.Call("piArticlesGetListTemplate", {IntParam("templateId", templates.at("Latest News"))})
            .Rows.at(0);
    EXPECT_EQ(latest.at("displayPageId"), "0");
    // The header list is the news header followed by CRLF, one id per line.
    EXPECT_EQ(latest.at("listHeaderIds"), std::to_string(Header(ThreadOf("news"))) + "\r\n");

    const auto save = [&](int id, const std::string& name) {
        return Client.Call(
            "piArticlesSaveListTemplate",
            {IntParam("listTemplateId", id), StrParam("listTemplateName", name),
             StrParam("template", "<li>{Title}</li>"), StrParam("listHeaderIds", latest.at("listHeaderIds")),
             IntParam("maxItemsPerList", 3), IntParam("maxItemsPerPage", 0), BoolParam("groupOnArts", true),
             IntParam("displayPageId", 0), BoolParam("isSearchResults", false)});
    };
    // The name is trimmed and compared without case, so it clashes with "Latest News". The reply
    // gives back the id that was sent, 0.
    const TReply dup = save(0, "  latest NEWS ");
    ASSERT_EQ(dup.Rows.size(), 1u) << dup.Body;
    EXPECT_EQ(dup.Rows[0].at("result"), "DUPNAME");
    EXPECT_EQ(dup.Rows[0].at("id"), "0") << "the id it had";
    // A free name is saved with the result OK and a new id.
    const TReply fresh = save(0, "Fresh");
    const int id = std::stoi(fresh.Rows.at(0).at("id"));
    EXPECT_EQ(fresh.Rows[0].at("result"), "OK");
    // Renaming to another template's name clashes too, again ignoring case.
    EXPECT_EQ(save(id, "Search results").Rows.at(0).at("result"), "DUPNAME");
    // Renaming to a free name keeps the template's id.
    EXPECT_EQ(save(id, "Fresher").Rows.at(0).at("id"), std::to_string(id));
    EXPECT_EQ(Client.Value("piArticlesGetListTemplate", {IntParam("templateId", id)}, "listTemplateName"),
              "Fresher");
    ASSERT_TRUE(Client.Call("piArticlesDeleteTemplate", {IntParam("listTemplateId", id)}).IsXml());
    EXPECT_EQ(Client.Call("piArticlesGetListTemplates", {}).Rows.size(), 2u);

    const std::vector<TRow> searches = Client.Call("piArticlesGetSearchConfig", {}).Rows;
    ASSERT_EQ(searches.size(), 1u);
    EXPECT_EQ(searches[0].at("searchName"), "Plant News");
    EXPECT_EQ(searches[0].at("formDesc"), "Plant Finder");
    EXPECT_EQ(searches[0].at("listPage"), "news");
    EXPECT_EQ(Client.Call("formBuilderGetDataDefs", {IntParam("formId", std::stoi(searches[0].at("formId")))})
                  .Rows.at(0)
                  .at("varName"),
              "colour");
    // formId and pageThreadId come from the demo search, so the two rows below differ only in
    // their names.
    const TWireRow row = {{"searchName", "News"},
                          {"formId", searches[0].at("formId")},
                          {"pageThreadId", searches[0].at("pageThreadId")},
                          {"searchQuery", "q"},
                          {"isSticky", "1"}};
    TWireRow twin = row;
    // " news " trimmed and without case matches "News", so the save is refused with "Two
    // searches".
    twin[0].second = " news ";
    EXPECT_NE(Client.Call("piArticlesSaveSearchConfig", {DataSetParam("dsSearchConfig", {row, twin})})
                  .Body.find("Two searches"),
              std::string::npos);
    const std::string token = Token(22, 0);
    // An empty set is accepted, removes every search and changes the token.
    ASSERT_TRUE(Client.Call("piArticlesSaveSearchConfig", {DataSetParam("dsSearchConfig", {})}).IsXml());
    EXPECT_TRUE(Client.Call("piArticlesGetSearchConfig", {}).Rows.empty()) << "an empty set clears them";
    EXPECT_NE(Token(22, 0), token);
}

// The client sends a character outside its code page as a reference of
// eight or more bytes; a limit counts it as the one character it is.
TEST_F(ArticleProcs, NameLimitsCountCharactersInEveryAlphabet)
{
    const auto saveOptions = [&](const std::string& name) {
        return Client.Call(
            "piArticlesSaveOptions",
            {IntParam("pageThreadId", 0), DataSetParam("dsArtOptions", {Options({{"customField2", name}})})});
    };
    const auto savePrecanned = [&](int type, const std::string& name, const std::string& value) {
        return Client.Call("piArticlesPrecannedEdit",
                           {IntParam("itemId", 0), IntParam("itemType", type), StrParam("itemName", name),
                            StrParam("itemValue", value)});
    };
    // For each alphabet, 30 characters pass and 31 fail. The wire form of such a character takes
    // several bytes, so the limit must count characters.
    for (const TAlphabet& a : WideAlphabets()) {
        EXPECT_TRUE(saveOptions(CharactersOf(a, 30)).IsXml()) << a.Name;
        // The 30-character name must come back unchanged.
        EXPECT_EQ(
            Client.Call("piArticlesGetOptions", {IntParam("pageThreadId", 0)}).Rows.at(0).at("customField2"),
            CharactersOf(a, 30));
        EXPECT_NE(saveOptions(CharactersOf(a, 31)).Body.find("longer than 30 characters"), std::string::npos)
            << a.Name;
        // A date format of 15 characters with a delimiter from another alphabet.
        EXPECT_TRUE(Client
                        .Call("piArticlesSaveOptions",
                              {IntParam("pageThreadId", 0),
                               DataSetParam("dsArtOptions",
                                            {Options({{"dateTimeFormat",
                                                       "d" + a.Character + "m/Y" + std::string(10, 'x')}})})})
                        .IsXml())
            << a.Name;

        // Type 1 is the author list used in the default test. 60 characters fit both the name and
        // the value, and 61 are refused for either.
        const TReply author = savePrecanned(1, CharactersOf(a, 60), CharactersOf(a, 60));
        ASSERT_EQ(author.Rows.size(), 1u) << a.Name << ": " << author.Body;
        EXPECT_EQ(Client.Value("piArticlesPrecannedGet",
                               {IntParam("itemId", std::stoi(author.Rows[0].at("id")))}, "item"),
                  CharactersOf(a, 60));
        EXPECT_NE(savePrecanned(1, "Name", CharactersOf(a, 61)).Body.find("The author"), std::string::npos)
            << a.Name;
        EXPECT_NE(savePrecanned(2, CharactersOf(a, 61), "value").Body.find("The item name"),
                  std::string::npos)
            << a.Name;
    }
}

TEST_F(ArticleProcs, PrecannedListsKeepOneDefaultAndTheDefaultAuthorIsAlwaysOneRow)
{
    const auto list = [&](int type) {
        return Client.Call("piArticlesGetPrecanned", {IntParam("itemType", type)}).Rows;
    };
    const std::vector<TRow> authors = list(1);
    // The demo has four authors. The first two are used below, and the second becomes the default.
    ASSERT_EQ(authors.size(), 4u);
    EXPECT_EQ(Client.Value("piArticlesGetDefaultAuthor", {}, "item"), "Jo Marsh");
    const int sam = std::stoi(authors[1].at("precannedItemId"));
    const std::string jo = authors[0].at("precannedItemId");
    const std::string joToken = Token(20, std::stoi(jo));
    // After making the second author the default, the list must still hold exactly one default.
    ASSERT_TRUE(Client.Call("piArticlesPrecannedMakeDefault", {IntParam("dfltItemId", sam)}).IsXml());
    int defaults = 0;
    for (const TRow& r : list(1))
        defaults += r.at("isDefault") == "1";
    EXPECT_EQ(defaults, 1);
    EXPECT_EQ(Client.Value("piArticlesGetDefaultAuthor", {}, "item"), "Sam Okafor");
    // The old default's token changes even though only its flag changed.
    EXPECT_NE(Token(20, std::stoi(jo)), joToken) << "a value whose flag changed";

    // A type-4 value keeps its CRLF line break as stored.
    const TReply added = Client.Call("piArticlesPrecannedEdit",
                                     {IntParam("itemId", 0), IntParam("itemType", 4),
                                      StrParam("itemName", "Long"), StrParam("itemValue", "a\r\nb")});
    const int id = std::stoi(added.Rows.at(0).at("id"));
    EXPECT_EQ(Client.Value("piArticlesPrecannedGet", {IntParam("itemId", id)}, "item"), "a\r\nb");
    // Saving the item again as type 1 is refused, because a value keeps the type it was saved
    // with.
    EXPECT_FALSE(
        Client
            .Call("piArticlesPrecannedEdit", {IntParam("itemId", id), IntParam("itemType", 1),
                                              StrParam("itemName", "Long"), StrParam("itemValue", "x")})
            .IsXml())
        << "a value keeps its type";
    // Deletes every author. The default-author call must then still answer one row, with an empty
    // item.
    for (const TRow& r : list(1))
        ASSERT_TRUE(
            Client.Call("piArticlesPrecannedDelete", {IntParam("itemId", std::stoi(r.at("precannedItemId")))})
                .IsXml());
    const std::vector<TRow> none = Client.Call("piArticlesGetDefaultAuthor", {}).Rows;
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].at("item"), "");
}

} // namespace
