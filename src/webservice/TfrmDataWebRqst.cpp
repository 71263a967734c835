#include "TfrmDataWebRqst.h"

#include "THourglass.h"
#include "TMime.h"
#include "TReplyParser.h"
#include "TServiceSettings.h"
#include "TUserOptions.h"
#include "TWireText.h"

#include <curl/curl.h>

#include <array>
#include <memory>
#include <mutex>
#include <string_view>

EWebServiceException::EWebServiceException(const QString& replyText)
    : std::runtime_error(replyText.toStdString()), Text(replyText)
{
}

TfrmDataWebRqst::TfrmDataWebRqst()
{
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

namespace {

void GlobalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t Collect(char* data, size_t size, size_t count, void* target)
{
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// Form encoding of one field value: the unreserved characters stay, every
// other byte becomes %XX. Table-driven into one reserved buffer, since upload
// messages carry half a megabyte each.
void AppendFormValue(std::string& out, std::string_view value)
{
    static const char hex[] = "0123456789ABCDEF";
    static const auto keep = [] {
        std::array<bool, 256> t{};
        for (int c = 0; c < 256; ++c)
            t[c] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                   c == '.' || c == '_' || c == '~';
        return t;
    }();
    const std::size_t start = out.size();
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

struct TCurlHandle
{
    CURL* Curl = curl_easy_init();
    curl_slist* Headers = nullptr;
    ~TCurlHandle()
    {
        curl_slist_free_all(Headers);
        curl_easy_cleanup(Curl);
    }
};

} // namespace

std::string TfrmDataWebRqst::Post(const std::string& formBody)
{
    GlobalInit();
    TCurlHandle h;
    if (!h.Curl)
        throw EHttpError("Could not create an HTTP request");
    const std::string url = ServiceUrl.toStdString();
    std::string reply;
    char error[CURL_ERROR_SIZE] = "";
    std::string proxy, proxyUser, proxyPassword;

    curl_easy_setopt(h.Curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h.Curl, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_0);
    curl_easy_setopt(h.Curl, CURLOPT_POST, 1L);
    curl_easy_setopt(h.Curl, CURLOPT_POSTFIELDS, formBody.data());
    curl_easy_setopt(h.Curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(formBody.size()));
    h.Headers = curl_slist_append(h.Headers, "Accept: text/html, */*");
    h.Headers = curl_slist_append(h.Headers, "Content-Type: application/x-www-form-urlencoded");
    h.Headers = curl_slist_append(h.Headers, "Expect:");
    curl_easy_setopt(h.Curl, CURLOPT_HTTPHEADER, h.Headers);
    curl_easy_setopt(h.Curl, CURLOPT_USERAGENT, "Mozilla/3.0 (compatible; Indy Library)");
    curl_easy_setopt(h.Curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h.Curl, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(h.Curl, CURLOPT_WRITEDATA, &reply);
    curl_easy_setopt(h.Curl, CURLOPT_ERRORBUFFER, error);
    if (FProxy.UseProxy) {
        proxy = FProxy.Server.toStdString() + ":" + std::to_string(FProxy.Port);
        proxyUser = FProxy.UserName.toStdString();
        proxyPassword = FProxy.Password.toStdString();
        curl_easy_setopt(h.Curl, CURLOPT_PROXY, proxy.c_str());
        curl_easy_setopt(h.Curl, CURLOPT_PROXYAUTH, static_cast<long>(CURLAUTH_BASIC));
        curl_easy_setopt(h.Curl, CURLOPT_PROXYUSERNAME, proxyUser.c_str());
        curl_easy_setopt(h.Curl, CURLOPT_PROXYPASSWORD, proxyPassword.c_str());
    } else {
        // No proxy at all, whatever the environment says.
        curl_easy_setopt(h.Curl, CURLOPT_PROXY, "");
    }

    const CURLcode rc = curl_easy_perform(h.Curl);
    if (rc != CURLE_OK)
        throw EHttpError("Could not reach the web service at " + url + ": " +
                         (error[0] ? std::string(error) : std::string(curl_easy_strerror(rc))));
    long status = 0;
    curl_easy_getinfo(h.Curl, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299) {
        std::string message =
            "The web service at " + url + " answered with HTTP status " + std::to_string(status);
        if (!reply.empty())
            message += ": " + FromWire(std::string_view(reply).substr(0, 300)).toStdString();
        throw EHttpError(message);
    }
    return reply;
}

void TfrmDataWebRqst::Execute(const QString& procName)
{
    THourglass hourglass;
    std::string body = "qryXml=";
    AppendFormValue(body, QueryText(procName));
    body += "&hostId=";
    AppendFormValue(body, std::to_string(HostId));
    auto reply = std::make_shared<std::string>(Post(body));
    if (reply->compare(0, 5, "<?xml") != 0)
        throw EWebServiceException(FromWire(*reply));
    ParseReply(std::move(reply), FResults);
}

QByteArray TfrmDataWebRqst::PostRaw(const QByteArray& text)
{
    THourglass hourglass;
    std::string body = "qryStr=";
    AppendFormValue(body, std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    const std::string reply = Post(body);
    return QByteArray(reply.data(), static_cast<qsizetype>(reply.size()));
}
