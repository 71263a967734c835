#pragma once
// The command line of brisko-server: where the data lives, where to listen,
// and the settings it stores at start.

#include <cstdint>
#include <string>
#include <vector>

struct TServerOptions
{
    static constexpr int MostDemoPages = 100000;
    static constexpr int MostDemoMembers = 100000;

    std::string DataDir;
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
    // Bytes that unfinished uploads may hold at once; a data message beyond
    // them is answered "Failed", as when a disk is full. 0: no limit.
    std::uint64_t UploadSpace = 0;

    // Reads the arguments after the program name; an option given twice
    // takes its later value, so a wrapper's defaults can be overridden.
    // Returns false with a reason in error for anything it does not understand.
    static bool Parse(const std::vector<std::string>& args, TServerOptions& out, std::string& error);
    static const char* Usage();
};
