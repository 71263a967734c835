// The website's options and style sheets through the data web service, and
// the previews that show them.

#include "TPageOptions.h"
#include "TSettingsService.h"
#include "TWireCharacters.h"

#include <set>

namespace {

// The option names in the order the client sends them (the service's own
// list: what is tested here is what it does with them), and which travel as
// numbers.
const auto& kNames = TPageOptions::Names();
// Names whose fields AsRow types as int; every other name is sent as str. The refusal cases depend
// on this split, since changing one of these fields' type to str is rejected with "must be of type
// int".
const std::set<std::string> kNumbers = {
    "navOption",         "layoutWide",     "breadcrumbsUse",  "flashbannerUse",  "flashbannerWidth",
    "flashbannerHeight", "snippetLeftUse", "snippetRightUse", "navbarUse",       "sidebarTopUse",
    "sidebarBottomUse",  "footerTopUse",   "footerUse",       "footerBottomUse", "showEmail"};

// Each helper passes its host argument through as the website id of the call and defaults to "1",
// so a test reaches the second demo website by passing "2".
class SiteOptionProcs : public TSettingsService
{
protected:
    // Returns every option as a name-to-value map. The tests compare whole maps, so a save has to
    // round-trip each field unchanged for those comparisons to pass.
    std::map<std::string, std::string> Options(const std::string& host = "1")
    {
        return Row("getSiteOptions", {}, host);
    }
    // The row as the client builds it from the values, each with its type.
    static std::vector<TTypedField> AsRow(const std::map<std::string, std::string>& values)
    {
        std::vector<TTypedField> row;
        // Builds the row in kNames order, not in the map's alphabetical order. at() throws if
        // values lacks a name, so the map must hold every option that kNames lists.
        for (const std::string name : kNames)
            row.push_back({name, kNumbers.count(name) ? "int" : "str", values.at(name)});
        return row;
    }
    TReply Save(const std::vector<TTypedField>& row, const std::string& host = "1")
    {
        // Wraps the fields in a data set of exactly one row; the refusal test builds a two-row set
        // by hand to check that this single-row rule is enforced.
        return Client.Call("saveSiteOptions", {TypedDataSetParam("dsSiteOptions", {row})}, host);
    }
    TReply ReadSheet(const std::string& name, const std::string& host = "1")
    {
        return Client.Call("remoteReadFile", {StrParam("fileName", name)}, host);
    }
    // lockAreaId defaults to 4, which the service accepts for sheets; the refusal test passes 3
    // and expects the text "lock area 4, not 3".
    TReply WriteSheet(const std::string& name, const std::string& text, int area = 4,
                      const std::string& host = "1")
    {
        return Client.Call(
            "remoteWriteFileEx",
            {StrParam("fileName", name), StrParam("contents", text), IntParam("lockAreaId", area)}, host);
    }
    std::string Preview(const std::string& pageId)
    {
        // Fetches the rendered page over plain HTTP under the garden website's path, so previews
        // only ever show website 1's options and sheet.
        const TReply page = Client.Get("/sites/demo-garden.example/~preview-page-id/" + pageId + "/");
        EXPECT_EQ(page.Status, 200) << page.Body;
        return page.Body;
    }
};

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST_F(SiteOptionProcs, BothDemoWebsitesHaveOptionsThatSaveAndReadBack)
{
    // Runs the same save-and-read round trip on both demo websites. The check after the loop
    // proves that the cafe's later save did not overwrite the garden's options.
    for (const char* host : {"1", "2"}) {
        std::map<std::string, std::string> options = Options(host);
        ASSERT_EQ(options.size(), kNames.size()) << host;
        for (const char* required : {"company", "contactAddress", "siteTitle", "bannerSource"})
            EXPECT_FALSE(options[required].empty()) << host << " " << required;
        // Taken before the save, so the comparison below shows that a successful save renews the
        // area-2 token of that same website.
        const std::string before = LockUid(2, 0, host);
        options["siteTitle"] = "Saved title";
        options["footerText1"] = std::string("Footer \xE9 line"); // single-byte text as it comes
        // An in-range value for a number field; the refusal cases show that navOption accepts
        // values from 1 to 5.
        options["navOption"] = "2";
        const TReply saved = Save(AsRow(options), host);
        ASSERT_TRUE(saved.IsXml()) << saved.Body;
        EXPECT_EQ(Options(host), options);
        EXPECT_NE(LockUid(2, 0, host), before) << "the save did not renew the change token";
    }
    EXPECT_EQ(Options("1")["company"], "Demo Garden Centre") << "the cafe's save reached the garden";
}

TEST_F(SiteOptionProcs, RefusesRowsItCannotStoreAndKeepsTheOptions)
{
    const std::map<std::string, std::string> stored = Options();
    // Each case starts from the stored row and breaks exactly one field, and a fragment of the
    // expected error text identifies which rule fired. The indices follow kNames order; for
    // example, the expected message shows that index 22 is siteTitle.
    struct TCase
    {
        const char* What;
        std::function<void(std::vector<TTypedField>&)> Change;
        const char* Says;
    } cases[] = {
        {"missing field", [](auto& row) { row.erase(row.begin() + 22); }, "no field \"siteTitle\""},
        {"number as text", [](auto& row) { row[1].Type = "str"; }, "must be of type int"},
        {"not a number", [](auto& row) { row[5].Value = "12px"; }, "not a whole number"},
        {"empty number", [](auto& row) { row[6].Value = ""; }, "not a whole number"},
        {"tick of 2", [](auto& row) { row[2].Value = "2"; }, "between 0 and 1"},
        {"no navigation", [](auto& row) { row[0].Value = "0"; }, "between 1 and 5"},
        {"long company", [](auto& row) { row[20].Value = std::string(256, 'c'); }, "at most 255"},
        {"line break", [](auto& row) { row[26].Value = "one\r\ntwo"; }, "line break"},
        {"long colour", [](auto& row) { row[7].Value = "#1234567"; }, "at most 7"},
        {"unknown field",
         [](auto& row) {
             row.push_back({"extra", "str", "x"});
         },
         "unknown field"},
    };
    // A fresh row is built from stored for every case, so the changes never add up. A refusal
    // comes back as plain error text rather than XML.
    for (const TCase& c : cases) {
        std::vector<TTypedField> row = AsRow(stored);
        c.Change(row);
        const TReply reply = Save(row);
        EXPECT_FALSE(reply.IsXml()) << c.What;
        EXPECT_TRUE(Has(reply.Body, c.Says)) << c.What << ": " << reply.Body;
    }
    // Two otherwise valid rows are still refused, because the data set must hold exactly one row.
    const TReply twoRows =
        Client.Call("saveSiteOptions", {TypedDataSetParam("dsSiteOptions", {AsRow(stored), AsRow(stored)})});
    EXPECT_TRUE(Has(twoRows.Body, "must hold one row")) << twoRows.Body;
    // After all the refusals the options are unchanged, and the area-2 token has not been renewed
    // by any refused save.
    EXPECT_EQ(Options(), stored);
    EXPECT_EQ(LockUid(2, 0), "00000000000000000000");
}

// A limit counts characters as the user typed them, in any alphabet.
TEST_F(SiteOptionProcs, TextLimitsCountCharactersInEveryAlphabet)
{
    // For each alphabet, 256 characters must be refused with the exact count in the message and
    // 255 must be accepted. This shows the limit counts characters rather than bytes.
    for (const TAlphabet& alphabet : WideAlphabets()) {
        std::map<std::string, std::string> options = Options();
        options["company"] = CharactersOf(alphabet, 256);
        // A second text field filled in the same alphabet must save alongside the company name and
        // read back intact.
        options["flashbannerLoop"] = CharactersOf(alphabet, 25);
        EXPECT_EQ(Save(AsRow(options)).Body,
                  "The option \"company\" may have at most 255 characters, not 256")
            << alphabet.Name;
        options["company"] = CharactersOf(alphabet, 255);
        const TReply saved = Save(AsRow(options));
        ASSERT_TRUE(saved.IsXml()) << alphabet.Name << ": " << saved.Body;
        EXPECT_EQ(Options(), options) << alphabet.Name;
    }
}

TEST_F(SiteOptionProcs, StyleSheetsAreReadAndReplacedWhole)
{
    // A sheet comes back as a single row with a result column and a content column.
    const TReply garden = ReadSheet("css/style.css");
    ASSERT_EQ(garden.Rows.size(), 1u) << garden.Body;
    EXPECT_EQ(garden.Rows[0].at("result"), "OK");
    EXPECT_TRUE(Has(garden.Rows[0].at("content"), ".menu")) << "the garden's look is in its sheet";
    // The cafe has none of the three sheets. Reading any of them still answers OK with empty
    // content, not an error.
    for (const char* sheet : {"css/style.css", "css/ie6.css", "css/ie7.css"}) {
        const TReply cafe = ReadSheet(sheet, "2");
        ASSERT_EQ(cafe.Rows.size(), 1u) << cafe.Body;
        EXPECT_EQ(cafe.Rows[0].at("result"), "OK") << "a sheet the website does not have reads empty";
        EXPECT_EQ(cafe.Rows[0].at("content"), "");
    }

    const std::string before = LockUid(4, 0);
    // The new text is shorter than the stored sheet. Reading it back exactly, including the \r\n
    // ending, shows that the file is replaced whole.
    ASSERT_TRUE(WriteSheet("css/ie7.css", "b { color: red; }\r\n").IsXml());
    EXPECT_EQ(ReadSheet("css/ie7.css").Rows.at(0).at("content"), "b { color: red; }\r\n")
        << "a shorter text must not leave the old one's tail";
    EXPECT_NE(LockUid(4, 0), before);
    EXPECT_EQ(ReadSheet("css/ie7.css", "2").Rows.at(0).at("content"), "") << "written to another website";
    // 1 << 20 is 1048576 bytes, and the read back must return that same length.
    EXPECT_TRUE(WriteSheet("css/style.css", std::string(1 << 20, 'x')).IsXml()) << "a sheet of a megabyte";
    EXPECT_EQ(ReadSheet("css/style.css").Rows.at(0).at("content").size(), 1u << 20);
}

TEST_F(SiteOptionProcs, OnlyTheThreeSheetsAreFilesItTouches)
{
    const std::string token = LockUid(4, 0);
    // Each name must be refused for both reading and writing: another css file, paths that climb
    // out or loop back, another folder, an absolute path, a trailing slash, an embedded NUL, an
    // empty name and a change of case. The length 15 keeps the NUL and the "x" after the 13
    // characters of "css/style.css".
    for (const std::string& name : std::vector<std::string>{
             "css/other.css", "../brisko.sqlite3", "css/../css/style.css", "images/logo.png", "/etc/passwd",
             "css/style.css/", std::string("css/style.css\0x", 15), "", "CSS/STYLE.CSS"}) {
        const TReply read = ReadSheet(name);
        EXPECT_TRUE(Has(read.Body, "is not one of the website's style sheets")) << name << ": " << read.Body;
        const TReply write = WriteSheet(name, "x");
        EXPECT_TRUE(Has(write.Body, "is not one of the website's style sheets"))
            << name << ": " << write.Body;
    }
    // Even an allowed sheet is refused when the lock area is wrong.
    EXPECT_TRUE(Has(WriteSheet("css/style.css", "x", 3).Body, "lock area 4, not 3"));
    // None of the refused writes renewed the area-4 token taken before the loop, and the garden's
    // sheet still holds its own content.
    EXPECT_EQ(LockUid(4, 0), token) << "a refused write renewed the token";
    EXPECT_TRUE(Has(ReadSheet("css/style.css").Rows.at(0).at("content"), ".menu"));
}

TEST_F(SiteOptionProcs, PreviewsShowTheSavedOptionsSheetAndAnalyticsCode)
{
    // Page looks the page up by its path, and its pageId is used in the preview address.
    const std::string home = Page("index")["pageId"];
    std::string html = Preview(home);
    EXPECT_TRUE(Has(html, "<link rel=\"stylesheet\" href=\"css/style.css\">")) << html;
    EXPECT_TRUE(Has(html, "<meta name=\"analytics-code\" content=\"UA-20240304-1\">"));
    EXPECT_TRUE(Has(html, "<h1>Demo Garden Centre</h1>"));
    EXPECT_TRUE(Has(html, "<form class=\"search\""));

    std::map<std::string, std::string> options = Options();
    options["siteTitle"] = "Greenfield Garden Centre";
    options["footerText3"] = "Closed on Christmas Day";
    // Setting layoutWide to 1 adds the wide class beside nav-standard on the body, as checked
    // below.
    options["layoutWide"] = "1";
    ASSERT_TRUE(Save(AsRow(options)).IsXml());
    html = Preview(home);
    EXPECT_TRUE(Has(html, "<h1>Greenfield Garden Centre</h1>"));
    EXPECT_TRUE(Has(html, "Closed on Christmas Day"));
    EXPECT_TRUE(Has(html, "<body class=\"nav-standard wide\">"));

    // A page's own value comes first.
    const std::string sam = Page("about/team/sam")["pageId"];
    // For each option the page row carries a name_sw field beside the value. Only siteTitle gets
    // "1" and a value here; every other pair is "0" and empty.
    std::vector<TTypedField> own;
    for (const std::string name : kNames) {
        own.push_back({name + "_sw", "str", name == "siteTitle" ? "1" : "0"});
        own.push_back({name, "str", name == "siteTitle" ? "Sam's Own Title" : ""});
    }
    const TReply pageSave = Client.Call(
        "savePageOptions", {IntParam("pageId", std::stoi(sam)), TypedDataSetParam("dsPageOptions", {own})});
    ASSERT_TRUE(pageSave.IsXml()) << pageSave.Body;
    EXPECT_TRUE(Has(Preview(sam), "<h1>Sam's Own Title</h1>"));
    // The home page keeps the website's title, so the override applies only to Sam's page.
    EXPECT_TRUE(Has(Preview(home), "<h1>Greenfield Garden Centre</h1>"));

    // Sheets are also served as static files. The cafe has no sheet and gets 404, and a path that
    // climbs out of css also gets 404.
    const TReply sheet = Client.Get("/sites/demo-garden.example/css/style.css");
    EXPECT_EQ(sheet.Status, 200);
    EXPECT_TRUE(Has(sheet.Body, ".menu"));
    EXPECT_EQ(Client.Get("/sites/harbour-cafe.example/css/style.css").Status, 404);
    EXPECT_EQ(Client.Get("/sites/demo-garden.example/css/../brisko.sqlite3").Status, 404);
}

} // namespace
