// The templates and the products of a product page. A page's product list is
// replaced as a whole in one transaction. Saves renew the page's tokens.

#include "EServiceError.h"
#include "ProductsModule.h"
#include "TDatabase.h"
#include "TProcRegistry.h"
#include "TShopSettings.h"
#include "TShopTemplates.h"
#include "modules/shared/TFormTables.h"
#include "procs/Locks.h"

#include <set>

namespace {

std::int32_t PageParam(TProcContext& ctx)
{
    // The page must belong to the calling website. Later statements filter only by page_thread_id,
    // so this check is what keeps them within the website.
    const std::int32_t thread = ctx.Int("pageThreadId");
    TStatement st = ctx.Db.Prepare("SELECT 1 FROM page_threads WHERE id = ?1 AND host_id = ?2");
    st.Bind(1, thread).Bind(2, ctx.HostId);
    if (!st.Step())
        throw EServiceError("The website has no page " + std::to_string(thread));
    return thread;
}

TReplyRows GetPageTemplateIds(TProcContext& ctx)
{
    TStatement st = ctx.Db.Prepare(
        "SELECT list_template_id, detail_template_id FROM shop_page_templates WHERE page_thread_id = ?1");
    st.Bind(1, PageParam(ctx));
    // A page without a stored row reports 0 for both template ids.
    const bool set = st.Step();
    return {{{"listTemplateId", std::to_string(set ? st.Int(0) : 0)},
             {"detailTemplateId", std::to_string(set ? st.Int(1) : 0)}}};
}

TReplyRows SetPageTemplateIds(TProcContext& ctx)
{
    const std::int32_t thread = PageParam(ctx);
    // The ids stored are the pair CheckChoice returns, not the raw parameters.
    const auto [list, detail] = TShopTemplates::CheckChoice(ctx.Db, ctx.HostId, ctx.Int("listTemplateId"),
                                                            ctx.Int("detailTemplateId"));
    // The upsert inserts the page's row on its first save and overwrites both ids afterwards.
    ctx.Db
        .Prepare(
            "INSERT INTO shop_page_templates (page_thread_id, list_template_id, detail_template_id) "
            "VALUES (?1, ?2, ?3) ON CONFLICT (page_thread_id) DO UPDATE SET "
            "list_template_id = excluded.list_template_id, detail_template_id = excluded.detail_template_id")
        .Bind(1, thread)
        .Bind(2, list)
        .Bind(3, detail)
        .Run();
    RenewLock(ctx.Db, ctx.HostId, ShopLockArea::PageTemplates, thread);
    return {{{"result", "OK"}}};
}

TReplyRows GetPageProducts(TProcContext& ctx)
{
    const std::int32_t thread = PageParam(ctx);
    // The productCode column appears only when the website uses product codes, so rows have two or
    // three values.
    const bool codes = TShopSettings(ctx.Db, ctx.HostId).UseProductCode();
    TStatement st = ctx.Db.Prepare("SELECT p.productCode, p.productName, p.id FROM shop_page_products pp "
                                   "JOIN products p ON p.id = pp.product_id "
                                   "WHERE pp.page_thread_id = ?1 ORDER BY pp.sort_order, p.id");
    st.Bind(1, thread);
    TReplyRows rows;
    while (st.Step()) {
        TReplyRow row;
        if (codes)
            row.emplace_back("productCode", st.Bytes(0));
        row.emplace_back("productName", st.Bytes(1));
        row.emplace_back("productId", std::to_string(st.Int(2)));
        rows.push_back(std::move(row));
    }
    return rows;
}

TReplyRows SavePageProducts(TProcContext& ctx)
{
    const std::int32_t thread = PageParam(ctx);
    const std::vector<TDataSetRow>& rows = ctx.DataSet("dsProductPages");
    // Checked as a whole first: a refused list leaves the stored one.
    std::vector<std::pair<std::int32_t, std::int32_t>> entries;
    std::set<std::int32_t> seen;
    // The statement is prepared once and reset for each row.
    TStatement product = ctx.Db.Prepare("SELECT 1 FROM products WHERE id = ?1 AND host_id = ?2");
    for (const TDataSetRow& row : rows) {
        const std::int32_t id = IntField(row, "dsProductPages", "productId");
        const std::int32_t order = IntField(row, "dsProductPages", "sortOrder");
        product.Reset().Bind(1, id).Bind(2, ctx.HostId);
        if (!product.Step())
            throw EServiceError("The website has no product " + std::to_string(id));
        // A repeated id is refused here rather than failing on the table's key halfway through the
        // inserts.
        if (!seen.insert(id).second)
            throw EServiceError("Product " + std::to_string(id) + " is on the page twice");
        entries.emplace_back(id, order);
    }
    // An empty data set clears the page's product list.
    ctx.Db.Prepare("DELETE FROM shop_page_products WHERE page_thread_id = ?1").Bind(1, thread).Run();
    TStatement insert = ctx.Db.Prepare(
        "INSERT INTO shop_page_products (page_thread_id, product_id, sort_order) VALUES (?1, ?2, ?3)");
    for (const auto& [id, order] : entries)
        insert.Reset().Bind(1, thread).Bind(2, id).Bind(3, order).Run();
    RenewLock(ctx.Db, ctx.HostId, ShopLockArea::PageProducts, thread);
    return {{{"result", "OK"}}};
}

} // namespace

void RegisterShopPageProcs(TProcRegistry& procs)
{
    using P = TParamType;
    procs.Add({"piShopGetPageTemplateId", {{"pageThreadId", P::Int}}, true, GetPageTemplateIds});
    procs.Add({"piShopSetPageTemplateId",
               {{"pageThreadId", P::Int}, {"listTemplateId", P::Int}, {"detailTemplateId", P::Int}},
               true,
               SetPageTemplateIds});
    procs.Add({"piShopGetPageProducts", {{"pageThreadId", P::Int}}, true, GetPageProducts});
    procs.Add({"piShopSavePageProducts",
               {{"pageThreadId", P::Int}, {"dsProductPages", P::DataSet}},
               true,
               SavePageProducts});
}
