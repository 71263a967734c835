/*
 * Lists the service's modules and brings each one's tables and demo records up to date.
 * ServerModules builds the list once, in setup order. UpgradeModuleSchema runs the migrations past
 * the version recorded in module_schema. SeedModuleDemo adds demo records once, marked by a
 * setting named after the module. Each commits only after all its steps have run.
 */
#include "TServerModule.h"

#include "TDatabase.h"
#include "TSettings.h"
#include "articles/ArticlesModule.h"
#include "forms/FormsModule.h"
#include "settings/SettingsModule.h"
#include "products/ProductsModule.h"

// A function-local static, built on the first call.
const std::vector<TServerModule>& ServerModules()
{
    // One line per module, each defined in its own folder.
    static const std::vector<TServerModule> modules{
        FormsModule(),
        SettingsModule(),
        ArticlesModule(), // after forms: its demo search has a search form
        ProductsModule(),
    };
    return modules;
}

void UpgradeModuleSchema(TDatabase& db, const TServerModule& module)
{
    TTransaction tx(db);
    std::int64_t current = 0;
    {
        TStatement read = db.Prepare("SELECT version FROM module_schema WHERE name = ?1");
        read.BindText(1, module.Name);
        // With no row, the version stays 0 and every migration runs.
        if (read.Step())
            current = read.Int(0);
    }
    // The version is the count of migrations applied: at version 2 with four migrations, entries 2
    // and 3 run and 4 is recorded.
    const auto latest = static_cast<std::int64_t>(module.Migrations.size());
    if (current > latest)
        throw EDatabaseError("the database has version " + std::to_string(current) + " of the " +
                             module.Name + " tables, newer than this build knows (" + std::to_string(latest) +
                             ")");
    for (std::int64_t version = current + 1; version <= latest; ++version)
        db.Exec(module.Migrations[static_cast<std::size_t>(version - 1)]);
    // The version is written only when a migration ran.
    if (latest > current) {
        TStatement write = db.Prepare("INSERT INTO module_schema (name, version) VALUES (?1, ?2) "
                                      "ON CONFLICT (name) DO UPDATE SET version = excluded.version");
        write.BindText(1, module.Name).Bind(2, latest).Run();
    }
    tx.Commit();
}

bool SeedModuleDemo(TDatabase& db, const TSiteFiles& files, const TServerOptions& options,
                    const TServerModule& module)
{
    if (!module.SeedDemo)
        return false;
    TTransaction tx(db);
    const std::string mark = std::string(TSettings::DemoData) + ":" + module.Name;
    // Needs the demo-data setting present and this module's mark absent.
    if (!TSettings::Get(db, TSettings::DemoData) || TSettings::Get(db, mark))
        return false;
    // Records and mark are committed together, so the seeding happens once.
    module.SeedDemo(db, files, options);
    TSettings::Set(db, mark, "1");
    tx.Commit();
    return true;
}
