// brisko-server under load, on this machine:
//  - 32 clients at once over HTTP/1.0 without keep-alive, each making the
//    calls of an editing session (site tree, page reads, page saves after
//    their lock check, thumbnails) for 20 s: requests per second, the 50th
//    and 99th percentile latency, and the failed requests (goal: p99 under
//    100 ms, none failed);
//  - a normal call while 50 connections send their requests a byte at a
//    time (goal: under 1 s);
//  - wrong passwords for one login name that one client gets answered in
//    10 s, sending one after the other.
// Prints the figures; run by hand. Options: --seconds N (default 20).

#include "TMime.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

// Set once in main from the server's startup output, before any call; Connect reads it from every
// thread.
int Port = 0;

// Builds one param element of the query, its lines ended by bare carriage returns; the value goes
// in as given, so Str encodes text, Int passes digits and Load passes a whole dataset row.
std::string Param(const std::string& type, const std::string& name, const std::string& value)
{
    return "    <param>\r      <type>" + type + "</type>\r      <name>" + name + "</name>\r      <value>" +
           value + "</value>\r    </param>\r";
}
// The text goes through TMime::Encode before it is placed; Values undoes this on replies with
// TMime::Decode.
std::string Str(const std::string& name, const std::string& bytes)
{
    return Param("str", name, TMime::Encode(bytes));
}
std::string Int(const std::string& name, long n)
{
    return Param("int", name, std::to_string(n));
}

// Percent-encodes for a form body: letters, digits and - . _ ~ stay, every other byte becomes %
// and two uppercase hex digits, so '<' becomes "%3C" and a space "%20", never '+'. Taking each
// byte as unsigned char keeps the value passed to std::isalnum in range.
std::string FormValue(const std::string& value)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The high four bits, then the low four: '/' (0x2F) gives '2' then 'F'.
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Wraps proc and params in the query XML, form-encodes it as qryXml and adds hostId (Guessing
// passes 0). The request is HTTP/1.0 with no keep-alive, so the server closes after its reply;
// Call reads until that close.
std::string Request(const std::string& proc, const std::string& params, int host = 1)
{
    const std::string query = "<?xml version='1.0' standalone='yes'?>\r<query>\r  <proc>" + proc +
                              "</proc>\r    <params>\r" + params + "    </params>\r</query>";
    const std::string body = "qryXml=" + FormValue(query) + "&hostId=" + std::to_string(host);
    return "POST /hub/wbqdata-ws.php HTTP/1.0\r\nHost: 127.0.0.1\r\nContent-Type: "
           "application/x-www-form-urlencoded\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

// A fresh loopback connection to Port for each call; -1 when connect fails.
int Connect()
{
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(Port));
    const int c = ::socket(AF_INET, SOCK_STREAM, 0);
    if (::connect(c, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(c);
        return -1;
    }
    return c;
}

std::string ErrnoText(int e)
{
    return std::string(std::strerror(e)) + " (errno " + std::to_string(e) + ")";
}

// One call on a connection of its own; the reply's body, or empty when the
// call failed (no answer, a status other than 200, or an error text), and
// then why in `why`.
std::string Call(const std::string& request, std::string* why = nullptr)
{
    std::string reason;
    const auto fail = [&](std::string text) {
        if (why)
            *why = std::move(text);
        return std::string();
    };
    const int c = Connect();
    if (c < 0)
        return fail("no connection: " + ErrnoText(errno));
    // send may take only part of the request; the loop goes on from where it stopped. MSG_NOSIGNAL
    // turns a closed peer into an error return rather than SIGPIPE.
    for (std::size_t sent = 0; sent < request.size();) {
        const ssize_t n = ::send(c, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            const int e = errno;
            ::close(c);
            return fail("request not sent whole (" + std::to_string(sent) + " of " +
                        std::to_string(request.size()) + " bytes): " + ErrnoText(e));
        }
        sent += static_cast<std::size_t>(n);
    }
    std::string got;
    char buf[65536];
    ssize_t n;
    // Reads until the server closes (recv gives 0) or an error (below 0); the whole answer is kept
    // in memory.
    while ((n = ::recv(c, buf, sizeof buf, 0)) > 0)
        got.append(buf, static_cast<std::size_t>(n));
    // Saved before close, which could change errno.
    const int e = errno;
    ::close(c);
    // No bytes at all is told apart from an answer cut partway, which still returns what it has as
    // failure text.
    if (got.empty())
        return fail(n < 0 ? "connection failed without a byte of answer: " + ErrnoText(e)
                          : std::string("connection closed without a byte of answer"));
    if (n < 0)
        return fail("answer cut after " + std::to_string(got.size()) + " bytes: " + ErrnoText(e));
    const std::size_t body = got.find("\r\n\r\n");
    // The status line must start with "HTTP/1.1 200" even though the request is HTTP/1.0; the
    // failure text gives the status line and up to 200 bytes of body.
    if (got.rfind("HTTP/1.1 200", 0) != 0 || body == std::string::npos)
        return fail("answered " + got.substr(0, got.find('\r')) + ": " +
                    (body == std::string::npos ? std::string() : got.substr(body + 4, 200)));
    // A 200 whose body is not XML is taken as the server's error text.
    if (got.compare(body + 4, 5, "<?xml") != 0)
        return fail("error text: " + got.substr(body + 4, 200));
    return got.substr(body + 4);
}

// The failures of the load run: which procedure, and why.
std::mutex FailuresLock;
// Appended by Load's client threads under FailuresLock; read after all of them have joined.
std::vector<std::string> Failures;

// The decoded values of one field in every row of a reply.
std::vector<std::string> Values(const std::string& reply, const std::string& field)
{
    // Only elements whose content is the characters 0-9 and a-f match; others are skipped
    // silently. The field name goes into the pattern unescaped.
    std::vector<std::string> out;
    const std::regex element("<" + field + ">([0-9a-f]*)</" + field + ">");
    for (std::sregex_iterator it(reply.begin(), reply.end(), element), end; it != end; ++it)
        out.push_back(TMime::Decode((*it)[1].str()));
    return out;
}

// One dataset row, every column typed str with an encoded value. The tag marks each client's
// titles and content, and the 20000 'x' make every save a large request.
std::string PageFields(const std::string& tag)
{
    const std::pair<const char*, std::string> fields[] = {
        {"pageTitle", "Title " + tag},
        {"menuTitle", "Menu " + tag},
        {"menuTip", "Tip"},
        {"pageSeoTitle", "Seo"},
        {"pageKeywords", "keys"},
        {"pageDescription", "Description"},
        {"pageContent", "<p>" + std::string(20000, 'x') + tag + "</p>"},
        {"showContentLeft", "1"},
        {"contentLeft", "Left"},
        {"showContentRight", "0"},
        {"contentRight", "Right"},
        {"breadcrumbsUse", "0"},
        {"allowCaching", "1"},
        {"showInMenu", "1"},
        {"showInSitemap", "1"},
        {"showInFooter", "0"},
        {"pageClass", ""},
        {"groupPermissions", ""},
        {"pageLink", ""},
        {"pageTarget", "none"},
        {"noFollow", "0"},
        {"isSecurePage", "0"},
        {"securePageUrl", ""},
        {"javascriptFile", ""},
        {"templateType", "0"},
        {"templateFile", ""}};
    std::string xml = "<row>\r";
    for (const auto& [name, value] : fields)
        xml += std::string("<col>\r<name>") + name + "</name>\r<type>str</type>\r<value>" +
               TMime::Encode(value) + "</value>\r</col>\r";
    return xml + "</row>\r";
}

// Sorts the caller's vector in place and takes index floor(p * size), clamped to the last: 200
// values at p 0.99 give index 198, at 0.5 index 100.
double Percentile(std::vector<double>& ms, double p)
{
    if (ms.empty())
        return 0;
    std::sort(ms.begin(), ms.end());
    return ms[std::min(ms.size() - 1, static_cast<std::size_t>(p * ms.size()))];
}

// Per-thread latency vectors need no lock; they are merged only after the join.
void Load(int seconds, const std::vector<long>& pages)
{
    constexpr int kClients = 32;
    std::vector<std::vector<double>> latencies(kClients);
    std::atomic<long> failed{0};
    const auto end = TClock::now() + std::chrono::seconds(seconds);
    std::vector<std::thread> clients;
    for (int t = 0; t < kClients; ++t)
        clients.emplace_back([&, t] {
            // Seeded by thread index, so each thread makes the same sequence of choices every run;
            // timing still varies.
            std::mt19937 random(static_cast<unsigned>(t));
            // Times the whole call, connect included; failed calls go into the latencies too, then
            // into Failures with their procedure.
            const auto timed = [&](const std::string& request) {
                const auto start = TClock::now();
                std::string why;
                const std::string reply = Call(request, &why);
                latencies[t].push_back(
                    std::chrono::duration<double, std::milli>(TClock::now() - start).count());
                if (reply.empty()) {
                    ++failed;
                    // These are "<proc>" and "</proc>" as FormValue encodes them; the opening one
                    // is 10 characters, hence the + 10.
                    const std::size_t from = request.find("%3Cproc%3E"), to = request.find("%3C%2Fproc%3E");
                    const std::string proc = from == std::string::npos || to == std::string::npos
                                                 ? std::string("?")
                                                 : request.substr(from + 10, to - from - 10);
                    std::lock_guard<std::mutex> guard(FailuresLock);
                    Failures.push_back(proc + ": " + why);
                }
                return reply;
            };
            // The deadline is checked only between rounds, so a run can go past it by one round's
            // calls.
            while (TClock::now() < end) {
                const long page = pages[random() % pages.size()];
                // Out of ten: 3 site trees, 3 page reads, 2 saves of two calls each, 2 thumbnails,
                // about 1.2 calls a round.
                switch (random() % 10) {
                case 0:
                case 1:
                case 2:
                    timed(Request("getSiteTree", ""));
                    break;
                case 3:
                case 4:
                case 5:
                    timed(Request("getPageData", Int("pageId", page)));
                    break;
                case 6:
                case 7: {
                    // The save as the client makes it: the change check first.
                    timed(Request("readLock", Int("areaId", 1) + Int("recordId", page)));
                    const std::string saved = timed(Request(
                        "savePageData", Int("pageId", page) +
                                            Param("dataset", "dsPage", PageFields(std::to_string(t))) +
                                            Str("userName", "bench")));
                    break;
                }
                default:
                    timed(Request("getThumbnail", Str("imgFile", "images/photos/roses.jpg")));
                }
            }
        });
    for (std::thread& c : clients)
        c.join();
    std::vector<double> all;
    for (const auto& l : latencies)
        all.insert(all.end(), l.begin(), l.end());
    // Per second uses the requested seconds, not the measured time.
    const double count = static_cast<double>(all.size());
    std::printf("load: %d clients, HTTP/1.0 without keep-alive, %d s\n", kClients, seconds);
    std::printf("  requests          %8.0f   (%.0f per second)\n", count, count / seconds);
    // Both calls sort `all`; the second finds it already sorted.
    const double p50 = Percentile(all, 0.50), p99 = Percentile(all, 0.99);
    std::printf("  latency p50       %8.1f ms\n", p50);
    std::printf("  latency p99       %8.1f ms   (goal < 100)\n", p99);
    std::printf("  failed requests   %8ld      (goal 0)\n", failed.load());
    for (const std::string& f : Failures)
        std::printf("    failed: %s\n", f.c_str());
}

// A normal call while 50 other connections trickle their requests in.
void SlowClients()
{
    // Each slow connection first gets one byte of a full request and then one more per round, 21
    // bytes in all, so its request never completes while the 20 normal calls are timed.
    std::vector<int> slow;
    const std::string request = Request("getSiteTree", "");
    for (int i = 0; i < 50; ++i) {
        const int c = Connect();
        ::send(c, request.data(), 1, MSG_NOSIGNAL);
        slow.push_back(c);
    }
    std::vector<double> ms;
    for (int i = 0; i < 20; ++i) {
        for (const int c : slow)
            ::send(c, request.data() + 1 + i, 1, MSG_NOSIGNAL);
        const auto start = TClock::now();
        const bool ok = !Call(Request("getAboutData", "")).empty();
        // A failed call counts as 1e9 ms, so the worst printed shows it.
        ms.push_back(ok ? std::chrono::duration<double, std::milli>(TClock::now() - start).count() : 1e9);
    }
    for (const int c : slow)
        ::close(c);
    std::printf("normal call with 50 slow connections held: worst of 20 %.1f ms   (goal < 1000)\n",
                *std::max_element(ms.begin(), ms.end()));
}

// Logs in as "demo" with passwords guess0, guess1, … one after another on hostId 0.
void Guessing()
{
    const auto end = TClock::now() + std::chrono::seconds(10);
    int answered = 0;
    for (int i = 0; TClock::now() < end; ++i) {
        Call(Request("userLogin", Str("login", "demo") + Str("password", "guess" + std::to_string(i)), 0));
        // Counts every call that returned, whether or not it came back with a reply.
        ++answered;
    }
    std::printf("wrong passwords for one login name answered in 10 s: %d\n", answered);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // "--seconds" is read only with a value after it; a value that is not a number or is below 1
    // gives 1.
    int seconds = 20;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--seconds")
            seconds = std::max(1, std::atoi(argv[i + 1]));

    // The server's data directory, removed when `data` goes out of scope at the end of main.
    QTemporaryDir data;
    QProcess server;
    server.setProcessChannelMode(QProcess::MergedChannels);
    // Port 0 lets the server pick one; its printed "listening on" line tells which.
    server.start(QStringLiteral(BRISKO_SERVER_PATH),
                 {QStringLiteral("--data"), data.path(), QStringLiteral("--port"), QStringLiteral("0")});
    QByteArray printed;
    static const QRegularExpression listening(QStringLiteral("listening on http://[^:]+:(\\d+)"));
    // Output is collected until the line matches; each wait lasts at most 60 s, and a silent or
    // exited server ends the loop with Port still 0.
    while (Port == 0 && server.waitForReadyRead(60000)) {
        printed += server.readAll();
        const auto m = listening.match(QString::fromUtf8(printed));
        if (m.hasMatch())
            Port = m.captured(1).toInt();
    }
    if (Port == 0) {
        std::fprintf(stderr, "brisko-server did not start: %s\n", printed.constData());
        return 1;
    }
    std::vector<long> pages;
    // The page ids come from the site tree; an empty or failed reply leaves none, and the bench
    // stops.
    for (const std::string& id : Values(Call(Request("getSiteTree", "")), "pageId"))
        pages.push_back(std::stol(id));
    if (pages.empty()) {
        std::fprintf(stderr, "the demo website has no pages\n");
        return 1;
    }
    Load(seconds, pages);
    SlowClients();
    Guessing();
    // Asks the server to end, then waits for it before returning.
    server.terminate();
    server.waitForFinished();
    return 0;
}
