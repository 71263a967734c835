#pragma once
// One HTTP/1.0 form POST with libcurl, made on whatever thread calls Run and
// stopped from any other by Cancel. It bounds what a bad server or network
// can cost: the connection must be made within a time limit, and a reply
// above a size limit is refused as soon as it shows, so memory never grows
// past that limit. There is no read time-out: a slow answer is waited for
// until it comes, or until the user cancels.

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>

class THttpPost
{
public:
    struct TProxy
    {
        bool Use = false;
        std::string Server;
        int Port = 0;
        std::string UserName;
        std::string Password;
    };

    enum class TOutcome {
        Answered,  // a reply with Status and Reply; the status may be any
        Failed,    // no reply: Error says why (connection, name, proxy)
        Cancelled, // Cancel was called
        TooLarge   // the reply was longer than MaxReplyBytes
    };

    THttpPost(std::string url, const std::string& formBody, TProxy proxy, long connectTimeoutMs,
              std::size_t maxReplyBytes);
    ~THttpPost();
    THttpPost(const THttpPost&) = delete;
    THttpPost& operator=(const THttpPost&) = delete;

    // Performs the transfer to its end. Once only.
    void Run();
    // Safe from any thread, before, during or after Run.
    void Cancel();

    TOutcome Outcome = TOutcome::Failed;
    long Status = 0;
    std::string Reply;
    std::string Error;
    // Failed because the proxy could not be reached (its name not found, or
    // no connection to it): the user's proxy settings, not their internet
    // connection or the website's server, are then the thing to check.
    bool ProxyFailed = false;

private:
    const std::string Url;
    const std::string& Body;
    const TProxy Proxy;
    const long ConnectTimeoutMs;
    const std::size_t MaxReplyBytes;
    std::atomic<bool> Cancelled{false};
    std::mutex WakeLock; // over Multi, so that Cancel never wakes a freed handle
    void* Multi = nullptr;
    void* Easy = nullptr;
    bool Overflowed = false;

    static std::size_t Collect(char* data, std::size_t size, std::size_t count, void* self);
};
