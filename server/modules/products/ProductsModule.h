#pragma once
// The product database's part of the service: the set-up of each website's
// products, the products, their list, detail and cart templates, the
// templates and products of product pages, the importer and the product
// searches, with the demo shop of the garden website.

#include <cstdint>

struct TServerModule;
class TDatabase;
class TProcRegistry;
class TSiteFiles;
struct TServerOptions;

TServerModule ProductsModule();

void RegisterProductProcs(TProcRegistry& procs, const TSiteFiles& files);

void RegisterShopConfigProcs(TProcRegistry& procs);    // ShopConfigProcs.cpp
void RegisterProductListProcs(TProcRegistry& procs);   // ProductListProcs.cpp
void RegisterProductEditProcs(TProcRegistry& procs);   // ProductEditProcs.cpp
void RegisterShopTemplateProcs(TProcRegistry& procs);  // ShopTemplateProcs.cpp
void RegisterShopPageProcs(TProcRegistry& procs);      // ShopPageProcs.cpp
void RegisterProductImportProcs(TProcRegistry& procs); // ProductImportProcs.cpp
void RegisterShopSearchProcs(TProcRegistry& procs);    // ShopSearchProcs.cpp

void SeedProductsDemo(TDatabase& db, const TSiteFiles& files,
                      const TServerOptions& options); // ProductsDemo.cpp

// The change-token areas of the product database, as the client sends them.
namespace ShopLockArea {
constexpr std::int32_t Product = 11;       // record: product id
constexpr std::int32_t Config = 14;        // record: 0 (also the default templates)
constexpr std::int32_t PageProducts = 15;  // record: page thread id
constexpr std::int32_t PageTemplates = 16; // record: page thread id
constexpr std::int32_t Template = 17;      // record: template id
constexpr std::int32_t Search = 18;        // record: 0
} // namespace ShopLockArea
