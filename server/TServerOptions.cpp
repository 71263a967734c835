#include "TServerOptions.h"

#include "TClientVersion.h"

#include <charconv>

namespace {

bool ParseNumber(const std::string& text, int least, int most, int& number)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < least || value > most)
        return false;
    number = value;
    return true;
}

} // namespace

bool TServerOptions::Parse(const std::vector<std::string>& args, TServerOptions& out, std::string& error)
{
    TServerOptions result;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg != "--data" && arg != "--port" && arg != "--host" && arg != "--client-version" &&
            arg != "--lowest-client-version" && arg != "--demo-pages" && arg != "--demo-members" &&
            arg != "--upload-space") {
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
        } else if (arg == "--port") {
            if (!ParseNumber(value, 0, 65535, result.Port)) {
                error = "--port takes a number from 0 to 65535, not \"" + value + "\"";
                return false;
            }
        } else if (arg == "--demo-pages") {
            if (!ParseNumber(value, 1, MostDemoPages, result.DemoPages)) {
                error = "--demo-pages takes a number from 1 to " + std::to_string(MostDemoPages) +
                        ", not \"" + value + "\"";
                return false;
            }
        } else if (arg == "--demo-members") {
            if (!ParseNumber(value, 1, MostDemoMembers, result.DemoMembers)) {
                error = "--demo-members takes a number from 1 to " + std::to_string(MostDemoMembers) +
                        ", not \"" + value + "\"";
                return false;
            }
        } else if (arg == "--upload-space") {
            const char* end = value.data() + value.size();
            const auto [stop, ec] = std::from_chars(value.data(), end, result.UploadSpace);
            if (ec != std::errc() || stop != end) {
                error = "--upload-space takes a number of bytes, not \"" + value + "\"";
                return false;
            }
        } else {
            if (!TClientVersion::Parse(value)) {
                error = arg + " takes four numbers joined by dots (such as 1.0.0.1), not \"" + value + "\"";
                return false;
            }
            (arg == "--client-version" ? result.ClientVersion : result.LowestClientVersion) = value;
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
    return "usage: brisko-server --data DIR [--port N] [--host ADDRESS] [--client-version X.Y.Z.W]\n"
           "                     [--lowest-client-version X.Y.Z.W] [--demo-pages N] [--demo-members N]\n"
           "                     [--upload-space BYTES]\n"
           "  --data DIR      folder of the database and the websites' files (created if missing)\n"
           "  --port N        port to listen on, 0 for any free port (default 8080)\n"
           "  --host ADDRESS  address to listen on (default 127.0.0.1)\n"
           "  --client-version X.Y.Z.W\n"
           "                  newest client version; older clients are told an upgrade is\n"
           "                  available (stored; initially 1.0.0.1)\n"
           "  --lowest-client-version X.Y.Z.W\n"
           "                  oldest client version still accepted; older clients must upgrade\n"
           "                  (stored; initially 1.0.0.1)\n"
           "  --demo-pages N  when the demo data is first added, also add the website\n"
           "                  large-demo.example with N pages\n"
           "  --demo-members N\n"
           "                  when the demo data is first added, also add N members to the\n"
           "                  demo website's first member group\n"
           "  --upload-space BYTES\n"
           "                  bytes that unfinished uploads may hold at once; beyond them a part\n"
           "                  is answered \"Failed\" (default: no limit)\n";
}
