// The product searches of a website ("piShopGetSearchConfig",
// "piShopSaveSearchConfig") and the list pages they may show their results
// on ("piShopSearchGetListPages"): the pages of the product database's page
// classes. The forms a search may use are the form builder's to list.

#include "EServiceError.h"
#include "ProductsModule.h"
#include "TDatabase.h"
#include "TProcRegistry.h"
#include "TShopTemplates.h"
#include "modules/forms/TFormTables.h"
#include "procs/Locks.h"

#include <set>

namespace {

// The URL of a page as the website serves it: its segments joined by "/".
std::string PageUrl(const TStatement& st, int first)
{
    std::string url = st.Bytes(first);
    for (int i = first + 1; i <= first + 2; ++i)
        if (!st.Bytes(i).empty())
            url += "/" + st.Bytes(i);
    return url;
}

// The page classes of the product database (plugin 2).
std::set<std::string> ProductClasses(TDatabase& db, std::int32_t hostId)
{
    std::set<std::string> classes;
    TStatement st = db.Prepare("SELECT dat3, dat4, dat5, dat6, dat7 FROM site_config WHERE host_id = ?1 AND "
                               "dat_desc = CAST('plugins' AS BLOB) AND dat1 = CAST('2' AS BLOB)");
    st.Bind(1, hostId);
    while (st.Step())
        for (int i = 0; i < 5; ++i)
            if (!st.Bytes(i).empty())
                classes.insert(st.Bytes(i));
    return classes;
}

struct TListPage
{
    std::int64_t ThreadId = 0;
    std::string Url;
};

std::vector<TListPage> ListPages(TDatabase& db, std::int32_t hostId)
{
    const std::set<std::string> classes = ProductClasses(db, hostId);
    TStatement st = db.Prepare("SELECT t.id, v.page_class, t.page_url1, t.page_url2, t.page_url3 "
                               "FROM page_threads t JOIN page_versions v "
                               "ON v.id = COALESCE(t.pending_id, t.published_id) "
                               "WHERE t.host_id = ?1 ORDER BY t.page_order, t.id");
    st.Bind(1, hostId);
    std::vector<TListPage> pages;
    while (st.Step())
        if (classes.count(TrimBlanks(st.Bytes(1))))
            pages.push_back({st.Int(0), PageUrl(st, 2)});
    return pages;
}

TReplyRows GetListPages(TProcContext& ctx)
{
    TReplyRows rows;
    for (const TListPage& p : ListPages(ctx.Db, ctx.HostId))
        rows.push_back({{"pageThreadId", std::to_string(p.ThreadId)}, {"pageUrl", p.Url}});
    return rows;
}

// What a search's form is called in the lists: a widget form's name, a page
// form's page title; empty when the form is gone.
std::string FormDesc(TDatabase& db, std::int32_t hostId, std::int64_t formId)
{
    TStatement st =
        db.Prepare("SELECT formName, COALESCE(page_thread_id, 0) FROM forms WHERE id = ?1 AND host_id = ?2");
    st.Bind(1, formId).Bind(2, hostId);
    if (!st.Step())
        return {};
    return st.Int(1) ? PageMenuTitle(db, hostId, st.Int(1)) : st.Bytes(0);
}

std::string ListPageUrl(TDatabase& db, std::int32_t hostId, std::int64_t threadId)
{
    TStatement st =
        db.Prepare("SELECT page_url1, page_url2, page_url3 FROM page_threads WHERE id = ?1 AND host_id = ?2");
    st.Bind(1, threadId).Bind(2, hostId);
    return st.Step() ? PageUrl(st, 0) : std::string();
}

TReplyRows GetSearchConfig(TProcContext& ctx)
{
    TStatement st = ctx.Db.Prepare("SELECT searchName, formId, listPageThreadId, searchQuery, isSticky "
                                   "FROM shop_searches WHERE host_id = ?1 ORDER BY position");
    st.Bind(1, ctx.HostId);
    TReplyRows rows;
    while (st.Step())
        rows.push_back({{"searchName", st.Bytes(0)},
                        {"formId", std::to_string(st.Int(1))},
                        {"listPageThreadId", std::to_string(st.Int(2))},
                        {"searchQuery", st.Bytes(3)},
                        {"isSticky", std::to_string(st.Int(4))},
                        {"formDesc", FormDesc(ctx.Db, ctx.HostId, st.Int(1))},
                        {"listPage", ListPageUrl(ctx.Db, ctx.HostId, st.Int(2))}});
    return rows;
}

TReplyRows SaveSearchConfig(TProcContext& ctx)
{
    const std::vector<TDataSetRow>& rows = ctx.DataSet("dsSearchConfig");
    std::set<std::string> names;
    struct TSearch
    {
        std::string Name, Query, Sticky;
        std::int32_t FormId, PageId;
    };
    std::vector<TSearch> searches;
    const std::vector<TListPage> listPages = ListPages(ctx.Db, ctx.HostId);
    for (const TDataSetRow& row : rows) {
        TSearch s;
        s.Name = ColumnValue(row, "dsSearchConfig", {"searchName", TColumnKind::Text});
        s.Query = ColumnValue(row, "dsSearchConfig", {"searchQuery", TColumnKind::Text});
        s.Sticky = ColumnValue(row, "dsSearchConfig", {"isSticky", TColumnKind::Bool});
        s.FormId = IntField(row, "dsSearchConfig", "formId");
        s.PageId = IntField(row, "dsSearchConfig", "listPageThreadId");
        const std::string trimmed = TrimBlanks(s.Name);
        if (trimmed.empty())
            throw EServiceError("A product search needs a name");
        if (!names.insert(FoldCase(trimmed)).second)
            throw EServiceError("There are two product searches named " + QuoteForError(trimmed));
        TStatement form = ctx.Db.Prepare("SELECT 1 FROM forms WHERE id = ?1 AND host_id = ?2");
        form.Bind(1, s.FormId).Bind(2, ctx.HostId);
        if (!form.Step())
            throw EServiceError("The search " + QuoteForError(trimmed) + " uses form " +
                                std::to_string(s.FormId) + ", which the website does not have");
        bool listPage = false;
        for (const TListPage& p : listPages)
            listPage = listPage || p.ThreadId == s.PageId;
        if (!listPage)
            throw EServiceError("The search " + QuoteForError(trimmed) + " shows its products on page " +
                                std::to_string(s.PageId) + ", which is not a product page of the website");
        searches.push_back(std::move(s));
    }
    ctx.Db.Prepare("DELETE FROM shop_searches WHERE host_id = ?1").Bind(1, ctx.HostId).Run();
    TStatement insert =
        ctx.Db.Prepare("INSERT INTO shop_searches (host_id, position, searchName, formId, "
                       "listPageThreadId, searchQuery, isSticky) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    std::int64_t position = 0;
    for (const TSearch& s : searches)
        insert.Reset()
            .Bind(1, ctx.HostId)
            .Bind(2, ++position)
            .BindBytes(3, s.Name)
            .Bind(4, s.FormId)
            .Bind(5, s.PageId)
            .BindBytes(6, s.Query)
            .Bind(7, s.Sticky == "1" ? 1 : 0)
            .Run();
    RenewLock(ctx.Db, ctx.HostId, ShopLockArea::Search, 0);
    return {{{"result", "OK"}}};
}

} // namespace

void RegisterShopSearchProcs(TProcRegistry& procs)
{
    procs.Add({"piShopGetSearchConfig", {}, true, GetSearchConfig});
    procs.Add({"piShopSaveSearchConfig", {{"dsSearchConfig", TParamType::DataSet}}, true, SaveSearchConfig});
    procs.Add({"piShopSearchGetListPages", {}, true, GetListPages});
}
