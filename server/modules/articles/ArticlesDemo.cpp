// The demo articles of the garden website: "News" with 300 articles in every
// state, "Events" with options of its own, the site-wide options, authors
// and other pre-canned values, a widget list and a results list, and a
// search made with the demo form "Plant Finder". On request an articles page "Archive"
// with many articles, for measuring.

#include "ArticlesModule.h"
#include "TArticleTables.h"
#include "TDatabase.h"
#include "TDemoSite.h"
#include "TPageStore.h"
#include "TServerOptions.h"

#include <ctime>
#include <map>

namespace {

using TOptions = std::map<std::string, std::string>;

// Every option at its default, then the changes.
void SaveOptions(TDatabase& db, std::int64_t level, const TOptions& changes)
{
    // Parameters 1 and 2 are host_id and level, so the column numbers start at 3: three columns
    // give ", a, b, c" and ", ?3, ?4, ?5".
    std::string names, marks;
    int at = 3;
    for (const TOptionColumn& c : OptionColumns()) {
        names += std::string(", ") + c.Name;
        marks += ", ?" + std::to_string(at++);
    }
    TStatement st = db.Prepare("INSERT OR REPLACE INTO articles_options (host_id, level" + names +
                               ") VALUES (?1, ?2" + marks + ")");
    st.Bind(1, TDemoSite::GardenWebsiteId).Bind(2, level);
    at = 3;
    // Walks the columns in the same order as above, so each value meets its own parameter number.
    for (const TOptionColumn& c : OptionColumns()) {
        const auto it = changes.find(c.Name);
        // A column missing from changes takes its default. The INSERT OR REPLACE replaces any row
        // it conflicts with as a whole.
        const std::string value = it == changes.end() ? c.Default : it->second;
        // Text columns are bound as bytes. Every other kind is parsed with stoll, which throws on
        // a value that is not a number.
        if (c.Kind == TColumnKind::Text)
            st.BindBytes(at++, value);
        else
            st.Bind(at++, std::stoll(value));
    }
    st.Run();
}

std::int64_t AddHeader(TDatabase& db, std::int64_t thread, const char* description)
{
    db.Prepare("INSERT INTO articles_headers (host_id, page_thread_id, description) VALUES (?1, ?2, ?3)")
        .Bind(1, TDemoSite::GardenWebsiteId)
        .Bind(2, thread)
        .BindBytes(3, description)
        .Run();
    // Read straight after the insert, before any other insert changes it.
    return db.LastInsertId();
}

// "yyyy-mm-dd hh:mm:ss" of a moment some days away from now, at a set time.
std::string DaysFromNow(std::time_t now, int days, int hour, int minute)
{
    // Whole days are added in seconds, then the clock time is set by hand: days -1 with 9:15 gives
    // yesterday at 09:15:00, local time.
    std::time_t at = now + static_cast<std::time_t>(days) * 86400;
    std::tm t{};
    localtime_r(&at, &t);
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = 0;
    // Nineteen characters of date and time plus the terminating zero.
    char text[20];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &t);
    return text;
}

struct TDemoArticle
{
    // Custom holds customField1 to customField4 in order.
    std::string Title, Slug, Content, Custom[4], Tagwords, When, Author;
    int Rss = 0;
};

class TArticleWriter
{
public:
    // One prepared insert per writer, reused for every row.
    TArticleWriter(TDatabase& db, std::int64_t headerId)
        : HeaderId(headerId), Insert(db.Prepare(R"sql(
INSERT INTO articles (host_id, header_id, master_id, published, list_date, title, slug, content, customField1,
    customField2, customField3, customField4, tagwords, itemDateTime, author, rssContentFlag)
VALUES (?1, ?2, NULLIF(?3, 0), ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16)
)sql")),
          Db(db)
    {
    }

    // A list record, live or a draft; returns its id.
    std::int64_t Add(const TDemoArticle& a, bool published) { return Write(a, 0, published, a.When); }
    // A pending version of a live article, which the list then shows.
    void AddPending(std::int64_t masterId, const TDemoArticle& a)
    {
        // Inserts an unpublished row pointing at the live one, then moves the live row's list_date
        // to the pending row's date.
        Write(a, masterId, false, a.When);
        Db.Prepare("UPDATE articles SET list_date = ?2 WHERE id = ?1")
            .Bind(1, masterId)
            .BindText(2, a.When)
            .Run();
    }

private:
    std::int64_t HeaderId;
    TStatement Insert;
    TDatabase& Db;

    // A master id of 0 is stored as NULL through NULLIF.
    std::int64_t Write(const TDemoArticle& a, std::int64_t masterId, bool published,
                       const std::string& listDate)
    {
        // Every parameter is bound for each row: a reset statement keeps the
        // previous row's values.
        Insert.Reset()
            .Bind(1, TDemoSite::GardenWebsiteId)
            .Bind(2, HeaderId)
            .Bind(3, masterId)
            .Bind(4, published ? 1 : 0)
            .BindText(5, listDate)
            .BindBytes(6, a.Title)
            .BindBytes(7, a.Slug)
            .BindBytes(8, a.Content)
            .BindBytes(9, a.Custom[0])
            .BindBytes(10, a.Custom[1])
            .BindBytes(11, a.Custom[2])
            .BindBytes(12, a.Custom[3])
            .BindBytes(13, a.Tagwords)
            .BindText(14, a.When)
            .BindBytes(15, a.Author)
            .Bind(16, a.Rss)
            .Run();
        return Db.LastInsertId();
    }
};

const char* const kAuthors[] = {"Jo Marsh", "Sam Okafor", "Priya Shah", "Tom Baker"};
const char* const kTopics[] = {"Roses", "Lavender",      "Apple trees", "Tulip bulbs", "Beech hedging",
                               "Herbs", "Seed potatoes", "Clematis",    "Ferns",       "Dahlias"};
const char* const kNews[] = {"are in flower", "arrive this week", "half price this weekend",
                             "a care guide",  "back in stock",    "questions answered"};

TDemoArticle NewsArticle(int n, const std::string& when)
{
    TDemoArticle a;
    // Topics cycle every 10 and phrases every 60. For n = 23: topic index 3 "Apple trees", phrase
    // index (23/10)%6 = 2 "half price this weekend". The slug ends in "-24", so repeated titles
    // still get distinct slugs.
    const std::string topic = kTopics[n % 10];
    a.Title = topic + " " + kNews[(n / 10) % 6];
    a.Slug = UrlSlug(a.Title) + "-" + std::to_string(n + 1);
    a.Content = "<p>" + topic + ": news number " + std::to_string(n + 1) + " from the nursery.</p>";
    // Every fifth article has a "more" marker and the RSS flag, every third has a first custom
    // field, and authors rotate every four.
    if (n % 5 == 0)
        a.Content += "\r\n<!-- more -->\r\n<p>The rest of the story, for those who read on.</p>";
    if (n % 3 == 0)
        a.Custom[0] = "All about " + topic;
    a.Tagwords = UrlSlug(topic) + " nursery";
    a.When = when;
    a.Author = kAuthors[n % 4];
    a.Rss = n % 5 == 0 ? 1 : 0;
    return a;
}

void AddNews(TDatabase& db, std::int64_t headerId, std::time_t now)
{
    TArticleWriter writer(db, headerId);
    for (int n = 0; n < 300; ++n) {
        // The first three are dated ahead; the rest one a day going back.
        const int days = n < 3 ? 7 * (3 - n) : 2 - n;
        TDemoArticle a = NewsArticle(n, DaysFromNow(now, days, 9 + n % 8, (n * 7) % 60));
        const bool draft = n == 5 || n == 40; // never published
        const std::int64_t id = writer.Add(a, !draft);
        // The text is changed only after Add, so the live row keeps the original title while the
        // pending row has the update.
        if (n == 3 || n == 8 || n == 30 || n == 120) { // saved, not yet published
            a.Title += " (updated)";
            a.Content += "\r\n<p>Updated: more plants have arrived.</p>";
            writer.AddPending(id, a);
        }
    }
}

void AddEvents(TDatabase& db, std::int64_t headerId, std::time_t now)
{
    static const char* const events[] = {"Pruning workshop",  "Seed swap",     "Rose day",
                                         "Apple tasting",     "Wreath making", "Propagation class",
                                         "Bulb planting",     "Herb walk",     "Compost clinic",
                                         "Children's sowing", "Hedge laying",  "Spring plant fair"};
    static const char* const venues[] = {"The Walled Garden", "Glasshouse 2", "The Orchard"};
    TArticleWriter writer(db, headerId);
    for (int n = 0; n < 12; ++n) {
        TDemoArticle a;
        a.Title = events[n];
        a.Slug = UrlSlug(a.Title);
        a.Content = std::string("<p>") + events[n] + ": booking at the till or by phone.</p>";
        // Venues rotate every three events.
        a.Custom[1] = venues[n % 3];
        // Days run 40, 30, … down to -70: four events lie ahead, the fifth is today and the rest
        // are past.
        a.When = DaysFromNow(now, 40 - 10 * n, 10, 0);
        a.Author = kAuthors[n % 4];
        writer.Add(a, true);
    }
}

void AddPrecanned(TDatabase& db)
{
    struct TValue
    {
        int Type;
        const char* Name;
        const char* Value;
        bool Default;
    };
    // Each row has a type number, a name, a value and a default flag.
    const TValue values[] = {
        {1, "Jo Marsh", "Jo Marsh", true},
        {1, "Sam Okafor", "Sam Okafor", false},
        {1, "Priya Shah", "Priya Shah", false},
        {1, "Tom Baker", "Tom Baker", false},
        {2, "Seasonal", "What to do this season", false},
        {2, "Offer", "<strong>Special offer</strong>", false},
        {3, "Walled Garden", "The Walled Garden", true},
        {3, "Glasshouse", "Glasshouse 2", false},
    };
    TStatement st =
        db.Prepare("INSERT INTO articles_precanned (host_id, itemType, itemName, item, isDefault) "
                   "VALUES (?1, ?2, ?3, ?4, ?5)");
    // The statement is reset and rebound for each row.
    for (const TValue& v : values)
        st.Reset()
            .Bind(1, TDemoSite::GardenWebsiteId)
            .Bind(2, v.Type)
            .BindBytes(3, v.Name)
            .BindBytes(4, v.Value)
            .Bind(5, v.Default ? 1 : 0)
            .Run();
}

void AddListTemplates(TDatabase& db, std::int64_t newsHeader, std::int64_t eventsHeader,
                      std::int64_t newsThread)
{
    // Prepares a fresh statement for each template.
    const auto add = [&db](const char* name, const std::string& text, const std::string& headers, int perList,
                           int perPage, bool group, std::int64_t page, bool results) {
        db.Prepare("INSERT INTO articles_list_templates (host_id, listTemplateName, template, listHeaderIds, "
                   "maxItemsPerList, maxItemsPerPage, groupOnArts, displayPageId, isSearchResults) "
                   "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)")
            .Bind(1, TDemoSite::GardenWebsiteId)
            .BindBytes(2, name)
            .BindBytes(3, text)
            .BindBytes(4, headers)
            .Bind(5, perList)
            .Bind(6, perPage)
            .Bind(7, group ? 1 : 0)
            .Bind(8, page)
            .Bind(9, results ? 1 : 0)
            .Run();
    };
    // listHeaderIds holds header ids each followed by CRLF; headers 7 and 8 would give
    // "7\r\n8\r\n".
    const std::string news = std::to_string(newsHeader) + "\r\n";
    // Five items per list, 0 per page, and display page 0.
    add("Latest News", "<li>{detail_view_link} <span class=\"date\">{Item Date Time}</span></li>", news, 5, 0,
        false, 0, false);
    // Covers both headers, 50 per list and 10 per page, is grouped, shows on the news page and is
    // flagged as search results.
    add("Search Results",
        "{grid_start}<h3>{Title}</h3>\r\n<p>{Summary}</p>{grid_end}\r\n"
        "{if_pagination exists_start}<p>{prev_page_link} Page {page_number} {next_page_link}</p>"
        "{if_pagination exists_end}",
        news + std::to_string(eventsHeader) + "\r\n", 50, 10, true, newsThread, true);
}

// The demo widget form a search of plant news is made with; 0 when an old
// data folder no longer has it.
std::int64_t PlantFinderForm(TDatabase& db)
{
    // The literal is cast to BLOB so it matches a name stored as bytes.
    TStatement st = db.Prepare("SELECT id FROM forms WHERE host_id = ?1 AND page_thread_id IS NULL AND "
                               "formName = CAST('Plant Finder' AS BLOB)");
    st.Bind(1, TDemoSite::GardenWebsiteId);
    return st.Step() ? st.Int(0) : 0;
}

void AddArchive(TDatabase& db, int articles, std::time_t now)
{
    TPageFields f;
    f.MenuTitle = "Archive";
    f.PageTitle = "News Archive";
    f.PageClass = "Articles";
    f.Content = "<p>Every article we have written.</p>";
    TPageStore store(db);
    // The page's thread id then carries the archive's header.
    const auto page = store.AddPage(TDemoSite::GardenWebsiteId, {"news", "archive", "", 2, 1000}, f,
                                    {"2024-03-04 09:15:00", TDemoSite::DemoLogin});
    store.PublishPending(page.ThreadId);
    const std::int64_t header = AddHeader(db, page.ThreadId, "<p>From the archive.</p>");
    TArticleWriter writer(db, header);
    for (int n = 0; n < articles; ++n)
        writer.Add(NewsArticle(n, DaysFromNow(now, -n / 24, n % 24, (n * 7) % 60)), true);
}

} // namespace

void SeedArticlesDemo(TDatabase& db, const TSiteFiles&, const TServerOptions& options)
{
    const std::int64_t news = TDemoSite::PageThread(db, TDemoSite::GardenWebsiteId, "news");
    const std::int64_t events = TDemoSite::PageThread(db, TDemoSite::GardenWebsiteId, "news", "events");
    // PageThread gives 0 for a page it cannot find.
    if (!news || !events)
        return; // an old data folder whose demo pages were removed
    // One moment dates every record, so all dates in a run agree.
    const std::time_t now = std::time(nullptr);
    // Level 0 holds the site-wide options; the second call stores options at the events page's
    // thread id.
    SaveOptions(db, 0,
                {{"dateTimeFormat", "d/m/Y H:ixxxxxx"},
                 {"noItemsInSumm", "50"},
                 {"maxItemsPerPage", "10"},
                 {"listViewTemplate",
                  "<h2>{Title}</h2>\r\n<p class=\"date\">{Item Date Time}{if_Author_start} by "
                  "{Author}{if_Author_end}</p>\r\n{if_Subtitle_start}<p class=\"subtitle\">{Subtitle}</p>"
                  "{if_Subtitle_end}\r\n{Summary}\r\n{if_more exists_start}<p>{detail_view_link}</p>"
                  "{if_more exists_end}"},
                 {"detailViewTemplate",
                  "<h1>{Title}</h1>\r\n<p class=\"date\">{Item Date Time}</p>\r\n{Full Content}\r\n"
                  "{if_Tagwords_start}<p class=\"tags\">{Tagwords}</p>{if_Tagwords_end}"},
                 {"customField1", "Subtitle"},
                 {"pagingMaxRows", "25"},
                 {"authorRqd", "1"},
                 {"useDfltAuthor", "1"}});
    SaveOptions(db, events,
                {{"pagingMaxRows", "5"},
                 {"pagingMaxRows_sw", "1"},
                 {"customField2", "Venue"},
                 {"customField2_sw", "1"},
                 {"listViewTemplate", "<h2>{Title}</h2>\r\n<p>{Item Date Time} at {Venue}</p>\r\n{Summary}"},
                 {"listViewTemplate_sw", "1"}});
    const std::int64_t newsHeader = AddHeader(db, news, "<p>What is new at the nursery.</p>");
    const std::int64_t eventsHeader = AddHeader(db, events, "<p>Workshops and events: all welcome.</p>");
    AddNews(db, newsHeader, now);
    AddEvents(db, eventsHeader, now);
    AddPrecanned(db);
    // The search-results template displays on the news page.
    AddListTemplates(db, newsHeader, eventsHeader, news);
    // The search is added only when the Plant Finder form still exists.
    if (const std::int64_t form = PlantFinderForm(db))
        db.Prepare("INSERT INTO articles_searches (host_id, position, searchName, formId, pageThreadId, "
                   "searchQuery, isSticky) VALUES (?1, 1, ?2, ?3, ?4, ?5, 1)")
            .Bind(1, TDemoSite::GardenWebsiteId)
            .BindBytes(2, "Plant News")
            .Bind(3, form)
            .Bind(4, news)
            .BindBytes(5, "title LIKE '%&colour%' OR content LIKE '%&colour%'")
            .Run();
    // The archive is built only when the options ask for articles.
    if (options.DemoArticles > 0)
        AddArchive(db, options.DemoArticles, now);
}
