// The client keeps its connections to the service between calls: counted by
// a proxy between the client and the real service.

#include "TCaptureListener.h"
#include "TLatencyProxy.h"
#include "THttpPost.h"
#include "TServiceSettings.h"
#include "TTestServer.h"
#include "TfrmDataWebRqst.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Host id for the site calls below; their checks expect the test server to return rows for it.
constexpr int kDemoSite = 1;

// Each test gets its own TTestServer behind a TLatencyProxy, whose counts of accepted connections
// and bytes sent down show what the client did on the wire.
class KeptConnections : public ::testing::Test
{
protected:
    TTestServer Server;
    // Members are built in declaration order, so Server.Port() is ready when the proxy is made.
    TLatencyProxy Proxy{Server.Port(), {}};

    void SetUp() override
    {
        // Kept connections outlive a test; without this, one kept to an earlier test's proxy could
        // be reused or counted.
        THttpPost::DropKeptConnections();
        // Requests made from a host id alone go to DataServiceUrl, as the address test below
        // shows, so this routes them through the proxy.
        DataServiceUrl = QStringLiteral("http://127.0.0.1:%1/hub/wbqdata-ws.php").arg(Proxy.Port());
    }
    void TearDown() override { THttpPost::DropKeptConnections(); }

    static QString About()
    {
        TfrmDataWebRqst rq(0);
        rq.Execute(QStringLiteral("getAboutData"));
        return rq.Results().AsString(QStringLiteral("item"));
    }
};

} // namespace

TEST_F(KeptConnections, ManyCallsUseOneConnection)
{
    // ConnectionsMade counts over the whole process, so only its growth here is checked.
    const long before = THttpPost::ConnectionsMade();
    for (int i = 0; i < 25; ++i) {
        // A fresh request object each time: the kept connection is shared beyond it.
        TfrmDataWebRqst rq(kDemoSite);
        rq.Execute(QStringLiteral("getSiteTree"));
        EXPECT_FALSE(rq.Results().Eof());
    }
    EXPECT_EQ(Proxy.Connections(), 1);
    EXPECT_EQ(THttpPost::ConnectionsMade() - before, 1);
}

TEST_F(KeptConnections, CallsOnSeveralThreadsAtOnceEachGetOneAndKeepIt)
{
    constexpr int kThreads = 4;
    std::vector<std::thread> threads;
    std::atomic<int> failed{0};
    // Failures are counted rather than thrown, since an exception leaving a thread function calls
    // std::terminate.
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&failed] {
            for (int i = 0; i < 20; ++i) {
                try {
                    TfrmDataWebRqst rq(kDemoSite);
                    rq.Execute(QStringLiteral("getSiteTree"));
                    if (rq.Results().Eof())
                        ++failed;
                } catch (...) {
                    ++failed;
                }
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(failed, 0);
    // Calls running at once need a connection each, so up to one per thread may open, never more.
    EXPECT_GE(Proxy.Connections(), 1);
    EXPECT_LE(Proxy.Connections(), kThreads);
    // Afterwards, one after the other: the kept ones serve.
    const long kept = Proxy.Connections();
    for (int i = 0; i < 10; ++i)
        About();
    EXPECT_EQ(Proxy.Connections(), kept);
}

TEST_F(KeptConnections, UploadMessagesGoOverOneConnection)
{
    // The bytes are no valid upload message; only the connection count matters here.
    TfrmDataWebRqst rq;
    rq.ServiceUrl = QStringLiteral("http://127.0.0.1:%1/hub/wbqfile-upload-ws.php").arg(Proxy.Port());
    rq.HostId = kDemoSite;
    for (int i = 0; i < 10; ++i)
        rq.PostRaw(QByteArray("not an upload message"));
    EXPECT_EQ(Proxy.Connections(), 1);
}

// A changed service address must get connections of its own, and switching back must still be
// answered.
TEST_F(KeptConnections, EachServiceAddressHasConnectionsOfItsOwn)
{
    About();
    TTestServer other;
    TLatencyProxy otherProxy(other.Port(), {});
    DataServiceUrl = QStringLiteral("http://127.0.0.1:%1/hub/wbqdata-ws.php").arg(otherProxy.Port());
    EXPECT_FALSE(About().isEmpty());
    EXPECT_EQ(otherProxy.Connections(), 1);
    DataServiceUrl = QStringLiteral("http://127.0.0.1:%1/hub/wbqdata-ws.php").arg(Proxy.Port());
    EXPECT_FALSE(About().isEmpty());
}

// Large replies come compressed: the same rows, fewer bytes on the wire.
TEST_F(KeptConnections, ACompressedReplyReadsTheSameAndIsSmaller)
{
    // Counts the bytes of one call from ResetCounts on and returns all rows as name and value
    // pairs, so both replies can be compared whole.
    const auto tree = [this](bool compressed, long long& bytes) {
        THttpPost::AcceptCompressed = compressed;
        Proxy.ResetCounts();
        TfrmDataWebRqst rq(kDemoSite);
        rq.Execute(QStringLiteral("getSiteTree"));
        THttpPost::AcceptCompressed = true;
        bytes = Proxy.BytesDown();
        std::vector<std::vector<std::pair<QString, QString>>> rows;
        for (int r = 0; r < rq.Results().RecordCount(); ++r) {
            rows.emplace_back();
            for (const TRemoteFieldSet& f : rq.Results().Row(r))
                rows.back().emplace_back(f.Name, f.Value);
        }
        return rows;
    };
    long long plainBytes = 0, packedBytes = 0;
    const auto plain = tree(false, plainBytes);
    const auto packed = tree(true, packedBytes);
    ASSERT_FALSE(plain.empty());
    EXPECT_EQ(plain, packed);
    // Under a third: against 30000 plain bytes, 9999 passes and 10000 fails.
    EXPECT_LT(packedBytes * 3, plainBytes) << packedBytes << " against " << plainBytes;
}

// A small reply is not worth compressing: it comes as it is.
TEST_F(KeptConnections, ASmallReplyIsNotCompressed)
{
    THttpPost::AcceptCompressed = false;
    Proxy.ResetCounts();
    About();
    const long long plain = Proxy.BytesDown();
    THttpPost::AcceptCompressed = true;
    Proxy.ResetCounts();
    About();
    // Equal byte counts mean the small reply went out unchanged with compression accepted.
    EXPECT_EQ(Proxy.BytesDown(), plain);
}

namespace {

// Answers each request with keep-alive and holds the connection until the
// test closes it, as a server does whose idle time runs out between two
// calls of a client that kept the connection.
class TClosingListener
{
public:
    // Port 0 lets the system pick a free loopback port, which getsockname reads back.
    TClosingListener()
    {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        Listener = ::socket(AF_INET, SOCK_STREAM, 0);
        ::bind(Listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(Listener, 16);
        ::getsockname(Listener, reinterpret_cast<sockaddr*>(&addr), &len);
        Port = ntohs(addr.sin_port);
        // One connection at a time: the next accept comes only after the test has had this one
        // closed.
        Worker = std::thread([this] {
            for (;;) {
                const int c = ::accept(Listener, nullptr, nullptr);
                if (c < 0)
                    return;
                ++Accepted;
                // The Content-Length tells the client where the reply ends without the connection
                // closing.
                TCaptureListener::ReadRequest(c);
                const std::string body = "<?xml version='1.0'?><data><rows><row><v>61</v></row></rows></data>";
                const std::string answer = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " +
                                           std::to_string(body.size()) + "\r\n\r\n" + body;
                ::send(c, answer.data(), answer.size(), MSG_NOSIGNAL);
                std::unique_lock<std::mutex> guard(Lock);
                Turn.wait(guard, [this] { return CloseAsked || Stopping; });
                // Nothing to read and no end: the client still holds it.
                char byte;
                if (::recv(c, &byte, 1, MSG_PEEK | MSG_DONTWAIT) < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                    ++HeldByClient;
                ::close(c);
                CloseAsked = false;
                Turn.notify_all();
            }
        });
    }
    // Stopping wakes a waiting worker, shutdown makes a blocked accept fail so the loop returns,
    // and the socket is closed only after join.
    ~TClosingListener()
    {
        {
            std::lock_guard<std::mutex> guard(Lock);
            Stopping = true;
        }
        Turn.notify_all();
        ::shutdown(Listener, SHUT_RDWR);
        Worker.join();
        ::close(Listener);
    }
    QString Url() const { return QStringLiteral("http://127.0.0.1:%1/hub/wbqdata-ws.php").arg(Port); }

    // Closes the connection of the last answer; returns once it is closed.
    void CloseConnection()
    {
        std::unique_lock<std::mutex> guard(Lock);
        CloseAsked = true;
        Turn.notify_all();
        // Returns only once the worker has closed the connection; with none open, it waits until
        // the next one is answered and closed.
        Turn.wait(guard, [this] { return !CloseAsked; });
    }

    // Atomic: the worker writes these while the test thread reads them.
    std::atomic<int> Accepted{0};
    // Connections the client still held open when they were closed.
    std::atomic<int> HeldByClient{0};

private:
    int Listener = -1;
    int Port = 0;
    std::mutex Lock;
    std::condition_variable Turn;
    bool CloseAsked = false;
    bool Stopping = false;
    std::thread Worker;
};

} // namespace

// A kept connection the server has closed meanwhile is replaced unnoticed.
TEST(KeptConnection, OneTheServerClosedIsReplacedUnnoticed)
{
    THttpPost::DropKeptConnections();
    TClosingListener server;
    for (int i = 0; i < 3; ++i) {
        TfrmDataWebRqst rq;
        rq.ServiceUrl = server.Url();
        // The listener ignores the request and always sends the same row, whose "v" reads as "a".
        rq.Execute(QStringLiteral("p"));
        EXPECT_EQ(rq.Results().AsString(QStringLiteral("v")), QStringLiteral("a"));
        server.CloseConnection();
    }
    // Three accepts mean the client replaced each closed connection and every call still
    // succeeded.
    EXPECT_EQ(server.Accepted, 3);
    EXPECT_EQ(server.HeldByClient, 3);
    THttpPost::DropKeptConnections();
}
