/*
 * Implements the lookups the articles procedures share: the table of option columns and defaults,
 * checks that a page or header belongs to the calling website, a page's header made on first ask,
 * the class names the articles plugin sets up, and the pages whose shown version carries one of
 * those classes. ArticlesPages and IsArticlesPage both run the same shown-version query, which
 * prefers a thread's published version to its pending one, and both depend on ArticleClasses.
 * CheckRange and NowText are small helpers for input bounds and the current time as text.
 */
#include "TArticleTables.h"

#include "EServiceError.h"
#include "TDatabase.h"
#include "TPageStore.h"

const std::vector<TOptionColumn>& OptionColumns()
{
    using K = TColumnKind;
    // Each option is followed by its switch, and GetOptions and SaveOptions rely on this order by
    // index. The dateTimeFormat default is 15 characters, the length CheckedOption demands, and
    // pagingMaxRows defaults to 25.
    static const std::vector<TOptionColumn> columns = {
        {"dateTimeFormat", K::Text, "d/m/Y H:ixxxxxx"},
        {"dateTimeFormat_sw", K::Int, "0"},
        {"noItemsInSumm", K::Int, "0"},
        {"noItemsInSumm_sw", K::Int, "0"},
        {"maxItemsPerPage", K::Int, "0"},
        {"maxItemsPerPage_sw", K::Int, "0"},
        {"listViewTemplate", K::Text, "<h2>{Title}</h2>\r\n<p>{Item Date Time}</p>\r\n{Summary}"},
        {"listViewTemplate_sw", K::Int, "0"},
        {"detailViewTemplate", K::Text, "<h1>{Title}</h1>\r\n<p>{Item Date Time}</p>\r\n{Full Content}"},
        {"detailViewTemplate_sw", K::Int, "0"},
        {"customField1", K::Text, ""},
        {"customField1_sw", K::Int, "0"},
        {"customField2", K::Text, ""},
        {"customField2_sw", K::Int, "0"},
        {"customField3", K::Text, ""},
        {"customField3_sw", K::Int, "0"},
        {"customField4", K::Text, ""},
        {"customField4_sw", K::Int, "0"},
        {"pagingMaxRows", K::Int, "25"},
        {"pagingMaxRows_sw", K::Int, "0"},
        {"authorRqd", K::Bool, "0"},
        {"authorRqd_sw", K::Int, "0"},
        {"useDfltAuthor", K::Bool, "0"},
        {"useDfltAuthor_sw", K::Int, "0"},
    };
    return columns;
}

void RequirePage(TDatabase& db, std::int32_t hostId, std::int64_t pageThreadId)
{
    TStatement st = db.Prepare("SELECT 1 FROM page_threads WHERE id = ?1 AND host_id = ?2");
    st.Bind(1, pageThreadId).Bind(2, hostId);
    // Ids of 0 or less are refused without stepping the statement. Other ids must be a page thread
    // of this host.
    if (pageThreadId <= 0 || !st.Step())
        throw EServiceError("The website has no page " + std::to_string(pageThreadId));
}

// Once the page is known to be this website's, the header is looked up by page alone. When none
// exists, a header row is inserted and its new id answered, so a later call finds it.
std::int64_t HeaderOfPage(TDatabase& db, std::int32_t hostId, std::int64_t pageThreadId)
{
    RequirePage(db, hostId, pageThreadId);
    TStatement find = db.Prepare("SELECT id FROM articles_headers WHERE page_thread_id = ?1");
    find.Bind(1, pageThreadId);
    if (find.Step())
        return find.Int(0);
    db.Prepare("INSERT INTO articles_headers (host_id, page_thread_id) VALUES (?1, ?2)")
        .Bind(1, hostId)
        .Bind(2, pageThreadId)
        .Run();
    return db.LastInsertId();
}

std::int64_t PageOfHeader(TDatabase& db, std::int32_t hostId, std::int64_t headerId)
{
    TStatement st = db.Prepare("SELECT page_thread_id FROM articles_headers WHERE id = ?1 AND host_id = ?2");
    st.Bind(1, headerId).Bind(2, hostId);
    if (!st.Step())
        throw EServiceError("The website has no articles header " + std::to_string(headerId));
    return st.Int(0);
}

std::vector<std::string> ArticleClasses(TDatabase& db, std::int32_t hostId)
{
    // Reads rows tagged "plugins" with dat1 "1", compared as BLOBs so the bytes must match
    // exactly. Each row gives up to five names from dat3 to dat7, skipping empty ones, in row id
    // order with duplicates kept.
    TStatement st = db.Prepare("SELECT dat3, dat4, dat5, dat6, dat7 FROM site_config WHERE host_id = ?1 AND "
                               "dat_desc = CAST('plugins' AS BLOB) AND dat1 = CAST('1' AS BLOB) ORDER BY id");
    st.Bind(1, hostId);
    std::vector<std::string> names;
    while (st.Step())
        for (int i = 0; i < 5; ++i)
            if (!st.Bytes(i).empty())
                names.push_back(st.Bytes(i));
    return names;
}

namespace {

// Joins each thread to its published version, or to its pending one when unpublished, and threads
// with neither drop out. Callers append an ORDER BY clause or a further AND condition.
constexpr const char* kShownVersionSql = R"sql(
SELECT t.id, v.menu_title, v.page_class, t.page_url1, t.page_url2, t.page_url3 FROM page_threads t
JOIN page_versions v ON v.id = COALESCE(t.published_id, t.pending_id)
WHERE t.host_id = ?1
)sql";

// Uses an exact, case-sensitive match.
bool IsOneOf(const std::string& name, const std::vector<std::string>& names)
{
    for (const std::string& n : names)
        if (n == name)
            return true;
    return false;
}

} // namespace

std::vector<TArticlesPage> ArticlesPages(TDatabase& db, std::int32_t hostId)
{
    const std::vector<std::string> classes = ArticleClasses(db, hostId);
    std::vector<TArticlesPage> pages;
    // With no article classes no page can match, so the page query is skipped.
    if (classes.empty())
        return pages;
    TStatement st = db.Prepare(std::string(kShownVersionSql) + " ORDER BY t.page_order, t.id");
    st.Bind(1, hostId);
    while (st.Step()) {
        if (!IsOneOf(st.Bytes(2), classes))
            continue;
        std::string url = st.Bytes(3);
        // URL parts two and three are appended with "/" only when non-empty, so "news", "events",
        // "" gives "news/events".
        for (int i = 4; i <= 5; ++i)
            if (!st.Bytes(i).empty())
                url += "/" + st.Bytes(i);
        pages.push_back({st.Int(0), st.Bytes(1), url});
    }
    return pages;
}

bool IsArticlesPage(TDatabase& db, std::int32_t hostId, std::int64_t pageThreadId)
{
    TStatement st = db.Prepare(std::string(kShownVersionSql) + " AND t.id = ?2");
    st.Bind(1, hostId).Bind(2, pageThreadId);
    // The classes are read only when the page was found.
    return st.Step() && IsOneOf(st.Bytes(2), ArticleClasses(db, hostId));
}

std::string NowText()
{
    return TPageStamp::Now({}).When;
}

// Both bounds are inclusive, and n is returned so callers can check inline. CheckRange(1000, 0,
// 999, "x") throws "The x 1000 is not between 0 and 999".
std::int32_t CheckRange(std::int32_t n, std::int32_t low, std::int32_t high, const std::string& what)
{
    if (n < low || n > high)
        throw EServiceError("The " + what + " " + std::to_string(n) + " is not between " +
                            std::to_string(low) + " and " + std::to_string(high));
    return n;
}
