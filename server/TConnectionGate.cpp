#include "TConnectionGate.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace {

using TClock = std::chrono::steady_clock;

// How long an answer may take to be taken by its client, on top of the
// time its size needs at the minimum rate, and how long a refused client
// may go on sending before the connection is closed under it.
constexpr std::chrono::seconds kWriteTime{30};
constexpr std::chrono::seconds kDrainTime{5};

bool Endpoint(int socket, bool peer, std::string& address, int& port)
{
    sockaddr_storage sa{};
    socklen_t len = sizeof sa;
    const int rc = peer ? ::getpeername(socket, reinterpret_cast<sockaddr*>(&sa), &len)
                        : ::getsockname(socket, reinterpret_cast<sockaddr*>(&sa), &len);
    if (rc != 0)
        return false;
    char text[INET6_ADDRSTRLEN] = "";
    if (sa.ss_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(&sa);
        ::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
        port = ntohs(in->sin_port);
    } else if (sa.ss_family == AF_INET6) {
        const auto* in = reinterpret_cast<const sockaddr_in6*>(&sa);
        ::inet_ntop(AF_INET6, &in->sin6_addr, text, sizeof text);
        port = ntohs(in->sin6_port);
    }
    address = text;
    return true;
}

// Sends what the socket takes without waiting; false when the peer is gone.
bool SendSome(int socket, const std::string& bytes, std::size_t& written)
{
    while (written < bytes.size()) {
        const ssize_t n =
            ::send(socket, bytes.data() + written, bytes.size() - written, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            written += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
    return true;
}

} // namespace

struct TConnectionGate::TConnection
{
    enum TState { Reading, Working, Waiting, Writing, Draining };

    int Socket = -1;
    std::string Address;
    int Port = 0;
    std::string LocalAddress;
    int LocalPort = 0;
    TState State = Reading;
    std::string In;
    TRequestFramer Framer;
    std::uint64_t Reserved = 0; // of the buffer budget
    TTime Started;
    TTime Deadline; // of the current state
    std::string Out;
    std::size_t Written = 0;
    TTime NotBefore;
    bool Complete = false; // the whole request was read (nothing to drain)
    bool KeepOpen = false; // the answer being written keeps the connection
    bool Idle = false;     // kept open, no byte of a next request yet
    int Served = 0;        // requests handed to the workers
    std::string Next;      // bytes that came after the request being served

    explicit TConnection(const TRequestLimits& limits) : Framer(limits) {}
};

TConnectionGate::TConnectionGate(TRequestLimits limits, THandler handler, int workers)
    : Limits(std::move(limits)), Handler(std::move(handler))
{
    Epoll = ::epoll_create1(EPOLL_CLOEXEC);
    Wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (Epoll < 0 || Wake < 0)
        throw std::runtime_error("cannot set up the connection reader");
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.fd = Wake;
    ::epoll_ctl(Epoll, EPOLL_CTL_ADD, Wake, &ev);
    Reactor = std::thread([this] { RunReactor(); });
    for (int i = 0; i < std::max(1, workers); ++i)
        Workers.emplace_back([this] { RunWorker(); });
}

TConnectionGate::~TConnectionGate()
{
    Stop();
    ::close(Wake);
    ::close(Epoll);
}

void TConnectionGate::Stop()
{
    if (Stopping.exchange(true))
        return;
    WakeReactor();
    QueueReady.notify_all();
    if (Reactor.joinable())
        Reactor.join();
    for (std::thread& t : Workers)
        t.join();
    // Sockets of requests that no worker took, and of answers not collected.
    for (auto& [address, jobs] : Waiting)
        for (auto& job : jobs)
            ::close(job.first);
    for (const TDone& d : Finished)
        ::close(d.Socket);
    for (const int s : NewSockets)
        ::close(s);
    for (auto& [socket, c] : Open)
        if (c->State != TConnection::Working)
            ::close(socket);
}

void TConnectionGate::Add(int socket)
{
    {
        std::lock_guard<std::mutex> guard(InboxLock);
        NewSockets.push_back(socket);
    }
    WakeReactor();
}

void TConnectionGate::WakeReactor()
{
    const std::uint64_t one = 1;
    (void)!::write(Wake, &one, sizeof one);
}

void TConnectionGate::RunReactor()
{
    epoll_event events[256];
    while (!Stopping) {
        const int n = ::epoll_wait(Epoll, events, 256, Timeout(TClock::now()));
        for (int i = 0; i < n; ++i) {
            const int fd = events[i].data.fd;
            if (fd == Wake) {
                std::uint64_t count;
                (void)!::read(Wake, &count, sizeof count);
                TakeInbox();
                continue;
            }
            const auto it = Open.find(fd);
            if (it == Open.end())
                continue;
            TConnection& c = *it->second;
            if (c.State == TConnection::Reading)
                ReadFrom(c);
            else if (c.State == TConnection::Writing)
                WriteTo(c);
            else if (c.State == TConnection::Draining)
                Drain(c);
        }
        Expire(TClock::now());
    }
}

void TConnectionGate::TakeInbox()
{
    std::vector<int> sockets;
    std::vector<TDone> done;
    {
        std::lock_guard<std::mutex> guard(InboxLock);
        sockets.swap(NewSockets);
        done.swap(Finished);
    }
    for (const int s : sockets)
        Accept(s);
    for (TDone& d : done) {
        const auto it = Open.find(d.Socket);
        if (it == Open.end()) {
            ::close(d.Socket);
            continue;
        }
        TConnection& c = *it->second;
        c.Out = std::move(d.Answer.Bytes);
        c.Written = d.Written;
        c.NotBefore = d.Answer.NotBefore;
        c.KeepOpen = d.Answer.KeepOpen;
        c.State = TConnection::Waiting;
        if (c.NotBefore <= TClock::now())
            StartWriting(c);
    }
}

void TConnectionGate::Accept(int socket)
{
    auto c = std::make_unique<TConnection>(Limits);
    c->Socket = socket;
    Endpoint(socket, true, c->Address, c->Port);
    Endpoint(socket, false, c->LocalAddress, c->LocalPort);
    ::fcntl(socket, F_SETFL, ::fcntl(socket, F_GETFL) | O_NONBLOCK);
    c->Started = TClock::now();
    c->Deadline = c->Started + Limits.Deadline(0);
    // Idle kept connections make room first: of this address when it is at
    // its share, of any when all are.
    if (PerAddress[c->Address] >= MostPerAddress)
        CloseIdle(&c->Address);
    if (static_cast<int>(Open.size()) >= MostConnections)
        CloseIdle(nullptr);
    int& fromAddress = PerAddress[c->Address];
    const bool full = fromAddress >= MostPerAddress || static_cast<int>(Open.size()) >= MostConnections;
    ++fromAddress;
    TConnection& added = *c;
    Open.emplace(socket, std::move(c));
    epoll_event ev{};
    ev.events = EPOLLIN | EPOLLRDHUP;
    ev.data.fd = socket;
    ::epoll_ctl(Epoll, EPOLL_CTL_ADD, socket, &ev);
    if (full)
        Refuse(added, 503, "The web service has too many connections open; try again in a moment");
}

bool TConnectionGate::Reserve(TConnection& c, std::uint64_t bytes)
{
    std::uint64_t& mine = BufferedPerAddress[c.Address];
    if (Buffered + bytes > BufferBudget || mine + bytes > BufferBudget / 4)
        return false;
    Buffered += bytes;
    mine += bytes;
    c.Reserved = bytes;
    return true;
}

void TConnectionGate::ReadFrom(TConnection& c)
{
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::recv(c.Socket, buffer, sizeof buffer, 0);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            Close(c.Socket); // gone before its request was whole, or idle
            return;
        }
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (c.Idle) {
            // The next request of a kept connection: its time runs from now.
            c.Idle = false;
            c.Started = TClock::now();
            c.Deadline = c.Started + Limits.Deadline(0);
        }
        c.In.append(buffer, static_cast<std::size_t>(n));
        Frame(c);
        if (c.State != TConnection::Reading)
            return;
    }
}

// Looks at what was read of the request; hands it on once it is whole.
void TConnectionGate::Frame(TConnection& c)
{
    const bool hadHeaders = c.Framer.HeadersDone();
    const TRequestFramer::TState state = c.Framer.Look(c.In);
    if (state == TRequestFramer::Refused) {
        Refuse(c, c.Framer.Status(), c.Framer.Error());
        return;
    }
    if (!hadHeaders && c.Framer.HeadersDone()) {
        if (!Reserve(c, c.Framer.Length())) {
            Refuse(c, 503, "The web service is busy with other large requests; try again in a moment");
            return;
        }
        c.Deadline = c.Started + Limits.Deadline(c.Framer.Body());
        c.In.reserve(c.Framer.Length());
    }
    if (state != TRequestFramer::Complete)
        return;
    // A client may send its next request before this one's answer.
    c.Next.assign(c.In, c.Framer.Length());
    c.In.resize(c.Framer.Length());
    c.Complete = true;
    c.State = TConnection::Working;
    ++c.Served;
    ::epoll_ctl(Epoll, EPOLL_CTL_DEL, c.Socket, nullptr);
    TRequest request{std::move(c.In), c.Address, c.Port, c.LocalAddress, c.LocalPort, c.Served >= MostRequests};
    c.In = std::string();
    {
        std::lock_guard<std::mutex> guard(QueueLock);
        auto& jobs = Waiting[c.Address];
        if (jobs.empty())
            Turns.push_back(c.Address);
        jobs.emplace_back(c.Socket, std::move(request));
    }
    QueueReady.notify_one();
}

// After the answer of a kept connection: back to reading, its buffer given
// back, for the next request (which may have come already).
void TConnectionGate::ReadNext(TConnection& c)
{
    Buffered -= c.Reserved;
    if ((BufferedPerAddress[c.Address] -= c.Reserved) == 0)
        BufferedPerAddress.erase(c.Address);
    c.Reserved = 0;
    c.Framer.Reset();
    c.In = std::move(c.Next);
    c.Next = std::string();
    std::string().swap(c.Out);
    c.Written = 0;
    c.Complete = false;
    c.KeepOpen = false;
    c.State = TConnection::Reading;
    c.Started = TClock::now();
    c.Idle = c.In.empty();
    c.Deadline = c.Started + (c.Idle ? std::chrono::duration_cast<std::chrono::milliseconds>(IdleTime)
                                     : Limits.Deadline(0));
    epoll_event ev{};
    ev.events = EPOLLIN | EPOLLRDHUP;
    ev.data.fd = c.Socket;
    ::epoll_ctl(Epoll, EPOLL_CTL_MOD, c.Socket, &ev);
    if (!c.Idle)
        Frame(c);
}

// Closes the idle kept connection (of address, or of any when null) that
// has waited longest; false when there is none. One whose next request has
// begun to arrive is not idle any more: it is read instead.
bool TConnectionGate::CloseIdle(const std::string* address)
{
    for (;;) {
        TConnection* oldest = nullptr;
        for (const auto& [socket, c] : Open)
            if (c->State == TConnection::Reading && c->Idle && (!address || c->Address == *address) &&
                (!oldest || c->Deadline < oldest->Deadline))
                oldest = c.get();
        if (!oldest)
            return false;
        char byte;
        const ssize_t n = ::recv(oldest->Socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
        if (n > 0) {
            ReadFrom(*oldest);
            continue;
        }
        Close(oldest->Socket);
        return true;
    }
}

void TConnectionGate::Refuse(TConnection& c, int status, const std::string& text)
{
    c.Out = PlainResponse(status, text);
    c.Written = 0;
    c.NotBefore = TClock::now();
    StartWriting(c);
}

void TConnectionGate::StartWriting(TConnection& c)
{
    c.State = TConnection::Writing;
    c.Deadline = TClock::now() + kWriteTime + Limits.Deadline(c.Out.size()) - Limits.HeaderTime;
    epoll_event ev{};
    ev.events = EPOLLOUT;
    ev.data.fd = c.Socket;
    if (::epoll_ctl(Epoll, EPOLL_CTL_MOD, c.Socket, &ev) != 0)
        ::epoll_ctl(Epoll, EPOLL_CTL_ADD, c.Socket, &ev);
    WriteTo(c);
}

void TConnectionGate::WriteTo(TConnection& c)
{
    if (!SendSome(c.Socket, c.Out, c.Written)) {
        Close(c.Socket);
        return;
    }
    if (c.Written < c.Out.size())
        return;
    if (c.Complete && c.KeepOpen && !Stopping) {
        ReadNext(c);
        return;
    }
    ::shutdown(c.Socket, SHUT_WR);
    if (c.Complete) {
        Close(c.Socket);
        return;
    }
    // A refused client may still be sending its body: closing under it would
    // reset the connection before it read the refusal.
    c.State = TConnection::Draining;
    c.Deadline = TClock::now() + kDrainTime;
    std::string().swap(c.In);
    epoll_event ev{};
    ev.events = EPOLLIN | EPOLLRDHUP;
    ev.data.fd = c.Socket;
    ::epoll_ctl(Epoll, EPOLL_CTL_MOD, c.Socket, &ev);
}

void TConnectionGate::Drain(TConnection& c)
{
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::recv(c.Socket, buffer, sizeof buffer, 0);
        if (n > 0)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        if (n < 0 && errno == EINTR)
            continue;
        Close(c.Socket);
        return;
    }
}

void TConnectionGate::Close(int socket)
{
    const auto it = Open.find(socket);
    if (it == Open.end())
        return;
    TConnection& c = *it->second;
    ::epoll_ctl(Epoll, EPOLL_CTL_DEL, socket, nullptr);
    ::close(socket);
    Buffered -= c.Reserved;
    if ((BufferedPerAddress[c.Address] -= c.Reserved) == 0)
        BufferedPerAddress.erase(c.Address);
    if (--PerAddress[c.Address] == 0)
        PerAddress.erase(c.Address);
    Open.erase(it);
}

int TConnectionGate::Timeout(TTime now)
{
    TTime next = now + std::chrono::seconds(60);
    for (const auto& [socket, c] : Open) {
        if (c->State == TConnection::Working)
            continue;
        next = std::min(next, c->State == TConnection::Waiting ? c->NotBefore : c->Deadline);
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count();
    return static_cast<int>(std::clamp<long long>(ms + 1, 0, 60000));
}

void TConnectionGate::Expire(TTime now)
{
    std::vector<int> due, late;
    for (const auto& [socket, c] : Open) {
        if (c->State == TConnection::Waiting && c->NotBefore <= now)
            due.push_back(socket);
        else if (c->State != TConnection::Working && c->State != TConnection::Waiting && c->Deadline <= now)
            late.push_back(socket);
    }
    // Writing may close a connection: the map is not walked meanwhile.
    for (const int socket : due)
        if (const auto it = Open.find(socket); it != Open.end())
            StartWriting(*it->second);
    for (const int socket : late) {
        const auto it = Open.find(socket);
        if (it == Open.end())
            continue;
        TConnection& c = *it->second;
        if (c.State == TConnection::Reading && c.Idle) {
            // A kept connection unused for its time: closed quietly, unless
            // its next request has just begun to come.
            char byte;
            if (::recv(socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT) > 0) {
                ReadFrom(c);
                continue;
            }
        } else if (c.State == TConnection::Reading) {
            // Told once why, without waiting for the client to read it.
            std::string text = PlainResponse(
                408, "The request did not arrive whole within the time the web service gives it");
            std::size_t written = 0;
            SendSome(socket, text, written);
        }
        Close(socket);
    }
}

void TConnectionGate::RunWorker()
{
    for (;;) {
        std::pair<int, TRequest> job;
        {
            std::unique_lock<std::mutex> guard(QueueLock);
            QueueReady.wait(guard, [this] { return Stopping || !Turns.empty(); });
            if (Stopping)
                return;
            const std::string address = Turns.front();
            Turns.pop_front();
            auto& jobs = Waiting[address];
            job = std::move(jobs.front());
            jobs.pop_front();
            if (jobs.empty())
                Waiting.erase(address);
            else
                Turns.push_back(address);
        }
        TDone done{job.first, Handler(job.second), 0};
        // Most answers fit the socket's buffer: sent at once from here.
        if (done.Answer.NotBefore <= TClock::now())
            SendSome(done.Socket, done.Answer.Bytes, done.Written);
        {
            std::lock_guard<std::mutex> guard(InboxLock);
            Finished.push_back(std::move(done));
        }
        WakeReactor();
    }
}
