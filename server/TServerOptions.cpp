/*
 * Parses the service's command line into TServerOptions and supplies the usage text, the version
 * line and a warning about exposed listening. Parse first scans for a help or version flag, which
 * wins over every other argument, even malformed ones. Otherwise it walks option-value pairs,
 * checks each number against its range and each client version with TClientVersion::Parse, and
 * writes out only when the whole line is valid. LoopbackOnly tells whether Host names a loopback
 * address.
 */
#include "TServerOptions.h"

#include "TClientVersion.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <charconv>

namespace {

// Accepts only a whole decimal int in [least, most]. from_chars rejects leading spaces and '+',
// and the end check rejects trailing text such as "80x". number is left unchanged on failure.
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

// The same for unsigned 64-bit counts, with only a lower bound. A leading '-' does not parse, so
// "-1" is rejected instead of wrapping around.
bool ParseCount(const std::string& text, std::uint64_t least, std::uint64_t& number)
{
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < least)
        return false;
    number = value;
    return true;
}

} // namespace

// Tries IPv4 text, then IPv6, then the literal name localhost. Any other host name counts as not
// loopback, since nothing is resolved here.
bool TServerOptions::LoopbackOnly() const
{
    // 127.0.0.0/8 and ::1, however spelled.
    in_addr v4{};
    if (inet_pton(AF_INET, Host.c_str(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, Host.c_str(), &v6) == 1)
        return IN6_IS_ADDR_LOOPBACK(&v6) || (IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127);
    // An exact, case-sensitive match.
    return Host == "localhost";
}

// A static literal, so the returned pointer stays valid for the whole run.
const char* TServerOptions::ExposureWarning()
{
    return "brisko-server: WARNING: this service trusts every caller that reaches it. Only \"userLogin\"\n"
           "  checks a password; every other call acts on the website its \"hostId\" names, for anyone.\n"
           "  Listening on an address other than loopback is safe only behind a front that\n"
           "  authenticates every request and speaks HTTPS (see README, \"Running the service for "
           "others\").\n";
}

bool TServerOptions::Parse(const std::vector<std::string>& args, TServerOptions& out, std::string& error)
{
    TServerOptions result;
    // Help and version are honoured before any check, so "--help --port x" still prints help. The
    // first of these flags on the line decides which one.
    for (const std::string& arg : args)
        if (arg == "--help" || arg == "-h" || arg == "--version") {
            (arg == "--version" ? result.ShowVersion : result.ShowHelp) = true;
            out = result;
            return true;
        }
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Each option takes exactly one value. An unknown word is refused before anything after it
        // would be taken as its value.
        if (arg != "--data" && arg != "--port" && arg != "--host" && arg != "--client-version" &&
            arg != "--lowest-client-version" && arg != "--demo-pages" && arg != "--demo-members" &&
            arg != "--demo-articles" && arg != "--demo-products" && arg != "--upload-space" &&
            arg != "--upload-idle" && arg != "--max-request" && arg != "--help-dir") {
            error = "unknown argument \"" + arg + "\"";
            return false;
        }
        // An empty next argument counts as missing, so --data "" cannot set an empty data folder.
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            error = arg + " needs a value";
            return false;
        }
        // Takes the value, so the loop's own ++i then lands on the next option.
        const std::string& value = args[++i];
        if (arg == "--data") {
            result.DataDir = value;
        } else if (arg == "--help-dir") {
            result.HelpDir = value;
        } else if (arg == "--host") {
            result.Host = value;
        } else if (arg == "--port") {
            // 0 is allowed and, as the usage text says, asks for any free port.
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
        } else if (arg == "--demo-articles") {
            if (!ParseNumber(value, 1, MostDemoArticles, result.DemoArticles)) {
                error = "--demo-articles takes a number from 1 to " + std::to_string(MostDemoArticles) +
                        ", not \"" + value + "\"";
                return false;
            }
        } else if (arg == "--demo-products") {
            // Of the demo counts, only products accept 0.
            if (!ParseNumber(value, 0, MostDemoProducts, result.DemoProducts)) {
                error = "--demo-products takes a number from 0 to " + std::to_string(MostDemoProducts) +
                        ", not \"" + value + "\"";
                return false;
            }
        } else if (arg == "--upload-space") {
            if (!ParseCount(value, 0, result.UploadSpace)) {
                error = "--upload-space takes a number of bytes, not \"" + value + "\"";
                return false;
            }
        } else if (arg == "--max-request") {
            // Below a few kilobytes not even a login would pass.
            if (!ParseCount(value, 4096, result.MaxRequestBytes)) {
                error = "--max-request takes a number of bytes of at least 4096, not \"" + value + "\"";
                return false;
            }
        } else if (arg == "--upload-idle") {
            std::uint64_t seconds = 0;
            // ParseCount checks only a lower bound, so the upper one is checked here; 10000000
            // seconds is about 116 days.
            if (!ParseCount(value, 1, seconds) || seconds > 10'000'000) {
                error = "--upload-idle takes a number of seconds from 1 to 10000000, not \"" + value + "\"";
                return false;
            }
            result.UploadIdle = std::chrono::seconds(seconds);
        } else {
            // Only the two client-version options reach this branch, since the unknown-argument
            // check admits nothing else. The value is stored as given once it parses as four
            // dotted numbers.
            if (!TClientVersion::Parse(value)) {
                error = arg + " takes four numbers joined by dots (such as 1.0.0.1), not \"" + value + "\"";
                return false;
            }
            (arg == "--client-version" ? result.ClientVersion : result.LowestClientVersion) = value;
        }
    }
    // Checked after the loop because --data may appear anywhere. Absent options keep their
    // default-constructed values.
    if (result.DataDir.empty()) {
        error = "--data is required";
        return false;
    }
    // out is assigned only on success, so a failed parse leaves the caller's options untouched.
    out = result;
    return true;
}

// Parse starts from a default-constructed TServerOptions, so the defaults stated here must be kept
// in step with its member initializers.
const char* TServerOptions::Usage()
{
    return "usage: brisko-server --data DIR [OPTION]...\n"
           "       brisko-server --help | --version\n"
           "  --data DIR                       folder of the database and the websites' files (created if "
           "missing)\n"
           "  --port N                         port to listen on, 0 for any free port (default 8080)\n"
           "  --host ADDRESS                   address to listen on (default 127.0.0.1)\n"
           "  --client-version X.Y.Z.W         newest client version; older ones are offered an upgrade "
           "(stored; initially 1.0.0.1)\n"
           "  --lowest-client-version X.Y.Z.W  oldest client version accepted; older ones must upgrade "
           "(stored; initially 1.0.0.1)\n"
           "  --demo-pages N                   with the first demo data, also the website large-demo.example "
           "with N pages\n"
           "  --demo-members N                 with the first demo data, also N members in the demo "
           "website's "
           "first member group\n"
           "  --demo-articles N                with the first articles demo data, also the page \"Archive\" "
           "(news/archive) with N articles\n"
           "  --demo-products N                products of the demo shop, added with its demo data (default "
           "5000)\n"
           "  --upload-space BYTES             bytes unfinished uploads may hold at once; beyond them a part "
           "is "
           "answered \"Failed\" (default: no limit)\n"
           "  --upload-idle SECONDS            an unfinished upload silent this long is dropped and its "
           "space "
           "freed (default 3600)\n"
           "  --max-request BYTES              largest request body taken; larger ones get HTTP status 413 "
           "(default 16777216)\n"
           "  --help-dir DIR                   folder of the help pages at /manual/, /tutorial/ and "
           "/cheatsheet/ "
           "(default: \"help\" beside the program)\n"
           "  --help, -h                       print this text and exit\n"
           "  --version                        print the version and exit\n";
}

// The version comes from the BRISKO_SERVER_VERSION macro, which must expand to text that can be
// appended to a std::string.
std::string TServerOptions::VersionLine()
{
    return std::string("brisko-server ") + BRISKO_SERVER_VERSION;
}
