// The product database's procedures: the set-up and its limits, paging and
// finding, one product's save with its unique texts and value forms,
// templates and product pages, the importer's all-or-nothing insert and the
// clear, the searches, the change tokens and the demo shop.

#include "TServiceClient.h"
#include "TTestServer.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using TRow = std::map<std::string, std::string>;

class ProductProcs : public ::testing::Test
{
protected:
    TTestServer Server;
    TServiceClient Client{Server.Port()};

    // Takes the first row of the set-up reply; at(0) throws std::out_of_range if the reply has no
    // rows, so a missing set-up fails the test at once.
    TRow Config() { return Client.Call("piShopGetConfig", {}).Rows.at(0); }
    // Reads the lock uid of one area and record. The tests read it before and after a change and
    // expect it to differ. The areas they use are 11 with a product id, 14 and 18 with record 0
    // after set-up or search saves, 15 with a page thread and 17 with a template id.
    std::string Token(int area, int record)
    {
        return Client.Value("readLock", {IntParam("areaId", area), IntParam("recordId", record)}, "lockUid");
    }
    int ThreadOf(const std::string& url1, const std::string& url2 = "")
    {
        // Matches a page with an empty third URL part, so ThreadOf("products", "tools") finds that
        // page itself and not a page below it; ThreadOf("about") matches only when the second part
        // is empty too.
        for (const TRow& r : Client.Call("getSiteTree", {}).Rows)
            if (r.at("pageUrl1") == url1 && r.at("pageUrl2") == url2 && r.at("pageUrl3").empty())
                return std::stoi(r.at("pageThreadId"));
        // A missing page records a non-fatal failure and returns 0, so the calling test goes on
        // with thread 0 and fails later at its own checks.
        ADD_FAILURE() << "no page " << url1 << "/" << url2;
        return 0;
    }
    // The set-up as the client sends it back: every field of the reply but
    // the two limits it never sends, with changes.
    TWireRow ConfigRow(const std::map<std::string, std::string>& changes = {})
    {
        TWireRow row;
        // The range-for calls Config() once; each field keeps its reply order, and a changed field
        // takes the new value in place. For example {"pagingMaxRows", "10"} replaces the 25 at the
        // same position.
        for (const auto& [name, value] : Config())
            if (name != "maxNumFields" && name != "maxDateFields")
                row.emplace_back(name, changes.count(name) ? changes.at(name) : value);
        // Only changes whose name the reply lacks are appended at the end. Each check here calls
        // Config() again, so every change costs one more server call.
        for (const auto& [name, value] : changes)
            if (!Config().count(name))
                row.emplace_back(name, value);
        return row;
    }
    TReply SaveConfig(const TWireRow& row)
    {
        // The row is sent as a one-row data set named dsConfig.
        return Client.Call("piShopSaveConfig", {DataSetParam("dsConfig", {row})});
    }
    std::vector<TRow> Page(int offset, int rows, const std::string& group, const std::string& order)
    {
        // Offset and maxRows pick the slice, for example offset 25 with 25 rows gives rows 26 to
        // 50. groupBy and orderBy go to the service as plain text and are checked there.
        return Client
            .Call("piShopGetProducts2", {IntParam("offset", offset), IntParam("maxRows", rows),
                                         StrParam("groupBy", group), StrParam("orderBy", order)})
            .Rows;
    }
    TReply Save(const TWireRow& row)
    {
        return Client.Call("piShopSaveProduct", {DataSetParam("dsProduct", {row})});
    }
    TRow Product(int id) { return Client.Call("piShopGetProduct", {IntParam("productId", id)}).Rows.at(0); }
    static TWireRow NewProduct(const std::string& name, const std::string& code, const std::string& url = "")
    {
        // The tests send id 0 for a product that is not yet stored; the save's reply row then
        // carries the id, which the tests read from "id".
        return {{"productId", "0"}, {"productName", name}, {"productCode", code}, {"productUrl", url}};
    }
    int IdOf(const std::string& name)
    {
        // The name search matches parts of names, so only a row whose name is exactly equal is
        // taken. A result of 0 is how the tests show that a product is absent.
        for (const TRow& r :
             Client
                 .Call("piShopFindProduct", {StrParam("findWord", name), StrParam("findType", "N"),
                                             StrParam("groupBy", ""), StrParam("orderBy", "")})
                 .Rows)
            if (r.at("productName") == name)
                return std::stoi(r.at("productId"));
        return 0;
    }
    std::vector<TRow> PageProducts(int thread)
    {
        return Client.Call("piShopGetPageProducts", {IntParam("pageThreadId", thread)}).Rows;
    }
    int Count()
    {
        // The page-number table has one row per product, so its size is the product count: 5000
        // for the demo shop.
        return static_cast<int>(
            Client
                .Call("piShopGetProductCount2", {IntParam("maxRows", 25), StrParam("groupBy", ""),
                                                 StrParam("orderBy", "productSortCode")})
                .Rows.size());
    }
};

TEST_F(ProductProcs, TheDemoShopHasItsSetUpProductsTemplatesPagesAndSearch)
{
    const TRow c = Config();
    const std::map<std::string, std::string> expected = {
        {"maxTxtFields", "20"},      {"maxImgFields", "5"},           {"maxResFields", "5"},
        {"maxOptFields", "10"},      {"maxBoolFields", "10"},         {"maxNumFields", "10"},
        {"maxDateFields", "5"},      {"useProductCode", "1"},         {"pmxCol1Desc", "Retail"},
        {"pmxCol2Desc", "Trade"},    {"pmxCol3Desc", "Club"},         {"pagingMaxRows", "25"},
        {"optFieldName1", "Colour"}, {"txtFieldName1", "Latin Name"}, {"txtField1Size", "60"}};
    for (const auto& [name, value] : expected)
        EXPECT_EQ(c.at(name), value) << name;
    // The options are text with "\r\n" line ends; the test needs the Orange line to start with 0,
    // which the comment on that check takes as withdrawn.
    EXPECT_NE(c.at("optField1Opts").find("0Orange\r\n"), std::string::npos) << "one colour is withdrawn";
    EXPECT_NE(c.at("cartTemplate").find("{cart_grid_start}"), std::string::npos);
    // A field of every kind.
    std::set<char> kinds;
    // The kind is the first letter of each non-empty field-name entry, so "txtFieldName1" gives
    // 't' and "optFieldName1" gives 'o'. "maxTxtFields" has no "FieldName" and is skipped.
    for (const auto& [name, value] : c)
        if (name.find("FieldName") != std::string::npos && !value.empty())
            kinds.insert(static_cast<char>(name[0]));
    EXPECT_EQ(kinds, (std::set<char>{'t', 'i', 'r', 'o', 'b', 'n', 'd'}));

    EXPECT_EQ(Count(), 5000);
    const TRow p = Product(IdOf("Digging Spade"));
    EXPECT_EQ(p.at("productCode"), "GC00001");
    // rfind with position 0 can only match at the start, so a result of 0 means the value begins
    // with the prefix.
    EXPECT_EQ(p.at("imgField1").rfind("images/products/photo-", 0), 0u);
    // 19 characters is the length of the "yyyy-mm-dd hh:mm:ss" form.
    EXPECT_EQ(p.at("dateField1").size(), 19u);

    std::map<std::string, int> views;
    // Counts templates per view type; the demo needs at least one list ("L") and one detail ("D")
    // template.
    for (const TRow& t : Client.Call("piShopGetTemplateList", {}).Rows)
        ++views[t.at("viewType")];
    EXPECT_GE(views["L"], 1);
    EXPECT_GE(views["D"], 1);
    const TRow defaults = Client.Call("piShopGetDefaultTemplateId", {}).Rows.at(0);
    EXPECT_NE(defaults.at("dfltListViewTemplateId"), "0");
    EXPECT_FALSE(PageProducts(ThreadOf("products", "tools")).empty());
    EXPECT_FALSE(PageProducts(ThreadOf("products", "seeds")).empty());
    const std::vector<TRow> searches = Client.Call("piShopGetSearchConfig", {}).Rows;
    ASSERT_EQ(searches.size(), 1u);
    EXPECT_EQ(searches[0].at("formDesc"), "Plant Finder");
    EXPECT_EQ(searches[0].at("listPage"), "products");

    std::set<std::string> plugins;
    // Only site set-up rows described as "plugins" are kept, and their dat1 values must include
    // both 4 and 5.
    for (const TRow& r : Client.Call("getSiteConfig", {}).Rows)
        if (r.at("dat_desc") == "plugins")
            plugins.insert(r.at("dat1"));
    EXPECT_TRUE(plugins.count("4") && plugins.count("5"));
}

TEST_F(ProductProcs, TheSetUpComesBackAsSavedWithinTheServicesLimits)
{
    // Area 14 with record 0 is the lock read after set-up saves.
    const std::string before = Token(14, 0);
    // maxTxtFields 99 is sent but the reply still says 20. The field list names only slots 3 and 1
    // of kind T, yet the stored list is expanded to every slot up to each limit.
    TReply r = SaveConfig(ConfigRow({{"maxTxtFields", "99"},
                                     {"txtFieldName3", "Shelf"},
                                     {"txtField3Size", "12"},
                                     {"numField2Format", ",2"},
                                     {"pagingMaxRows", "10"},
                                     {"fieldList", "T 003 001 T 001 000 "}}));
    ASSERT_TRUE(r.IsXml()) << r.Body;
    EXPECT_NE(Token(14, 0), before);
    const TRow c = Config();
    EXPECT_EQ(c.at("maxTxtFields"), "20"); // the limits are the service's
    EXPECT_EQ(c.at("txtFieldName3"), "Shelf");
    EXPECT_EQ(c.at("txtField3Size"), "12");
    EXPECT_EQ(c.at("numField2Format"), ",2");
    EXPECT_EQ(c.at("pagingMaxRows"), "10");
    // Every slot within the limits, in kind order, unnamed slots at 0.
    EXPECT_EQ(c.at("fieldList").rfind("T 001 000 T 002 000 T 003 001 T 004 000 ", 0), 0u);
    EXPECT_NE(c.at("fieldList").find("D 005 000 "), std::string::npos);

    const struct
    {
        const char* What;
        std::map<std::string, std::string> Change;
        const char* Says;
    } refused[] = {
        {"a size above 255", {{"txtField1Size", "256"}}, "from 0 to 255"},
        {"a negative size", {{"txtField1Size", "-1"}}, "from 0 to 255"},
        {"no rows per page", {{"pagingMaxRows", "0"}}, "at least 1"},
        {"a broken field list", {{"fieldList", "T 1"}}, "field list"},
        {"an unknown kind", {{"fieldList", "X 001 000 "}}, "field list"},
        {"a code flag of 2", {{"useProductCode", "2"}}, "useProductCode"},
    };
    for (const auto& c2 : refused) {
        SCOPED_TRACE(c2.What);
        // Each refused row is the full current set-up with one change, so the refusal can come
        // only from that change. The reply text must name the broken rule.
        const TReply no = SaveConfig(ConfigRow(c2.Change));
        EXPECT_FALSE(no.IsXml());
        EXPECT_NE(no.Body.find(c2.Says), std::string::npos) << no.Body;
    }
    TWireRow missing = ConfigRow();
    // Dropping the first field of an otherwise valid row must also be refused.
    missing.erase(missing.begin());
    EXPECT_FALSE(SaveConfig(missing).IsXml());
    EXPECT_EQ(Config().at("txtField3Size"), "12"); // nothing of a refusal stored
}

TEST_F(ProductProcs, PagesFollowGroupOrderAndIdAndOnlyKnownKeysReachTheQuery)
{
    const std::vector<TRow> table =
        Client
            .Call("piShopGetProductCount2",
                  {IntParam("maxRows", 25), StrParam("groupBy", ""), StrParam("orderBy", "productSortCode")})
            .Rows;
    // Rows are numbered into pages of maxRows: with 25 rows a page, index 24 is on page 1, 25 on
    // page 2, and 4999 gives 4999/25+1 = 200.
    ASSERT_EQ(table.size(), 5000u);
    EXPECT_EQ(table[0].at("pageNo"), "1");
    EXPECT_EQ(table[24].at("pageNo"), "1");
    EXPECT_EQ(table[25].at("pageNo"), "2");
    EXPECT_EQ(table[4999].at("pageNo"), "200");
    const std::vector<TRow> second = Page(25, 25, "", "productSortCode");
    ASSERT_EQ(second.size(), 25u);
    // Offset 25 must start at the same product that the table puts first on page 2, so paging and
    // the table use one order.
    EXPECT_EQ(second[0].at("productId"), table[25].at("productId"));
    EXPECT_TRUE(second[0].count("productCode") && second[0].count("productName"));
    for (std::size_t i = 1; i < second.size(); ++i)
        EXPECT_LE(second[i - 1].at("productSortCode"), second[i].at("productSortCode"));

    // Grouped by units, ordered by price: each row carries both.
    const std::vector<TRow> grouped = Page(0, 50, "units", "price1a");
    ASSERT_EQ(grouped.size(), 50u);
    // Units must never go down from row to row. Prices are compared as numbers with stod, and only
    // inside one units group, because a new group may start at a lower price.
    for (std::size_t i = 1; i < grouped.size(); ++i) {
        const bool sameGroup = grouped[i - 1].at("units") == grouped[i].at("units");
        EXPECT_LE(grouped[i - 1].at("units"), grouped[i].at("units"));
        if (sameGroup) {
            EXPECT_LE(std::stod(grouped[i - 1].at("price1a")), std::stod(grouped[i].at("price1a")));
        }
    }

    const struct
    {
        int MaxRows;
        const char* Group;
        const char* Order;
    } refused[] = {{0, "", "productSortCode"},
                   {25, "name; DROP TABLE products", ""},
                   {25, "", "freightFactor1"},
                   {25, "", "txtField21"},
                   {25, "", "id"},
                   {-5, "", ""}};
    for (const auto& c : refused) {
        SCOPED_TRACE(std::string(c.Group) + "|" + c.Order);
        const TReply r = Client.Call(
            "piShopGetProductCount2",
            {IntParam("maxRows", c.MaxRows), StrParam("groupBy", c.Group), StrParam("orderBy", c.Order)});
        EXPECT_FALSE(r.IsXml());
        EXPECT_EQ(r.Body.find('\n'), std::string::npos) << "one line";
    }
    // After the refused calls the table still holds all 5000 products.
    EXPECT_EQ(Count(), 5000);
}

TEST_F(ProductProcs, FindIsACaseInsensitivePartOfTheNameOrCode)
{
    const auto find = [&](const std::string& word, const std::string& type) {
        std::vector<std::string> found;
        for (const TRow& r :
             Client
                 .Call("piShopFindProduct", {StrParam("findWord", word), StrParam("findType", type),
                                             StrParam("groupBy", ""), StrParam("orderBy", "productSortCode")})
                 .Rows)
            found.push_back(r.at(type == "C" ? "productCode" : "productName"));
        return found;
    };
    // The upper-case "SPADE" still finds "Digging Spade", and it is the only name holding that
    // text.
    EXPECT_EQ(find("SPADE", "N"), std::vector<std::string>{"Digging Spade"});
    // A hit carries the name and the code, whichever was searched.
    const auto hits =
        Client
            .Call("piShopFindProduct", {StrParam("findWord", "SPADE"), StrParam("findType", "N"),
                                        StrParam("groupBy", ""), StrParam("orderBy", "")})
            .Rows;
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_FALSE(hits[0].at("productCode").empty());
    EXPECT_EQ(hits[0].at("productName"), "Digging Spade");
    // "gc0000" is lower case and only part of a code, yet it matches 9 codes.
    EXPECT_EQ(find("gc0000", "C").size(), 9u);
    EXPECT_TRUE(find("no such thing", "N").empty());
    EXPECT_FALSE(Client
                     .Call("piShopFindProduct", {StrParam("findWord", "a"), StrParam("findType", "X"),
                                                 StrParam("groupBy", ""), StrParam("orderBy", "")})
                     .IsXml());
}

TEST_F(ProductProcs, NamesUrlsAndCodesAreUniqueTrimmedRegardlessOfCase)
{
    const int spade = IdOf("Digging Spade");
    // Area 11 holds product locks; the token is taken before the saves below.
    const std::string spadeToken = Token(11, spade);
    const struct
    {
        const char* What;
        TWireRow Row;
        const char* Result;
    } cases[] = {
        {"same name", NewProduct("  digging SPADE ", "X1"), "DUPNAME"},
        {"same URL", NewProduct("Spade Two", "X2", "digging-spade"), "DUPURL"},
        {"same code", NewProduct("Spade Three", " gc00001 "), "DUPCODE"},
        {"its own name kept", {{"productId", std::to_string(spade)}, {"productName", "Digging Spade"}}, "OK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const TReply r = Save(c.Row);
        ASSERT_TRUE(r.IsXml()) << r.Body;
        EXPECT_EQ(r.Rows.at(0).at("result"), c.Result);
        if (std::string(c.Result) != "OK") {
            // c.Row[0] is the productId pair, "0" for the three new rows, so a refusal hands back
            // the id that was sent.
            EXPECT_EQ(r.Rows.at(0).at("id"), c.Row[0].second) << "the id comes back unchanged";
        }
    }
    EXPECT_EQ(Count(), 5000) << "no duplicate was stored";
    // The one OK save of the spade renewed its product token.
    EXPECT_NE(Token(11, spade), spadeToken);

    // Without product codes a code may repeat.
    ASSERT_TRUE(SaveConfig(ConfigRow({{"useProductCode", "0"}})).IsXml());
    // Once useProductCode is 0 the code GC00001 is accepted a second time, while the name "Spade
    // Three" is new.
    EXPECT_EQ(Save(NewProduct("Spade Three", "GC00001")).Rows.at(0).at("result"), "OK");
    // A name of only blanks trims to nothing and is refused outright, not answered with a result
    // row.
    EXPECT_EQ(Save(NewProduct("   ", "Z")).IsXml(), false) << "a name of blanks is no name";
}

TEST_F(ProductProcs, EveryKindOfValueComesBackInItsStoredForm)
{
    const struct
    {
        const char* Field;
        const char* Sent;
        const char* Stored;
    } values[] = {
        {"txtField2", "Line one\r\nline two", "Line one\r\nline two"},
        {"imgField1", "images/products/photo-2.jpg", "images/products/photo-2.jpg"},
        {"resField1", "files/care-sheets/planting.txt", "files/care-sheets/planting.txt"},
        {"optField1", "3", "3"},
        {"boolField1", "1", "1"},
        {"numField1", "12.5", "12.5"},
        {"numField2", "", "0.0"},
        {"dateField1", "2025-02-28 00:00:00", "2025-02-28 00:00:00"},
        {"dateField2", "", "0000-00-00 00:00:00"},
        {"price1a", "4.99", "4.99"},
        {"price2b", "", "0.0"},
        {"freightFactor3", ".5", "0.5"},
    };
    TWireRow row = NewProduct("Kind Test", "KT1");
    // The value fields follow the four fields of NewProduct in the same row.
    for (const auto& v : values)
        row.emplace_back(v.Field, v.Sent);
    const TReply saved = Save(row);
    ASSERT_TRUE(saved.IsXml()) << saved.Body;
    const TRow p = Product(std::stoi(saved.Rows.at(0).at("id")));
    for (const auto& v : values)
        EXPECT_EQ(p.at(v.Field), v.Stored) << v.Field;
    // NewProduct sent an empty URL, so "Kind Test" becomes lower case with a hyphen for the blank;
    // the sort code is made the same way.
    EXPECT_EQ(p.at("productUrl"), "kind-test") << "made from the name";
    EXPECT_EQ(p.at("productSortCode"), "kind-test");
    // The reply has every column up to the limits, 20 text and 5 date fields, whether named in the
    // set-up or not.
    EXPECT_TRUE(p.count("txtField20") && p.count("dateField5")) << "every column, defined or not";

    const struct
    {
        const char* Field;
        const char* Value;
    } refused[] = {{"dateField1", "2025-02-30 00:00:00"},
                   {"dateField1", "tomorrow"},
                   {"numField1", "1.2.3"},
                   {"numField1", "12abc"},
                   {"optField1", "-1"},
                   {"boolField1", "2"},
                   {"noSuchField", "x"},
                   {"txtField21", "x"}};
    for (const auto& r : refused) {
        SCOPED_TRACE(std::string(r.Field) + "=" + r.Value);
        TWireRow bad = NewProduct("Refused One", "R1");
        bad.emplace_back(r.Field, r.Value);
        const TReply no = Save(bad);
        EXPECT_FALSE(no.IsXml());
        EXPECT_EQ(no.Body.find('\n'), std::string::npos);
    }
    // No refused save stored anything, so the name search finds no exact match.
    EXPECT_EQ(IdOf("Refused One"), 0);
}

TEST_F(ProductProcs, AProductOnAPageIsNotDeleted)
{
    const std::vector<TRow> tools = PageProducts(ThreadOf("products", "tools"));
    ASSERT_FALSE(tools.empty());
    // The first product on the tools page is in use, so deleting it answers INUSE and it can still
    // be read.
    const int used = std::stoi(tools[0].at("productId"));
    EXPECT_EQ(Client.Value("piShopDeleteProduct", {IntParam("productId", used)}, "result"), "INUSE");
    EXPECT_EQ(Product(used).at("productId"), std::to_string(used));

    // This product is on no page, so it can be deleted, and its token changes.
    const int free = IdOf("Lavender 'Rosea' 9cm Pot");
    ASSERT_GT(free, 0);
    const std::string token = Token(11, free);
    EXPECT_EQ(Client.Value("piShopDeleteProduct", {IntParam("productId", free)}, "result"), "OK");
    EXPECT_NE(Token(11, free), token);
    // Once deleted the product can no longer be read, and a second delete is refused.
    EXPECT_FALSE(Client.Call("piShopGetProduct", {IntParam("productId", free)}).IsXml());
    EXPECT_FALSE(Client.Call("piShopDeleteProduct", {IntParam("productId", free)}).IsXml());
}

TEST_F(ProductProcs, TemplatesHaveUniqueNamesAndOneInUseIsKept)
{
    const auto save = [&](int id, const char* view, const char* name) {
        // Each save sends the same body text; only the id, view type and name vary.
        return Client.Call("piShopSaveTemplate",
                           {IntParam("templateId", id), StrParam("viewType", view), StrParam("name", name),
                            StrParam("template", "<p>{Product Name}</p>")});
    };
    const TReply made = save(0, "L", "Specials");
    ASSERT_TRUE(made.IsXml()) << made.Body;
    const int id = std::stoi(made.Rows.at(0).at("id"));
    // A new detail template with the list template's name, in other case and with blanks, is a
    // duplicate: names are unique across view types. The reply id is the 0 that was sent.
    EXPECT_EQ(save(0, "D", " SPECIALS ").Rows.at(0).at("result"), "DUPNAME");
    EXPECT_EQ(save(0, "D", " SPECIALS ").Rows.at(0).at("id"), "0");
    // View type "C" is not accepted for templates, and a blank name is refused.
    EXPECT_FALSE(save(0, "C", "Cart").IsXml());
    EXPECT_FALSE(save(0, "L", "  ").IsXml());
    const std::string token = Token(17, id);
    // Resaving template id under its own name is not a duplicate and renews its area-17 token.
    EXPECT_EQ(save(id, "L", "Specials").Rows.at(0).at("result"), "OK");
    EXPECT_NE(Token(17, id), token);

    const int tools = ThreadOf("products", "tools");
    ASSERT_TRUE(
        Client
            .Call("piShopSetPageTemplateId", {IntParam("pageThreadId", tools), IntParam("listTemplateId", id),
                                              IntParam("detailTemplateId", 0)})
            .IsXml());
    const TRow chosen = Client.Call("piShopGetPageTemplateId", {IntParam("pageThreadId", tools)}).Rows.at(0);
    EXPECT_EQ(chosen.at("listTemplateId"), std::to_string(id));
    EXPECT_EQ(chosen.at("detailTemplateId"), "0");
    // Deleting a template used by a page is refused with a text naming that page.
    const std::string refusal = Client.Value("piShopDeleteTemplate", {IntParam("templateId", id)}, "result");
    EXPECT_NE(refusal.find("Garden Tools"), std::string::npos) << refusal;
    // A detail template cannot stand for a list view.
    const std::string detail =
        Client.Call("piShopGetDefaultTemplateId", {}).Rows.at(0).at("dfltDetailViewTemplateId");
    // The current default detail template, offered as the default list template, is refused.
    EXPECT_FALSE(Client
                     .Call("piShopSetDefaultTemplateId",
                           {IntParam("listTemplateId", std::stoi(detail)), IntParam("detailTemplateId", 0)})
                     .IsXml());
    const std::string config = Token(14, 0);
    // Setting the new list template and the old detail template as defaults renews the set-up
    // token, area 14.
    ASSERT_TRUE(Client
                    .Call("piShopSetDefaultTemplateId",
                          {IntParam("listTemplateId", id), IntParam("detailTemplateId", std::stoi(detail))})
                    .IsXml());
    EXPECT_NE(Token(14, 0), config);
}

TEST_F(ProductProcs, PageProductsAreReplacedAsAWhole)
{
    const int seeds = ThreadOf("products", "seeds");
    const std::vector<TRow> before = PageProducts(seeds);
    ASSERT_GE(before.size(), 3u);
    const std::string token = Token(15, seeds);
    const auto save = [&](const std::vector<std::string>& ids) {
        std::vector<TWireRow> rows;
        // sortOrder counts from 1 in list order, so the first id sent is shown first.
        int order = 0;
        for (const std::string& id : ids)
            rows.push_back({{"productId", id}, {"sortOrder", std::to_string(++order)}});
        return Client.Call("piShopSavePageProducts",
                           {IntParam("pageThreadId", seeds), DataSetParam("dsProductPages", rows)});
    };
    // Two of the stored products are sent, the third in front. The stored list becomes exactly
    // these two, showing that the whole list is replaced, not merged.
    ASSERT_TRUE(save({before[2].at("productId"), before[0].at("productId")}).IsXml());
    EXPECT_NE(Token(15, seeds), token);
    const std::vector<TRow> after = PageProducts(seeds);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0].at("productId"), before[2].at("productId"));
    EXPECT_TRUE(after[0].count("productCode")) << "codes are in use";
    // A list with a repeated id, or with an id of no product, is refused, and the two-row list
    // stays.
    EXPECT_FALSE(save({before[0].at("productId"), before[0].at("productId")}).IsXml());
    EXPECT_FALSE(save({before[1].at("productId"), "999999"}).IsXml());
    EXPECT_EQ(PageProducts(seeds).size(), 2u) << "a refused list leaves the stored one";
}

TEST_F(ProductProcs, AnImportIsAllOrNothingAndNamesWhatItRefuses)
{
    const auto insert = [&](const std::vector<TWireRow>& rows) {
        // Returns the result text, "OK" or the refusal, which names a 1-based row and the column.
        return Client.Value("piShopInsertProducts", {DataSetParam("dsProducts", rows)}, "result");
    };
    // Each row has numField1, "0" unless given, so that all rows share the same three fields.
    const auto row = [](const std::string& name, const std::string& code, const std::string& extra = "0") {
        return TWireRow{{"productName", name}, {"productCode", code}, {"numField1", extra}};
    };
    const struct
    {
        const char* What;
        std::vector<TWireRow> Rows;
        const char* Says;
    } refused[] = {
        {"a name in the database",
         {row("New A", "NA"), row("digging spade", "NB")},
         "Row 2, column productName"},
        {"a name twice in the rows", {row("Twin", "T1"), row("TWIN ", "T2")}, "also in row 1"},
        {"a code in the database", {row("New C", "gc00002")}, "Row 1, column productCode"},
        {"a number that is none", {row("New D", "ND", "1,5")}, "Row 1, column numField1"},
        {"an empty name", {row("New E", "NE"), row("  ", "NF")}, "Row 2, column productName"},
        {"an unknown field", {{{"colour", "red"}}}, "no field"},
        {"rows of other fields", {row("New G", "NG"), {{"productName", "New H"}}}, "Row 2"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.What);
        const std::string result = insert(c.Rows);
        EXPECT_NE(result.find(c.Says), std::string::npos) << result;
    }
    // Each refused import left the count at 5000, including those whose first row alone was valid.
    EXPECT_EQ(Count(), 5000) << "nothing of a refused import stored";

    // An empty numField1 is accepted on import, as it is on a single save.
    EXPECT_EQ(insert({row("Imported One", "IM1", "2.5"), row("Imported Two", "IM2", "")}), "OK");
    EXPECT_EQ(Count(), 5002);
    const TRow one = Product(IdOf("Imported One"));
    // The URL is made from the name as on a single save.
    EXPECT_EQ(one.at("productUrl"), "imported-one");
    EXPECT_EQ(one.at("numField1"), "2.5");
}

TEST_F(ProductProcs, ClearingEmptiesTheProductsAndThePagesAndRenewsTheirTokens)
{
    const int tools = ThreadOf("products", "tools");
    const int spade = IdOf("Digging Spade");
    // Both tokens are read before clearing: area 15 for the tools page's product list, area 11 for
    // the spade.
    const std::string pageToken = Token(15, tools), productToken = Token(11, spade);
    EXPECT_EQ(Client.Value("piShopClearDatabase", {}, "result"), "OK");
    EXPECT_EQ(Count(), 0);
    EXPECT_TRUE(PageProducts(tools).empty());
    EXPECT_NE(Token(15, tools), pageToken);
    // The product no longer exists, yet its lock can still be read and has changed. It is still 20
    // characters, the length of the zero uid.
    EXPECT_NE(Token(11, spade), productToken);
    EXPECT_EQ(Token(11, spade).size(), 20u);
}

TEST_F(ProductProcs, SearchesNeedUniqueNamesAFormAndAProductPage)
{
    const std::vector<TRow> pages = Client.Call("piShopSearchGetListPages", {}).Rows;
    std::vector<std::string> urls;
    for (const TRow& p : pages)
        urls.push_back(p.at("pageUrl"));
    // Only pages that list products are offered: the products page and its two children, named by
    // full path.
    EXPECT_EQ(urls, (std::vector<std::string>{"products", "products/tools", "products/seeds"}));
    const TRow demo = Client.Call("piShopGetSearchConfig", {}).Rows.at(0);
    const auto row = [&](const std::string& name, const std::string& form, const std::string& page) {
        return TWireRow{{"searchName", name},
                        {"formId", form},
                        {"listPageThreadId", page},
                        {"searchQuery", "q"},
                        {"isSticky", "0"}};
    };
    // The demo search's form and the tools page (pages[1]) make a row that is valid apart from the
    // case under test.
    const std::string form = demo.at("formId"), page = pages[1].at("pageThreadId");
    const struct
    {
        const char* What;
        std::vector<TWireRow> Rows;
    } refused[] = {
        {"names equal but for case and blanks", {row("Sale", form, page), row("sale ", form, page)}},
        {"a blank name", {row("  ", form, page)}},
        {"no form", {row("A", "0", page)}},
        {"a page that lists no products", {row("A", form, std::to_string(ThreadOf("about")))}},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.What);
        EXPECT_FALSE(Client.Call("piShopSaveSearchConfig", {DataSetParam("dsSearchConfig", c.Rows)}).IsXml());
    }
    const std::string token = Token(18, 0);
    ASSERT_TRUE(
        Client
            .Call("piShopSaveSearchConfig",
                  {DataSetParam("dsSearchConfig", {row("Tools", form, page), row("Plants", form, page)})})
            .IsXml());
    // A saved search list renews the area-18 token.
    EXPECT_NE(Token(18, 0), token);
    const std::vector<TRow> saved = Client.Call("piShopGetSearchConfig", {}).Rows;
    ASSERT_EQ(saved.size(), 2u);
    // Searches come back in the order sent, and listPage shows the page as the path from
    // piShopSearchGetListPages.
    EXPECT_EQ(saved[0].at("searchName"), "Tools");
    EXPECT_EQ(saved[0].at("listPage"), "products/tools");
}

} // namespace
