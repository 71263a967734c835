#include "TSiteSearchIndex.h"

#include "EServiceError.h"
#include "TDatabase.h"
#include "TFieldRules.h"
#include "TPageStore.h"

#include <sstream>

namespace {

constexpr std::size_t kMostHits = 50;
constexpr std::size_t kSnippetLength = 160;

struct TEntity
{
    const char* Name;
    char Char;
};
// Only these six entities are decoded; any other "&" sequence stays as it is.
constexpr TEntity kEntities[] = {{"&amp;", '&'},  {"&lt;", '<'},   {"&gt;", '>'},
                                 {"&quot;", '"'}, {"&nbsp;", ' '}, {"&#39;", '\''}};

// Lowercases the text and splits it on whitespace: "Rose  Bush" gives {"rose", "bush"}.
std::vector<std::string> Words(const std::string& text)
{
    std::istringstream in(TFieldRules::LowerAscii(text));
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

} // namespace

// Drops everything from '<' to '>', adding one blank at each '>'; an unclosed '<' drops the rest
// of the text. Control characters become blanks, and runs of blanks are then merged and trimmed.
// For example, "<p>A&amp;B</p>\n<p>C</p>" gives "A&B C".
std::string TSiteSearchIndex::PlainText(const std::string& html)
{
    std::string text;
    bool inTag = false;
    for (std::size_t i = 0; i < html.size(); ++i) {
        const char c = html[i];
        if (inTag) {
            inTag = c != '>';
            if (!inTag)
                text += ' ';
            continue;
        }
        if (c == '<') {
            inTag = true;
            continue;
        }
        if (c == '&') {
            bool known = false;
            for (const TEntity& e : kEntities)
                if (html.compare(i, std::char_traits<char>::length(e.Name), e.Name) == 0) {
                    text += e.Char;
                    // Moves to the entity's last character, so the loop's ++i steps past it.
                    i += std::char_traits<char>::length(e.Name) - 1;
                    known = true;
                    break;
                }
            if (known)
                continue;
        }
        // An '&' that starts no known entity falls through and is kept.
        text += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    }
    std::string out;
    for (const char c : text)
        if (c != ' ' || (!out.empty() && out.back() != ' '))
            out += c;
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

std::string TSiteSearchIndex::AddressPrefix()
{
    TStatement st = Db.Prepare("SELECT domain FROM websites WHERE id = ?1");
    st.Bind(1, HostId);
    if (!st.Step())
        throw EServiceError("Unknown website id " + std::to_string(HostId));
    return "https://www." + st.Bytes(0) + "/";
}

// Require checks that the page belongs to the host. A level-1 page named "index" maps to the bare
// prefix. Any other page appends its first page_level segments, each followed by "/"; a level-2
// page "shop", "roses" gives ".../shop/roses/".
std::string TSiteSearchIndex::PageAddress(std::int64_t pageId)
{
    const TPageRef page = TPageStore(Db).Require(HostId, pageId);
    TStatement st =
        Db.Prepare("SELECT page_url1, page_url2, page_url3, page_level FROM page_threads WHERE id = ?1");
    st.Bind(1, page.ThreadId);
    st.Step();
    std::string address = AddressPrefix();
    if (st.Int(3) == 1 && st.Bytes(0) == "index")
        return address;
    for (int i = 0; i < st.Int(3); ++i)
        address += st.Bytes(i) + "/";
    return address;
}

void TSiteSearchIndex::Build(const std::string& address)
{
    const std::string prefix = AddressPrefix();
    const auto refuse = [&](const std::string& why) {
        throw EServiceError("The address " + QuoteForError(address) + " " + why);
    };
    if (address.compare(0, prefix.size(), prefix) != 0)
        refuse("is not on this website (" + prefix + ")");
    std::string path = address.substr(prefix.size());
    if (path.find_first_of("?#\\") != std::string::npos)
        refuse("names no page: it has a query or a backslash");
    if (!path.empty() && path.back() == '/')
        path.pop_back();
    std::vector<std::string> segments;
    for (std::size_t from = 0; !path.empty();) {
        const std::size_t slash = path.find('/', from);
        segments.push_back(path.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
        if (segments.back().empty())
            refuse("names no page");
        if (slash == std::string::npos)
            break;
        from = slash + 1;
    }
    if (segments.empty())
        segments.push_back("index");
    if (segments.size() > 3)
        refuse("names no page: pages have at most three levels");
    // Pads the list with empty strings, so it matches pages whose unused levels hold empty text.
    segments.resize(3);

    TStatement st =
        Db.Prepare("SELECT id, published_id FROM page_threads WHERE host_id = ?1 AND page_url1 = ?2 "
                   "AND page_url2 = ?3 AND page_url3 = ?4");
    st.Bind(1, HostId).BindBytes(2, segments[0]).BindBytes(3, segments[1]).BindBytes(4, segments[2]);
    if (!st.Step())
        refuse("names no page of this website");
    // A page with only a pending version has a NULL published_id and is refused.
    if (st.IsNull(1))
        refuse("is a page that is not live: only published pages are indexed");
    const std::int64_t thread = st.Int(0);
    const std::int64_t live = st.Int(1);
    const TPageFields f = TPageStore(Db).ReadFields(live);
    // Upsert keyed on thread_id: indexing the same page again replaces its row, so each page has
    // at most one entry, holding the latest address given.
    Db.Prepare(
          "INSERT INTO search_index (thread_id, host_id, address, title, body, page_id) "
          "VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT (thread_id) DO UPDATE SET address = excluded.address, "
          "title = excluded.title, body = excluded.body, page_id = excluded.page_id")
        .Bind(1, thread)
        .Bind(2, HostId)
        .BindBytes(3, address)
        .BindBytes(4, f.PageTitle)
        .BindBytes(5, PlainText(f.Content))
        .Bind(6, live)
        .Run();
}

// Each word only has to appear as a substring, so "ros" matches "roses". Scanning stops once 50
// hits are collected. The snippet is placed by the first query word's position in the body; when
// that word occurs only in the title, the snippet starts at the body's beginning.
std::vector<TSearchHit> TSiteSearchIndex::Search(const std::string& query)
{
    const std::vector<std::string> words = Words(query);
    std::vector<TSearchHit> hits;
    if (words.empty())
        return hits;
    TStatement st = Db.Prepare("SELECT s.title, s.address, s.page_id, s.body FROM search_index s "
                               "JOIN page_threads t ON t.id = s.thread_id WHERE s.host_id = ?1 "
                               "ORDER BY t.page_order, t.id");
    st.Bind(1, HostId);
    while (st.Step() && hits.size() < kMostHits) {
        const std::string title = st.Bytes(0);
        const std::string body = st.Bytes(3);
        const std::string haystack = TFieldRules::LowerAscii(title + " " + body);
        bool all = true;
        for (const std::string& w : words)
            all = all && haystack.find(w) != std::string::npos;
        if (!all)
            continue;
        const std::size_t at = TFieldRules::LowerAscii(body).find(words.front());
        // Some words before the one found, from the start of a word.
        std::size_t from = 0;
        // When the word starts at 40 or later, the snippet starts after the first blank at or past
        // at-40, or at the word itself if there is none before it. For example, at=100 with a
        // blank at 63 gives from=64.
        if (at != std::string::npos && at >= 40) {
            const std::size_t blank = body.find(' ', at - 40);
            from = blank < at ? blank + 1 : at;
        }
        std::string snippet = body.substr(from, kSnippetLength);
        // A snippet cut at either end gets "..." on that side, and its body part is at most 160
        // characters.
        if (from > 0)
            snippet = "..." + snippet;
        if (from + kSnippetLength < body.size())
            snippet += "...";
        hits.push_back({title, st.Bytes(1), st.Int(2), snippet});
    }
    return hits;
}
