// The product list a page at a time: the page table of the whole list
// ("piShopGetProductCount2"), the rows of one page ("piShopGetProducts2")
// and the find ("piShopFindProduct"). Lists are in group, order and id
// order; only the standard fields and the website's spare columns may group
// or order them, so no other text reaches the SQL.

#include "EServiceError.h"
#include "ProductsModule.h"
#include "TDatabase.h"
#include "TProcRegistry.h"
#include "TProductColumns.h"
#include "TShopSettings.h"
#include "modules/shared/TFormTables.h"

namespace {

// A group or order key: empty, or a column the website's lists may use.
const TProductColumn* ListKey(const TShopSettings& settings, const std::string& key, const char* what)
{
    if (key.empty())
        return nullptr;
    const TProductColumn* column = TProductColumns::Find(key);
    if (!column || !TProductColumns::IsListKey(*column) || !settings.Has(*column))
        throw EServiceError(std::string("Products cannot be ") + what + " by " + QuoteForError(key));
    return column;
}

// Texts that are unique per website sort by their folded key, so that
// letter case does not split the list.
std::string SortExpression(const TProductColumn& column)
{
    if (column.Name == "productName")
        return "name_key";
    if (column.Name == "productUrl")
        return "url_key";
    if (column.Name == "productCode")
        return "code_key";
    return column.Name;
}

struct TListOrder
{
    const TProductColumn* Group = nullptr;
    const TProductColumn* Order = nullptr;
    std::string Sql; // "ORDER BY ..."
};

TListOrder ReadOrder(TProcContext& ctx, const TShopSettings& settings)
{
    TListOrder order;
    order.Group = ListKey(settings, ctx.Str("groupBy"), "grouped");
    order.Order = ListKey(settings, ctx.Str("orderBy"), "ordered");
    order.Sql = " ORDER BY ";
    for (const TProductColumn* c : {order.Group, order.Order})
        if (c)
            order.Sql += SortExpression(*c) + ", ";
    order.Sql += "id";
    return order;
}

std::int32_t RowsPerPage(TProcContext& ctx)
{
    const std::int32_t maxRows = ctx.Int("maxRows");
    if (maxRows < 1)
        throw EServiceError("The rows per page must be at least 1, not " + std::to_string(maxRows));
    return maxRows;
}

TReplyRows GetProductCount(TProcContext& ctx)
{
    const std::int32_t maxRows = RowsPerPage(ctx);
    const TListOrder order = ReadOrder(ctx, TShopSettings(ctx.Db, ctx.HostId));
    TStatement st = ctx.Db.Prepare("SELECT id FROM products WHERE host_id = ?1" + order.Sql);
    st.Bind(1, ctx.HostId);
    TReplyRows rows;
    for (std::int64_t position = 0; st.Step(); ++position)
        rows.push_back(
            {{"productId", std::to_string(st.Int(0))}, {"pageNo", std::to_string(position / maxRows + 1)}});
    return rows;
}

// The fields of a list line: the group's, code, name, the order's, id; each
// once.
std::vector<std::string> LineFields(const TListOrder& order)
{
    std::vector<std::string> fields;
    const auto add = [&](const std::string& name) {
        for (const std::string& f : fields)
            if (f == name)
                return;
        fields.push_back(name);
    };
    if (order.Group)
        add(order.Group->Name);
    add("productCode");
    add("productName");
    if (order.Order)
        add(order.Order->Name);
    return fields;
}

TReplyRows Lines(TStatement& st, const std::vector<std::string>& fields)
{
    TReplyRows rows;
    while (st.Step()) {
        TReplyRow row;
        for (std::size_t i = 0; i < fields.size(); ++i)
            row.emplace_back(fields[i], st.Bytes(static_cast<int>(i)));
        row.emplace_back("productId", std::to_string(st.Int(static_cast<int>(fields.size()))));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string SelectList(const std::vector<std::string>& fields)
{
    std::string list;
    for (const std::string& f : fields)
        list += f + ", ";
    return list + "id";
}

TReplyRows GetProducts(TProcContext& ctx)
{
    const std::int32_t offset = ctx.Int("offset");
    if (offset < 0)
        throw EServiceError("The offset of a product page cannot be negative (" + std::to_string(offset) +
                            ")");
    const std::int32_t maxRows = RowsPerPage(ctx);
    const TListOrder order = ReadOrder(ctx, TShopSettings(ctx.Db, ctx.HostId));
    const std::vector<std::string> fields = LineFields(order);
    TStatement st = ctx.Db.Prepare("SELECT " + SelectList(fields) + " FROM products WHERE host_id = ?1" +
                                   order.Sql + " LIMIT ?2 OFFSET ?3");
    st.Bind(1, ctx.HostId).Bind(2, maxRows).Bind(3, offset);
    return Lines(st, fields);
}

TReplyRows FindProduct(TProcContext& ctx)
{
    const std::string type = ctx.Str("findType");
    if (type != "C" && type != "N")
        throw EServiceError("A product is found by its code (\"C\") or its name (\"N\"), not by " +
                            QuoteForError(type));
    const std::string word = ctx.Str("findWord");
    if (word.empty())
        throw EServiceError("There is no text to find");
    const TListOrder order = ReadOrder(ctx, TShopSettings(ctx.Db, ctx.HostId));
    // Both texts come back whichever was searched, so that a hit shows what
    // the product is called as well as its code.
    TStatement st = ctx.Db.Prepare(
        std::string("SELECT productName, productCode, id FROM products WHERE host_id = ?1 AND instr(") +
        (type == "C" ? "code_key" : "name_key") + ", ?2) > 0" + order.Sql);
    st.Bind(1, ctx.HostId).BindBytes(2, FoldCase(word));
    return Lines(st, {"productName", "productCode"});
}

} // namespace

void RegisterProductListProcs(TProcRegistry& procs)
{
    using P = TParamType;
    procs.Add({"piShopGetProductCount2",
               {{"maxRows", P::Int}, {"groupBy", P::Str}, {"orderBy", P::Str}},
               true,
               GetProductCount});
    procs.Add({"piShopGetProducts2",
               {{"offset", P::Int}, {"maxRows", P::Int}, {"groupBy", P::Str}, {"orderBy", P::Str}},
               true,
               GetProducts});
    procs.Add({"piShopFindProduct",
               {{"findWord", P::Str}, {"findType", P::Str}, {"groupBy", P::Str}, {"orderBy", P::Str}},
               true,
               FindProduct});
}
