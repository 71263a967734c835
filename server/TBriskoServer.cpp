/*
 * Builds the service on one data folder: it locks the folder, opens its database and connects the
 * data, upload, preview and help handlers to the front end that takes requests. The constructor
 * then brings the core and module schemas up to date, seeds demo data, checks the client versions
 * and registers the core and module procedures, in that order.
 */
#include "TBriskoServer.h"

#include "TSchema.h"
#include "TSeed.h"
#include "TSettings.h"
#include "modules/TServerModule.h"
#include "procs/Procs.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <stdexcept>

namespace {

std::string DatabasePath(const std::string& dataDir)
{
    return (std::filesystem::path(dataDir) / TBriskoServer::DatabaseFileName).string();
}

// Only the body size comes from the options; the other limits keep their defaults.
TRequestLimits RequestLimits(const TServerOptions& options)
{
    TRequestLimits limits;
    limits.MaxBodyBytes = options.MaxRequestBytes;
    return limits;
}

TServerOptions OptionsForFolder(const std::string& dataDir)
{
    TServerOptions options;
    options.DataDir = dataDir;
    return options;
}

// Options left empty keep the versions already stored; the check compares what is stored after the
// writes, and Commit is reached only when it passes.
void StoreClientVersions(TDatabase& db, const TServerOptions& options)
{
    TTransaction tx(db);
    if (!options.ClientVersion.empty())
        TSettings::Set(db, TSettings::ClientVersion, options.ClientVersion);
    if (!options.LowestClientVersion.empty())
        TSettings::Set(db, TSettings::LowestClientVersion, options.LowestClientVersion);
    const TClientVersion current = TSettings::Version(db, TSettings::ClientVersion);
    const TClientVersion lowest = TSettings::Version(db, TSettings::LowestClientVersion);
    // Otherwise an up-to-date client would be told it must upgrade.
    if (lowest.Compare(current) > 0)
        throw std::runtime_error("the lowest accepted client version " + lowest.ToString() +
                                 " is above the current client version " + current.ToString());
    tx.Commit();
}

} // namespace

// PartLimit example: a 1 MiB request limit leaves 1048576 - 65536 = 983040 bytes; 100 MiB is
// capped at 8 MiB; 65536 or less gives 0.
TBriskoServer::TBriskoServer(const TServerOptions& options)
    : FolderLock(options.DataDir), Files(options.DataDir), Db(DatabasePath(options.DataDir)), Data(Db, Procs),
      Upload(Db, Files, options.DataDir, options.UploadSpace, options.UploadIdle), Preview(Db, Files),
      Help(options.HelpDir), Front(Data, Upload, Preview, Help, RequestLimits(options))
{
    // Large messages within the largest request taken, with room for the
    // form around them.
    Upload.PartLimit = static_cast<std::size_t>(
        std::min<std::uint64_t>(8 * 1024 * 1024, options.MaxRequestBytes > 65536 ? options.MaxRequestBytes - 65536 : 0));
    // Core tables first, then each module's, both before any seeding writes into them.
    TSchema::Upgrade(Db);
    for (const TServerModule& module : ServerModules())
        UpgradeModuleSchema(Db, module);
    // SeedIfNew returns false for a folder that already has data, and the warning appears only
    // when demo pages were asked for.
    if (!TSeed::SeedIfNew(Db, Files, options.DemoPages) && options.DemoPages > 0)
        std::cerr << "brisko-server: --demo-pages is ignored: the data folder has its demo data already\n";
    for (const TServerModule& module : ServerModules())
        SeedModuleDemo(Db, Files, options, module);
    // A lowest version above the current one throws here, and the server is not built.
    StoreClientVersions(Db, options);
    // Core procedures first, then those of each module that has any.
    RegisterAllProcs(Procs, Files, Throttle);
    for (const TServerModule& module : ServerModules())
        if (module.RegisterProcs)
            module.RegisterProcs(Procs, Files);
}

TBriskoServer::TBriskoServer(const std::string& dataDir) : TBriskoServer(OptionsForFolder(dataDir)) {}
