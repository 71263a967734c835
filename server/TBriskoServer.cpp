#include "TBriskoServer.h"

#include "TSchema.h"
#include "TSeed.h"
#include "procs/Procs.h"

#include <filesystem>

namespace {

std::string PrepareDatabasePath(const std::string& dataDir)
{
    std::filesystem::create_directories(dataDir);
    return (std::filesystem::path(dataDir) / TBriskoServer::DatabaseFileName).string();
}

} // namespace

TBriskoServer::TBriskoServer(const std::string& dataDir)
    : Db(PrepareDatabasePath(dataDir)), Data(Db, Procs), Front(Data, Upload)
{
    TSchema::Upgrade(Db);
    TSeed::SeedIfEmpty(Db);
    RegisterAllProcs(Procs);
}
