#pragma once
// A module of the service (site settings, articles, products, forms): its own
// tables, procedures and demo records, kept apart from the core and from each
// other so that each grows on its own. A module's schema has its own version,
// kept by name; its demo records are added once per data folder, also to a
// folder made before the module existed.

#include <string>
#include <vector>

class TDatabase;
class TProcRegistry;
class TSiteFiles;
struct TServerOptions;

struct TServerModule
{
    // Names its schema version and its demo-data mark: never change it.
    std::string Name;
    // The module's schema changes in order: append, never edit one that
    // has shipped.
    std::vector<const char*> Migrations;
    void (*RegisterProcs)(TProcRegistry& procs, const TSiteFiles& files) = nullptr;
    // Adds the module's demo records to the demo websites; runs inside a
    // transaction, after the core demo records.
    void (*SeedDemo)(TDatabase& db, const TSiteFiles& files, const TServerOptions& options) = nullptr;
};

// Every module of the service, in the order they are set up (Modules.cpp).
const std::vector<TServerModule>& ServerModules();

// Brings the module's tables to its newest version.
void UpgradeModuleSchema(TDatabase& db, const TServerModule& module);
// Adds the module's demo records when the data folder holds the demo data
// and does not have the module's yet; returns whether it did.
bool SeedModuleDemo(TDatabase& db, const TSiteFiles& files, const TServerOptions& options,
                    const TServerModule& module);
