/*
 * Serves exactly one HTTP exchange on loopback for tests. The constructor binds a port the system
 * picks, and a worker thread then accepts one connection, reads one request into Received, writes
 * the canned Response as it stands and closes. Request() joins that thread before returning
 * Received, so the bytes are read only after the worker has finished writing them. The destructor
 * shuts the listening socket to release an accept() that no client answered, then joins.
 */
#include "TCaptureListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

// The zeroed address leaves port 0, so bind takes a free port and getsockname reads back which
// one. The thread starts only after FPort is set, and it uses this, so the object must outlive it;
// the destructor's join ensures that.
TCaptureListener::TCaptureListener(std::string response) : Response(std::move(response))
{
    Listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (Listener < 0 || ::bind(Listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(Listener, 1) != 0 || ::getsockname(Listener, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        throw std::runtime_error("could not open a loopback listener");
    FPort = ntohs(addr.sin_port);
    Worker = std::thread([this] { Serve(); });
}

TCaptureListener::~TCaptureListener()
{
    if (Worker.joinable()) {
        // Unblock accept() when no client ever came.
        ::shutdown(Listener, SHUT_RDWR);
        Worker.join();
    }
    ::close(Listener);
}

std::string TCaptureListener::Url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(FPort) + path;
}

// After the first join the thread is no longer joinable, so later calls return at once. If accept
// failed, Received stays empty.
const std::string& TCaptureListener::Request()
{
    if (Worker.joinable())
        Worker.join();
    return Received;
}

// For example, Answer("ok") gives "HTTP/1.0 200 OK", the two headers with Content-Length: 2, a
// blank line and then "ok".
std::string TCaptureListener::Answer(const std::string& body, const std::string& status)
{
    return "HTTP/1.0 " + status +
           "\r\nContent-Type: text/html\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
           body;
}

// need stays npos until the blank line ending the headers arrives, and then becomes the header
// length plus the body length. With the blank line at offset 100 and "Content-Length: 5", need is
// 100 + 4 + 5 = 109. The header is matched case-sensitively and only before the blank line;
// without it the body is taken as empty. A closed or failed recv ends the loop with what arrived,
// and bytes past need are kept.
std::string TCaptureListener::ReadRequest(int c)
{
    std::string received;
    char buf[65536];
    std::size_t need = std::string::npos;
    while (need == std::string::npos || received.size() < need) {
        const ssize_t n = ::recv(c, buf, sizeof buf, 0);
        if (n <= 0)
            break;
        received.append(buf, static_cast<std::size_t>(n));
        const std::size_t end = received.find("\r\n\r\n");
        if (need == std::string::npos && end != std::string::npos) {
            std::size_t length = 0;
            const std::size_t at = received.find("Content-Length: ");
            if (at != std::string::npos && at < end)
                length = std::strtoul(received.c_str() + at + 16, nullptr, 10);
            need = end + 4 + length;
        }
    }
    return received;
}

void TCaptureListener::Serve()
{
    const int c = ::accept(Listener, nullptr, nullptr);
    if (c < 0)
        return;
    // MSG_NOSIGNAL keeps a client that already closed from raising SIGPIPE, and shutting the write
    // side afterwards marks the end of the HTTP/1.0 reply.
    Received = ReadRequest(c);
    ::send(c, Response.data(), Response.size(), MSG_NOSIGNAL);
    ::shutdown(c, SHUT_WR);
    ::close(c);
}
