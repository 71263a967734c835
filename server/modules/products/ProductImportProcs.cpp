// The importer's procedures: "piShopInsertProducts" adds many products in one
// go, all or none, and "piShopClearDatabase" empties the website's product
// database with the products' places on pages. A refused import answers a
// "result" naming the row and the column; nothing is written then.

#include "EServiceError.h"
#include "ProductsModule.h"
#include "TDatabase.h"
#include "TProcRegistry.h"
#include "TProductColumns.h"
#include "TProductWriter.h"
#include "TShopSettings.h"
#include "modules/shared/TFormTables.h"
#include "procs/Locks.h"

#include <algorithm>
#include <unordered_map>

namespace {

// A refusal of the whole import, with the text the user reads.
struct ERefused
{
    // The complete text sent back as the reply's "result"; every thrower already puts the row (and
    // usually the column) in front, so the catch adds nothing.
    std::string Text;
};

// Rows are counted from 0 inside the importer but from 1 for the user, so row 0 and column
// "productUrl" give "Row 1, column productUrl: ".
std::string Where(std::size_t row, const std::string& column)
{
    return "Row " + std::to_string(row + 1) + ", column " + column + ": ";
}

// The unique texts of the website's products and of the rows before, by key.
class TTaken
{
public:
    // Preloads every key the website already has, marked -1 so that Take can tell an existing
    // product from an earlier row of this import; keys are stored as read, so they must already be
    // in the form ProductKey produces.
    TTaken(TDatabase& db, std::int32_t hostId, const char* keyColumn)
    {
        TStatement st = db.Prepare(std::string("SELECT ") + keyColumn + " FROM products WHERE host_id = ?1");
        st.Bind(1, hostId);
        while (st.Step())
            Keys.emplace(st.Bytes(0), -1);
    }
    // Takes the key for row; throws ERefused when it is taken.
    void Take(const std::string& text, std::size_t row, const std::string& column, const char* what)
    {
        // On a duplicate, emplace keeps the first entry, so it->second names the first owner: -1
        // for a stored product, otherwise the earlier row's 0-based index.
        const auto [it, fresh] = Keys.emplace(ProductKey(text), static_cast<long>(row));
        if (fresh)
            return;
        // Example: row index 4 repeating the URL of row index 1 gives "Row 5, column productUrl: a
        // product with the URL … is also in row 2".
        throw ERefused{Where(row, column) + "a product with the " + what + " " + QuoteForError(text) +
                       (it->second < 0 ? std::string(" already exists")
                                       : " is also in row " + std::to_string(it->second + 1))};
    }

private:
    // Folded key to owner: -1 for a product already in the database, otherwise the 0-based row
    // that took it.
    std::unordered_map<std::string, long> Keys;
};

// The first row's field order fixes the writer's first columns, so field i of every row lands in
// column i; the four identity columns are added after them only when they were not sent.
std::vector<const TProductColumn*> ImportColumns(const TDataSetRow& first, const TShopSettings& settings)
{
    std::vector<const TProductColumn*> columns;
    for (const TDataSetField& f : first) {
        const TProductColumn* c = TProductColumns::Find(f.Name);
        if (!c || !settings.Has(*c))
            throw ERefused{"Row 1: the website's products have no field " + QuoteForError(f.Name)};
        for (const TProductColumn* before : columns)
            if (before == c)
                throw ERefused{"Row 1: the field " + f.Name + " is there twice"};
        columns.push_back(c);
    }
    if (columns.empty())
        throw ERefused{"Row 1: there are no fields"};
    // Columns added here get no value from the rows; InsertProducts starts them empty, and
    // NormaliseIdentity decides whether that is enough.
    for (const char* needed : {"productName", "productCode", "productUrl", "productSortCode"}) {
        const TProductColumn* c = TProductColumns::Find(needed);
        if (std::find(columns.begin(), columns.end(), c) == columns.end())
            columns.push_back(c);
    }
    return columns;
}

// Every row is converted and checked before any is written; the first problem ends the import with
// a "result" naming it, and an empty data set is answered "OK" without touching the database.
TReplyRows InsertProducts(TProcContext& ctx)
{
    const std::vector<TDataSetRow>& rows = ctx.DataSet("dsProducts");
    if (rows.empty())
        return {{{"result", "OK"}}};
    const TShopSettings settings(ctx.Db, ctx.HostId);
    try {
        // Built inside the try block because ImportColumns refuses by throwing ERefused.
        TProductWriter writer(ctx.Db, ctx.HostId, ImportColumns(rows[0], settings));
        const auto& columns = writer.Columns();
        // Fields per row as sent; columns.size() may exceed this by up to four added identity
        // columns.
        const std::size_t sent = rows[0].size();
        // The cast relies on IndexOf finding the name, which holds for the four identity names
        // because ImportColumns always adds them.
        const auto at = [&](const char* name) { return static_cast<std::size_t>(writer.IndexOf(name)); };
        TTaken names(ctx.Db, ctx.HostId, "name_key"), urls(ctx.Db, ctx.HostId, "url_key"),
            codes(ctx.Db, ctx.HostId, "code_key");

        // Every row is converted and checked before the first is written.
        std::vector<std::vector<std::string>> values(rows.size());
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const TDataSetRow& row = rows[r];
            // Every row must have exactly as many fields as row 1.
            if (row.size() != sent)
                throw ERefused{"Row " + std::to_string(r + 1) + ": it has " + std::to_string(row.size()) +
                               " fields, row 1 has " + std::to_string(sent)};
            std::vector<std::string>& v = values[r];
            // assign also clears the added identity columns, which no row fills.
            v.assign(columns.size(), std::string());
            for (std::size_t i = 0; i < sent; ++i) {
                // Fields are matched by position, so the same names in a different order are
                // refused as well.
                if (row[i].Name != columns[i]->Name)
                    throw ERefused{Where(r, row[i].Name) + "row 1 has the field " + columns[i]->Name +
                                   " here"};
                std::string why;
                // Converts the text to what the column's value type stores; on failure, why says
                // what is wrong with it.
                const auto stored = TProductColumns::Stored(columns[i]->Value, row[i].Value, why);
                if (!stored)
                    throw ERefused{Where(r, columns[i]->Name) + QuoteForError(row[i].Value) + " " + why};
                v[i] = *stored;
            }
            std::string& name = v[at("productName")];
            std::string& url = v[at("productUrl")];
            // The four identity values are passed by reference and may be changed; false means the
            // row has no usable name.
            if (!NormaliseIdentity(name, v[at("productCode")], url, v[at("productSortCode")]))
                throw ERefused{Where(r, "productName") + "a product needs a name"};
            // Uniqueness is checked after normalising, so two rows that differ only before
            // normalising still count as the same product.
            names.Take(name, r, "productName", "name");
            urls.Take(url, r, "productUrl", "URL");
            // Codes must be unique only while the website uses product codes, and then only when
            // not empty; any number of rows may leave the code blank.
            if (settings.UseProductCode() && !v[at("productCode")].empty())
                codes.Take(v[at("productCode")], r, "productCode", "code");
        }
        for (const std::vector<std::string>& v : values)
            writer.Insert(v);
    } catch (const ERefused& refused) {
        // A refusal is an ordinary reply, not a service error; nothing has been written by then.
        return {{{"result", refused.Text}}};
    }
    return {{{"result", "OK"}}};
}

// Locks are renewed first because their queries read the very products and page links that the
// deletes remove.
TReplyRows ClearDatabase(TProcContext& ctx)
{
    // Whoever holds a product or a page's product list open is told at their
    // next save that it changed.
    RenewLocks(ctx.Db, ctx.HostId, ShopLockArea::Product,
               "SELECT id AS record FROM products WHERE host_id = ?1");
    // DISTINCT gives each page one renewal, however many of the website's products it lists.
    RenewLocks(ctx.Db, ctx.HostId, ShopLockArea::PageProducts,
               "SELECT DISTINCT pp.page_thread_id AS record FROM shop_page_products pp "
               "JOIN products p ON p.id = pp.product_id WHERE p.host_id = ?1");
    // The page links go first, while the subquery can still find the website's products through
    // host_id.
    ctx.Db
        .Prepare(
            "DELETE FROM shop_page_products WHERE product_id IN (SELECT id FROM products WHERE host_id = ?1)")
        .Bind(1, ctx.HostId)
        .Run();
    ctx.Db.Prepare("DELETE FROM products WHERE host_id = ?1").Bind(1, ctx.HostId).Run();
    return {{{"result", "OK"}}};
}

} // namespace

void RegisterProductImportProcs(TProcRegistry& procs)
{
    // The import takes a single data-set parameter, "dsProducts"; the clear takes none.
    procs.Add({"piShopInsertProducts", {{"dsProducts", TParamType::DataSet}}, true, InsertProducts});
    procs.Add({"piShopClearDatabase", {}, true, ClearDatabase});
}
