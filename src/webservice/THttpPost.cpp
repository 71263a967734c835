#include "THttpPost.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

void GlobalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// How long an unused connection is kept: below the idle time-outs servers
// commonly give (the reference service gives 60 s), so that a kept
// connection is seldom one the server has just closed. When it is, libcurl
// sees it dead and makes a new one; a request that went out on a connection
// closed under it, with no byte of answer, is sent again on a new one.
constexpr long kKeepSeconds = 50;
// Idle connections kept at most (each a transfer channel of its own).
constexpr std::size_t kMostKept = 8;

std::atomic<long> Made{0};

// What all transfers share, each behind a lock of its own: the TLS sessions
// (a new connection to a server resumes the session of an earlier one, one
// round trip fewer) and the name look-ups.
class TShared
{
public:
    TShared()
    {
        Share = curl_share_init();
        curl_share_setopt(Share, CURLSHOPT_LOCKFUNC, &TShared::Lock);
        curl_share_setopt(Share, CURLSHOPT_UNLOCKFUNC, &TShared::Unlock);
        curl_share_setopt(Share, CURLSHOPT_USERDATA, this);
        curl_share_setopt(Share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
        curl_share_setopt(Share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    }
    // Lives as long as the program: handles that use it may be cleaned up
    // by other static destructors.
    CURLSH* Share = nullptr;

private:
    std::mutex Locks[CURL_LOCK_DATA_LAST];

    static void Lock(CURL*, curl_lock_data data, curl_lock_access, void* self)
    {
        static_cast<TShared*>(self)->Locks[data].lock();
    }
    static void Unlock(CURL*, curl_lock_data data, void* self)
    {
        static_cast<TShared*>(self)->Locks[data].unlock();
    }
};

CURLSH* Share()
{
    static auto* shared = new TShared;
    return shared->Share;
}

// A transfer channel: an easy handle and the multi handle it runs in (the
// multi handle owns the connection cache, so the pair keeps its connection
// between posts). Used by one post at a time.
struct TChannel
{
    CURL* Easy = curl_easy_init();
    CURLM* Multi = curl_multi_init();
    ~TChannel()
    {
        curl_easy_cleanup(Easy);
        curl_multi_cleanup(Multi); // closes its connections
    }
};

// Channels between posts, the most recently used last (its connection is
// the likeliest to be alive still).
class TPool
{
public:
    std::unique_ptr<TChannel> Take()
    {
        {
            std::lock_guard<std::mutex> guard(Lock);
            if (!Idle.empty()) {
                auto channel = std::move(Idle.back());
                Idle.pop_back();
                return channel;
            }
        }
        auto channel = std::make_unique<TChannel>();
        if (channel->Multi)
            curl_multi_setopt(channel->Multi, CURLMOPT_MAXCONNECTS, 1L);
        return channel;
    }
    void Give(std::unique_ptr<TChannel> channel)
    {
        std::unique_ptr<TChannel> oldest;
        std::lock_guard<std::mutex> guard(Lock);
        Idle.push_back(std::move(channel));
        if (Idle.size() > kMostKept) {
            oldest = std::move(Idle.front());
            Idle.erase(Idle.begin());
        }
    }
    void Clear()
    {
        std::vector<std::unique_ptr<TChannel>> gone;
        std::lock_guard<std::mutex> guard(Lock);
        gone.swap(Idle);
    }

private:
    std::mutex Lock;
    std::vector<std::unique_ptr<TChannel>> Idle;
};

TPool& Pool()
{
    static TPool pool;
    return pool;
}

struct THeaders
{
    curl_slist* List = nullptr;
    ~THeaders() { curl_slist_free_all(List); }
};

} // namespace

std::atomic<bool> THttpPost::AcceptCompressed{true};

long THttpPost::ConnectionsMade()
{
    return Made;
}

void THttpPost::DropKeptConnections()
{
    Pool().Clear();
}

THttpPost::THttpPost(std::string url, const std::string& formBody, TProxy proxy, long connectTimeoutMs,
                     std::size_t maxReplyBytes)
    : Url(std::move(url)), Body(formBody), Proxy(std::move(proxy)), ConnectTimeoutMs(connectTimeoutMs),
      MaxReplyBytes(maxReplyBytes)
{
    // On the calling thread, before any transfer runs on another.
    GlobalInit();
}

THttpPost::~THttpPost() = default;

std::size_t THttpPost::Collect(char* data, std::size_t size, std::size_t count, void* self)
{
    auto* post = static_cast<THttpPost*>(self);
    const std::size_t n = size * count;
    std::string& reply = post->Reply;
    if (n > post->MaxReplyBytes - reply.size()) {
        post->Overflowed = true;
        return 0; // stops the transfer
    }
    if (reply.size() + n > reply.capacity()) {
        // A reply that announced its length gets its buffer at once; one
        // that did not grows by doubling, never past the limit.
        curl_off_t announced = -1;
        curl_easy_getinfo(static_cast<CURL*>(post->Easy), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
        std::size_t want = std::max(reply.size() + n, 2 * reply.capacity());
        // Past half the limit the next step is the limit itself: the copy
        // into the new buffer then never holds more than the limit at once.
        if (want > post->MaxReplyBytes / 2)
            want = post->MaxReplyBytes;
        if (announced >= 0 && static_cast<std::size_t>(announced) >= reply.size() + n)
            want = static_cast<std::size_t>(announced);
        // A fresh string gets exactly the capacity asked for; reserve on the
        // old one may double it, past the limit.
        std::string bigger;
        bigger.reserve(std::min(post->MaxReplyBytes, want));
        bigger.append(reply);
        reply.swap(bigger);
    }
    reply.append(data, n);
    return n;
}

std::size_t THttpPost::CollectHeader(char* data, std::size_t size, std::size_t count, void* self)
{
    auto* post = static_cast<THttpPost*>(self);
    const std::size_t n = size * count;
    // A status line starts each header block (an interim answer's too):
    // only the last block's lines are the reply's.
    if (n >= 5 && std::string_view(data, 5) == "HTTP/")
        post->HeaderLines.clear();
    else if (post->HeaderLines.size() < 200)
        post->HeaderLines.emplace_back(data, n);
    return n;
}

std::string THttpPost::ReplyHeader(std::string_view name) const
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (const std::string& line : HeaderLines) {
        const std::size_t colon = line.find(':');
        if (colon != name.size() ||
            !std::equal(name.begin(), name.end(), line.begin(), [&](char a, char b) { return lower(a) == lower(b); }))
            continue;
        std::size_t from = colon + 1, to = line.size();
        while (from < to && (line[from] == ' ' || line[from] == '\t'))
            ++from;
        while (to > from && (line[to - 1] == '\r' || line[to - 1] == '\n' || line[to - 1] == ' '))
            --to;
        return line.substr(from, to - from);
    }
    return {};
}

void THttpPost::Run()
{
    std::unique_ptr<TChannel> h = Pool().Take();
    if (!h->Easy || !h->Multi) {
        Error = "Could not create an HTTP request";
        return;
    }
    char error[CURL_ERROR_SIZE] = "";
    const std::string proxy = Proxy.Server + ":" + std::to_string(Proxy.Port);
    THeaders headers;

    // Options of the earlier post go; its connection stays.
    curl_easy_reset(h->Easy);
    curl_easy_setopt(h->Easy, CURLOPT_SHARE, Share());
    curl_easy_setopt(h->Easy, CURLOPT_URL, Url.c_str());
    curl_easy_setopt(h->Easy, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    curl_easy_setopt(h->Easy, CURLOPT_MAXAGE_CONN, kKeepSeconds);
    curl_easy_setopt(h->Easy, CURLOPT_TCP_NODELAY, 1L);
    // Every encoding libcurl can decode; the server compresses large replies.
    if (AcceptCompressed)
        curl_easy_setopt(h->Easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(h->Easy, CURLOPT_POST, 1L);
    curl_easy_setopt(h->Easy, CURLOPT_POSTFIELDS, Body.data());
    curl_easy_setopt(h->Easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(Body.size()));
    headers.List = curl_slist_append(headers.List, "Accept: text/html, */*");
    const std::string contentType = "Content-Type: " + ContentType;
    headers.List = curl_slist_append(headers.List, contentType.c_str());
    headers.List = curl_slist_append(headers.List, "Expect:");
    curl_easy_setopt(h->Easy, CURLOPT_HTTPHEADER, headers.List);
    curl_easy_setopt(h->Easy, CURLOPT_USERAGENT, "Mozilla/3.0 (compatible; Indy Library)");
    curl_easy_setopt(h->Easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h->Easy, CURLOPT_CONNECTTIMEOUT_MS, ConnectTimeoutMs);
    // A reply that announces its length is refused before any of it is read.
    curl_easy_setopt(h->Easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(MaxReplyBytes));
    curl_easy_setopt(h->Easy, CURLOPT_WRITEFUNCTION, &THttpPost::Collect);
    curl_easy_setopt(h->Easy, CURLOPT_WRITEDATA, this);
    HeaderLines.clear();
    curl_easy_setopt(h->Easy, CURLOPT_HEADERFUNCTION, &THttpPost::CollectHeader);
    curl_easy_setopt(h->Easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(h->Easy, CURLOPT_ERRORBUFFER, error);
    if (Proxy.Use) {
        curl_easy_setopt(h->Easy, CURLOPT_PROXY, proxy.c_str());
        curl_easy_setopt(h->Easy, CURLOPT_PROXYAUTH, static_cast<long>(CURLAUTH_BASIC));
        curl_easy_setopt(h->Easy, CURLOPT_PROXYUSERNAME, Proxy.UserName.c_str());
        curl_easy_setopt(h->Easy, CURLOPT_PROXYPASSWORD, Proxy.Password.c_str());
    } else {
        // No proxy at all, whatever the environment says.
        curl_easy_setopt(h->Easy, CURLOPT_PROXY, "");
    }

    Easy = h->Easy;
    curl_multi_add_handle(h->Multi, h->Easy);
    {
        std::lock_guard<std::mutex> guard(WakeLock);
        Multi = h->Multi;
    }
    // The multi interface waits in curl_multi_poll, which Cancel interrupts
    // at once: a cancelled call returns without waiting for the network.
    CURLcode result = CURLE_OK;
    for (int running = 1; running && !Cancelled;) {
        if (curl_multi_perform(h->Multi, &running) != CURLM_OK)
            break;
        if (running)
            curl_multi_poll(h->Multi, nullptr, 0, 1000, nullptr);
    }
    bool done = false;
    for (int left = 0; CURLMsg* m = curl_multi_info_read(h->Multi, &left);)
        if (m->msg == CURLMSG_DONE) {
            result = m->data.result;
            done = true;
        }
    {
        std::lock_guard<std::mutex> guard(WakeLock);
        Multi = nullptr;
    }
    curl_easy_getinfo(h->Easy, CURLINFO_NUM_CONNECTS, &NewConnections);
    Made += NewConnections;
    curl_off_t wire = 0;
    curl_easy_getinfo(h->Easy, CURLINFO_SIZE_DOWNLOAD_T, &wire);
    WireBytes = static_cast<long long>(wire);
    // Removed after a whole transfer, the connection stays in the channel's
    // cache for the next post.
    curl_multi_remove_handle(h->Multi, h->Easy);
    Easy = nullptr;

    if (Cancelled) {
        Outcome = TOutcome::Cancelled;
    } else if (Overflowed || result == CURLE_FILESIZE_EXCEEDED) {
        Outcome = TOutcome::TooLarge;
    } else if (result != CURLE_OK || !done) {
        Outcome = TOutcome::Failed;
        Error = error[0] ? std::string(error) : std::string(curl_easy_strerror(result));
        // Through a proxy, the only connection made is the one to the proxy,
        // and with no read time-out a time-out can only be that connect.
        ProxyFailed = Proxy.Use && (result == CURLE_COULDNT_RESOLVE_PROXY ||
                                    result == CURLE_COULDNT_CONNECT || result == CURLE_OPERATION_TIMEDOUT);
    } else {
        Outcome = TOutcome::Answered;
        curl_easy_getinfo(h->Easy, CURLINFO_RESPONSE_CODE, &Status);
    }
    if (Outcome != TOutcome::Answered)
        std::string().swap(Reply);
    else
        // A channel is kept only after a whole transfer: one that was cut
        // short, refused or cancelled may have left its connection anywhere.
        Pool().Give(std::move(h));
}

void THttpPost::Cancel()
{
    Cancelled = true;
    std::lock_guard<std::mutex> guard(WakeLock);
    if (Multi)
        curl_multi_wakeup(static_cast<CURLM*>(Multi));
}
