/*
 * Builds and sends one call of the data web service. Parameters are stored already in wire form,
 * QueryText wraps them in an XML query, and FormBody urlencodes that together with the host id.
 * Post takes any pending test fault, then Transfer sends the body over HTTP, either inside the
 * wait of TServiceWait or under a call group's cancel. Transfer turns every failed outcome and
 * every non-2xx status into an exception. TakeReply rejects a reply not starting with "<?xml" and
 * parses the rest into Results, while PostRaw sends bytes as multipart form data and returns the
 * reply undecoded.
 */
#include "TfrmDataWebRqst.h"

#include "TCallFaults.h"
#include "TCallGroup.h"
#include "THourglass.h"
#include "THttpPost.h"
#include "TMime.h"
#include "TReplyParser.h"
#include "TServiceOffers.h"
#include "TServiceSettings.h"
#include "TServiceWait.h"
#include "TUserOptions.h"
#include "TWireText.h"

#include <QRandomGenerator>

#include <array>
#include <memory>
#include <string_view>

EWebServiceException::EWebServiceException(const QString& replyText)
    : std::runtime_error(replyText.toStdString()), Text(replyText)
{
}

namespace {

// The first sentence when the proxy of the user's options is what failed: a
// proxy that is down or misspelt would otherwise look like a lost connection.
std::string ProxyUnreachable(const std::string& server, int port)
{
    return "The proxy server " + server + ":" + std::to_string(port) +
           " could not be reached. Check the proxy settings in Brisko Options (Help menu); nothing you typed "
           "has been lost.";
}

} // namespace

TfrmDataWebRqst::TfrmDataWebRqst()
{
    // Each request reads the options anew, so a proxy change applies from the next call on.
    TUserOptions options;
    options.Load();
    FProxy.UseProxy = options.ProxyUseProxy;
    FProxy.Server = options.ProxyServer;
    FProxy.Port = options.ProxyPort;
    FProxy.UserName = options.ProxyUserName;
    FProxy.Password = options.ProxyPassword;
}

TfrmDataWebRqst::TfrmDataWebRqst(int hostId) : TfrmDataWebRqst()
{
    ServiceUrl = DataServiceUrl;
    HostId = hostId;
}

void TfrmDataWebRqst::AddStrParam(const QString& name, const QString& text)
{
    // Text is converted to Windows-1252 with references first, then passed through TMime::Encode;
    // the other parameter kinds are stored without that encoding.
    Params.push_back({name, QStringLiteral("str"), TMime::Encode(ToWire(text))});
}

void TfrmDataWebRqst::AddIntParam(const QString& name, int n)
{
    Params.push_back({name, QStringLiteral("int"), std::to_string(n)});
}

void TfrmDataWebRqst::AddBoolParam(const QString& name, bool b)
{
    Params.push_back({name, QStringLiteral("bool"), b ? "1" : "0"});
}

void TfrmDataWebRqst::AddDateTimeParam(const QString& name, const QDateTime& t)
{
    Params.push_back({name, QStringLiteral("dt"), DateTimeToWsText(t).toStdString()});
}

void TfrmDataWebRqst::AddDataSetParam(const QString& name, const TRemoteDataSet& set)
{
    Params.push_back({name, QStringLiteral("dataset"), set.ToXml()});
}

std::string TfrmDataWebRqst::QueryText(const QString& procName) const
{
    // Lines end with a bare carriage return, and each Value is inserted as stored.
    std::string q = "<?xml version='1.0' standalone='yes'?>\r<query>\r  <proc>";
    q += procName.toStdString();
    q += "</proc>\r    <params>\r";
    for (const auto& p : Params) {
        q += "    <param>\r      <type>";
        q += p.ParamType.toStdString();
        q += "</type>\r      <name>";
        q += p.Name.toStdString();
        q += "</name>\r      <value>";
        q += p.Value;
        q += "</value>\r    </param>\r";
    }
    q += "    </params>\r</query>";
    return q;
}

std::size_t TfrmDataWebRqst::MaxReplyBytes = 256 * 1024 * 1024;
long TfrmDataWebRqst::ConnectTimeoutMs = 20000;

namespace {

// Form encoding of one field value: the unreserved characters stay, every
// other byte becomes %XX. Table-driven into one reserved buffer, since upload
// messages carry half a megabyte each.
void AppendFormValue(std::string& out, std::string_view value)
{
    static const char hex[] = "0123456789ABCDEF";
    // Built once on first use: true for letters, digits and - . _ ~.
    static const auto keep = [] {
        std::array<bool, 256> t{};
        for (int c = 0; c < 256; ++c)
            t[c] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                   c == '.' || c == '_' || c == '~';
        return t;
    }();
    const std::size_t start = out.size();
    // Every byte takes at most three characters, so the buffer is sized for the worst case and cut
    // back to what was written; e.g. "a b" writes "a%20b", 5 of the 9 reserved.
    out.resize(start + 3 * value.size());
    char* d = out.data() + start;
    for (const char ch : value) {
        const auto c = static_cast<unsigned char>(ch);
        if (keep[c]) {
            *d++ = static_cast<char>(c);
        } else {
            d[0] = '%';
            d[1] = hex[c >> 4];
            d[2] = hex[c & 15];
            d += 3;
        }
    }
    out.resize(static_cast<std::size_t>(d - out.data()));
}

// "268,435,456"
std::string WithThousands(std::size_t n)
{
    std::string digits = std::to_string(n);
    // Commas go in from the right: 268435456 becomes "268435,456", then "268,435,456".
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}

} // namespace

std::string TfrmDataWebRqst::Post(const std::string& formBody, const std::string& contentType)
{
    // The test fault set for the next call, if any, is taken here and passed on as an int.
    const auto fault = TCallFaults::Take();
    return Transfer(formBody, fault ? std::optional<int>(static_cast<int>(*fault)) : std::nullopt, nullptr,
                    contentType);
}

std::string TfrmDataWebRqst::Transfer(const std::string& formBody, std::optional<int> faultCode,
                                      TCallCancel* group, const std::string& contentType)
{
    const std::string url = ServiceUrl.toStdString();
    const std::optional<TCallFaults::TKind> fault =
        faultCode ? std::optional<TCallFaults::TKind>(static_cast<TCallFaults::TKind>(*faultCode))
                  : std::nullopt;
    // The refused and cancelled test faults raise the same exceptions as real failures, before any
    // connection is tried. A server-error fault returns text that is not XML, which TakeReply
    // turns into EWebServiceException.
    if (fault == TCallFaults::TKind::Refused)
        throw EHttpError(std::string(kUnreachable) + "\n\nFailed to connect: refused (a test's fault)\n(" +
                         url + ")");
    if (fault == TCallFaults::TKind::Cancelled)
        throw ECallCancelled("Cancelled while waiting for the web service at " + url +
                             ": the command was stopped.");
    if (fault == TCallFaults::TKind::ServerError)
        return "Error: the service could not do this just now (a test's fault).";
    THttpPost::TProxy proxy;
    proxy.Use = FProxy.UseProxy;
    proxy.Server = FProxy.Server.toStdString();
    proxy.Port = FProxy.Port;
    proxy.UserName = FProxy.UserName.toStdString();
    proxy.Password = FProxy.Password.toStdString();
    THttpPost post(url, formBody, proxy, ConnectTimeoutMs, MaxReplyBytes);
    if (!contentType.empty())
        post.ContentType = contentType;
    // Within a group the transfer runs on this thread, and the entry lets the group's cancel stop
    // this post for as long as the entry lives. Otherwise TServiceWait runs it on a worker thread;
    // the lambdas capture post by reference, which holds because Run waits for the work.
    if (group) {
        TCallCancel::TEntry entry(*group, post);
        post.Run();
    } else {
        TServiceWait::Run(
            ServiceUrl, [&post] { post.Run(); }, [&post] { post.Cancel(); });
    }

    switch (post.Outcome) {
    case THttpPost::TOutcome::Cancelled:
        throw ECallCancelled("Cancelled while waiting for the web service at " + url +
                             ": the command was stopped.");
    case THttpPost::TOutcome::TooLarge:
        throw EHttpError("The web service at " + url + " sent a reply of more than " +
                         WithThousands(MaxReplyBytes) +
                         " bytes, far more than any real reply; it was refused.");
    case THttpPost::TOutcome::Failed:
        // A plain sentence first: the user is a website owner, not a network
        // engineer; the detail stays for whoever helps them.
        // The cause before the address: an error box keeps only so much.
        throw EHttpError(
            (post.ProxyFailed ? ProxyUnreachable(proxy.Server, proxy.Port) : std::string(kUnreachable)) +
            "\n\n" + post.Error + "\n(" + url + ")");
    case THttpPost::TOutcome::Answered:
        break;
    }
    // Only PostRaw passes a content type, so only uploads record the service's upload part limit
    // header.
    if (!contentType.empty())
        TServiceOffers::NoteUploadPartLimit(ServiceUrl, post.ReplyHeader(TServiceOffers::UploadPartHeader));
    // Any answer outside 2xx fails, quoting up to 300 reply bytes decoded as wire text.
    if (post.Status < 200 || post.Status > 299) {
        std::string message =
            "The web service at " + url + " answered with HTTP status " + std::to_string(post.Status);
        if (!post.Reply.empty())
            message += ": " + FromWire(std::string_view(post.Reply).substr(0, 300)).toStdString();
        throw EHttpError(message);
    }
    // The cut-reply test fault keeps only the first half of an answered reply, e.g. 1,000 bytes
    // become 500.
    if (fault == TCallFaults::TKind::CutReply)
        post.Reply.resize(post.Reply.size() / 2);
    return std::move(post.Reply);
}

std::string TfrmDataWebRqst::FormBody(const QString& procName) const
{
    std::string body = "qryXml=";
    AppendFormValue(body, QueryText(procName));
    body += "&hostId=";
    // The form carries two fields: qryXml holds the encoded query, and hostId holds the decimal
    // host id.
    AppendFormValue(body, std::to_string(HostId));
    return body;
}

void TfrmDataWebRqst::TakeReply(std::string text)
{
    auto reply = std::make_shared<std::string>(std::move(text));
    // compare looks only at the bytes that exist, so a reply shorter than "<?xml", including an
    // empty one, fails this test and raises EWebServiceException.
    if (reply->compare(0, 5, "<?xml") != 0)
        throw EWebServiceException(FromWire(*reply));
    ParseReply(std::move(reply), FResults);
}

void TfrmDataWebRqst::Execute(const QString& procName)
{
    // The hourglass stays for the whole call, including the wait.
    THourglass hourglass;
    TakeReply(Post(FormBody(procName)));
}

QByteArray TfrmDataWebRqst::PostRaw(const QByteArray& text)
{
    THourglass hourglass;
    const std::string_view value(text.constData(), static_cast<std::size_t>(text.size()));
    // The boundary must not occur in the value; a random one almost never
    // does, and one that does is drawn again.
    std::string boundary;
    // Each draw is a fixed prefix plus 24 characters taken from 36; the draw repeats while the
    // value contains it.
    do {
        boundary = "BriskoFormBoundary";
        for (int i = 0; i < 24; ++i)
            boundary += "0123456789abcdefghijklmnopqrstuvwxyz"[QRandomGenerator::global()->bounded(36)];
    } while (value.find(boundary) != std::string_view::npos);
    std::string body;
    // The reserve covers the value, both boundaries and the fixed header text around them.
    body.reserve(value.size() + 2 * boundary.size() + 96);
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"qryStr\"\r\n\r\n";
    body += value;
    body += "\r\n--" + boundary + "--\r\n";
    // The content type names the boundary so the server can split the body; the reply bytes come
    // back without FromWire.
    const std::string reply = Post(body, "multipart/form-data; boundary=" + boundary);
    return QByteArray(reply.data(), static_cast<qsizetype>(reply.size()));
}
