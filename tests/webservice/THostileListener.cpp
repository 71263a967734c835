/*
 * Provokes one transport fault per instance on a loopback port of its own. The constructor binds a
 * free port. For NoAccept it fills the connection queue with a socket of its own and starts no
 * thread; for the other faults a worker accepts connections in a loop and Misbehave handles each
 * one in turn. Stopping, Lock and Stopped are shared between that worker and the destructor. The
 * destructor sets Stopping, wakes any held connection and shuts the listening socket before
 * joining.
 */
#include "THostileListener.h"

#include "TCaptureListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace {

// Fills a loopback address with port 0 and returns a new socket, which is negative on failure;
// callers find out through bind or connect.
int LoopbackSocket(sockaddr_in& addr)
{
    addr = {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return ::socket(AF_INET, SOCK_STREAM, 0);
}

} // namespace

THostileListener::THostileListener(TFault fault) : Fault(fault)
{
    sockaddr_in addr;
    Listener = LoopbackSocket(addr);
    socklen_t len = sizeof addr;
    if (Listener < 0 || ::bind(Listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(Listener, 0) != 0 || ::getsockname(Listener, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        throw std::runtime_error("could not open a loopback listener");
    Port = ntohs(addr.sin_port);
    if (Fault == NoAccept) {
        // Connections that are never accepted fill the queue; once it is
        // full, the system drops new connection requests, as a server that
        // is down behind a firewall does.
        // With a queue length of 0, one connection fills it.
        sockaddr_in to;
        const int c = LoopbackSocket(to);
        to.sin_port = htons(static_cast<std::uint16_t>(Port));
        if (::connect(c, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0)
            throw std::runtime_error("could not fill the listener's queue");
        // The socket stays open, keeping the queue full, until the destructor closes it. No worker
        // is started, so Accepted stays 0.
        Queued.push_back(c);
        return;
    }
    Worker = std::thread([this] { Serve(); });
}

THostileListener::~THostileListener()
{
    {
        // Setting Stopping under the lock means a worker that is between checking the predicate
        // and starting to wait cannot miss the notify that follows.
        std::lock_guard<std::mutex> guard(Lock);
        Stopping = true;
    }
    Stopped.notify_all();
    ::shutdown(Listener, SHUT_RDWR);
    // The shutdown above makes a blocked accept return an error, so Serve ends and this join
    // returns.
    if (Worker.joinable())
        Worker.join();
    for (const int c : Queued)
        ::close(c);
    ::close(Listener);
}

std::string THostileListener::Url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(Port) + path;
}

void THostileListener::Serve()
{
    // Accepts again after each connection, so a client that retries meets the same fault. A failed
    // accept, as after the destructor's shutdown, ends the loop.
    while (!Stopping) {
        const int c = ::accept(Listener, nullptr, nullptr);
        if (c < 0)
            return;
        ++FAccepted;
        Misbehave(c);
        ::close(c);
    }
}

void THostileListener::Misbehave(int c)
{
    // The whole request is read first, so the fault starts only after the client has finished
    // sending.
    TCaptureListener::ReadRequest(c);
    // HugeLength sends only the headers, announcing 300000000000 bytes, and then falls through to
    // the silent wait below, like Stall.
    if (Fault == HugeLength) {
        const std::string head =
            "HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\nContent-Length: 300000000000\r\n\r\n";
        ::send(c, head.data(), head.size(), MSG_NOSIGNAL);
    }
    if (Fault == EndlessReply) {
        const std::string head =
            "HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\n<?xml version='1.0'?><data>";
        ::send(c, head.data(), head.size(), MSG_NOSIGNAL);
        // 1 << 20 spaces makes one MiB per send. Sending goes on until the test stops or the
        // client closes, and then this connection is done.
        const std::string chunk(1 << 20, ' ');
        while (!Stopping && ::send(c, chunk.data(), chunk.size(), MSG_NOSIGNAL) > 0) {
        }
        return;
    }
    // Holds the connection without a word until the test ends.
    std::unique_lock<std::mutex> guard(Lock);
    Stopped.wait(guard, [this] { return Stopping.load(); });
}
