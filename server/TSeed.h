#pragma once
// What a new, empty database starts with, so that a fresh service can be
// logged into and a website opened at once. The records themselves are in
// TDemoSite.

#include "TDemoSite.h"

class TDatabase;
class TSiteFiles;

class TSeed
{
public:
    static constexpr const char* DemoLogin = TDemoSite::DemoLogin;
    static constexpr const char* DemoPassword = TDemoSite::DemoPassword;
    static constexpr int DemoWebsiteId = TDemoSite::GardenWebsiteId;

    // Adds the demo records, with a large website of largePages pages when
    // that is above 0, unless they were added before. A database made by a
    // build that had only the demo login gets the rest added once. Returns
    // whether anything was added.
    static bool SeedIfNew(TDatabase& db, const TSiteFiles& files, int largePages);
};
