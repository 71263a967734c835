// Pre-canned values of articles: authors (item type 1) and the values of the
// four custom fields (types 2 to 5), each list with at most one default.

#include "ArticlesModule.h"
#include "EServiceError.h"
#include "TArticleTables.h"
#include "TDatabase.h"
#include "TProcRegistry.h"
#include "TTextLength.h"
#include "procs/Locks.h"

namespace {

// Item type of authors, the only type whose value length is capped.
constexpr std::int32_t kAuthors = 1;

// Types 1 to 5 are answered unchanged. Anything else throws EServiceError.
std::int32_t ItemType(std::int32_t type)
{
    return CheckRange(type, 1, 5, "pre-canned item type");
}

// The type of a value of the website; EServiceError when there is none.
std::int32_t RequireItem(TDatabase& db, std::int32_t hostId, std::int64_t id)
{
    TStatement st = db.Prepare("SELECT itemType FROM articles_precanned WHERE id = ?1 AND host_id = ?2");
    st.Bind(1, id).Bind(2, hostId);
    if (!st.Step())
        throw EServiceError("The website has no pre-canned value " + std::to_string(id) +
                            ": another user may have removed it");
    // Answers the stored item type so callers can compare or reuse it.
    return static_cast<std::int32_t>(st.Int(0));
}

void Renew(TProcContext& ctx, std::int64_t id)
{
    RenewLock(ctx.Db, ctx.HostId, ArticlesLock::Precanned, static_cast<std::int32_t>(id));
}

// Lists values of one type in id order. isDefault is sent as "1" for any nonzero stored value.
TReplyRows GetPrecanned(TProcContext& ctx)
{
    TStatement st = ctx.Db.Prepare("SELECT id, item, isDefault, itemName FROM articles_precanned "
                                   "WHERE host_id = ?1 AND itemType = ?2 ORDER BY id");
    st.Bind(1, ctx.HostId).Bind(2, ItemType(ctx.Int("itemType")));
    TReplyRows rows;
    while (st.Step())
        rows.push_back({{"precannedItemId", std::to_string(st.Int(0))},
                        {"item", st.Bytes(1)},
                        {"isDefault", st.Int(2) ? "1" : "0"},
                        {"itemName", st.Bytes(3)}});
    return rows;
}

// RequireItem ties the id to this website first, so the SELECT filters on id alone and its Step is
// not checked.
TReplyRows PrecannedGet(TProcContext& ctx)
{
    const std::int64_t id = ctx.Int("itemId");
    RequireItem(ctx.Db, ctx.HostId, id);
    TStatement st = ctx.Db.Prepare("SELECT itemName, item FROM articles_precanned WHERE id = ?1");
    st.Bind(1, id);
    st.Step();
    return {{{"itemName", st.Bytes(0)}, {"item", st.Bytes(1)}}};
}

// Id 0 inserts a value of the sent type. Any other id must be this website's and already of that
// type, so an edit cannot change the type. Name and value are checked for blanks after trimming
// but stored as sent. Every name is capped at 60 characters, the value only for authors, so a type
// 3 value of 100 characters passes.
TReplyRows PrecannedEdit(TProcContext& ctx)
{
    const std::int64_t id = ctx.Int("itemId");
    const std::int32_t type = ItemType(ctx.Int("itemType"));
    const std::string name = ctx.Str("itemName");
    const std::string value = ctx.Str("itemValue");
    if (TrimBlanks(name).empty() || TrimBlanks(value).empty())
        throw EServiceError("A pre-canned value needs a name and a value");
    if (TTextLength::Characters(name) > kMostAuthorLength)
        throw EServiceError("The item name " + QuoteForError(name) + " is longer than 60 characters");
    if (type == kAuthors && TTextLength::Characters(value) > kMostAuthorLength)
        throw EServiceError("The author " + QuoteForError(value) + " is longer than 60 characters");
    if (id != 0) {
        if (RequireItem(ctx.Db, ctx.HostId, id) != type)
            throw EServiceError("Pre-canned value " + std::to_string(id) + " is not of item type " +
                                std::to_string(type));
        ctx.Db.Prepare("UPDATE articles_precanned SET itemName = ?2, item = ?3 WHERE id = ?1")
            .Bind(1, id)
            .BindBytes(2, name)
            .BindBytes(3, value)
            .Run();
    } else {
        ctx.Db
            .Prepare(
                "INSERT INTO articles_precanned (host_id, itemType, itemName, item) VALUES (?1, ?2, ?3, ?4)")
            .Bind(1, ctx.HostId)
            .Bind(2, type)
            .BindBytes(3, name)
            .BindBytes(4, value)
            .Run();
    }
    const std::int64_t saved = id ? id : ctx.Db.LastInsertId();
    Renew(ctx, saved);
    return {{{"id", std::to_string(saved)}}};
}

// Checks that the id belongs to the website, deletes it and renews its token. No rows come back.
TReplyRows PrecannedDelete(TProcContext& ctx)
{
    const std::int64_t id = ctx.Int("itemId");
    RequireItem(ctx.Db, ctx.HostId, id);
    ctx.Db.Prepare("DELETE FROM articles_precanned WHERE id = ?1").Bind(1, id).Run();
    Renew(ctx, id);
    return {};
}

// Collects the ids whose isDefault will flip: the old defaults other than the target, plus the
// target when it was not yet default. Example: with 4 default and 6 and 9 not, target 9 selects 4
// and 9. The update sets 4 and 6 to 0 and 9 to 1, and only 4 and 9 have their tokens renewed.
// Making the current default the default again renews nothing.
TReplyRows MakeDefault(TProcContext& ctx)
{
    const std::int64_t id = ctx.Int("dfltItemId");
    const std::int32_t type = RequireItem(ctx.Db, ctx.HostId, id);
    // This query must run before the update. Afterwards every row already matches its target state
    // and nothing would be selected.
    TStatement changed =
        ctx.Db.Prepare("SELECT id FROM articles_precanned WHERE host_id = ?1 AND itemType = ?2 "
                       "AND (isDefault <> 0) <> (id = ?3)");
    changed.Bind(1, ctx.HostId).Bind(2, type).Bind(3, id);
    std::vector<std::int64_t> renewed;
    while (changed.Step())
        renewed.push_back(changed.Int(0));
    // Sets isDefault to 1 on the target and 0 on every other value of its type, so each list keeps
    // at most one default.
    ctx.Db.Prepare("UPDATE articles_precanned SET isDefault = (id = ?3) WHERE host_id = ?1 AND itemType = ?2")
        .Bind(1, ctx.HostId)
        .Bind(2, type)
        .Bind(3, id)
        .Run();
    for (const std::int64_t r : renewed)
        Renew(ctx, r);
    return {};
}

} // namespace

void RegisterArticlePrecannedProcs(TProcRegistry& procs)
{
    using P = TParamType;
    procs.Add({"piArticlesGetPrecanned", {{"itemType", P::Int}}, true, GetPrecanned});
    procs.Add({"piArticlesPrecannedGet", {{"itemId", P::Int}}, true, PrecannedGet});
    procs.Add({"piArticlesPrecannedEdit",
               {{"itemId", P::Int}, {"itemType", P::Int}, {"itemName", P::Str}, {"itemValue", P::Str}},
               true,
               PrecannedEdit});
    procs.Add({"piArticlesPrecannedDelete", {{"itemId", P::Int}}, true, PrecannedDelete});
    procs.Add({"piArticlesPrecannedMakeDefault", {{"dfltItemId", P::Int}}, true, MakeDefault});
}
