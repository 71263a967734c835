#pragma once
// Reads requests from every connection at once on one thread and hands only
// whole requests to a small pool of workers, so that a client that sends
// slowly (or never finishes) holds a socket and a buffer, never a worker.
// Every request must arrive whole within a deadline and below the body
// limit; the queue of whole requests takes the clients' addresses in turn,
// so that one client with many sockets cannot starve the others. Answers
// are written back on the same thread, each no sooner than its handler
// asked (a throttled login is answered late without holding a worker).
//
// A connection whose answer lets it stay open (HTTP/1.1 keep-alive) goes
// back to reading for its next request: idle, it holds no buffer and no
// worker, is closed after IdleTime, and serves at most MostRequests
// requests. When the connections of an address, or of all, are at their
// limit, an idle one is closed to make room before a new one is refused, so
// that kept connections never keep another client out.

#include "TRequestFramer.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TConnectionGate
{
public:
    using TTime = std::chrono::steady_clock::time_point;

    struct TRequest
    {
        std::string Bytes; // the whole request: line, headers and body
        std::string Address;
        int Port = 0;
        std::string LocalAddress;
        int LocalPort = 0;
        bool Last = false; // the connection closes after this answer
    };
    struct TAnswer
    {
        std::string Bytes; // the whole response
        TTime NotBefore{}; // not sent before this time
        bool KeepOpen = false; // the connection reads its next request after it
    };
    using THandler = std::function<TAnswer(TRequest&)>;

    // Open connections from one address, and from all together; beyond
    // them a new connection is answered 503 and closed at once.
    static constexpr int MostPerAddress = 256;
    static constexpr int MostConnections = 4096;
    // Bytes the request buffers of all connections may hold together; a
    // body that would go beyond (or beyond a quarter of it for one address)
    // is answered 503.
    static constexpr std::uint64_t BufferBudget = 1024ULL * 1024 * 1024;
    // A kept connection without a request is closed after this time; one
    // connection serves this many requests at most.
    static constexpr std::chrono::seconds IdleTime{60};
    static constexpr int MostRequests = 1000;

    TConnectionGate(TRequestLimits limits, THandler handler, int workers);
    ~TConnectionGate();
    TConnectionGate(const TConnectionGate&) = delete;
    TConnectionGate& operator=(const TConnectionGate&) = delete;

    // Takes over a connected socket; from any thread.
    void Add(int socket);
    // Closes every connection and ends the threads; also done by the destructor.
    void Stop();

private:
    struct TConnection;
    struct TDone
    {
        int Socket;
        TAnswer Answer;
        std::size_t Written; // bytes the worker sent already
    };

    const TRequestLimits Limits;
    const THandler Handler;
    int Epoll = -1;
    int Wake = -1;
    std::atomic<bool> Stopping{false};
    std::thread Reactor;
    std::vector<std::thread> Workers;

    // Handed to the reactor thread.
    std::mutex InboxLock;
    std::vector<int> NewSockets;
    std::vector<TDone> Finished;

    // Whole requests waiting for a worker, by address, addresses in turn.
    std::mutex QueueLock;
    std::condition_variable QueueReady;
    std::map<std::string, std::deque<std::pair<int, TRequest>>> Waiting;
    std::deque<std::string> Turns;

    // Reactor thread only.
    std::map<int, std::unique_ptr<TConnection>> Open;
    std::map<std::string, int> PerAddress;
    std::map<std::string, std::uint64_t> BufferedPerAddress;
    std::uint64_t Buffered = 0;

    void RunReactor();
    void RunWorker();
    void WakeReactor();
    void TakeInbox();
    void Accept(int socket);
    void ReadFrom(TConnection& c);
    void Frame(TConnection& c);
    void ReadNext(TConnection& c);
    bool CloseIdle(const std::string* address);
    void WriteTo(TConnection& c);
    void Drain(TConnection& c);
    void Refuse(TConnection& c, int status, const std::string& text);
    void StartWriting(TConnection& c);
    void Close(int socket);
    bool Reserve(TConnection& c, std::uint64_t bytes);
    int Timeout(TTime now);
    void Expire(TTime now);
};
