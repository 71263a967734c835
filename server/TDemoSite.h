#pragma once
// The demo records a new service starts with, all in one place: two logins,
// the garden centre website (pages over three levels, plugins, modules,
// style macros, plugin hooks, favicon, member groups and image files), a
// small cafe website, and on request a large generated website.

#include <cstdint>

class TDatabase;
class TSiteFiles;

class TDemoSite
{
public:
    static constexpr const char* DemoLogin = "demo";
    static constexpr const char* DemoPassword = "demo";
    static constexpr const char* EditorLogin = "editor";
    static constexpr const char* EditorPassword = "editor";

    static constexpr std::int32_t GardenWebsiteId = 1;
    static constexpr const char* GardenDomain = "demo-garden.example";
    static constexpr std::int32_t CafeWebsiteId = 2;
    static constexpr const char* CafeDomain = "harbour-cafe.example";
    static constexpr const char* LargeDomain = "large-demo.example";

    // Adds whatever of the demo records is missing: logins and websites by
    // name and id, a website's pages, configuration and groups only when it
    // has no pages, image files only where no file is. With largePages above
    // 0 the large website of that many pages is added too. Runs in the
    // caller's transaction.
    static void Add(TDatabase& db, const TSiteFiles& files, int largePages);

    // A website of the given number of pages over three levels (an index
    // page, then sections of four topics of four pages each), assigned to
    // the demo login. Returns its id.
    static std::int32_t AddLargeWebsite(TDatabase& db, int pages);

    // The thread id of the website's page at that place, 0 when it has none:
    // how the modules' demo records find the pages they belong on.
    static std::int64_t PageThread(TDatabase& db, std::int32_t hostId, const char* url1,
                                   const char* url2 = "");
};
