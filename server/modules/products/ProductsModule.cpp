/*
 * Describes the products module to the server as a TServerModule named "products" that carries one
 * SQL migration, the procedure registration hook and the demo seeding hook. The function only
 * fills in the descriptor and returns it; nothing here runs the SQL or calls either hook. Every
 * table in the migration reaches a website through host_id, or through a page thread or product,
 * with ON DELETE CASCADE. Deleting a website, page thread or product therefore removes its shop
 * rows when the database enforces foreign keys. RegisterProductProcs hands the one registry to
 * seven procedure groups in turn.
 */
#include "ProductsModule.h"

#include "modules/TServerModule.h"

// Each call builds a fresh descriptor. The script's foreign keys point at the websites and
// page_threads tables, which it does not create, so those tables must exist before rows are
// inserted here.
TServerModule ProductsModule()
{
    TServerModule module;
    module.Name = "products";
    // Besides the rules in the comment below, the schema enforces these: shop_settings holds one
    // value per setting name per website, view_type accepts only 'L' or 'D', and a page thread has
    // at most one template row. The key of shop_page_products lets a product appear once per page.
    // Its product_id index lets a product deletion find that product's page rows. shop_searches is
    // keyed by (host_id, position), so two searches of one website cannot share a position.
    module.Migrations = {
        // 1: the product database of each website. Products hold the standard
        // fields, the freight data and a pool of spare columns that the
        // website's set-up names; name_key, url_key and code_key are the
        // trimmed, case-folded texts that must be unique per website. Ids are
        // never reused, so a client holding the id of a deleted product or
        // template cannot reach a newer one. Only the list order and the name
        // have an index: every index is paid for by each of the thousands of
        // demo products a new data folder starts with, and URL and code
        // checks read the website's rows once per save.
        R"sql(
CREATE TABLE shop_settings (
    host_id INTEGER NOT NULL REFERENCES websites(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    value BLOB NOT NULL,
    PRIMARY KEY (host_id, name)
) WITHOUT ROWID;
CREATE TABLE products (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    host_id INTEGER NOT NULL REFERENCES websites(id) ON DELETE CASCADE,
    name_key BLOB NOT NULL,
    url_key BLOB NOT NULL,
    code_key BLOB NOT NULL,
    productName BLOB NOT NULL DEFAULT x'', productCode BLOB NOT NULL DEFAULT x'',
    productSortCode BLOB NOT NULL DEFAULT x'',
    productUrl BLOB NOT NULL DEFAULT x'', seoTitle BLOB NOT NULL DEFAULT x'',
    seoDescription BLOB NOT NULL DEFAULT x'',
    seoKeywords BLOB NOT NULL DEFAULT x'', units BLOB NOT NULL DEFAULT x'',
    priceDesc1 BLOB NOT NULL DEFAULT x'', priceDesc2 BLOB NOT NULL DEFAULT x'', priceDesc3 BLOB NOT NULL DEFAULT x'',
    priceDesc4 BLOB NOT NULL DEFAULT x'', priceDesc5 BLOB NOT NULL DEFAULT x'',
    price1a REAL NOT NULL DEFAULT 0, price2a REAL NOT NULL DEFAULT 0, price3a REAL NOT NULL DEFAULT 0,
    price4a REAL NOT NULL DEFAULT 0, price5a REAL NOT NULL DEFAULT 0,
    price1b REAL NOT NULL DEFAULT 0, price2b REAL NOT NULL DEFAULT 0, price3b REAL NOT NULL DEFAULT 0,
    price4b REAL NOT NULL DEFAULT 0, price5b REAL NOT NULL DEFAULT 0,
    price1c REAL NOT NULL DEFAULT 0, price2c REAL NOT NULL DEFAULT 0, price3c REAL NOT NULL DEFAULT 0,
    price4c REAL NOT NULL DEFAULT 0, price5c REAL NOT NULL DEFAULT 0,
    freightFactor1 REAL NOT NULL DEFAULT 0, freightFactor2 REAL NOT NULL DEFAULT 0, freightFactor3 REAL NOT NULL DEFAULT 0,
    freightFactor4 REAL NOT NULL DEFAULT 0, freightFactor5 REAL NOT NULL DEFAULT 0, freightFactor6 REAL NOT NULL DEFAULT 0,
    freightFactor7 REAL NOT NULL DEFAULT 0, freightFactor8 REAL NOT NULL DEFAULT 0, freightFactor9 REAL NOT NULL DEFAULT 0,
    freightFactor10 REAL NOT NULL DEFAULT 0,
    txtField1 BLOB NOT NULL DEFAULT x'', txtField2 BLOB NOT NULL DEFAULT x'', txtField3 BLOB NOT NULL DEFAULT x'',
    txtField4 BLOB NOT NULL DEFAULT x'', txtField5 BLOB NOT NULL DEFAULT x'', txtField6 BLOB NOT NULL DEFAULT x'',
    txtField7 BLOB NOT NULL DEFAULT x'', txtField8 BLOB NOT NULL DEFAULT x'', txtField9 BLOB NOT NULL DEFAULT x'',
    txtField10 BLOB NOT NULL DEFAULT x'', txtField11 BLOB NOT NULL DEFAULT x'', txtField12 BLOB NOT NULL DEFAULT x'',
    txtField13 BLOB NOT NULL DEFAULT x'', txtField14 BLOB NOT NULL DEFAULT x'', txtField15 BLOB NOT NULL DEFAULT x'',
    txtField16 BLOB NOT NULL DEFAULT x'', txtField17 BLOB NOT NULL DEFAULT x'', txtField18 BLOB NOT NULL DEFAULT x'',
    txtField19 BLOB NOT NULL DEFAULT x'', txtField20 BLOB NOT NULL DEFAULT x'',
    imgField1 BLOB NOT NULL DEFAULT x'', imgField2 BLOB NOT NULL DEFAULT x'', imgField3 BLOB NOT NULL DEFAULT x'',
    imgField4 BLOB NOT NULL DEFAULT x'', imgField5 BLOB NOT NULL DEFAULT x'',
    resField1 BLOB NOT NULL DEFAULT x'', resField2 BLOB NOT NULL DEFAULT x'', resField3 BLOB NOT NULL DEFAULT x'',
    resField4 BLOB NOT NULL DEFAULT x'', resField5 BLOB NOT NULL DEFAULT x'',
    optField1 INTEGER NOT NULL DEFAULT 0, optField2 INTEGER NOT NULL DEFAULT 0, optField3 INTEGER NOT NULL DEFAULT 0,
    optField4 INTEGER NOT NULL DEFAULT 0, optField5 INTEGER NOT NULL DEFAULT 0, optField6 INTEGER NOT NULL DEFAULT 0,
    optField7 INTEGER NOT NULL DEFAULT 0, optField8 INTEGER NOT NULL DEFAULT 0, optField9 INTEGER NOT NULL DEFAULT 0,
    optField10 INTEGER NOT NULL DEFAULT 0,
    boolField1 INTEGER NOT NULL DEFAULT 0, boolField2 INTEGER NOT NULL DEFAULT 0, boolField3 INTEGER NOT NULL DEFAULT 0,
    boolField4 INTEGER NOT NULL DEFAULT 0, boolField5 INTEGER NOT NULL DEFAULT 0, boolField6 INTEGER NOT NULL DEFAULT 0,
    boolField7 INTEGER NOT NULL DEFAULT 0, boolField8 INTEGER NOT NULL DEFAULT 0, boolField9 INTEGER NOT NULL DEFAULT 0,
    boolField10 INTEGER NOT NULL DEFAULT 0,
    numField1 REAL NOT NULL DEFAULT 0, numField2 REAL NOT NULL DEFAULT 0, numField3 REAL NOT NULL DEFAULT 0,
    numField4 REAL NOT NULL DEFAULT 0, numField5 REAL NOT NULL DEFAULT 0, numField6 REAL NOT NULL DEFAULT 0,
    numField7 REAL NOT NULL DEFAULT 0, numField8 REAL NOT NULL DEFAULT 0, numField9 REAL NOT NULL DEFAULT 0,
    numField10 REAL NOT NULL DEFAULT 0,
    dateField1 TEXT NOT NULL DEFAULT '0000-00-00 00:00:00', dateField2 TEXT NOT NULL DEFAULT '0000-00-00 00:00:00',
    dateField3 TEXT NOT NULL DEFAULT '0000-00-00 00:00:00', dateField4 TEXT NOT NULL DEFAULT '0000-00-00 00:00:00',
    dateField5 TEXT NOT NULL DEFAULT '0000-00-00 00:00:00'
);
CREATE INDEX products_by_sort_code ON products (host_id, productSortCode, id);
CREATE INDEX products_by_name ON products (host_id, name_key);
CREATE TABLE shop_templates (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    host_id INTEGER NOT NULL REFERENCES websites(id) ON DELETE CASCADE,
    view_type TEXT NOT NULL CHECK (view_type IN ('L', 'D')),
    name BLOB NOT NULL,
    template BLOB NOT NULL DEFAULT x''
);
CREATE TABLE shop_page_templates (
    page_thread_id INTEGER PRIMARY KEY REFERENCES page_threads(id) ON DELETE CASCADE,
    list_template_id INTEGER NOT NULL,
    detail_template_id INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE shop_page_products (
    page_thread_id INTEGER NOT NULL REFERENCES page_threads(id) ON DELETE CASCADE,
    product_id INTEGER NOT NULL REFERENCES products(id) ON DELETE CASCADE,
    sort_order INTEGER NOT NULL,
    PRIMARY KEY (page_thread_id, product_id)
) WITHOUT ROWID;
CREATE INDEX shop_page_products_by_product ON shop_page_products (product_id);
CREATE TABLE shop_searches (
    host_id INTEGER NOT NULL REFERENCES websites(id) ON DELETE CASCADE,
    position INTEGER NOT NULL,
    searchName BLOB NOT NULL,
    formId INTEGER NOT NULL,
    listPageThreadId INTEGER NOT NULL,
    searchQuery BLOB NOT NULL,
    isSticky INTEGER NOT NULL,
    PRIMARY KEY (host_id, position)
) WITHOUT ROWID;
)sql",
    };
    // RegisterProductProcs matches the hook's signature, including the TSiteFiles parameter it
    // does not use.
    module.RegisterProcs = RegisterProductProcs;
    module.SeedDemo = SeedProductsDemo;
    return module;
}

// The site files are ignored; each group registers into procs alone.
void RegisterProductProcs(TProcRegistry& procs, const TSiteFiles&)
{
    // The set-up group comes first, followed by the list, edit, template, page, import and search
    // groups.
    RegisterShopConfigProcs(procs);
    RegisterProductListProcs(procs);
    RegisterProductEditProcs(procs);
    RegisterShopTemplateProcs(procs);
    RegisterShopPageProcs(procs);
    RegisterProductImportProcs(procs);
    RegisterShopSearchProcs(procs);
}
