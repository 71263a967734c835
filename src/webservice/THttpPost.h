#pragma once
// One HTTP/1.1 form POST with libcurl, made on whatever thread calls Run and
// stopped from any other by Cancel. It bounds what a bad server or network
// can cost: the connection must be made within a time limit, and a reply
// above a size limit is refused as soon as it shows, so memory never grows
// past that limit. There is no read time-out: a slow answer is waited for
// until it comes, or until the user cancels.
//
// Connections outlive the post: a finished transfer leaves its connection
// (kept alive by the server) in a process-wide pool, and the next post to
// the same server takes it instead of making a new one, which costs the
// handshakes' round trips. Posts on several threads at once each take a
// connection of their own; TLS sessions and name look-ups are shared by
// all. A post that was cancelled, failed or refused leaves nothing behind.
// Replies may come compressed (any encoding libcurl reads); Reply is the
// decoded body.

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>
#include <string_view>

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
    // Connections this post had to make (0 when it reused a kept one).
    long NewConnections = 0;
    // Bytes of the reply's body as they came over the wire (compressed or not).
    long long WireBytes = 0;
    // The body's type; set before Run.
    std::string ContentType = "application/x-www-form-urlencoded";
    // The value of a header of the reply (its name in any letter case),
    // empty when it had none.
    std::string ReplyHeader(std::string_view name) const;

    // Connections all posts of the program made so far.
    static long ConnectionsMade();
    // Closes every kept connection: the next post makes a new one.
    static void DropKeptConnections();
    // Whether replies may come compressed (the default); off for measuring.
    static std::atomic<bool> AcceptCompressed;

private:
    const std::string Url;
    const std::string& Body;
    const TProxy Proxy;
    const long ConnectTimeoutMs;
    const std::size_t MaxReplyBytes;
    std::atomic<bool> Cancelled{false};
    std::mutex WakeLock; // over Multi, so that Cancel never wakes a freed handle
    void* Multi = nullptr; // while Run transfers
    void* Easy = nullptr;
    bool Overflowed = false;

    static std::size_t Collect(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t CollectHeader(char* data, std::size_t size, std::size_t count, void* self);
    std::vector<std::string> HeaderLines;
};
