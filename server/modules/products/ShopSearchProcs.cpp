// The product searches of a website ("piShopGetSearchConfig",
// "piShopSaveSearchConfig") and the list pages they may show their results
// on ("piShopSearchGetListPages"): the pages of the product database's page
// classes. The forms a search may use are the form builder's to list.

#include "EServiceError.h"
#include "ProductsModule.h"
#include "TDatabase.h"
#include "TProcRegistry.h"
#include "modules/shared/TFormTables.h"
#include "procs/Locks.h"

#include <set>

namespace {

// The URL of a page as the website serves it: its segments joined by "/".
std::string PageUrl(const TStatement& st, int first)
{
    // The first segment is always kept, and later empty segments are skipped. Segments "shop", ""
    // and "roses" give "shop/roses".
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
    // The query reads the plugin rows whose dat1 is '2'. Each row names up to five classes in dat3
    // to dat7, and empty entries are skipped. The casts make the comparisons match values stored
    // as blobs.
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
    // The pending version's class is used when there is one, otherwise the published version's.
    // Pages come in page_order, ties by id.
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

TReplyRows GetSearchConfig(TProcContext& ctx)
{
    return ReadSearches(ctx.Db, ctx.HostId, "shop_searches", "listPageThreadId");
}

TReplyRows SaveSearchConfig(TProcContext& ctx)
{
    const std::vector<TDataSetRow>& rows = ctx.DataSet("dsSearchConfig");
    // Holds trimmed, case-folded names, so "Roses" and " roses " count as the same search.
    std::set<std::string> names;
    std::vector<TFormSearch> searches;
    // The list pages are read once and shared by every row's check.
    const std::vector<TListPage> listPages = ListPages(ctx.Db, ctx.HostId);
    for (const TDataSetRow& row : rows) {
        TFormSearch s;
        s.Name = ColumnValue(row, "dsSearchConfig", {"searchName", TColumnKind::Text});
        s.Query = ColumnValue(row, "dsSearchConfig", {"searchQuery", TColumnKind::Text});
        // Any Bool value other than "1" counts as not sticky.
        s.Sticky = ColumnValue(row, "dsSearchConfig", {"isSticky", TColumnKind::Bool}) == "1";
        s.FormId = IntField(row, "dsSearchConfig", "formId");
        s.PageThreadId = IntField(row, "dsSearchConfig", "listPageThreadId");
        // The search is stored under the name as sent; the trimmed form is used only for the
        // checks.
        const std::string trimmed = TrimBlanks(s.Name);
        if (trimmed.empty())
            throw EServiceError("A product search needs a name");
        if (!names.insert(FoldCase(trimmed)).second)
            throw EServiceError("There are two product searches named " + QuoteForError(trimmed));
        if (!FormExists(ctx.Db, ctx.HostId, s.FormId))
            throw EServiceError("The search " + QuoteForError(trimmed) + " uses form " +
                                std::to_string(s.FormId) + ", which the website does not have");
        bool listPage = false;
        for (const TListPage& p : listPages)
            listPage = listPage || p.ThreadId == s.PageThreadId;
        if (!listPage)
            throw EServiceError("The search " + QuoteForError(trimmed) + " shows its products on page " +
                                std::to_string(s.PageThreadId) +
                                ", which is not a product page of the website");
        searches.push_back(std::move(s));
    }
    // Every row is checked before this call, so a refused row leaves the stored searches
    // untouched.
    ReplaceSearches(ctx.Db, ctx.HostId, "shop_searches", "listPageThreadId", searches);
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
