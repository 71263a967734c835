#pragma once
// The command line of brisko-server: where the data lives and where to listen.

#include <string>
#include <vector>

struct TServerOptions
{
    std::string DataDir;
    std::string Host = "127.0.0.1";
    int Port = 8080; // 0 lets the system pick a free port

    // Reads the arguments after the program name; an option given twice
    // takes its later value, so a wrapper's defaults can be overridden.
    // Returns false with a reason in error for anything it does not understand.
    static bool Parse(const std::vector<std::string>& args, TServerOptions& out, std::string& error);
    static const char* Usage();
};
