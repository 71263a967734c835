// Articles list templates (a list of articles from some articles pages,
// shown in a widget or on a page) and the website's article searches, kept
// as one set that each save replaces whole.

#include "ArticlesModule.h"
#include "EServiceError.h"
#include "TArticleTables.h"
#include "TDatabase.h"
#include "TProcRegistry.h"
#include "procs/Locks.h"

#include <algorithm>
#include <set>

namespace {

// Columns of a list template in the order GetListTemplate selects and answers them. The array
// builds the SELECT list and also decides which reply field each result column fills, so every
// entry must be a column of articles_list_templates. Text columns are read as bytes, while Int and
// Bool columns are read as integers and sent as decimal text.
const TFormColumn kTemplateColumns[] = {
    {"listTemplateName", TColumnKind::Text}, {"template", TColumnKind::Text},
    {"listHeaderIds", TColumnKind::Text},    {"maxItemsPerList", TColumnKind::Int},
    {"maxItemsPerPage", TColumnKind::Int},   {"groupOnArts", TColumnKind::Bool},
    {"displayPageId", TColumnKind::Int},     {"isSearchResults", TColumnKind::Bool},
};

// The lookup is scoped to the host, so an id that belongs to another website counts as absent.
bool TemplateExists(TDatabase& db, std::int32_t hostId, std::int64_t id)
{
    TStatement st = db.Prepare("SELECT 1 FROM articles_list_templates WHERE id = ?1 AND host_id = ?2");
    st.Bind(1, id).Bind(2, hostId);
    return st.Step();
}

void RequireTemplate(TDatabase& db, std::int32_t hostId, std::int64_t id)
{
    if (!TemplateExists(db, hostId, id))
        throw EServiceError("The website has no articles list template " + std::to_string(id) +
                            ": another user may have deleted it");
}

// Sorts by the case-folded name and breaks ties by id, so names that differ only in letter case
// keep a fixed order. Example: (3 "beta"), (7 "Alpha"), (2 "alpha") come out as alpha 2, Alpha 7,
// beta 3.
TReplyRows GetListTemplates(TProcContext& ctx)
{
    struct TEntry
    {
        std::string Key, Name;
        std::int64_t Id;
    };
    std::vector<TEntry> entries;
    TStatement st =
        ctx.Db.Prepare("SELECT id, listTemplateName FROM articles_list_templates WHERE host_id = ?1");
    st.Bind(1, ctx.HostId);
    while (st.Step())
        entries.push_back({FoldCase(st.Bytes(1)), st.Bytes(1), st.Int(0)});
    std::sort(entries.begin(), entries.end(),
              [](const TEntry& a, const TEntry& b) { return a.Key != b.Key ? a.Key < b.Key : a.Id < b.Id; });
    TReplyRows rows;
    for (const TEntry& e : entries)
        rows.push_back({{"listTemplateName", e.Name}, {"artsListTemplateId", std::to_string(e.Id)}});
    return rows;
}

// RequireTemplate ties the id to this website first, which is why the SELECT below can filter on
// id alone without checking Step.
TReplyRows GetListTemplate(TProcContext& ctx)
{
    const std::int64_t id = ctx.Int("templateId");
    RequireTemplate(ctx.Db, ctx.HostId, id);
    std::string names;
    for (const TFormColumn& c : kTemplateColumns)
        names += std::string(names.empty() ? "" : ", ") + c.Name;
    TStatement st = ctx.Db.Prepare("SELECT " + names + " FROM articles_list_templates WHERE id = ?1");
    st.Bind(1, id);
    st.Step();
    TReplyRow row;
    int at = 0;
    for (const TFormColumn& c : kTemplateColumns) {
        row.emplace_back(c.Name, c.Kind == TColumnKind::Text ? st.Bytes(at) : std::to_string(st.Int(at)));
        ++at;
    }
    return {row};
}

// "listHeaderIds": one header id of the website per line, each line ended by
// CR LF.
void CheckHeaderIds(TDatabase& db, std::int32_t hostId, const std::string& text)
{
    // Walks the text one CR LF-ended line at a time, with at as the start of the next line.
    // Example: "12\r\n34\r\n" yields "12" and "34" and stops when at equals the size. An empty
    // text checks nothing and passes. A last id with no line break is refused.
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos)
            throw EServiceError("\"listHeaderIds\" must end every header id with a line break");
        const std::string line = text.substr(at, end - at);
        const auto id = ParseInt32(line);
        if (!id)
            throw EServiceError("\"listHeaderIds\" holds " + QuoteForError(line) + ", not a header id");
        // The call serves only as a check: PageOfHeader throws EServiceError when the header is
        // not this website's, and its result is dropped.
        PageOfHeader(db, hostId, *id);
        at = end + 2;
    }
}

// An id of 0 saves a new template. Any other id must still exist on the website.
TReplyRows SaveListTemplate(TProcContext& ctx)
{
    const std::int64_t id = ctx.Int("listTemplateId");
    if (id != 0)
        RequireTemplate(ctx.Db, ctx.HostId, id);
    const std::string name = TrimBlanks(ctx.Str("listTemplateName"));
    if (name.empty())
        throw EServiceError("A list template needs a name");
    CheckHeaderIds(ctx.Db, ctx.HostId, ctx.Str("listHeaderIds"));
    CheckRange(ctx.Int("maxItemsPerList"), 0, 999, "number of articles in the list");
    CheckRange(ctx.Int("maxItemsPerPage"), 0, 999, "number of articles per list page");
    // A displayPageId of 0 means no display page. Any other value must be a page of the website.
    if (ctx.Int("displayPageId") != 0)
        RequirePage(ctx.Db, ctx.HostId, ctx.Int("displayPageId"));

    TStatement names =
        ctx.Db.Prepare("SELECT id, listTemplateName FROM articles_list_templates WHERE host_id = ?1");
    names.Bind(1, ctx.HostId);
    // A name that matches another template after trimming and case folding is not thrown as an
    // error. Instead the reply row has result DUPNAME, echoes the sent id, and nothing is written.
    // The template being saved is skipped, so renaming "news" to "News" passes. A new template "
    // NEWS" beside a stored "news" answers DUPNAME with id 0.
    while (names.Step())
        if (names.Int(0) != id && FoldCase(TrimBlanks(names.Bytes(1))) == FoldCase(name))
            return {{{"result", "DUPNAME"}, {"id", std::to_string(id)}}};

    // One statement serves both cases. The UPDATE takes the template id as ?1 and the INSERT takes
    // the host id as ?1, so ?2 to ?9 bind the same values either way. The UPDATE filters on id
    // alone because RequireTemplate already tied that id to this website.
    TStatement st =
        id ? ctx.Db.Prepare("UPDATE articles_list_templates SET listTemplateName = ?2, template = ?3, "
                            "listHeaderIds = ?4, maxItemsPerList = ?5, maxItemsPerPage = ?6, "
                            "groupOnArts = ?7, displayPageId = ?8, isSearchResults = ?9 WHERE id = ?1")
           : ctx.Db.Prepare("INSERT INTO articles_list_templates (host_id, listTemplateName, template, "
                            "listHeaderIds, maxItemsPerList, maxItemsPerPage, groupOnArts, "
                            "displayPageId, isSearchResults) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    // The two Bool fields are stored as 1 or 0.
    st.Bind(1, id ? id : ctx.HostId)
        .BindBytes(2, name)
        .BindBytes(3, ctx.Str("template"))
        .BindBytes(4, ctx.Str("listHeaderIds"))
        .Bind(5, ctx.Int("maxItemsPerList"))
        .Bind(6, ctx.Int("maxItemsPerPage"))
        .Bind(7, ctx.Bool("groupOnArts") ? 1 : 0)
        .Bind(8, ctx.Int("displayPageId"))
        .Bind(9, ctx.Bool("isSearchResults") ? 1 : 0)
        .Run();
    const std::int64_t saved = id ? id : ctx.Db.LastInsertId();
    // Renews the change token of this template's record, with the id cast to 32 bits for the token
    // record.
    RenewLock(ctx.Db, ctx.HostId, ArticlesLock::ListTemplate, static_cast<std::int32_t>(saved));
    return {{{"result", "OK"}, {"id", std::to_string(saved)}}};
}

// Refuses an id that is not this website's, deletes the row, then renews the change token of the
// deleted template's record. The reply has no rows.
TReplyRows DeleteTemplate(TProcContext& ctx)
{
    const std::int64_t id = ctx.Int("listTemplateId");
    RequireTemplate(ctx.Db, ctx.HostId, id);
    ctx.Db.Prepare("DELETE FROM articles_list_templates WHERE id = ?1").Bind(1, id).Run();
    RenewLock(ctx.Db, ctx.HostId, ArticlesLock::ListTemplate, static_cast<std::int32_t>(id));
    return {};
}

// Reads through the shared ReadSearches with this module's search table and page column name, the
// same pair SaveSearchConfig passes to ReplaceSearches.
TReplyRows GetSearchConfig(TProcContext& ctx)
{
    return ReadSearches(ctx.Db, ctx.HostId, "articles_searches", "pageThreadId");
}

// An empty data set passes every check and hands ReplaceSearches an empty list. The whole set
// shares one change token, record 0.
TReplyRows SaveSearchConfig(TProcContext& ctx)
{
    // The column order fixes the indexes into values: 0 name, 1 form id, 2 page thread id, 3
    // query, 4 sticky flag.
    static const TFormColumn columns[] = {{"searchName", TColumnKind::Text},
                                          {"formId", TColumnKind::Int},
                                          {"pageThreadId", TColumnKind::Int},
                                          {"searchQuery", TColumnKind::Text},
                                          {"isSticky", TColumnKind::Bool}};
    // Every search is checked before anything is written.
    std::vector<TFormSearch> searches;
    std::set<std::string> names;
    for (const TDataSetRow& row : ctx.DataSet("dsSearchConfig")) {
        std::vector<std::string> values;
        for (const TFormColumn& c : columns)
            values.push_back(ColumnValue(row, "dsSearchConfig", c));
        const std::string name = TrimBlanks(values[0]);
        if (name.empty())
            throw EServiceError("A search needs a name");
        // Names are trimmed and then case-folded before the uniqueness test, so "Latest" and "
        // latest" in one set are refused as duplicates.
        if (!names.insert(FoldCase(name)).second)
            throw EServiceError("Two searches are named " + QuoteForError(name));
        if (!FormExists(ctx.Db, ctx.HostId, std::stoll(values[1])))
            throw EServiceError("The search " + QuoteForError(name) + " uses form " + values[1] +
                                ", which the website does not have");
        // Every search needs a page of the website. RequirePage refuses 0 and negative ids as well
        // as other websites' pages.
        RequirePage(ctx.Db, ctx.HostId, std::stoll(values[2]));
        // The sticky flag is true only when its text is exactly "1". The stored name is the
        // trimmed one.
        searches.push_back({name, std::stoll(values[1]), std::stoll(values[2]), values[3], values[4] == "1"});
    }
    ReplaceSearches(ctx.Db, ctx.HostId, "articles_searches", "pageThreadId", searches);
    RenewLock(ctx.Db, ctx.HostId, ArticlesLock::Search, 0);
    return {};
}

} // namespace

// Registers the six list and search procedures with their parameter names and types. The third
// field is true for each, the flag the forms registration marks NeedsWebsite.
void RegisterArticleListProcs(TProcRegistry& procs)
{
    using P = TParamType;
    procs.Add({"piArticlesGetListTemplates", {}, true, GetListTemplates});
    procs.Add({"piArticlesGetListTemplate", {{"templateId", P::Int}}, true, GetListTemplate});
    procs.Add({"piArticlesSaveListTemplate",
               {{"listTemplateId", P::Int},
                {"listTemplateName", P::Str},
                {"template", P::Str},
                {"listHeaderIds", P::Str},
                {"maxItemsPerList", P::Int},
                {"maxItemsPerPage", P::Int},
                {"groupOnArts", P::Bool},
                {"displayPageId", P::Int},
                {"isSearchResults", P::Bool}},
               true,
               SaveListTemplate});
    procs.Add({"piArticlesDeleteTemplate", {{"listTemplateId", P::Int}}, true, DeleteTemplate});
    procs.Add({"piArticlesGetSearchConfig", {}, true, GetSearchConfig});
    procs.Add({"piArticlesSaveSearchConfig", {{"dsSearchConfig", P::DataSet}}, true, SaveSearchConfig});
}
