#pragma once
// A loopback HTTP listener that misbehaves the way a broken server or a bad
// network does, so that the client's transport meets the real fault.

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class THostileListener
{
public:
    enum TFault {
        Stall,        // takes the request and never answers
        EndlessReply, // answers with a body that never ends
        HugeLength,   // announces a body of 300 GB, then stalls
        NoAccept      // its queue of connections is full: a new one is never made
    };

    explicit THostileListener(TFault fault);
    ~THostileListener();

    std::string Url(const std::string& path = "/hub/wbqdata-ws.php") const;
    // Connections it took (NoAccept: none).
    int Accepted() const { return FAccepted; }

private:
    TFault Fault;
    int Listener = -1;
    int Port = 0;
    std::vector<int> Queued; // NoAccept: the connections that fill its queue
    std::atomic<int> FAccepted{0};
    std::atomic<bool> Stopping{false};
    std::mutex Lock;
    std::condition_variable Stopped;
    std::thread Worker;

    void Serve();
    void Misbehave(int connection);
};
