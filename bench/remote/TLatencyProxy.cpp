#include "TLatencyProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <stdexcept>
#include <string>

using TClock = std::chrono::steady_clock;

struct TLatencyProxy::TPipe
{
    int Socket[2] = {-1, -1}; // client side, server side
    TClock::time_point Opened;
    std::thread Threads[4];
    bool Awaiting = false; // a request went up, no answer came down yet (FlightLock)

    // The bytes of one direction on their way, each with its delivery time;
    // an empty chunk is the end of that direction.
    struct TChunk
    {
        TClock::time_point At;
        std::string Bytes;
    };
    struct TQueue
    {
        std::mutex Lock;
        std::condition_variable Ready;
        std::deque<TChunk> Chunks;
    } Queue[2];

    ~TPipe()
    {
        for (int s : Socket)
            if (s >= 0)
                ::shutdown(s, SHUT_RDWR);
        for (int d = 0; d < 2; ++d) {
            {
                std::lock_guard<std::mutex> guard(Queue[d].Lock);
                Queue[d].Chunks.push_back({TClock::now(), {}});
            }
            Queue[d].Ready.notify_all();
        }
        for (std::thread& t : Threads)
            if (t.joinable())
                t.join();
        for (int s : Socket)
            if (s >= 0)
                ::close(s);
    }
};

namespace {

int ListenLoopback(int& port)
{
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    socklen_t len = sizeof addr;
    if (s < 0 || ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(s, 1024) != 0)
        throw std::runtime_error("the latency proxy cannot listen");
    ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return s;
}

int ConnectLoopback(int port)
{
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (::connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(s);
        return -1;
    }
    return s;
}

void NoDelay(int s)
{
    int one = 1;
    ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

} // namespace

TLatencyProxy::TLatencyProxy(int targetPort, TLink link) : Target(targetPort), FLink(link)
{
    Listener = ListenLoopback(FPort);
    Acceptor = std::thread([this] { Accept(); });
}

TLatencyProxy::~TLatencyProxy()
{
    Stopping = true;
    ::shutdown(Listener, SHUT_RDWR);
    Acceptor.join();
    ::close(Listener);
    // Requests held back go on, so that their pipes can end.
    {
        std::lock_guard<std::mutex> guard(HoldLock);
        HoldFor = 0;
    }
    HoldOver.notify_all();
    std::lock_guard<std::mutex> guard(PipesLock);
    Pipes.clear();
}

void TLatencyProxy::ResetCounts()
{
    FConnections = 0;
    FBytes[0] = 0;
    FBytes[1] = 0;
    std::lock_guard<std::mutex> guard(FlightLock);
    FMostInFlight = InFlight;
}

void TLatencyProxy::HoldRequests(int n)
{
    std::lock_guard<std::mutex> guard(HoldLock);
    HoldFor = n;
    Held = 0;
}

// On a delivery thread that has a request for the server: one of those the
// hold waits for; the last of them lets all go on.
void TLatencyProxy::WaitForTheOthers()
{
    std::unique_lock<std::mutex> guard(HoldLock);
    if (HoldFor == 0)
        return;
    if (++Held >= HoldFor) {
        HoldFor = 0;
        HoldOver.notify_all();
        return;
    }
    HoldOver.wait(guard, [this] { return HoldFor == 0; });
}

// A request is out from its first byte up until the first byte of its
// answer comes down; counted as read, before it is passed on, so that the
// client cannot send its next request before its answer counted.
void TLatencyProxy::Count(TPipe& pipe, int direction, bool carried)
{
    std::lock_guard<std::mutex> guard(FlightLock);
    if (carried && direction == 0) {
        if (!pipe.Awaiting) {
            pipe.Awaiting = true;
            FMostInFlight = std::max(FMostInFlight.load(), ++InFlight);
        }
    } else if (pipe.Awaiting) {
        // Its answer began, or the connection ended without one.
        pipe.Awaiting = false;
        --InFlight;
    }
}

void TLatencyProxy::Accept()
{
    for (;;) {
        const int client = ::accept4(Listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            if (Stopping)
                return;
            continue;
        }
        const int server = ConnectLoopback(Target);
        if (server < 0) {
            ::close(client);
            continue;
        }
        NoDelay(client);
        NoDelay(server);
        ++FConnections;
        auto pipe = std::make_unique<TPipe>();
        pipe->Socket[0] = client;
        pipe->Socket[1] = server;
        pipe->Opened = TClock::now();
        TPipe& p = *pipe;
        for (int d = 0; d < 2; ++d) {
            p.Threads[d] = std::thread([this, &p, d] { Carry(p, d); });
            p.Threads[2 + d] = std::thread([this, &p, d] { Deliver(p, d); });
        }
        std::lock_guard<std::mutex> guard(PipesLock);
        Pipes.push_back(std::move(pipe));
    }
}

// Reads one direction and queues what it read for its delivery time: after
// the handshakes (new connection), after the link has carried it at its rate
// (shared by all connections), after the one-way delay.
void TLatencyProxy::Carry(TPipe& pipe, int direction)
{
    const int from = pipe.Socket[direction];
    const auto handshakes = pipe.Opened + 2 * FLink.OneWay * FLink.HandshakeRoundTrips;
    auto& q = pipe.Queue[direction];
    // Small reads so that the rate applies smoothly.
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::recv(from, buffer, sizeof buffer, 0);
        Count(pipe, direction, n > 0);
        // Counted before it can be delivered: whoever has read an answer
        // finds its bytes in the count.
        if (n > 0)
            FBytes[direction] += n;
        TClock::time_point at;
        {
            std::lock_guard<std::mutex> guard(LinkLock);
            auto start = std::max({TClock::now(), handshakes, LinkFree[direction]});
            if (n > 0 && FLink.BitsPerSecond > 0)
                start += std::chrono::duration_cast<TClock::duration>(
                    std::chrono::duration<double>(n * 8.0 / FLink.BitsPerSecond));
            if (n > 0)
                LinkFree[direction] = start;
            at = start + FLink.OneWay;
        }
        {
            std::lock_guard<std::mutex> guard(q.Lock);
            q.Chunks.push_back({at, n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string()});
        }
        q.Ready.notify_one();
        if (n <= 0)
            return;
    }
}

// Writes one direction's chunks on at their delivery times; a request
// waits for the others the proxy holds back.
void TLatencyProxy::Deliver(TPipe& pipe, int direction)
{
    auto& q = pipe.Queue[direction];
    const int to = pipe.Socket[1 - direction];
    for (;;) {
        TPipe::TChunk chunk;
        {
            std::unique_lock<std::mutex> guard(q.Lock);
            q.Ready.wait(guard, [&q] { return !q.Chunks.empty(); });
            chunk = std::move(q.Chunks.front());
            q.Chunks.pop_front();
        }
        std::this_thread::sleep_until(chunk.At);
        if (chunk.Bytes.empty()) {
            ::shutdown(to, SHUT_WR);
            return;
        }
        if (direction == 0)
            WaitForTheOthers();
        for (std::size_t sent = 0; sent < chunk.Bytes.size();) {
            const ssize_t n = ::send(to, chunk.Bytes.data() + sent, chunk.Bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                ::shutdown(pipe.Socket[0], SHUT_RDWR);
                ::shutdown(pipe.Socket[1], SHUT_RDWR);
                return;
            }
            sent += static_cast<std::size_t>(n);
        }
    }
}
