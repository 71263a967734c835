// The articles module's rules, one table each: which level's option counts,
// the date format code in its boxes and as the website shows it, the page
// table, "listHeaderIds", template tokens and widget pagination, the list
// selection and the reload after a save, and the checks of the searches.

#include "TArticleEditState.h"
#include "TArticlesConfig.h"
#include "TArticlesListTemplate.h"
#include "TArticlesTokens.h"
#include "TDateTimeFormatCode.h"
#include "TEffectiveArticleOptions.h"
#include "TPageInfo.h"
#include "TPhpDate.h"
#include "TPrecannedCalls.h"
#include "TRemoteDataSet.h"
#include "TSearchConfigs.h"

#include <gtest/gtest.h>

#include "TQtPrinters.h"

namespace {

using O = TArticlesOption;

// Builds a default config whose PageThreadId marks its level; the tests use 0 for the website
// level and 7 for a page, and every other option keeps its default value.
TArticlesConfig Level(int thread)
{
    TArticlesConfig c;
    c.PageThreadId = thread;
    return c;
}

} // namespace

// Each case writes one switch value to all four options of the page and then merges the two
// levels. A switch of 1 takes the page's values and 0 takes the site's. With -1, the custom field
// name still comes from the page ("Page"), but the list size and both author flags fall back to
// the site's 25 and false.
TEST(EffectiveOptions, ThePageSwitchDecidesWhichLevelCounts)
{
    struct TCase
    {
        const char* What;
        int Switch;
        // The expected custom field 1 name after merging.
        const char* Name; // the effective custom field 1 name
        // The expected list size after merging.
        int Rows;         // the effective list size
        // The expected value of both author flags after merging.
        bool AuthorRequired;
    };
    // Site: "Site" / 25 / not required; page: "Page" / 10 / required.
    const TCase cases[] = {
        {"use this value", 1, "Page", 10, true},
        {"use default", 0, "Site", 25, false},
        // Neither chosen: a custom name still counts the page's; the others
        // only with exactly 1.
        {"neither chosen", -1, "Page", 25, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // Only the page gets values that differ from the defaults, so each expected value shows
        // which level won.
        TArticlesConfig site = Level(0), page = Level(7);
        site.CustomField[0] = QStringLiteral("Site");
        page.CustomField[0] = QStringLiteral("Page");
        site.PagingMaxRows = 25;
        page.PagingMaxRows = 10;
        // The site keeps both author flags false, so true in the result can only come from the
        // page.
        page.AuthorRqd = page.UseDfltAuthor = true;
        // All four options share the case's switch, so one case shows how that switch value works
        // for each kind of option.
        for (O o : {O::CustomField1, O::PagingMaxRows, O::AuthorRqd, O::UseDfltAuthor})
            page.SwitchOf(o) = c.Switch;
        const TEffectiveArticleOptions e = TEffectiveArticleOptions::Of(site, page);
        EXPECT_EQ(e.CustomFieldNames[0], QLatin1String(c.Name));
        EXPECT_EQ(e.PagingMaxRows, c.Rows);
        EXPECT_EQ(e.AuthorRequired, c.AuthorRequired);
        // Compared with the same column because the page sets both author flags alike and the site
        // leaves both false.
        EXPECT_EQ(e.UseDefaultAuthor, c.AuthorRequired);
    }
    // A stored list size below 1 would divide by zero: it counts as 25.
    for (int rows : {0, -3}) {
        // The page keeps its default switch of 0, so the site's stored size is the one used. Both
        // 0 and -3 come out as 25.
        TArticlesConfig site = Level(0), page = Level(7);
        site.PagingMaxRows = rows;
        EXPECT_EQ(TEffectiveArticleOptions::Of(site, page).PagingMaxRows, 25) << rows;
    }
}

// ToDataSet writes a single row: each option in a fixed order, each followed by its "_sw" switch.
// Text options have field type 1; numbers, booleans and switches have type 2. AuthorRqd set to
// true with switch -1 is written as "1" and "-1". Options that were never set, such as
// maxItemsPerPage, come out as "0" or an empty string.
TEST(ArticlesConfig, OptionsTravelInTheirOrderWithTheirTypes)
{
    TArticlesConfig c = Level(7);
    c.DateTimeFormat = QStringLiteral("d/m/Y H:ixxxxxx");
    c.NoItemsInSumm = 5;
    c.CustomField[1] = QStringLiteral("Venue");
    c.PagingMaxRows = 12;
    c.AuthorRqd = true;
    c.SwitchOf(O::PagingMaxRows) = 1;
    c.SwitchOf(O::AuthorRqd) = -1;
    const std::vector<TRemoteFieldSet> row = c.ToDataSet().Row(0);
    const char* const expected[][3] = {
        {"dateTimeFormat", "d/m/Y H:ixxxxxx", "1"},
        {"dateTimeFormat_sw", "0", "2"},
        {"noItemsInSumm", "5", "2"},
        {"noItemsInSumm_sw", "0", "2"},
        {"maxItemsPerPage", "0", "2"},
        {"maxItemsPerPage_sw", "0", "2"},
        {"listViewTemplate", "", "1"},
        {"listViewTemplate_sw", "0", "2"},
        {"detailViewTemplate", "", "1"},
        {"detailViewTemplate_sw", "0", "2"},
        {"customField1", "", "1"},
        {"customField1_sw", "0", "2"},
        {"customField2", "Venue", "1"},
        {"customField2_sw", "0", "2"},
        {"customField3", "", "1"},
        {"customField3_sw", "0", "2"},
        {"customField4", "", "1"},
        {"customField4_sw", "0", "2"},
        {"pagingMaxRows", "12", "2"},
        {"pagingMaxRows_sw", "1", "2"},
        {"authorRqd", "1", "2"},
        {"authorRqd_sw", "-1", "2"},
        {"useDfltAuthor", "0", "2"},
        {"useDfltAuthor_sw", "0", "2"},
    };
    // Stops here on a count mismatch so the loop below never reads past the expected table.
    ASSERT_EQ(row.size(), std::size(expected));
    for (std::size_t i = 0; i < row.size(); ++i) {
        // Streams the position, or below the field name, so a failure names the field that is out
        // of order or wrong.
        EXPECT_EQ(row[i].Name, QLatin1String(expected[i][0])) << i;
        EXPECT_EQ(row[i].Value, QLatin1String(expected[i][1])) << expected[i][0];
        EXPECT_EQ(row[i].FieldType, QByteArray(expected[i][2]).toInt()) << expected[i][0];
    }
}

// A code is fifteen characters, one per box. ToBoxes gives each character's choice index: 'x' is 0
// and -1 means the box shows no choice. FromBoxes writes 'x' for each empty box. For "d/m" the
// boxes are 4, 3, 6 and twelve -1s, so the code comes back as "d/m" followed by twelve 'x's and
// the sample is "03/07".
TEST(DateFormatCode, CodesGoToTheBoxesAndBackAndRenderAsTheWebsiteDoes)
{
    // A fixed afternoon moment keeps the samples stable and shows the 12- and 24-hour letters
    // apart: g gives 2, h gives 02, G gives 14, and A gives PM.
    const QDateTime at(QDate(2008, 7, 3), QTime(14, 5, 9)); // a Thursday
    struct TCase
    {
        const char* Code;
        std::vector<int> Boxes; // the fifteen positions
        const char* Back;       // the code of those boxes
        // The text rendered from the rebuilt code at that moment; 'x' renders nothing, while
        // spaces and separators are kept.
        const char* Sample;
    };
    const TCase cases[] = {
        {"d/m/Y H:ixxxxxx",
         {4, 3, 6, 3, 10, 1, 14, 4, 15, 0, 0, 0, 0, 0, 0},
         "d/m/Y H:ixxxxxx",
         "03/07/2008 14:05"},
        {"l j F y g:i:s A",
         {2, 1, 3, 1, 8, 1, 9, 1, 11, 4, 15, 4, 16, 1, 18},
         "l j F y g:i:s A",
         "Thursday 3 July 08 2:05:09 PM"},
        {"D-n-M h:G a xxx",
         {1, 2, 5, 2, 7, 1, 12, 4, 13, 1, 17, 1, 0, 0, 0},
         "D-n-M h:G a xxx",
         "Thu-7-Jul 02:14 pm "},
        // Too short: the missing positions are empty boxes, saved as "x".
        {"d/m", {4, 3, 6, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, "d/mxxxxxxxxxxxx", "03/07"},
        {"", {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, "xxxxxxxxxxxxxxx", ""},
        // A character without a choice leaves its box empty and renders nothing.
        {"dqmxYxxxxxxxxxx", {4, -1, 6, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "dxmxYxxxxxxxxxx", "03072008"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Code);
        const QVector<int> boxes = TDateTimeFormatCode::ToBoxes(QLatin1String(c.Code));
        EXPECT_EQ(std::vector<int>(boxes.begin(), boxes.end()), c.Boxes);
        // The sample is rendered from the rebuilt code, not the given one. So in "dqmxY..." the
        // 'q' has become 'x' and renders nothing, giving "03072008".
        EXPECT_EQ(TDateTimeFormatCode::FromBoxes(boxes), QLatin1String(c.Back));
        EXPECT_EQ(TDateTimeFormatCode::Sample(TDateTimeFormatCode::FromBoxes(boxes), at),
                  QLatin1String(c.Sample));
    }
    // The website renders stored dates the same way, whatever the weekday.
    const struct
    {
        const char* When;
        const char* Shown;
    } stored[] = {{"2008-07-03 14:05:09", "Thu 03/07/2008 14:05"},
                  {"2024-02-29 00:30:00", "Thu 29/02/2024 00:30"},
                  {"2000-01-02 23:59:59", "Sun 02/01/2000 23:59"}};
    // D is the abbreviated weekday worked out from the date itself. For example, 2024-02-29 is a
    // leap day and a Thursday, and 2000-01-02 is a Sunday.
    for (const auto& s : stored) {
        TPhpDate d;
        ASSERT_TRUE(TPhpDate::Parse(s.When, d)) << s.When;
        EXPECT_EQ(d.Format("D d/m/Y H:i"), s.Shown);
    }
    // Parse fails on a date without its time and on month 13.
    TPhpDate d;
    EXPECT_FALSE(TPhpDate::Parse("2008-07-03", d));
    EXPECT_FALSE(TPhpDate::Parse("2008-13-03 10:00:00", d));
}

// The page count is the number of articles divided by the list size, rounded up: 25 articles by 10
// gives 3, and 0 articles gives 0. It depends on how many articles were added, not on the page
// numbers passed to Add. 100000 articles by 25 gives 4000, though the added page numbers reach
// 10000. A size of 0 counts as 25, so 30 articles give 2 pages.
TEST(PageInfo, PagesAreCountedAndLookedUp)
{
    const struct
    {
        int Articles, MaxRows, Pages;
    } counts[] = {{25, 10, 3}, {20, 10, 2}, {0, 10, 0}, {1, 1, 1}, {100000, 25, 4000}, {30, 0, 2}};
    for (const auto& c : counts) {
        TPageInfo pages;
        for (int i = 0; i < c.Articles; ++i)
            pages.Add(i + 1, i / 10 + 1);
        EXPECT_EQ(ArticlePageCount(pages, c.MaxRows), c.Pages) << c.Articles << " by " << c.MaxRows;
    }
    TPageInfo pages;
    pages.Add(7, 1);
    pages.Add(9, 2);
    pages.Add(7, 3); // the last pair counts
    const struct
    {
        int Id, Page;
    } lookups[] = {{7, 3}, {9, 2}, {8, -1}, {0, -1}};
    for (const auto& l : lookups)
        EXPECT_EQ(pages.PageOf(l.Id), l.Page) << l.Id;
}

// HeaderIdsText writes each id followed by CR LF, and HeaderIdsOf reads that text back into the
// same ids. An empty list and an empty string go both ways.
TEST(ListTemplate, HeaderIdsAreOneLineEachEndedByCrLf)
{
    const struct
    {
        QList<int> Ids;
        const char* Text;
    } cases[] = {{{4, 9}, "4\r\n9\r\n"}, {{}, ""}, {{12}, "12\r\n"}};
    for (const auto& c : cases) {
        EXPECT_EQ(TArticlesListTemplate::HeaderIdsText(c.Ids), QLatin1String(c.Text));
        EXPECT_EQ(TArticlesListTemplate::HeaderIdsOf(QLatin1String(c.Text)), c.Ids);
    }
    // Reading accepts a bare LF, skips empty and non-numeric lines, and trims spaces:
    // "4\n\r\nx\r\n 9 " gives 4 and 9.
    EXPECT_EQ(TArticlesListTemplate::HeaderIdsOf(QStringLiteral("4\n\r\nx\r\n 9 ")), (QList<int>{4, 9}));
}

// NamedInError puts the quoted name in place of each "list template <id>" in the text. The number
// must match whole: with id 3, "template 31" is left as it is. The text is also left as it is when
// the name is empty, when the id is 0, or when the phrase does not appear.
TEST(ListTemplate, AServiceErrorNamesTheTemplateAsTheUserKnowsIt)
{
    const struct
    {
        const char* Text;
        int Id;
        const char* Name;
        const char* Expected;
    } cases[] = {
        {"The website has no articles list template 3: another user may have deleted it", 3, "Latest News",
         "The website has no articles list template \"Latest News\": another user may have deleted it"},
        {"list template 3 and list template 3", 3, "A", "list template \"A\" and list template \"A\""},
        {"The website has no articles list template 31", 3, "Latest News",
         "The website has no articles list template 31"},
        {"The website has no articles list template 3", 3, "", "The website has no articles list template 3"},
        {"Could not reach your website's server.", 3, "Latest News",
         "Could not reach your website's server."},
        {"list template 0", 0, "New", "list template 0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            TArticlesListTemplate::NamedInError(QString::fromUtf8(c.Text), c.Id, QString::fromUtf8(c.Name)),
            QString::fromUtf8(c.Expected))
            << c.Text;
}

// Token wraps a name in braces. ConditionalName puts the field between the "if" and its start or
// end part, so "if_start" with "Title" gives "if_Title_start". FieldNames lists seven entries
// before "Articles Header", and then the non-empty custom names only.
TEST(Tokens, FieldsAndComponentsAreWrittenAsTokens)
{
    const struct
    {
        QString Got;
        const char* Expected;
    } cases[] = {
        {TArticlesTokens::Token(QStringLiteral("Title")), "{Title}"},
        {TArticlesTokens::Token(QStringLiteral("Item Date Time")), "{Item Date Time}"},
        {TArticlesTokens::Token(
             TArticlesTokens::ConditionalName(QStringLiteral("if_start"), QStringLiteral("Title"))),
         "{if_Title_start}"},
        {TArticlesTokens::Token(
             TArticlesTokens::ConditionalName(QStringLiteral("if_end"), QStringLiteral("Venue"))),
         "{if_Venue_end}"},
        {TArticlesTokens::FieldNames(
             {QStringLiteral("Subtitle"), QString(), QStringLiteral("Venue"), QString()})
             .mid(7)
             .join(QLatin1Char(',')),
         "Articles Header,Subtitle,Venue"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Got, QLatin1String(c.Expected));
    // Only the bare "if_" components count as conditional; a named one such as "if_more
    // exists_start" does not.
    EXPECT_TRUE(TArticlesTokens::IsConditional(QStringLiteral("if_end")));
    EXPECT_FALSE(TArticlesTokens::IsConditional(QStringLiteral("if_more exists_start")));
    // These counts fix the size of both lists, so adding an entry means changing the test.
    EXPECT_EQ(TArticlesTokens::ListComponents().size(), 12);
    EXPECT_EQ(TArticlesTokens::DbSearchFields().size(), 9);
}

// A template is paged only if it holds a complete {prev_page_link}, {next_page_link} or
// {page_number} token. Unclosed braces, the "pagination exists" conditionals and an empty template
// do not count.
TEST(Tokens, AWidgetListCannotBePaged)
{
    const struct
    {
        const char* Template;
        bool Paged;
    } cases[] = {
        {"<li>{Title}</li>{prev_page_link}", true},
        {"{page_number}", true},
        {"<p>{next_page_link}</p>", true},
        {"{detail_view_link} {if_pagination exists_start}{if_pagination exists_end}", false},
        {"{page_number {prev_page_link", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TArticlesTokens::HasPaginationToken(QLatin1String(c.Template)), c.Paged) << c.Template;
}

// TakeList returns the selected index and sets the state from it. Asking for 0 selects the first
// item, and a real id selects that item. Asking for -1, an id not on the list, or anything from an
// empty list gives index -1 and new mode, with both ids 0 and publishing allowed.
TEST(ArticleEditState, TheListSelectsByTheArticleAskedFor)
{
    // The second item is the one with a pending version; its third value, 50, becomes ActualItemId
    // while MasterItemId stays 11.
    const QList<TArticleItem> items = {
        {10, false, 0, 1, {}, {}}, {11, true, 50, 0, {}, {}}, {12, false, 0, 2, {}, {}}};
    const struct
    {
        const char* What;
        QList<TArticleItem> Items;
        int Asked;
        int Index, Master, Actual;
        bool NewMode, CanPublish;
    } cases[] = {
        {"manage: the first", items, 0, 0, 10, 10, false, false},
        {"an article with a pending version", items, 11, 1, 11, 50, false, true},
        {"a new article", items, -1, -1, 0, 0, true, true},
        {"an empty list", {}, 0, -1, 0, 0, true, true},
        {"an article not on this list page", items, 99, -1, 0, 0, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TArticleEditState s;
        EXPECT_EQ(s.TakeList(c.Items, c.Asked), c.Index);
        EXPECT_EQ(s.SelectedIndex, c.Index);
        EXPECT_EQ(s.MasterItemId, c.Master);
        EXPECT_EQ(s.ActualItemId, c.Actual);
        EXPECT_EQ(s.NewMode, c.NewMode);
        EXPECT_EQ(s.CanPublish, c.CanPublish);
    }
}

// ReloadAfter remembers which saves each article has had. The first save or the first publish of
// an article changes its records and asks for a reload, and the same kind of save repeated does
// not. An id of 0 is a new article and always reloads.
TEST(ArticleEditState, AnArticleIsLoadedAgainAfterASaveThatChangesItsRecords)
{
    // Saves in order: (article, publish) and whether the article is read again.
    const struct
    {
        int Article;
        bool Publish;
        bool Reload;
    } saves[] = {
        {10, false, true},                    // the first save makes a pending version
        {10, false, false},                   // the second updates it
        {10, true, true},                     // a publish drops it
        {10, true, false},                    // publishing again changes no record
        {11, true, true},                     // another article, same kind: its own records
        {12, true, true},   {0, false, true}, // a new article always
        {0, false, true},
    };
    TArticleEditState s;
    for (const auto& save : saves) {
        s.MasterItemId = save.Article;
        EXPECT_EQ(s.ReloadAfter(save.Publish), save.Reload)
            << save.Article << (save.Publish ? " publish" : " save");
    }
    // Forgets every earlier save, so article 12, which was just published, reloads again on its
    // next publish.
    s.ForgetSaves();
    s.MasterItemId = 12;
    EXPECT_TRUE(s.ReloadAfter(true));
}

// Check returns the first search in list order that fails, with its index, field and message, or
// nothing when all pass or the list is empty. Names are compared trimmed and without regard to
// case. The message shows the name as typed, which is why it has two spaces before "news".
TEST(SearchConfigs, SearchesAreCheckedInListOrder)
{
    const auto search = [](const char* name, int form, int page) {
        TArticleSearch s;
        s.SearchName = QLatin1String(name);
        s.FormId = form;
        s.PageThreadId = page;
        return s;
    };
    using F = TSearchConfigs::TFailure;
    const struct
    {
        const char* What;
        QList<TArticleSearch> Searches;
        int Index; // -1: no failure
        F::TField Field;
        const char* Message;
    } cases[] = {
        {"all fine", {search("News", 1, 2), search("Events", 1, 3)}, -1, F::Name, ""},
        {"blank name", {search("News", 1, 2), search("   ", 1, 2)}, 1, F::Name, "Please enter a Search Name"},
        {"same name trimmed, any case",
         {search("News", 1, 2), search(" news ", 1, 2)},
         1,
         F::Name,
         "A Search of Name  news already exists."},
        {"no form", {search("News", 0, 2), search("", 0, 0)}, 0, F::Form, "Please select a Search Form"},
        {"no list page", {search("News", 1, 0)}, 0, F::Page, "Please select a List Page"},
        {"none at all", {}, -1, F::Name, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const auto failure = TSearchConfigs::Check(c.Searches);
        ASSERT_EQ(failure.has_value(), c.Index >= 0);
        if (!failure)
            continue;
        EXPECT_EQ(failure->Index, c.Index);
        EXPECT_EQ(failure->Field, c.Field);
        EXPECT_EQ(failure->Message, QLatin1String(c.Message));
    }
    // A search is written as five fields: names and queries as text (type 1), and ids and the
    // sticky flag as numbers (type 2). The query, never set here, is empty, and the sticky flag is
    // 0.
    const std::vector<TRemoteFieldSet> row = TSearchConfigs::ToDataSet({search("News", 4, 5)}).Row(0);
    QStringList got;
    for (const TRemoteFieldSet& f : row)
        got << f.Name + QLatin1Char('=') + f.Value + QLatin1Char('/') + QString::number(f.FieldType);
    EXPECT_EQ(got, (QStringList{QStringLiteral("searchName=News/1"), QStringLiteral("formId=4/2"),
                                QStringLiteral("pageThreadId=5/2"), QStringLiteral("searchQuery=/1"),
                                QStringLiteral("isSticky=0/2")}));
    // FormulaText keeps only what comes before a parenthesis, trimmed: " summary (the start) "
    // gives "summary".
    EXPECT_EQ(TSearchConfigs::FormulaText(QStringLiteral("title")), QStringLiteral("title"));
    EXPECT_EQ(TSearchConfigs::FormulaText(QStringLiteral(" summary (the start) ")),
              QStringLiteral("summary"));
}

// IndexToSelect gives the index of the default item, 0 when no item is the default, and -1 for an
// empty list.
TEST(Precanned, TheDefaultIsSelectedElseTheFirst)
{
    const auto item = [](int id, bool isDefault) { return TPrecannedItem{id, {}, {}, isDefault}; };
    EXPECT_EQ(TPrecannedCalls::IndexToSelect({item(1, false), item(2, true)}), 1);
    EXPECT_EQ(TPrecannedCalls::IndexToSelect({item(1, false), item(2, false)}), 0);
    EXPECT_EQ(TPrecannedCalls::IndexToSelect({}), -1);
}
