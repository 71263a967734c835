// What one client can do to the others: requests that never finish, more
// sockets than its share, answers held back on purpose. The gate runs
// in-process with a handler of the test's own; the clients are raw sockets.

#include "TConnectionGate.h"
#include "TRequestFramer.h"

#include <arpa/inet.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace {

using namespace std::chrono_literals;

TEST(RequestFramer, DecidesOnWholeRequestsAndRefusals)
{
    TRequestLimits limits;
    limits.MaxHeaderBytes = 64;
    limits.MaxBodyBytes = 10;
    const struct
    {
        std::string Received;
        TRequestFramer::TState State;
        std::size_t Length; // Complete: the request's length; Refused: the status
    } cases[] = {
        {"GET / HTTP/1.0\r\n", TRequestFramer::NeedMore, 0},
        {"GET / HTTP/1.0\r\n\r\n", TRequestFramer::Complete, 18},
        {"GET / HTTP/1.0\n\n", TRequestFramer::Complete, 16},
        {"POST / HTTP/1.0\r\nContent-Length: 3\r\n\r\nab", TRequestFramer::NeedMore, 0},
        {"POST / HTTP/1.0\r\ncontent-length:3\r\n\r\nabcdef", TRequestFramer::Complete, 40},
        {"POST / HTTP/1.0\r\nContent-Length: 11\r\n\r\n", TRequestFramer::Refused, 413},
        {"POST / HTTP/1.0\r\nContent-Length: x\r\n\r\n", TRequestFramer::Refused, 400},
        {"POST / HTTP/1.0\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\n", TRequestFramer::Refused, 400},
        {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", TRequestFramer::Refused, 411},
        {"GET / HTTP/1.0\r\nX: " + std::string(60, 'a'), TRequestFramer::Refused, 431},
    };
    for (const auto& c : cases) {
        TRequestFramer framer(limits);
        const TRequestFramer::TState state = framer.Look(c.Received);
        EXPECT_EQ(state, c.State) << c.Received;
        if (state == TRequestFramer::Complete) {
            EXPECT_EQ(framer.Length(), c.Length) << c.Received;
        }
        if (state == TRequestFramer::Refused) {
            EXPECT_EQ(framer.Status(), static_cast<int>(c.Length)) << c.Received;
            EXPECT_EQ(framer.Error().find('\n'), std::string::npos) << framer.Error();
        }
    }
    TRequestFramer big(limits);
    big.Look("POST / HTTP/1.0\r\nContent-Length: 11\r\n\r\n");
    EXPECT_EQ(big.Error(), "The request of 11 bytes is larger than the 10 bytes the web service takes");
}

// A listening socket whose connections go to a gate, and clients for it.
class Gate : public ::testing::Test
{
protected:
    TRequestLimits Limits;
    std::unique_ptr<TConnectionGate> Under;
    int Listener = -1;
    int Port = 0;
    std::thread Acceptor;
    std::vector<int> Clients;

    // Answers every request with its own first line; "GET /late" not before
    // an hour from now.
    void Start(int workers)
    {
        Under = std::make_unique<TConnectionGate>(
            Limits,
            [](TConnectionGate::TRequest& r) {
                const std::string line = r.Bytes.substr(0, r.Bytes.find('\r'));
                TConnectionGate::TAnswer a;
                a.Bytes = PlainResponse(200, line);
                if (line.rfind("GET /late", 0) == 0)
                    a.NotBefore = std::chrono::steady_clock::now() + 1h;
                // "GET /keep" leaves the connection open for the next.
                a.KeepOpen = line.rfind("GET /keep", 0) == 0;
                return a;
            },
            workers);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        Listener = ::socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_EQ(::bind(Listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        ASSERT_EQ(::listen(Listener, 1024), 0);
        ::getsockname(Listener, reinterpret_cast<sockaddr*>(&addr), &len);
        Port = ntohs(addr.sin_port);
        Acceptor = std::thread([this] {
            for (;;) {
                const int c = ::accept(Listener, nullptr, nullptr);
                if (c < 0)
                    return;
                Under->Add(c);
            }
        });
    }

    void TearDown() override
    {
        ::shutdown(Listener, SHUT_RDWR);
        if (Acceptor.joinable())
            Acceptor.join();
        ::close(Listener);
        Under.reset();
        for (const int c : Clients)
            ::close(c);
    }

    int Connect(const std::string& sent)
    {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<std::uint16_t>(Port));
        const int c = ::socket(AF_INET, SOCK_STREAM, 0);
        EXPECT_EQ(::connect(c, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        ::send(c, sent.data(), sent.size(), MSG_NOSIGNAL);
        Clients.push_back(c);
        return c;
    }

    // Exactly the bytes of one answer to "line".
    static std::string AnswerTo(int c, const std::string& line)
    {
        const std::string expected = PlainResponse(200, line);
        std::string got;
        char buf[4096];
        while (got.size() < expected.size()) {
            const ssize_t n = ::recv(c, buf, std::min(sizeof buf, expected.size() - got.size()), 0);
            if (n <= 0)
                break;
            got.append(buf, static_cast<std::size_t>(n));
        }
        return got;
    }

    // Returns once the gate's side has acknowledged every byte sent on c:
    // they are in its socket then, whether it has read them yet or not.
    static void UntilAcknowledged(int c)
    {
        int unacknowledged = 0;
        while (::ioctl(c, SIOCOUTQ, &unacknowledged) == 0 && unacknowledged > 0)
            std::this_thread::yield();
    }

    // Everything the gate sends until it closes the connection.
    static std::string Answer(int c)
    {
        std::string got;
        char buf[4096];
        for (ssize_t n; (n = ::recv(c, buf, sizeof buf, 0)) > 0;)
            got.append(buf, static_cast<std::size_t>(n));
        return got;
    }
};

// The slow clients hold sockets, not workers: one worker is enough.
TEST_F(Gate, RequestsThatNeverFinishHoldNoWorker)
{
    Start(1);
    for (int i = 0; i < 200; ++i)
        Connect(i % 2 ? "POST /slow HTTP/1.0\r\nContent-Length: 100\r\n\r\nab" : "GET /slo");
    const int late = Connect("GET /late HTTP/1.0\r\n\r\n");
    const int c = Connect("GET /normal HTTP/1.0\r\n\r\n");
    EXPECT_EQ(Answer(c), PlainResponse(200, "GET /normal HTTP/1.0"));
    // The answer held back for an hour holds no worker either.
    ::shutdown(late, SHUT_WR);
}

TEST_F(Gate, ARequestThatDoesNotArriveInTimeIsToldAndClosed)
{
    Limits.HeaderTime = 100ms;
    Start(1);
    const int c = Connect("POST / HTTP/1.0\r\nContent-Length: 100\r\n\r\nab");
    EXPECT_EQ(
        Answer(c),
        PlainResponse(408, "The request did not arrive whole within the time the web service gives it"));
}

TEST_F(Gate, ABodyAboveTheLimitIsRefusedBeforeItIsRead)
{
    Limits.MaxBodyBytes = 1000;
    Start(1);
    // Only the headers come: the refusal does not wait for the body.
    const int c = Connect("POST / HTTP/1.0\r\nContent-Length: 5000\r\n\r\n");
    const std::string expected =
        PlainResponse(413, "The request of 5000 bytes is larger than the 1000 bytes the web service takes");
    std::string got;
    char buf[4096];
    while (got.size() < expected.size()) {
        const ssize_t n = ::recv(c, buf, sizeof buf, 0);
        ASSERT_GT(n, 0);
        got.append(buf, static_cast<std::size_t>(n));
    }
    EXPECT_EQ(got, expected);
}

TEST_F(Gate, OneAddressGetsNoMoreThanItsShareOfConnections)
{
    Start(1);
    for (int i = 0; i < TConnectionGate::MostPerAddress; ++i)
        Connect("GET /slo");
    const int over = Connect("GET /over HTTP/1.0\r\n\r\n");
    EXPECT_EQ(Answer(over).rfind("HTTP/1.1 503 ", 0), 0u);
}

// A kept connection serves one request after the other, also when the next
// came before the answer of the first.
TEST_F(Gate, AKeptConnectionServesRequestAfterRequest)
{
    Start(1);
    const int c = Connect("GET /keep/1 HTTP/1.1\r\n\r\n");
    EXPECT_EQ(AnswerTo(c, "GET /keep/1 HTTP/1.1"), PlainResponse(200, "GET /keep/1 HTTP/1.1"));
    const std::string two = "GET /keep/2 HTTP/1.1\r\n\r\nGET /keep/3 HTTP/1.1\r\n\r\n";
    ::send(c, two.data(), two.size(), MSG_NOSIGNAL);
    EXPECT_EQ(AnswerTo(c, "GET /keep/2 HTTP/1.1"), PlainResponse(200, "GET /keep/2 HTTP/1.1"));
    EXPECT_EQ(AnswerTo(c, "GET /keep/3 HTTP/1.1"), PlainResponse(200, "GET /keep/3 HTTP/1.1"));
    // An answer that does not keep it closes it.
    const std::string last = "GET /done HTTP/1.1\r\n\r\n";
    ::send(c, last.data(), last.size(), MSG_NOSIGNAL);
    EXPECT_EQ(Answer(c), PlainResponse(200, "GET /done HTTP/1.1"));
}

// Idle kept connections never keep a client out: when an address holds its
// share of connections, its idle ones make room for a new one first.
TEST_F(Gate, IdleKeptConnectionsMakeRoomForNewOnes)
{
    Start(1);
    std::vector<int> kept;
    for (int i = 0; i < TConnectionGate::MostPerAddress; ++i) {
        const int c = Connect("GET /keep HTTP/1.1\r\n\r\n");
        ASSERT_EQ(AnswerTo(c, "GET /keep HTTP/1.1"), PlainResponse(200, "GET /keep HTTP/1.1"));
        kept.push_back(c);
    }
    const int c = Connect("GET /new HTTP/1.0\r\n\r\n");
    EXPECT_EQ(Answer(c), PlainResponse(200, "GET /new HTTP/1.0"));
    // The idle connection that waited longest was the one closed.
    char byte;
    EXPECT_EQ(::recv(kept.front(), &byte, 1, 0), 0);
}

// Connections in the middle of a request are not idle: they are not closed
// to make room, the new one is refused.
TEST_F(Gate, ConnectionsWithARequestUnderWayAreNotTakenForIdle)
{
    Start(1);
    std::vector<int> begun;
    for (int i = 0; i < TConnectionGate::MostPerAddress; ++i) {
        const int c = Connect("GET /keep HTTP/1.1\r\n\r\n");
        ASSERT_EQ(AnswerTo(c, "GET /keep HTTP/1.1"), PlainResponse(200, "GET /keep HTTP/1.1"));
        ::send(c, "GET /slo", 8, MSG_NOSIGNAL);
        begun.push_back(c);
    }
    // The beginnings are at the gate (read or not) before the new one comes.
    for (const int c : begun)
        UntilAcknowledged(c);
    const int over = Connect("GET /over HTTP/1.0\r\n\r\n");
    EXPECT_EQ(Answer(over).rfind("HTTP/1.1 503 ", 0), 0u);
}

} // namespace
