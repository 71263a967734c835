#include "THttpFront.h"

#include "TDataService.h"
#include "TFormFields.h"
#include "TPreviewService.h"
#include "TUploadService.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <iostream>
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
// HTTP errors, where the client needs a readable text with status 200.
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
    std::string body;
    // A request that announces no body has an empty one; the reader would
    // wait for the connection to close instead.
    const bool hasBody = req.has_header("Content-Length") || req.has_header("Transfer-Encoding");
    const bool ok = !hasBody || reader([&](const char* data, std::size_t n) {
        body.append(data, n);
        return true;
    });
    if (!ok) {
        error = ReadFailure(res.status);
        return false;
    }
    if (!StartsWithNoCase(type, "application/x-www-form-urlencoded")) {
        error = "The request is not a form post (application/x-www-form-urlencoded or multipart/form-data)";
        return false;
    }
    form = TFormFields::FromUrlEncoded(body);
    return true;
}

void Answer(httplib::Response& res, const TServiceReply& reply)
{
    res.status = 200;
    res.set_content(reply.Body, reply.IsXml ? "text/xml" : "text/plain");
}

using TFormHandler = std::function<TServiceReply(const TFormFields&)>;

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
            Answer(res, TServiceReply::Error(error));
            return;
        }
        const TServiceReply reply = handle(form);
        if (!reply.Quiet)
            std::cerr << path << ": " << reply.Body << std::endl;
        Answer(res, reply);
    });
    server.Get(pattern, [](const httplib::Request&, httplib::Response& res) {
        Answer(res, TServiceReply::Error("The web service takes its requests as a form post"));
    });
}

void AnswerWeb(httplib::Response& res, const TWebAnswer& answer)
{
    res.status = answer.Status;
    res.set_content(answer.Body, answer.ContentType.c_str());
    // A preview must show the page as saved now, never an earlier copy.
    res.set_header("Cache-Control", "no-store");
}

} // namespace

THttpFront::THttpFront(TDataService& data, TUploadService& upload, TPreviewService& preview)
    : Server(std::make_unique<httplib::Server>())
{
    Route(*Server, DataPath, [&data](const TFormFields& form) { return data.Handle(form); });
    Route(*Server, UploadPath, [&upload](const TFormFields& form) { return upload.Handle(form); });
    Server->Get(R"(/sites/([^/]+)/~preview-page-id/([^/]*)/?)",
                [&preview](const httplib::Request& req, httplib::Response& res) {
                    AnswerWeb(res, preview.Page(req.matches[1], req.matches[2]));
                });
    Server->Get(R"(/sites/([^/]+)/((?:images|files|css)/.+))",
                [&preview](const httplib::Request& req, httplib::Response& res) {
                    AnswerWeb(res, preview.File(req.matches[1], req.matches[2]));
                });
    Server->Get(R"(/sites/([^/]+)/~search/?)",
                [&preview](const httplib::Request& req, httplib::Response& res) {
                    AnswerWeb(res, preview.Search(req.matches[1], req.get_param_value("q")));
                });
    // Handlers catch their own failures; this is the last guard so that a
    // fault never reaches the client as an HTTP error.
    Server->set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        Answer(res, TServiceReply::Error("Internal error of the web service"));
    });
}

THttpFront::~THttpFront() = default;

int THttpFront::Bind(const std::string& host, int port)
{
    if (port == 0)
        return Server->bind_to_any_port(host);
    return Server->bind_to_port(host, port) ? port : -1;
}

bool THttpFront::Run()
{
    const bool served = Server->listen_after_bind();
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
