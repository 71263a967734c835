// The articles options of the website and of each articles page, the header
// above each page's list, and the pages that take articles. Every save
// renews its record's change token in the same transaction.

#include "ArticlesModule.h"
#include "EServiceError.h"
#include "TArticleTables.h"
#include "TDatabase.h"
#include "TProcRegistry.h"
#include "TTextLength.h"
#include "procs/Locks.h"

namespace {

// Builds a comma-separated list of the option column names in OptionColumns order. GetOptions and
// SaveOptions both use it, so result and parameter positions line up with the OptionColumns
// indexes.
std::string ColumnList()
{
    std::string list;
    for (const TOptionColumn& c : OptionColumns())
        list += std::string(list.empty() ? "" : ", ") + c.Name;
    return list;
}

// A level is the website (0) or one of its pages.
std::int32_t Level(TProcContext& ctx)
{
    // A level of 0 needs no check. Any other value, negative ones included, must pass RequirePage.
    const std::int32_t level = ctx.Int("pageThreadId");
    if (level != 0)
        RequirePage(ctx.Db, ctx.HostId, level);
    return level;
}

TReplyRows GetOptions(TProcContext& ctx)
{
    // A level never saved has no row, and every column then answers its Default text unchanged,
    // such as "25" for pagingMaxRows and "0" for each switch.
    const std::int32_t level = Level(ctx);
    const auto& columns = OptionColumns();
    TStatement st =
        ctx.Db.Prepare("SELECT " + ColumnList() + " FROM articles_options WHERE host_id = ?1 AND level = ?2");
    st.Bind(1, ctx.HostId).Bind(2, level);
    const bool stored = st.Step();
    TReplyRow row;
    // Text columns are read as bytes, while Int and Bool columns are read as integers and sent as
    // decimal text.
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const int at = static_cast<int>(i);
        if (!stored)
            row.emplace_back(columns[i].Name, columns[i].Default);
        else if (columns[i].Kind == TColumnKind::Text)
            row.emplace_back(columns[i].Name, st.Bytes(at));
        else
            row.emplace_back(columns[i].Name, std::to_string(st.Int(at)));
    }
    return {row};
}

// One option value as sent, checked against what the options window allows.
std::string CheckedOption(const TDataSetRow& row, const TOptionColumn& column)
{
    const std::string value = ColumnValue(row, "dsArtOptions", {column.Name, column.Kind});
    const std::string name = column.Name;
    // The "_sw" test comes first, so every switch, "pagingMaxRows_sw" included, is held to -1..1
    // and never to its option's rule. The date format must be exactly kDateFormatLength characters
    // and custom field names at most kMostCustomFieldName, both counted as characters rather than
    // bytes. pagingMaxRows must be 1..999, and the two item counts 0..999. The two templates,
    // authorRqd and useDfltAuthor pass unchecked.
    if (name.size() > 3 && name.compare(name.size() - 3, 3, "_sw") == 0)
        CheckRange(std::stoi(value), -1, 1, "switch \"" + name + "\"");
    else if (name == "dateTimeFormat" && TTextLength::Characters(value) != kDateFormatLength)
        throw EServiceError("The date format " + QuoteForError(value) + " is not 15 characters long");
    else if (name.rfind("customField", 0) == 0 && TTextLength::Characters(value) > kMostCustomFieldName)
        throw EServiceError("The custom field name " + QuoteForError(value) +
                            " is longer than 30 characters");
    else if (name == "pagingMaxRows")
        CheckRange(std::stoi(value), 1, kMostPagingMaxRows, "articles list size");
    else if (name == "noItemsInSumm" || name == "maxItemsPerPage")
        CheckRange(std::stoi(value), 0, 999, "value of \"" + name + "\"");
    return value;
}

// Writes all columns of one level in one statement. A stored row that conflicts with it on a
// unique key is replaced, as SQLite's INSERT OR REPLACE does.
TReplyRows SaveOptions(TProcContext& ctx)
{
    const std::int32_t level = Level(ctx);
    const std::vector<TDataSetRow>& rows = ctx.DataSet("dsArtOptions");
    if (rows.size() != 1)
        throw EServiceError("The data set \"dsArtOptions\" must hold one row, not " +
                            std::to_string(rows.size()));
    const auto& columns = OptionColumns();
    std::string marks;
    // Adds placeholders after ?1 (host) and ?2 (level). With the 24 option columns this appends ",
    // ?3" through ", ?26".
    for (std::size_t i = 0; i < columns.size(); ++i)
        marks += ", ?" + std::to_string(i + 3);
    TStatement st = ctx.Db.Prepare("INSERT OR REPLACE INTO articles_options (host_id, level, " +
                                   ColumnList() + ") VALUES (?1, ?2" + marks + ")");
    st.Bind(1, ctx.HostId).Bind(2, level);
    // Each value is checked as it is bound, and a failing check throws before Run, so nothing of
    // the row is written. Text is bound as bytes, while Int and Bool values are parsed with stoll.
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const std::string value = CheckedOption(rows[0], columns[i]);
        const int at = static_cast<int>(i + 3);
        if (columns[i].Kind == TColumnKind::Text)
            st.BindBytes(at, value);
        else
            st.Bind(at, std::stoll(value));
    }
    st.Run();
    // The token record is the level: 0 for the website, otherwise the page thread id.
    RenewLock(ctx.Db, ctx.HostId, ArticlesLock::Options, level);
    return {};
}

// HeaderOfPage makes the header on first ask, so reading a page's header can insert its row.
// Because the id always names an existing row, the result of Step is not checked.
TReplyRows GetHeader(TProcContext& ctx)
{
    const std::int64_t headerId = HeaderOfPage(ctx.Db, ctx.HostId, ctx.Int("pageThreadId"));
    TStatement st = ctx.Db.Prepare("SELECT description FROM articles_headers WHERE id = ?1");
    st.Bind(1, headerId);
    st.Step();
    return {{{"headerId", std::to_string(headerId)}, {"description", st.Bytes(0)}}};
}

// The header is made first if the page has none, then its description is overwritten. The token
// record is the header id.
TReplyRows SaveHeader(TProcContext& ctx)
{
    const std::int64_t headerId = HeaderOfPage(ctx.Db, ctx.HostId, ctx.Int("pageThreadId"));
    ctx.Db.Prepare("UPDATE articles_headers SET description = ?2 WHERE id = ?1")
        .Bind(1, headerId)
        .BindBytes(2, ctx.Str("description"))
        .Run();
    RenewLock(ctx.Db, ctx.HostId, ArticlesLock::Header, static_cast<std::int32_t>(headerId));
    return {};
}

// Answers the articles pages in ArticlesPages order, each with its header id, making any missing
// header as HeaderOfPage does.
TReplyRows GetArtsPages(TProcContext& ctx)
{
    TReplyRows rows;
    for (const TArticlesPage& page : ArticlesPages(ctx.Db, ctx.HostId))
        rows.push_back({{"menuTitle", page.MenuTitle},
                        {"headerId", std::to_string(HeaderOfPage(ctx.Db, ctx.HostId, page.ThreadId))}});
    return rows;
}

// Answers each page's thread id and its URL as ArticlesPages joins it, such as "news/events".
TReplyRows SearchGetResultPages(TProcContext& ctx)
{
    TReplyRows rows;
    for (const TArticlesPage& page : ArticlesPages(ctx.Db, ctx.HostId))
        rows.push_back({{"pageThreadId", std::to_string(page.ThreadId)}, {"pageUrl", page.Url}});
    return rows;
}

} // namespace

void RegisterArticleOptionProcs(TProcRegistry& procs)
{
    using P = TParamType;
    procs.Add({"piArticlesGetOptions", {{"pageThreadId", P::Int}}, true, GetOptions});
    procs.Add({"piArticlesSaveOptions",
               {{"pageThreadId", P::Int}, {"dsArtOptions", P::DataSet}},
               true,
               SaveOptions});
    procs.Add({"piArticlesGetHeader", {{"pageThreadId", P::Int}}, true, GetHeader});
    procs.Add(
        {"piArticlesSaveHeader", {{"pageThreadId", P::Int}, {"description", P::Str}}, true, SaveHeader});
    procs.Add({"piArticlesGetArtsPages", {}, true, GetArtsPages});
    procs.Add({"piArticlesSearchGetResultPages", {}, true, SearchGetResultPages});
}
