#include "TServerOptions.h"

#include <charconv>

namespace {

bool ParsePort(const std::string& text, int& port)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < 0 || value > 65535)
        return false;
    port = value;
    return true;
}

} // namespace

bool TServerOptions::Parse(const std::vector<std::string>& args, TServerOptions& out, std::string& error)
{
    TServerOptions result;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg != "--data" && arg != "--port" && arg != "--host") {
            error = "unknown argument \"" + arg + "\"";
            return false;
        }
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            error = arg + " needs a value";
            return false;
        }
        const std::string& value = args[++i];
        if (arg == "--data") {
            result.DataDir = value;
        } else if (arg == "--host") {
            result.Host = value;
        } else if (!ParsePort(value, result.Port)) {
            error = "--port takes a number from 0 to 65535, not \"" + value + "\"";
            return false;
        }
    }
    if (result.DataDir.empty()) {
        error = "--data is required";
        return false;
    }
    out = result;
    return true;
}

const char* TServerOptions::Usage()
{
    return "usage: brisko-server --data DIR [--port N] [--host ADDRESS]\n"
           "  --data DIR      folder of the database (created if missing)\n"
           "  --port N        port to listen on, 0 for any free port (default 8080)\n"
           "  --host ADDRESS  address to listen on (default 127.0.0.1)\n";
}
