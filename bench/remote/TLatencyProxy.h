#pragma once
// A TCP proxy on a loopback port of its own that makes the loopback look
// like a distant link: every byte is held for a one-way delay in each
// direction, a new connection's first bytes wait the round trips its
// handshakes (TCP, TLS) would take, and each direction carries at most a
// given rate, shared by all connections. It also counts the connections
// made through it, the bytes carried and the most requests out at once, and
// can hold requests back until several are out together. TCP's own windows
// and slow start are not modelled.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class TLatencyProxy
{
public:
    struct TLink
    {
        std::chrono::microseconds OneWay{0};
        int HandshakeRoundTrips = 0;
        double BitsPerSecond = 0; // 0: no limit
    };

    // Forwards to 127.0.0.1:targetPort.
    TLatencyProxy(int targetPort, TLink link);
    ~TLatencyProxy();
    TLatencyProxy(const TLatencyProxy&) = delete;
    TLatencyProxy& operator=(const TLatencyProxy&) = delete;

    int Port() const { return FPort; }
    const TLink& Link() const { return FLink; }

    long Connections() const { return FConnections; }
    long long BytesUp() const { return FBytes[0]; }   // client to server
    long long BytesDown() const { return FBytes[1]; } // server to client
    // The most connections at once that carried bytes to the server and
    // none back yet: requests out at the same time.
    int MostInFlight() const { return FMostInFlight; }
    void ResetCounts();

    // The next requests wait here until n connections each have one
    // waiting; then all of them go on. Proves that the client had n
    // requests out at once without any clock: a client that never has n
    // out together waits for good.
    void HoldRequests(int n);

private:
    struct TPipe;
    const int Target;
    const TLink FLink;
    int Listener = -1;
    int FPort = 0;
    std::atomic<bool> Stopping{false};
    std::atomic<long> FConnections{0};
    std::atomic<long long> FBytes[2]{{0}, {0}};
    std::mutex FlightLock;
    int InFlight = 0;
    std::atomic<int> FMostInFlight{0};
    std::mutex HoldLock;
    std::condition_variable HoldOver;
    int HoldFor = 0; // 0: requests pass
    int Held = 0;
    std::mutex LinkLock;
    std::chrono::steady_clock::time_point LinkFree[2];
    std::mutex PipesLock;
    std::vector<std::unique_ptr<TPipe>> Pipes;
    std::thread Acceptor;

    void Accept();
    void Carry(TPipe& pipe, int direction);
    void Deliver(TPipe& pipe, int direction);
    void Count(TPipe& pipe, int direction, bool carried);
    void WaitForTheOthers();
};
