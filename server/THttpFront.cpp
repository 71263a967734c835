#include "THttpFront.h"

#include "THelpPages.h"

#include "TConnectionGate.h"
#include "TDataService.h"
#include "TFormFields.h"
#include "TPreviewService.h"
#include "TUploadService.h"

#include <httplib.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <functional>
#include <iostream>

#include <sys/socket.h>
#include <thread>

namespace {

// The reader gives no reason, only the status it would have answered.
std::string ReadFailure(int status)
{
    if (status == 413)
        return "The request is larger than the web service accepts";
    return "The request body could not be read as a form";
}

bool StartsWithNoCase(const std::string& text, const char* prefix)
{
    const std::size_t n = std::char_traits<char>::length(prefix);
    return text.size() >= n && std::equal(prefix, prefix + n, text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// Reads the whole body ourselves instead of letting the library parse it: its
// own form parser caps url-encoded bodies far below a page's size and answers
// HTTP errors, where the client needs a readable text with status 200. The
// body is decoded as it is read, never held whole beside its fields.
bool ReadForm(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader,
              TFormFields& form, std::string& error)
{
    const std::string type = req.get_header_value("Content-Type");
    if (StartsWithNoCase(type, "multipart/form-data")) {
        std::string name, value;
        bool inField = false;
        const auto flush = [&] {
            if (inField)
                form.Set(std::move(name), std::move(value));
            name.clear();
            value.clear();
        };
        const bool ok = reader(
            [&](const httplib::MultipartFormData& part) {
                flush();
                name = part.name;
                inField = true;
                return true;
            },
            [&](const char* data, std::size_t n) {
                value.append(data, n);
                return true;
            });
        flush();
        if (!ok)
            error = ReadFailure(res.status);
        return ok;
    }
    if (!StartsWithNoCase(type, "application/x-www-form-urlencoded")) {
        error = "The request is not a form post (application/x-www-form-urlencoded or multipart/form-data)";
        return false;
    }
    TFormDecoder decoder;
    // A request that announces no body has an empty one; the reader would
    // wait for the connection to close instead.
    const bool hasBody = req.has_header("Content-Length") || req.has_header("Transfer-Encoding");
    const bool ok = !hasBody || reader([&](const char* data, std::size_t n) {
        decoder.Feed(std::string_view(data, n));
        return true;
    });
    if (!ok) {
        error = ReadFailure(res.status);
        return false;
    }
    form = decoder.Finish();
    return true;
}

// Whether the client takes gzip: the token in Accept-Encoding, not refused
// with q=0.
bool TakesGzip(const std::string& accepted)
{
    std::size_t from = 0;
    while (from <= accepted.size()) {
        const std::size_t comma = std::min(accepted.find(',', from), accepted.size());
        std::string item = accepted.substr(from, comma - from);
        item.erase(std::remove_if(item.begin(), item.end(), [](unsigned char c) { return std::isspace(c); }),
                   item.end());
        std::transform(item.begin(), item.end(), item.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        const std::string coding = item.substr(0, item.find(';'));
        if ((coding == "gzip" || coding == "x-gzip") && item.find("q=0") == std::string::npos)
            return true;
        from = comma + 1;
    }
    return false;
}

// Compresses the body of an answer above a few KB for a client that takes
// gzip. Done here rather than by the library, which would compress every
// answer, however small, with the slowest settings: the fastest level
// already makes the hex-coded replies several times smaller, at far more
// than the rate of any link. The library never compresses on its own.
void Compress(const httplib::Request& req, httplib::Response& res)
{
    // Fewer bytes than this are not worth a compressor's time and header.
    constexpr std::size_t kCompressFrom = 4096;
    auto& headers = const_cast<httplib::Request&>(req).headers;
    const bool takes = TakesGzip(req.get_header_value("Accept-Encoding"));
    headers.erase("Accept-Encoding");
    if (!takes || res.body.size() < kCompressFrom)
        return;
    z_stream z{};
    if (deflateInit2(&z, 1, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return;
    std::string out(deflateBound(&z, static_cast<uLong>(res.body.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(res.body.data());
    z.avail_in = static_cast<uInt>(res.body.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&z, Z_FINISH);
    const std::size_t produced = out.size() - z.avail_out;
    deflateEnd(&z);
    if (rc != Z_STREAM_END)
        return;
    out.resize(produced);
    res.body.swap(out);
    res.set_header("Content-Encoding", "gzip");
    res.set_header("Vary", "Accept-Encoding");
}

void Answer(const httplib::Request& req, httplib::Response& res, const TServiceReply& reply)
{
    res.status = 200;
    res.set_content(reply.Body, reply.IsXml ? "text/xml" : "text/plain");
    for (const auto& [name, value] : reply.Headers)
        res.set_header(name, value);
    Compress(req, res);
}

using TFormHandler = std::function<TServiceReply(TFormFields&, const std::string& address)>;

// When the answer of the request a worker serves may go out.
thread_local std::chrono::steady_clock::time_point AnswerNotBefore;

void Route(httplib::Server& server, const char* path, const TFormHandler& handle)
{
    // The path is a regular expression to the library.
    std::string pattern;
    for (const char* p = path; *p; ++p) {
        if (*p == '.')
            pattern += '\\';
        pattern += *p;
    }
    server.Post(pattern, [handle, path](const httplib::Request& req, httplib::Response& res,
                                        const httplib::ContentReader& reader) {
        TFormFields form;
        std::string error;
        if (!ReadForm(req, res, reader, form, error)) {
            // Part of the body may still be unread: do not reuse the connection.
            res.set_header("Connection", "close");
            std::cerr << path << ": " << error << std::endl;
            Answer(req, res, TServiceReply::Error(error));
            return;
        }
        const TServiceReply reply = handle(form, req.remote_addr);
        AnswerNotBefore = reply.NotBefore;
        if (!reply.Quiet)
            std::cerr << path << ": " << reply.Body << std::endl;
        Answer(req, res, reply);
    });
    server.Get(pattern, [](const httplib::Request& req, httplib::Response& res) {
        Answer(req, res, TServiceReply::Error("The web service takes its requests as a form post"));
    });
}

void AnswerWeb(const httplib::Request& req, httplib::Response& res, const TWebAnswer& answer)
{
    res.status = answer.Status;
    res.set_content(answer.Body, answer.ContentType.c_str());
    // A preview must show the page as saved now, never an earlier copy.
    res.set_header("Cache-Control", "no-store");
    const std::string& type = answer.ContentType;
    if (type.rfind("text/", 0) == 0 || type.find("xml") != std::string::npos ||
        type.find("javascript") != std::string::npos || type.find("json") != std::string::npos)
        Compress(req, res);
    else
        const_cast<httplib::Request&>(req).headers.erase("Accept-Encoding");
}

// Runs every task at once on the thread that hands it over: the accept loop
// only hands sockets to the gate, which must never wait for a worker.
class TInlineQueue : public httplib::TaskQueue
{
public:
    void enqueue(std::function<void()> fn) override { fn(); }
    void shutdown() override {}
};

// The request of a connection as the gate read it, and the answer written
// into memory for the gate to send.
class TBufferStream : public httplib::Stream
{
public:
    explicit TBufferStream(TConnectionGate::TRequest& request) : Request(request) {}

    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }
    ssize_t read(char* ptr, size_t size) override
    {
        const std::size_t n = std::min(size, Request.Bytes.size() - Read);
        std::memcpy(ptr, Request.Bytes.data() + Read, n);
        Read += n;
        // Read through: its memory goes before the fields are worked on.
        if (Read == Request.Bytes.size() && Read != 0) {
            std::string().swap(Request.Bytes);
            Read = 0;
        }
        return static_cast<ssize_t>(n);
    }
    ssize_t write(const char* ptr, size_t size) override
    {
        Out.append(ptr, size);
        return static_cast<ssize_t>(size);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override
    {
        ip = Request.Address;
        port = Request.Port;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override
    {
        ip = Request.LocalAddress;
        port = Request.LocalPort;
    }
    socket_t socket() const override { return 0; }

    std::string Out;

private:
    TConnectionGate::TRequest& Request;
    std::size_t Read = 0;
};

} // namespace

// The library's parsing, routing and answers, fed by the gate instead of
// its own thread per connection.
class THttpFront::TServer : public httplib::Server
{
public:
    explicit TServer(const TRequestLimits& limits)
        : Gate(
              limits, [this](TConnectionGate::TRequest& r) { return Serve(r); },
              static_cast<int>(std::max(4u, std::thread::hardware_concurrency())))
    {
        new_task_queue = [] { return new TInlineQueue; };
        set_payload_max_length(static_cast<std::size_t>(limits.MaxBodyBytes));
        // What the Keep-Alive header of an answer tells: the gate's terms.
        set_keep_alive_max_count(TConnectionGate::MostRequests);
        set_keep_alive_timeout(TConnectionGate::IdleTime.count());
    }

    TConnectionGate Gate;

    // The library listens with a queue of 5 connections not yet accepted.
    // When a loaded machine does not run the accepting thread for a moment,
    // further handshakes overflow it: their packets are dropped (the client
    // waits a second to try again) or, once the kernel answers with SYN
    // cookies, a request that needs several segments can be reset before
    // any of it is read. Listening again on the bound socket widens the
    // queue to the most the system allows.
    void WidenBacklog() { ::listen(svr_sock_, SOMAXCONN); }

private:
    bool process_and_close_socket(socket_t sock) override
    {
        Gate.Add(sock);
        return true;
    }

    TConnectionGate::TAnswer Serve(TConnectionGate::TRequest& request)
    {
        TBufferStream stream(request);
        AnswerNotBefore = {};
        bool closed = false;
        // The connection stays open unless it served its last request, the
        // client asked to close it (or spoke HTTP/1.0 without keep-alive), or
        // the answer closes it (a body that may be partly unread).
        process_request(stream, /*close_connection=*/request.Last, closed, nullptr);
        const bool keep = !request.Last && !closed && !SaysClose(stream.Out);
        return {std::move(stream.Out), AnswerNotBefore, keep};
    }

    static bool SaysClose(const std::string& response)
    {
        const std::size_t end = response.find("\r\n\r\n");
        std::string head = response.substr(0, end);
        std::transform(head.begin(), head.end(), head.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        return head.find("\r\nconnection: close") != std::string::npos;
    }
};

THttpFront::THttpFront(TDataService& data, TUploadService& upload, TPreviewService& preview,
                       const THelpPages& help, const TRequestLimits& limits)
    : Server(std::make_unique<TServer>(limits))
{
    Route(*Server, DataPath,
          [&data](TFormFields& form, const std::string& address) { return data.Handle(form, address); });
    Route(*Server, UploadPath,
          [&upload](TFormFields& form, const std::string&) { return upload.Handle(form); });
    Server->Get(R"(/sites/([^/]+)/~preview-page-id/([^/]*)/?)",
                [&preview](const httplib::Request& req, httplib::Response& res) {
                    AnswerWeb(req, res, preview.Page(req.matches[1], req.matches[2]));
                });
    Server->Get(R"(/sites/([^/]+)/((?:images|files|css)/.+))",
                [&preview](const httplib::Request& req, httplib::Response& res) {
                    AnswerWeb(req, res, preview.File(req.matches[1], req.matches[2]));
                });
    Server->Get(R"(/sites/([^/]+)/~search/?)",
                [&preview](const httplib::Request& req, httplib::Response& res) {
                    AnswerWeb(req, res, preview.Search(req.matches[1], req.get_param_value("q")));
                });
    // The help pages; a kind of help without its slash gets it, so that the
    // pages' relative links work.
    Server->Get(R"(/(manual|tutorial|cheatsheet))", [](const httplib::Request& req, httplib::Response& res) {
        res.set_redirect(req.path + "/");
    });
    Server->Get(R"(/((?:manual|tutorial|cheatsheet)/.*|help\.css))",
                [&help](const httplib::Request& req, httplib::Response& res) {
                    AnswerWeb(req, res, help.Page(req.matches[1]));
                });
    // Handlers catch their own failures; this is the last guard so that a
    // fault never reaches the client as an HTTP error.
    Server->set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
        Answer(req, res, TServiceReply::Error("Internal error of the web service"));
    });
}

THttpFront::~THttpFront() = default;

int THttpFront::Bind(const std::string& host, int port)
{
    const int bound = port == 0 ? Server->bind_to_any_port(host) : Server->bind_to_port(host, port) ? port : -1;
    if (bound > 0)
        Server->WidenBacklog();
    return bound;
}

bool THttpFront::Run()
{
    const bool served = Server->listen_after_bind();
    Server->Gate.Stop();
    Finished = true;
    return served;
}

void THttpFront::Stop()
{
    // The library ignores a stop that comes before its accept loop runs,
    // which would leave the service running after a signal sent right after
    // it reported its port. The wait is only the few instructions until then.
    while (!Finished) {
        if (Server->is_running()) {
            Server->stop();
            return;
        }
        std::this_thread::yield();
    }
}
