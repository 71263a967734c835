/*
 * Checks what TfrmDataWebRqst puts on the wire and how it fails. QueryText builds the exact XML
 * query, and Execute posts it as an HTTP/1.1 form with a host id, captured byte for byte by
 * TCaptureListener; PostRaw sends one multipart field and returns the raw reply. Failed replies,
 * HTTP error statuses and refused connections must raise while keeping the previous rows, and
 * refusals and status failures name the address. The proxy tests save options into a redirected
 * user store, then check the proxy request, its Basic authentication and the message when the
 * proxy cannot be reached.
 */
#include "TCaptureListener.h"
#include "THostileListener.h"
#include "TRegistryStore.h"
#include "TReplyParser.h"
#include "TUserOptions.h"
#include "TWireText.h"
#include "TfrmDataWebRqst.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// kOneRow's only value reads as "a", which the failure test checks is still there after each
// failed call.
const std::string kEmptyReply = "<?xml version='1.0' standalone='yes'?><data><rows></rows></data>";
const std::string kOneRow =
    "<?xml version='1.0' standalone='yes'?><data><rows><row><v>61</v></row></rows></data>";

// Standard form decoding of one field value.
std::string FormDecode(const std::string& s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A percent sign is read as a byte only with two characters after it, e.g. "%26" at index
        // 0 of a 3-character string since 2 < 3; a shorter tail is copied as it stands.
        if (s[i] == '%' && i + 2 < s.size()) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i] == '+' ? ' ' : s[i];
        }
    }
    return out;
}

// Everything after the blank line that ends the headers.
std::string Body(const std::string& request)
{
    return request.substr(request.find("\r\n\r\n") + 4);
}

} // namespace

TEST(QueryText, IsBuiltLineByLineWithCarriageReturns)
{
    TfrmDataWebRqst rq;
    // Lines end in a lone carriage return, and the indentation is part of the exact text.
    EXPECT_EQ(rq.QueryText(QStringLiteral("getWebsites")),
              "<?xml version='1.0' standalone='yes'?>\r<query>\r  <proc>getWebsites</proc>\r    <params>\r"
              "    </params>\r</query>");

    rq.AddStrParam(QStringLiteral("s"), QStringLiteral("abc"));
    rq.AddStrParam(QStringLiteral("e"), QString());
    rq.AddIntParam(QStringLiteral("n"), -17);
    rq.AddBoolParam(QStringLiteral("b"), true);
    // Single-digit month, day, hour and minute come out zero-padded to two digits.
    rq.AddDateTimeParam(QStringLiteral("d"), QDateTime(QDate(2026, 12, 1), QTime(9, 5, 0)));
    TRemoteDataSet set;
    set.AddRow();
    set.AddField(QStringLiteral("pageId"), QStringLiteral("12"), 2);
    rq.AddDataSetParam(QStringLiteral("ds"), set);
    // Builds one expected parameter block with its exact indentation.
    auto param = [](const char* type, const char* name, const std::string& value) {
        return std::string("    <param>\r      <type>") + type + "</type>\r      <name>" + name +
               "</name>\r      <value>" + value + "</value>\r    </param>\r";
    };
    // String values are hex-coded, "abc" as 616263, and an empty string gives an empty value;
    // integers go in decimal and true as 1; a dataset parameter nests its rows with each column
    // value hex-coded too, "12" as 3132.
    const std::string params =
        param("str", "s", "616263") + param("str", "e", "") + param("int", "n", "-17") +
        param("bool", "b", "1") + param("dt", "d", "2026-12-01 09:05:00") +
        param("dataset", "ds",
              "<row>\r<col>\r<name>pageId</name>\r<type>int</type>\r<value>3132</value>\r</col>\r</row>\r");
    const std::string head =
        "<?xml version='1.0' standalone='yes'?>\r<query>\r  <proc>p</proc>\r    <params>\r";
    const std::string tail = "    </params>\r</query>";
    EXPECT_EQ(rq.QueryText(QStringLiteral("p")), head + params + tail);

    // Parameters stay until ClearParams: a second call sends them again.
    rq.AddIntParam(QStringLiteral("m"), 1);
    EXPECT_EQ(rq.QueryText(QStringLiteral("p")), head + params + param("int", "m", "1") + tail);
    rq.ClearParams();
    EXPECT_EQ(rq.QueryText(QStringLiteral("p")), head + tail);
}

TEST(Request, SendsTheExactBytesOfAnHttp11FormPost)
{
    TCaptureListener listener(TCaptureListener::Answer(kEmptyReply));
    TfrmDataWebRqst rq;
    rq.ServiceUrl = QString::fromStdString(listener.Url());
    // A negative host id is sent as it stands.
    rq.HostId = -42;
    rq.AddStrParam(QStringLiteral("title"), QStringLiteral("a&b=c d+e%"));
    rq.Execute(QStringLiteral("getWebsites"));
    EXPECT_TRUE(rq.Results().Eof());

    const std::string& req = listener.Request();
    // Keeps the CRLF of the last header line, so each header can be found with CRLF on both sides.
    const std::string head = req.substr(0, req.find("\r\n\r\n") + 2);
    EXPECT_EQ(head.rfind("POST /hub/wbqdata-ws.php HTTP/1.1\r\n", 0), 0u) << head;
    for (const char* h :
         {"\r\nAccept: text/html, */*\r\n", "\r\nUser-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n",
          "\r\nContent-Type: application/x-www-form-urlencoded\r\n"})
        EXPECT_NE(head.find(h), std::string::npos) << h << " missing in\n" << head;
    for (const char* h : {"Cookie", "Expect", "Authorization"})
        EXPECT_EQ(head.find(h), std::string::npos) << h << " sent in\n" << head;

    const std::string body = Body(req);
    ASSERT_EQ(body.rfind("qryXml=", 0), 0u);
    const std::size_t amp = body.find("&hostId=");
    ASSERT_NE(amp, std::string::npos);
    EXPECT_EQ(body.substr(amp), "&hostId=-42");
    // Decoding the form field must give QueryText back exactly, so every character of the XML, its
    // spaces, = signs and carriage returns included, must survive the form coding.
    EXPECT_EQ(FormDecode(body.substr(7, amp - 7)), rq.QueryText(QStringLiteral("getWebsites")));
}

TEST(Request, PostRawCarriesEveryByteBothWays)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    TCaptureListener listener(TCaptureListener::Answer(all));
    TfrmDataWebRqst rq;
    rq.ServiceUrl = QString::fromStdString(listener.Url("/hub/wbqfile-upload-ws.php"));
    const QByteArray reply = rq.PostRaw(QByteArray(all.data(), 256));
    EXPECT_EQ(reply, QByteArray(all.data(), 256));
    // One multipart field, its bytes as they are.
    const std::string& req = listener.Request();
    const std::string head = req.substr(0, req.find("\r\n\r\n") + 2);
    const std::string type = "\r\nContent-Type: multipart/form-data; boundary=";
    const std::size_t at = head.find(type);
    ASSERT_NE(at, std::string::npos) << head;
    const std::size_t from = at + type.size();
    // The boundary runs from after "boundary=" to the end of that header line.
    const std::string boundary = head.substr(from, head.find("\r\n", from) - from);
    EXPECT_GE(boundary.size(), 24u);
    // A single field named qryStr carries the bytes with no coding between the boundary lines.
    EXPECT_EQ(Body(req), "--" + boundary + "\r\nContent-Disposition: form-data; name=\"qryStr\"\r\n\r\n" + all +
                             "\r\n--" + boundary + "--\r\n");
}

TEST(Request, FailuresRaiseAndKeepThePreviousRows)
{
    TfrmDataWebRqst rq;
    {
        TCaptureListener ok(TCaptureListener::Answer(kOneRow));
        rq.ServiceUrl = QString::fromStdString(ok.Url());
        rq.Execute(QStringLiteral("p"));
    }
    // The one row from this good call must survive every failure below.
    ASSERT_EQ(rq.Results().RecordCount(), 1);

    // Bodies not beginning exactly with "<?xml", such as a leading space, a byte order mark, upper
    // case or nothing at all, count as text from the service and raise EWebServiceException
    // carrying the whole body; parse errors and HTTP error statuses raise other exceptions with a
    // message.
    const struct
    {
        std::string Response;
        const char* Message; // a piece of the message
        bool ServiceText;    // raised as EWebServiceException with the whole reply
    } cases[] = {
        {TCaptureListener::Answer("Error: no such website"), "Error: no such website", true},
        {TCaptureListener::Answer(" " + kOneRow), "<?xml", true},
        {TCaptureListener::Answer("\xEF\xBB\xBF" + kOneRow), "<?xml", true},
        {TCaptureListener::Answer("<?XML version='1.0'?><data/>"), "<?XML", true},
        {TCaptureListener::Answer(""), "", true},
        {TCaptureListener::Answer("<?xml version='1.0'?><result/>"), "no \"data\" element", false},
        {TCaptureListener::Answer("<?xml version='1.0'?><data><rows><row><v>6</v></row></rows></data>"),
         "not hex-coded", false},
        {TCaptureListener::Answer("Internal failure", "500 Internal Server Error"), "HTTP status 500", false},
        {TCaptureListener::Answer("", "404 Not Found"), "HTTP status 404", false},
    };
    for (const auto& c : cases) {
        TCaptureListener listener(c.Response);
        rq.ServiceUrl = QString::fromStdString(listener.Url());
        try {
            rq.Execute(QStringLiteral("p"));
            ADD_FAILURE() << "no exception for " << c.Response;
        } catch (const EWebServiceException& e) {
            EXPECT_TRUE(c.ServiceText) << e.what();
            EXPECT_EQ(e.Message(), FromWire(Body(c.Response)))
                << c.Response; // the text as the service wrote it
        } catch (const std::exception& e) {
            EXPECT_FALSE(c.ServiceText) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
            // A status failure must also name the address that was called.
            if (std::string(c.Message).rfind("HTTP", 0) == 0) {
                EXPECT_NE(std::string(e.what()).find(listener.Url()), std::string::npos) << e.what();
            }
        }
        EXPECT_EQ(rq.Results().RecordCount(), 1) << c.Response;
        EXPECT_EQ(rq.Results().AsString(QStringLiteral("v")), QStringLiteral("a"));
    }
}

TEST(Request, ARefusedConnectionNamesTheAddress)
{
    int port;
    {
        TCaptureListener closed(TCaptureListener::Answer(kEmptyReply));
        // The listener is destroyed at the end of this block, so a connection to its port is
        // refused.
        port = closed.Port();
    } // nothing listens there any more
    TfrmDataWebRqst rq;
    rq.ServiceUrl = QStringLiteral("http://127.0.0.1:%1/hub/wbqdata-ws.php").arg(port);
    try {
        rq.Execute(QStringLiteral("p"));
        FAIL() << "a refused connection did not raise";
    } catch (const EHttpError& e) {
        EXPECT_NE(std::string(e.what()).find(rq.ServiceUrl.toStdString()), std::string::npos) << e.what();
    }
}

TEST(Request, GoesThroughTheProxyOfTheUserOptionsWithBasicAuthentication)
{
    QTemporaryDir dir;
    // Points the user store at a temporary file, so the saved proxy options stay out of the real
    // one.
    RedirectUserStore(dir.filePath(QStringLiteral("store.ini")));
    TCaptureListener proxy(TCaptureListener::Answer(kOneRow));
    {
        TUserOptions o;
        o.Load();
        o.ProxyUseProxy = true;
        o.ProxyServer = QStringLiteral("127.0.0.1");
        o.ProxyPort = proxy.Port();
        o.ProxyUserName = QStringLiteral("me");
        o.ProxyPassword = QStringLiteral("pw");
        o.Save();
    }
    TfrmDataWebRqst rq;
    rq.ServiceUrl = QStringLiteral("http://service.example/hub/wbqdata-ws.php");
    rq.Execute(QStringLiteral("p"));
    RedirectUserStore(QString());
    const std::string& req = proxy.Request();
    // Through a proxy, the request line carries the full service address instead of the path
    // alone.
    EXPECT_EQ(req.rfind("POST http://service.example/hub/wbqdata-ws.php HTTP/1.1\r\n", 0), 0u) << req;
    EXPECT_NE(req.find("\r\nProxy-Authorization: Basic bWU6cHc=\r\n"), std::string::npos) << req;
    EXPECT_EQ(rq.Results().AsString(QStringLiteral("v")), QStringLiteral("a"));
}

namespace {

// A port on the loopback on which nothing listens: a connection is refused.
int ClosedPort()
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 in the zeroed address lets the system pick a free port, which getsockname reads back
    // before the socket is closed.
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t size = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &size);
    close(s);
    return ntohs(a.sin_port);
}

// When the proxy is what cannot be reached, the first sentence names it and
// sends the user to the proxy settings, instead of blaming their connection.
TEST(Request, AProxyThatCannotBeReachedIsNamedAsTheCause)
{
    QTemporaryDir dir;
    RedirectUserStore(dir.filePath(QStringLiteral("store.ini")));
    // A short connect timeout, so the case whose connection is never accepted fails in 300 ms
    // instead of the 20 seconds restored at the end.
    TfrmDataWebRqst::ConnectTimeoutMs = 300;
    THostileListener full(THostileListener::NoAccept);
    const std::string fullUrl = full.Url();
    // stoi reads the digits after the last colon of the listener's address and stops at the first
    // non-digit.
    const int fullPort = std::stoi(fullUrl.substr(fullUrl.rfind(':') + 1));
    struct TCase
    {
        const char* Why;
        QString Server;
        int Port;
    };
    // Three ways to miss the proxy: a name in the reserved .invalid domain, which never resolves,
    // a port where nothing listens, and a listener that never accepts.
    const TCase cases[] = {
        {"unknown name", QStringLiteral("no-such-proxy.invalid"), 8080},
        {"connection refused", QStringLiteral("127.0.0.1"), ClosedPort()},
        {"connection never made", QStringLiteral("127.0.0.1"), fullPort},
    };
    for (const TCase& c : cases) {
        // Each case saves its own server and port over the previous one, without a user name.
        TUserOptions o;
        o.Load();
        o.ProxyUseProxy = true;
        o.ProxyServer = c.Server;
        o.ProxyPort = c.Port;
        o.Save();
        TfrmDataWebRqst rq;
        rq.ServiceUrl = QStringLiteral("http://service.example/hub/wbqdata-ws.php");
        try {
            rq.Execute(QStringLiteral("p"));
            ADD_FAILURE() << c.Why << ": no exception";
        } catch (const EHttpError& e) {
            const std::string first = "The proxy server " + c.Server.toStdString() + ":" +
                                      std::to_string(c.Port) +
                                      " could not be reached. Check the proxy settings in Brisko Options";
            // The message must begin with the sentence naming the proxy's host and port, and must
            // not blame the internet connection.
            EXPECT_EQ(std::string(e.what()).rfind(first, 0), 0u) << c.Why << ": " << e.what();
            EXPECT_EQ(std::string(e.what()).find("internet connection"), std::string::npos) << c.Why;
        }
    }
    // ConnectTimeoutMs is static, so it is set back for the tests that follow.
    TfrmDataWebRqst::ConnectTimeoutMs = 20000;
    RedirectUserStore(QString());
}

} // namespace
