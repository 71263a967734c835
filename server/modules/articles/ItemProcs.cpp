// Articles: the list of a page one list page at a time, one article, saving
// and publishing, deletion, the default author and the website-wide find.
// An article is addressed by its list id; its pending version has an id of
// its own, which the client edits and guards with its change token. Every
// save renews the tokens of both ids in the same transaction.

#include "ArticlesModule.h"
#include "EServiceError.h"
#include "TArticleTables.h"
#include "TDatabase.h"
#include "TProcRegistry.h"
#include "procs/Locks.h"

#include <iterator>
#include <optional>

namespace {

// The text columns of an article, in the order the client sends them.
const char* const kTextColumns[] = {"title",        "slug",         "content",      "customField1",
                                    "customField2", "customField3", "customField4", "tagwords"};

// Holds one article as a save request sends it; ReadText checks it and WriteRecord writes it.
// Texts runs parallel to kTextColumns, so Title and Slug read entries 0 and 1. Reordering that
// table changes what they return and which ?3 to ?10 placeholder each column binds to.
struct TArticleText
{
    std::string Texts[std::size(kTextColumns)];
    std::string ItemDateTime;
    std::string Author;
    std::int32_t RssContentFlag = 0;

    const std::string& Title() const { return Texts[0]; }
    const std::string& Slug() const { return Texts[1]; }
};

// One record of the website: a list record or a pending version.
struct TRecord
{
    // MasterId becomes 0 through the COALESCE in FindRecord, and Published is true for any nonzero
    // stored value.
    std::int64_t Id = 0;
    std::int64_t HeaderId = 0;
    std::int64_t MasterId = 0; // 0 for a list record
    bool Published = false;
};

// Looks up by id and host together, so a record of another website reads the same as a missing
// one; RequireArticle tells the two apart with ExistsElsewhere. It finds list records and pending
// versions alike.
std::optional<TRecord> FindRecord(TDatabase& db, std::int32_t hostId, std::int64_t id)
{
    TStatement st = db.Prepare("SELECT id, header_id, COALESCE(master_id, 0), published FROM articles WHERE "
                               "id = ?1 AND host_id = ?2");
    st.Bind(1, id).Bind(2, hostId);
    if (!st.Step())
        return std::nullopt;
    return TRecord{st.Int(0), st.Int(1), st.Int(2), st.Int(3) != 0};
}

// Checks the id with no host filter. It is only asked after FindRecord failed for this host, so
// true then means another website's record.
bool ExistsElsewhere(TDatabase& db, std::int64_t id)
{
    TStatement st = db.Prepare("SELECT 1 FROM articles WHERE id = ?1");
    st.Bind(1, id);
    return st.Step();
}

// The list record of an article of the website; the error says whether it
// is gone or not the website's.
TRecord RequireArticle(TDatabase& db, std::int32_t hostId, std::int64_t id)
{
    const auto record = FindRecord(db, hostId, id);
    if (!record) {
        if (ExistsElsewhere(db, id))
            throw EServiceError("Article " + std::to_string(id) + " belongs to another website");
        throw EServiceError("Article " + std::to_string(id) +
                            " does not exist: another user may have deleted it");
    }
    // A pending version is refused even though FindRecord found it, because callers need the list
    // record the client lists.
    if (record->MasterId != 0)
        throw EServiceError("Record " + std::to_string(id) + " is the pending version of article " +
                            std::to_string(record->MasterId) + ", not an article's list id");
    return *record;
}

// Returns 0 when the article has no pending version; the unique articles_pending index keeps the
// match to at most one row.
std::int64_t PendingOf(TDatabase& db, std::int64_t masterId)
{
    TStatement st = db.Prepare("SELECT id FROM articles WHERE master_id = ?1");
    st.Bind(1, masterId);
    return st.Step() ? st.Int(0) : 0;
}

// Renews the change token of one record id under the Article lock kind, narrowing the id to 32
// bits. Saves and deletes call it for every id they touch, including ids they have just deleted.
void Renew(TProcContext& ctx, std::int64_t id)
{
    RenewLock(ctx.Db, ctx.HostId, ArticlesLock::Article, static_cast<std::int32_t>(id));
}

// Pairs every list record of a header with its list page, in the order GetItems3 pages through,
// leaving pending versions out.
TReplyRows GetCount2(TProcContext& ctx)
{
    const std::int64_t headerId = ctx.Int("headerId");
    // Called for its check that the header belongs to this website; the page it returns is not
    // used.
    PageOfHeader(ctx.Db, ctx.HostId, headerId);
    const std::int32_t maxRows = ctx.Int("maxRows");
    if (maxRows < 1)
        throw EServiceError("\"maxRows\" is " + std::to_string(maxRows) +
                            ": a list page holds at least 1 article");
    TStatement st = ctx.Db.Prepare(
        "SELECT id FROM articles WHERE header_id = ?1 AND master_id IS NULL ORDER BY list_date DESC, id");
    st.Bind(1, headerId);
    TReplyRows rows;
    rows.reserve(1024);
    // With maxRows 10, rows n = 0 to 9 get page 1 and n = 10 gets page 2.
    for (std::int64_t n = 0; st.Step(); ++n)
        rows.push_back({{"itemId", std::to_string(st.Int(0))}, {"pageNo", std::to_string(n / maxRows + 1)}});
    return rows;
}

// Reads one list page of a header, starting offset rows in (rows, not pages). It shows the pending
// title and author where an article has a pending version.
TReplyRows GetItems3(TProcContext& ctx)
{
    const std::int64_t headerId = ctx.Int("headerId");
    PageOfHeader(ctx.Db, ctx.HostId, headerId);
    const std::int32_t offset = ctx.Int("offset");
    const std::int32_t maxRows = ctx.Int("maxRows");
    if (offset < 0)
        throw EServiceError("\"offset\" is " + std::to_string(offset) + ": it cannot be negative");
    if (maxRows < 1)
        throw EServiceError("\"maxRows\" is " + std::to_string(maxRows) +
                            ": a list page holds at least 1 article");
    // The page of list records first (in index order), then their pending
    // versions: the list shows what the user would edit.
    TStatement st = ctx.Db.Prepare(R"sql(
SELECT m.id, m.published, COALESCE(p.id, 0), COALESCE(p.title, m.title), m.list_date, COALESCE(p.author, m.author)
FROM (SELECT id, published, list_date, title, author FROM articles
      WHERE header_id = ?1 AND master_id IS NULL ORDER BY list_date DESC, id LIMIT ?3 OFFSET ?2) m
LEFT JOIN articles p ON p.master_id = m.id
ORDER BY m.list_date DESC, m.id
)sql");
    st.Bind(1, headerId).Bind(2, offset).Bind(3, maxRows);
    const std::string now = NowText();
    TReplyRows rows;
    while (st.Step()) {
        const std::int64_t id = st.Int(0);
        const bool published = st.Int(1) != 0;
        // A draft with id 7 reports pendingRecordId 7 and hasPending 1. A published article 8 with
        // pending version 12 reports 12. A published article without one reports 0 and hasPending
        // 0.
        const std::int64_t pending = published ? st.Int(2) : id; // a draft is its own pending version
        // This is the list record's list_date, which SaveItem2 sets on every save, so it is the
        // latest saved version's date; isFuture compares it with NowText as text.
        const std::string when = st.Bytes(4);
        rows.push_back({{"isFuture", when > now ? "1" : "0"},
                        {"itemDateTime", when},
                        {"itemId", std::to_string(id)},
                        {"pendingRecordId", std::to_string(pending)},
                        {"hasPending", pending ? "1" : "0"},
                        {"title", st.Bytes(3)},
                        {"author", st.Bytes(5)}});
    }
    return rows;
}

// Returns one record by its own id, whether list record or pending version, since the client opens
// the pending id it edits. When FindRecord finds nothing, RequireArticle runs only to throw its
// explanatory error; its own lookup fails the same way, so it always throws.
TReplyRows GetItem(TProcContext& ctx)
{
    const std::int64_t id = ctx.Int("itemId");
    if (!FindRecord(ctx.Db, ctx.HostId, id))
        RequireArticle(ctx.Db, ctx.HostId, id); // says why
    std::string columns;
    for (const char* c : kTextColumns)
        columns += std::string(c) + ", ";
    TStatement st = ctx.Db.Prepare("SELECT " + columns +
                                   "itemDateTime, author, rssContentFlag FROM articles WHERE id = ?1");
    st.Bind(1, id);
    st.Step();
    TReplyRow row;
    int at = 0;
    for (const char* c : kTextColumns)
        row.emplace_back(c, st.Bytes(at++));
    row.emplace_back("itemDateTime", st.Bytes(at++));
    row.emplace_back("author", st.Bytes(at++));
    // Here at is 10: the text columns take 0 to 7, itemDateTime 8 and author 9.
    row.emplace_back("rssContentFlag", std::to_string(st.Int(at)));
    return {row};
}

// Rejects a bad article before anything is written.
TArticleText ReadText(TProcContext& ctx)
{
    TArticleText text;
    for (std::size_t i = 0; i < std::size(kTextColumns); ++i)
        text.Texts[i] = ctx.Str(kTextColumns[i]);
    text.ItemDateTime = ctx.DateTime("itemDateTime");
    text.Author = ctx.Str("author");
    text.RssContentFlag = ctx.Int("rssContentFlag");
    if (TrimBlanks(text.Title()).empty())
        throw EServiceError("An article needs a title");
    if (text.Slug().empty())
        throw EServiceError("An article needs a slug");
    // The slug must already be in the form UrlSlug gives; it is checked, never rewritten.
    if (UrlSlug(text.Slug()) != text.Slug())
        throw EServiceError("The slug " + QuoteForError(text.Slug()) +
                            " may hold only lower-case letters, digits and single hyphens");
    // The all-zero date-time counts as no date at all.
    if (text.ItemDateTime == "0000-00-00 00:00:00")
        throw EServiceError("An article needs a date and time");
    if (text.RssContentFlag != 0 && text.RssContentFlag != 1)
        throw EServiceError("\"rssContentFlag\" is " + std::to_string(text.RssContentFlag) + ", not 0 or 1");
    return text;
}

// Writes the text into a record, or into a new one (id 0) with these keys;
// returns the record's id.
std::int64_t WriteRecord(TProcContext& ctx, std::int64_t id, std::int64_t headerId, std::int64_t masterId,
                         const TArticleText& text)
{
    // The text columns take ?3 to ?10, so ?11 to ?13 are the date, author and flag. ?1 is the
    // record id for an update, or the master id for an insert, where NULLIF turns a master id of 0
    // into a NULL master_id, making a list record. ?14, the host, is bound only for an insert. An
    // insert starts unpublished with list_date set to the item date. An update leaves header,
    // master, published and list_date alone, and SaveItem2 sets those afterwards.
    std::string sets, names, marks;
    int at = 3;
    for (const char* c : kTextColumns) {
        sets += std::string(c) + " = ?" + std::to_string(at) + ", ";
        names += std::string(c) + ", ";
        marks += "?" + std::to_string(at++) + ", ";
    }
    TStatement st =
        id ? ctx.Db.Prepare("UPDATE articles SET " + sets +
                            "itemDateTime = ?11, author = ?12, rssContentFlag = ?13 WHERE id = ?1")
           : ctx.Db.Prepare("INSERT INTO articles (host_id, header_id, master_id, published, list_date, " +
                            names +
                            "itemDateTime, author, rssContentFlag) VALUES (?14, ?2, NULLIF(?1, 0), 0, ?11, " +
                            marks + "?11, ?12, ?13)");
    st.Bind(1, id ? id : masterId).Bind(2, headerId);
    at = 3;
    for (const std::string& value : text.Texts)
        st.BindBytes(at++, value);
    st.BindText(11, text.ItemDateTime).BindBytes(12, text.Author).Bind(13, text.RssContentFlag);
    if (!id)
        st.Bind(14, ctx.HostId);
    st.Run();
    return id ? id : ctx.Db.LastInsertId();
}

// Saves an article under the header of the given page and returns its list id. Depending on the
// article's state, the text goes into the list record or into its pending version. Then list_date
// and published are set on the list record and the tokens of the touched ids are renewed.
TReplyRows SaveItem2(TProcContext& ctx)
{
    const std::int64_t headerId = ctx.Int("headerId");
    const std::int64_t pageThreadId = ctx.Int("pageThreadId");
    if (PageOfHeader(ctx.Db, ctx.HostId, headerId) != pageThreadId)
        throw EServiceError("Articles header " + std::to_string(headerId) + " is not the header of page " +
                            std::to_string(pageThreadId));
    const bool publish = ctx.Bool("publish");
    // masterRecordItemId is the list id, 0 for a new article; actualRecordItemId is the record the
    // client edited.
    const std::int64_t masterId = ctx.Int("masterRecordItemId");
    const std::int64_t actualId = ctx.Int("actualRecordItemId");
    const TArticleText text = ReadText(ctx);

    TRecord master;
    std::int64_t pending = 0;
    if (masterId != 0) {
        master = RequireArticle(ctx.Db, ctx.HostId, masterId);
        if (master.HeaderId != headerId)
            throw EServiceError("Article " + std::to_string(masterId) + " is not an article of header " +
                                std::to_string(headerId));
        // The check below passes an actualId equal to the list id or to the current pending id,
        // and also one that no longer exists anywhere. It refuses one that exists on this or
        // another website but is neither.
        pending = PendingOf(ctx.Db, masterId);
        // The version being edited may have been published meanwhile (its
        // id is then gone): the save goes to the article as it is now. Any
        // other record is another article's.
        if (actualId != 0 && actualId != masterId && actualId != pending &&
            (FindRecord(ctx.Db, ctx.HostId, actualId) || ExistsElsewhere(ctx.Db, actualId)))
            throw EServiceError("Record " + std::to_string(actualId) + " is not a version of article " +
                                std::to_string(masterId));
    } else if (actualId != 0) {
        throw EServiceError("A new article has no record " + std::to_string(actualId) + " yet");
    }

    // COALESCE(master_id, id) maps a pending version to its list id, so an article's own versions
    // never clash. For a new article masterId is 0, and every existing slug of the header counts.
    TStatement taken = ctx.Db.Prepare("SELECT 1 FROM articles WHERE header_id = ?1 AND slug = ?2 AND "
                                      "COALESCE(master_id, id) <> ?3 LIMIT 1");
    taken.Bind(1, headerId).BindBytes(2, text.Slug()).Bind(3, masterId);
    if (taken.Step())
        throw EServiceError("The slug " + QuoteForError(text.Slug()) +
                            " is taken by another article of this page");

    std::int64_t id = masterId;
    // A new article (masterId 0) inserts a list record. A publish writes the list record and drops
    // any pending version. A never-published draft is rewritten in place. Only a save without
    // publish of a live article writes the pending version, creating it when pending is 0.
    if (id == 0 || publish || !master.Published) {
        // A new article, a publish, or a draft that was never live: the list
        // record holds the text.
        id = WriteRecord(ctx, masterId, headerId, 0, text);
        if (publish && pending) {
            // Dropped after the list record took its text; its token is renewed so a client still
            // editing that id finds it gone.
            ctx.Db.Prepare("DELETE FROM articles WHERE id = ?1").Bind(1, pending).Run();
            Renew(ctx, pending);
        }
    } else {
        pending = WriteRecord(ctx, pending, headerId, masterId, text);
        Renew(ctx, pending);
    }
    // MAX keeps a live article live: with published 1 and publish false, MAX(1, 0) stays 1. With
    // publish true, a draft's 0 becomes 1.
    ctx.Db.Prepare("UPDATE articles SET list_date = ?2, published = MAX(published, ?3) WHERE id = ?1")
        .Bind(1, id)
        .BindText(2, text.ItemDateTime)
        .Bind(3, publish ? 1 : 0)
        .Run();
    // Renewed on every save, whichever record took the text.
    Renew(ctx, id);
    return {{{"id", std::to_string(id)}}};
}

// Deletes by list id only, and the pending version goes by the master_id cascade. Its id is read
// first so its token can be renewed after the row is gone.
TReplyRows DeleteItem(TProcContext& ctx)
{
    const TRecord master = RequireArticle(ctx.Db, ctx.HostId, ctx.Int("itemId"));
    const std::int64_t pending = PendingOf(ctx.Db, master.Id);
    ctx.Db.Prepare("DELETE FROM articles WHERE id = ?1").Bind(1, master.Id).Run(); // its pending version too
    Renew(ctx, master.Id);
    if (pending)
        Renew(ctx, pending);
    return {};
}

// Returns the pre-canned item of type 1 flagged as default, or an empty item when none is. With
// several flagged, LIMIT 1 without ORDER BY returns any one of them.
TReplyRows GetDefaultAuthor(TProcContext& ctx)
{
    TStatement st = ctx.Db.Prepare(
        "SELECT item FROM articles_precanned WHERE host_id = ?1 AND itemType = 1 AND isDefault <> 0 LIMIT 1");
    st.Bind(1, ctx.HostId);
    return {{{"item", st.Step() ? st.Bytes(0) : std::string()}}};
}

// The scan in FindItem stops at the 500th match, so older matching articles past it are not
// returned.
constexpr std::size_t kMostFound = 500;

// Searches every article of the website in two passes. A scan over one column collects up to
// kMostFound list ids, newest first. Then each hit is read in full together with its page.
TReplyRows FindItem(TProcContext& ctx)
{
    const std::int32_t findId = CheckRange(ctx.Int("findId"), 1, 4, "search kind \"findId\"");
    const std::string word = FoldCase(ctx.Str("findWord"));
    // Keeping only the date part makes kind 4 compare whole days, both ends included, with the
    // time ignored.
    const std::string from = ctx.DateTime("fromDate").substr(0, 10);
    const std::string to = ctx.DateTime("toDate").substr(0, 10);
    // What the list shows is what is searched: the pending text where there
    // is one. Only the searched column is read for every article.
    const char* column = findId == 1   ? "title"
                         : findId == 2 ? "content"
                         : findId == 3 ? "author"
                                       : "list_date";
    // Kinds 1 to 3 read the pending text over the list record's. Kind 4 reads the list record's
    // list_date alone, which already carries the latest saved date.
    TStatement scan = ctx.Db.Prepare(
        std::string("SELECT m.id, ") +
        (findId == 4 ? "m.list_date" : std::string("COALESCE(p.") + column + ", m." + column + ")") +
        " FROM articles m LEFT JOIN articles p ON p.master_id = m.id "
        "WHERE m.host_id = ?1 AND m.master_id IS NULL ORDER BY m.list_date DESC, m.id");
    scan.Bind(1, ctx.HostId);
    std::vector<std::int64_t> found;
    while (found.size() < kMostFound && scan.Step()) {
        const std::string value = scan.Bytes(1);
        // Text kinds match a case-folded substring of the case-folded value.
        const bool match = findId == 4 ? value.substr(0, 10) >= from && value.substr(0, 10) <= to
                                       : FoldCase(value).find(word) != std::string::npos;
        if (match)
            found.push_back(scan.Int(0));
    }
    // The page of a hit is named as the site tree names it: by its pending
    // version's menu title where it has one.
    TStatement read = ctx.Db.Prepare(R"sql(
SELECT m.list_date, COALESCE(p.title, m.title), COALESCE(p.author, m.author), COALESCE(p.content, m.content),
       COALESCE(t.id, 0), COALESCE(v.menu_title, x'')
FROM articles m LEFT JOIN articles p ON p.master_id = m.id
LEFT JOIN articles_headers h ON h.id = m.header_id
LEFT JOIN page_threads t ON t.id = h.page_thread_id AND t.host_id = m.host_id
LEFT JOIN page_versions v ON v.id = COALESCE(t.pending_id, t.published_id)
WHERE m.id = ?1
)sql");
    TReplyRows rows;
    for (const std::int64_t id : found) {
        // Reset lets one prepared statement serve every hit. The page thread is joined only within
        // the same host, so a hit without a matching header or thread reports pageThreadId 0 and
        // an empty menu title.
        read.Reset().Bind(1, id);
        read.Step();
        rows.push_back({{"itemId", std::to_string(id)},
                        {"itemDateTime", read.Bytes(0)},
                        {"title", read.Bytes(1)},
                        {"author", read.Bytes(2)},
                        {"content", read.Bytes(3)},
                        {"pageThreadId", std::to_string(read.Int(4))},
                        {"menuTitle", read.Bytes(5)}});
    }
    return rows;
}

} // namespace

// Registers each item proc with its name, declared parameters and handler. The save declaration
// lists the text columns in kTextColumns order after its fixed parameters, then the date, author
// and flag that ReadText reads.
void RegisterArticleItemProcs(TProcRegistry& procs)
{
    using P = TParamType;
    procs.Add({"piArticlesGetCount2", {{"headerId", P::Int}, {"maxRows", P::Int}}, true, GetCount2});
    procs.Add({"piArticlesGetItems3",
               {{"headerId", P::Int}, {"offset", P::Int}, {"maxRows", P::Int}},
               true,
               GetItems3});
    procs.Add({"piArticlesGetItem", {{"itemId", P::Int}}, true, GetItem});
    procs.Add({"piArticlesGetDefaultAuthor", {}, true, GetDefaultAuthor});
    std::vector<TParamDecl> save = {{"menuTitle", P::Str},          {"pageThreadId", P::Int},
                                    {"publish", P::Bool},           {"masterRecordItemId", P::Int},
                                    {"actualRecordItemId", P::Int}, {"headerId", P::Int}};
    for (const char* c : kTextColumns)
        save.push_back({c, P::Str});
    save.push_back({"itemDateTime", P::DateTime});
    save.push_back({"author", P::Str});
    save.push_back({"rssContentFlag", P::Int});
    procs.Add({"piArticlesSaveItem2", save, true, SaveItem2});
    procs.Add({"piArticlesDeleteItem", {{"itemId", P::Int}}, true, DeleteItem});
    procs.Add({"piArticlesFindItem",
               {{"findWord", P::Str}, {"findId", P::Int}, {"fromDate", P::DateTime}, {"toDate", P::DateTime}},
               true,
               FindItem});
}
