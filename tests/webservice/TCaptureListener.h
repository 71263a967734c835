#pragma once
// A one-connection HTTP listener on a loopback port of its own: records the
// exact bytes of the request that arrives and sends a canned answer.

#include <string>
#include <thread>

class TCaptureListener
{
public:
    // `response` is written as it stands (status line, headers and body).
    explicit TCaptureListener(std::string response);
    ~TCaptureListener();

    int Port() const { return FPort; }
    std::string Url(const std::string& path = "/hub/wbqdata-ws.php") const;
    // Waits for the connection to be served and returns what arrived.
    const std::string& Request();

    // Reads one request (headers and body) from a connection.
    static std::string ReadRequest(int connection);

    // An HTTP/1.0 answer with the given status and body.
    static std::string Answer(const std::string& body, const std::string& status = "200 OK");

private:
    int Listener = -1;
    int FPort = 0;
    std::string Response;
    std::string Received;
    std::thread Worker;

    void Serve();
};
