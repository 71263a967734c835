#pragma once
// The command line of brisko-server: where the data lives, where to listen,
// and the settings it stores at start.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

struct TServerOptions
{
    static constexpr int MostDemoPages = 100000;
    static constexpr int MostDemoMembers = 100000;
    static constexpr int MostDemoArticles = 100000;
    static constexpr int MostDemoProducts = 100000;

    std::string DataDir;
    // The help pages' folder; empty serves none (the program fills in the
    // folder beside it).
    std::string HelpDir;
    std::string Host = "127.0.0.1";
    int Port = 8080; // 0 lets the system pick a free port
    // Client versions ("n.n.n.n") to store for "checkVersion"; empty keeps
    // the stored one.
    std::string ClientVersion;
    std::string LowestClientVersion;
    // Pages of the large demo website added with the demo data; 0 for none.
    int DemoPages = 0;
    // Members added to the demo website's first member group along with its
    // demo members; 0 for none.
    int DemoMembers = 0;
    // Articles of the demo articles page "Archive" added with the articles
    // demo data; 0 for no such page.
    int DemoArticles = 0;
    // Products of the demo shop, added with its demo data.
    int DemoProducts = 5000;
    // Bytes that unfinished uploads may hold at once; a data message beyond
    // them is answered "Failed", as when a disk is full. 0: no limit.
    std::uint64_t UploadSpace = 0;
    // A staged upload part that no message continued for this long is
    // dropped and its space freed (its upload was cancelled or failed).
    std::chrono::seconds UploadIdle = std::chrono::hours(1);
    // The largest request body taken; a larger one is answered with HTTP
    // status 413 before it is read. The default holds a page save with about
    // eight megabytes of content (values travel hex-coded) and, many times
    // over, an upload message (499001 bytes, form-encoded).
    std::uint64_t MaxRequestBytes = 16 * 1024 * 1024;
    // "--help" or "--version" was given: print that and serve nothing.
    bool ShowHelp = false;
    bool ShowVersion = false;

    // Whether the service listens on a loopback address only. Anywhere else
    // it trusts every caller that can reach it, which start-up says plainly.
    bool LoopbackOnly() const;
    static const char* ExposureWarning();

    // Reads the arguments after the program name; an option given twice
    // takes its later value, so a wrapper's defaults can be overridden.
    // "--help" or "--version" anywhere wins over every other argument.
    // Returns false with a reason in error for anything it does not understand.
    static bool Parse(const std::vector<std::string>& args, TServerOptions& out, std::string& error);
    // Every option, one line each.
    static const char* Usage();
    // "brisko-server " and the version, one line.
    static std::string VersionLine();
};
