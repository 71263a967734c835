// One product: "piShopGetProduct", "piShopSaveProduct" and
// "piShopDeleteProduct". Name, URL and, when the website identifies its
// products by code, the code are unique per website (trimmed, any letter
// case); a duplicate is answered with its result word and nothing is stored.
// Saves and deletions renew the product's token.

#include "EServiceError.h"
#include "ProductsModule.h"
#include "TDatabase.h"
#include "TProcRegistry.h"
#include "TProductColumns.h"
#include "TProductWriter.h"
#include "TShopSettings.h"
#include "modules/shared/TFormTables.h"
#include "procs/Locks.h"

#include <map>

namespace {

// The host_id condition makes another website's product look absent.
bool Exists(TDatabase& db, std::int32_t hostId, std::int64_t productId)
{
    TStatement st = db.Prepare("SELECT 1 FROM products WHERE id = ?1 AND host_id = ?2");
    st.Bind(1, productId).Bind(2, hostId);
    return st.Step();
}

// Turns an unknown or foreign id into an error before any reading or deleting happens.
std::int32_t ProductIdParam(TProcContext& ctx)
{
    const std::int32_t id = ctx.Int("productId");
    if (!Exists(ctx.Db, ctx.HostId, id))
        throw EServiceError("The website has no product " + std::to_string(id));
    return id;
}

// Selects the columns in the order TProductColumns::All gives them, then reads each back by the
// same index. The reply row starts with productId. Step's result is not checked because
// ProductIdParam has just confirmed the row exists.
TReplyRows GetProduct(TProcContext& ctx)
{
    const std::int32_t id = ProductIdParam(ctx);
    std::string list;
    for (const TProductColumn& c : TProductColumns::All())
        list += (list.empty() ? "" : ", ") + c.Name;
    TStatement st = ctx.Db.Prepare("SELECT " + list + " FROM products WHERE id = ?1");
    st.Bind(1, id);
    st.Step();
    TReplyRow row{{"productId", std::to_string(id)}};
    int i = 0;
    for (const TProductColumn& c : TProductColumns::All())
        row.emplace_back(c.Name, st.Bytes(i++));
    return {row};
}

// The stored values of the product's name, code, URL and sort code.
std::map<std::string, std::string> Identity(TDatabase& db, std::int64_t id)
{
    TStatement st = db.Prepare(
        "SELECT productName, productCode, productUrl, productSortCode FROM products WHERE id = ?1");
    st.Bind(1, id);
    // An empty map if the row is gone, so nothing of the old identity is kept.
    if (!st.Step())
        return {};
    return {{"productName", st.Bytes(0)},
            {"productCode", st.Bytes(1)},
            {"productUrl", st.Bytes(2)},
            {"productSortCode", st.Bytes(3)}};
}

// Returns either "OK" with the stored id, or a duplicate word with the id as sent. The steps are:
// check the one row, check each sent field, fill the unsent identity fields, normalise, test for
// duplicates, then update or insert. The lock is renewed last. An id of 0, or one that no longer
// exists, leads to an insert.
TReplyRows SaveProduct(TProcContext& ctx)
{
    const std::vector<TDataSetRow>& rows = ctx.DataSet("dsProduct");
    if (rows.size() != 1)
        throw EServiceError("The data set \"dsProduct\" must hold one row, not " +
                            std::to_string(rows.size()));
    const std::int32_t sentId = IntField(rows[0], "dsProduct", "productId");
    if (sentId < 0)
        throw EServiceError("The product id " + std::to_string(sentId) + " is negative");
    const TShopSettings settings(ctx.Db, ctx.HostId);
    const bool stored = sentId > 0 && Exists(ctx.Db, ctx.HostId, sentId);

    // The sent values by column, checked; a field sent twice counts by its
    // later value.
    std::map<std::string, std::pair<const TProductColumn*, std::string>> values;
    // Every field except productId must be a known column that this website's settings enable.
    // Stored converts the value or explains in why what is wrong with it.
    for (const TDataSetField& f : rows[0]) {
        if (f.Name == "productId")
            continue;
        const TProductColumn* column = TProductColumns::Find(f.Name);
        if (!column || !settings.Has(*column))
            throw EServiceError("The website's products have no field " + QuoteForError(f.Name));
        std::string why;
        const auto value = TProductColumns::Stored(column->Value, f.Value, why);
        if (!value)
            throw EServiceError("The field \"" + f.Name + "\" of \"dsProduct\" " + why + ": " +
                                QuoteForError(f.Value));
        values[f.Name] = {column, *value};
    }
    // What was not sent stays as it was, or starts empty.
    for (const auto& [name, value] : stored ? Identity(ctx.Db, sentId)
                                            : std::map<std::string, std::string>{{"productCode", ""},
                                                                                 {"productUrl", ""},
                                                                                 {"productSortCode", ""}})
        values.emplace(name, std::make_pair(TProductColumns::Find(name), value));
    // emplace above keeps sent values, so only unsent identity fields take their stored or empty
    // value. A new product gets no productName this way, so it must send one.
    const auto text = [&](const char* name) -> std::string& { return values.at(name).second; };
    // The count check runs first, so text("productName") never throws. NormaliseIdentity gets the
    // four values by reference, so the values checked and stored are whatever it leaves.
    if (!values.count("productName") || !NormaliseIdentity(text("productName"), text("productCode"),
                                                           text("productUrl"), text("productSortCode")))
        throw EServiceError("A product needs a name");

    // columns and list are filled from the same map walk, so both are in name order and match
    // index by index.
    std::vector<const TProductColumn*> columns;
    std::vector<std::string> list;
    for (const auto& [name, value] : values) {
        columns.push_back(value.first);
        list.push_back(value.second);
    }
    TProductWriter writer(ctx.Db, ctx.HostId, columns);
    // A product never clashes with itself; a new product excludes no row.
    const std::int64_t except = stored ? sentId : 0;
    const char* duplicate = nullptr;
    // The first clash found decides the word, checked in the order name, URL, code. The code is
    // only checked when the website uses codes and one was given.
    if (writer.Holder("name_key", ProductKey(text("productName")), except))
        duplicate = "DUPNAME";
    else if (writer.Holder("url_key", ProductKey(text("productUrl")), except))
        duplicate = "DUPURL";
    else if (settings.UseProductCode() && !text("productCode").empty() &&
             writer.Holder("code_key", ProductKey(text("productCode")), except))
        duplicate = "DUPCODE";
    if (duplicate)
        return {{{"result", duplicate}, {"id", std::to_string(sentId)}}};

    std::int64_t id = sentId;
    if (stored)
        writer.Update(id, list);
    else
        id = writer.Insert(list); // new, or deleted by someone else meanwhile
    // A new insert renews the token under its fresh id.
    RenewLock(ctx.Db, ctx.HostId, ShopLockArea::Product, static_cast<std::int32_t>(id));
    return {{{"result", "OK"}, {"id", std::to_string(id)}}};
}

// Refuses with "INUSE" while any shop page lists the product, and leaves it untouched. Otherwise
// it deletes the product and renews its token.
TReplyRows DeleteProduct(TProcContext& ctx)
{
    const std::int32_t id = ProductIdParam(ctx);
    TStatement used = ctx.Db.Prepare("SELECT 1 FROM shop_page_products WHERE product_id = ?1 LIMIT 1");
    used.Bind(1, id);
    if (used.Step())
        return {{{"result", "INUSE"}}};
    ctx.Db.Prepare("DELETE FROM products WHERE id = ?1").Bind(1, id).Run();
    RenewLock(ctx.Db, ctx.HostId, ShopLockArea::Product, id);
    return {{{"result", "OK"}}};
}

} // namespace

// Each procedure is registered with the parameter it takes and the handler that answers it.
void RegisterProductEditProcs(TProcRegistry& procs)
{
    using P = TParamType;
    procs.Add({"piShopGetProduct", {{"productId", P::Int}}, true, GetProduct});
    procs.Add({"piShopSaveProduct", {{"dsProduct", P::DataSet}}, true, SaveProduct});
    procs.Add({"piShopDeleteProduct", {{"productId", P::Int}}, true, DeleteProduct});
}
