/*
 * Loads every page row of one website in page_order, lets callers change the places in memory,
 * checks the whole result with Validate and writes it back with Save. Find and Subtree search the
 * loaded list. Load remembers which thread is the index page and IsIndex compares with it, so
 * Validate can tell when a change tries to move or rename the index page.
 */
#include "TSiteTree.h"

#include "EServiceError.h"
#include "TDatabase.h"

#include <set>

namespace {

constexpr const char* kIndex = "index";

// An empty later segment adds nothing: Url1 "about", Url2 "team" and an empty Url3 give
// "about/team".
std::string Joined(const std::string& a, const std::string& b)
{
    return b.empty() ? a : a + "/" + b;
}

} // namespace

TSiteTree TSiteTree::Load(TDatabase& db, std::int32_t hostId)
{
    TSiteTree tree;
    TStatement st = db.Prepare("SELECT id, page_url1, page_url2, page_url3, page_level, page_order "
                               "FROM page_threads WHERE host_id = ?1 ORDER BY page_order, id");
    st.Bind(1, hostId);
    while (st.Step()) {
        tree.Items.push_back({st.Int(0), st.Bytes(1), st.Bytes(2), st.Bytes(3), static_cast<int>(st.Int(4)),
                              static_cast<int>(st.Int(5))});
        const TTreePage& p = tree.Items.back();
        // The first level-1 page at "index" in load order is taken as the index page; with none,
        // IndexThread stays 0.
        if (p.Level == 1 && p.Url1 == kIndex && !tree.IndexThread)
            tree.IndexThread = p.ThreadId;
    }
    return tree;
}

TTreePage* TSiteTree::Find(std::int64_t threadId)
{
    // A linear search; the pointer points into Items and stays valid only until that vector grows.
    for (TTreePage& p : Items)
        if (p.ThreadId == threadId)
            return &p;
    return nullptr;
}

std::string TSiteTree::Path(const TTreePage& page)
{
    return Joined(Joined(page.Url1, page.Url2), page.Url3);
}

void TSiteTree::CheckSegment(const std::string& segment)
{
    if (segment.empty())
        throw EServiceError("A page URL segment is empty");
    // Only a to z, digits and "-" pass, so "About" or "a_b" is refused.
    for (const char c : segment)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'))
            throw EServiceError("The page URL segment " + QuoteForError(segment) +
                                " may hold only the letters a to z, digits and \"-\"");
    for (const char* reserved : {"indexhtm", "indexhtml", "indexphp"})
        if (segment == reserved)
            throw EServiceError(segment + " is not a valid URL");
}

void TSiteTree::Validate() const
{
    // Parents are collected from every page first, so a child listed before its parent still finds
    // it.
    std::set<std::string> level1, level2, paths;
    for (const TTreePage& p : Items) {
        if (p.Level == 1)
            level1.insert(p.Url1);
        else if (p.Level == 2)
            level2.insert(p.Url1 + "/" + p.Url2);
    }
    for (const TTreePage& p : Items) {
        const std::string path = Path(p);
        if (p.Level < 1 || p.Level > 3)
            throw EServiceError("The page " + QuoteForError(path) + " has the level " +
                                std::to_string(p.Level) + ", not 1, 2 or 3");
        // Level 1 needs both Url2 and Url3 empty, level 2 needs only Url3 empty, and level 3 needs
        // neither empty.
        if (p.Url2.empty() != (p.Level < 2) || p.Url3.empty() != (p.Level < 3))
            throw EServiceError("The page " + QuoteForError(path) + " of level " + std::to_string(p.Level) +
                                " does not have one URL segment per level");
        for (const std::string* segment : {&p.Url1, &p.Url2, &p.Url3})
            if (!segment->empty())
                CheckSegment(*segment);
        if (IsIndex(p) && (p.Level != 1 || p.Url1 != kIndex))
            throw EServiceError("The index page cannot be moved and its URL cannot be changed");
        if (!IsIndex(p)) {
            if (p.Level == 1 && p.Url1 == kIndex)
                throw EServiceError("There can only be one index page per website");
            if (p.Level > 1 && p.Url1 == kIndex)
                throw EServiceError("The index page cannot have child pages");
            if (p.Url2 == kIndex || p.Url3 == kIndex)
                throw EServiceError("The URL segment \"index\" belongs to the index page");
        }
        if (p.Level == 2 && !level1.count(p.Url1))
            throw EServiceError("The page " + path + " has no parent page " + p.Url1);
        if (p.Level == 3 && !level2.count(p.Url1 + "/" + p.Url2))
            throw EServiceError("The page " + path + " has no parent page " + p.Url1 + "/" + p.Url2);
        // Duplicates are found by full path, so two level-2 pages "shop/a" clash, while "shop" and
        // "shop/a" do not.
        if (!paths.insert(path).second)
            throw EServiceError("A page with the URL " + path + " already exists");
    }
}

std::vector<std::int64_t> TSiteTree::Subtree(const TTreePage& page) const
{
    std::vector<std::int64_t> threads;
    // Matches by shared URL segments, not by parent links: for a level-1 page "shop" it takes
    // every page whose Url1 is "shop", the page itself included. Children are found only while
    // they still carry the page's present segments.
    for (const TTreePage& p : Items)
        if (p.Level >= page.Level && p.Url1 == page.Url1 && (page.Level < 2 || p.Url2 == page.Url2) &&
            (page.Level < 3 || p.Url3 == page.Url3))
            threads.push_back(p.ThreadId);
    return threads;
}

void TSiteTree::Save(TDatabase& db) const
{
    TStatement st = db.Prepare("UPDATE page_threads SET page_url1 = ?2, page_url2 = ?3, page_url3 = ?4, "
                               "page_level = ?5, page_order = ?6 WHERE id = ?1");
    // One prepared statement is reset and rebound for each page; the update goes by id alone, so a
    // page without a stored row is not written.
    for (const TTreePage& p : Items)
        st.Reset()
            .Bind(1, p.ThreadId)
            .BindBytes(2, p.Url1)
            .BindBytes(3, p.Url2)
            .BindBytes(4, p.Url3)
            .Bind(5, p.Level)
            .Bind(6, p.Order)
            .Run();
}

void TSiteTree::RenumberOrders(TDatabase& db, std::int32_t hostId)
{
    // Rows are numbered within the website by page_order and then id: orders 10, 10 and 30 with
    // ids 7, 3 and 5 become 4, 2 and 6.
    db.Prepare(R"sql(
UPDATE page_threads SET page_order = 2 * numbered.n
FROM (SELECT id, ROW_NUMBER() OVER (ORDER BY page_order, id) AS n FROM page_threads WHERE host_id = ?1)
    AS numbered
WHERE page_threads.id = numbered.id
)sql")
        .Bind(1, hostId)
        .Run();
}
