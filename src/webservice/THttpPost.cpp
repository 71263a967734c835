#include "THttpPost.h"

#include <curl/curl.h>

#include <algorithm>

namespace {

void GlobalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct TCurl
{
    CURL* Easy = curl_easy_init();
    CURLM* Multi = curl_multi_init();
    curl_slist* Headers = nullptr;
    ~TCurl()
    {
        if (Multi && Easy)
            curl_multi_remove_handle(Multi, Easy);
        curl_slist_free_all(Headers);
        curl_easy_cleanup(Easy);
        curl_multi_cleanup(Multi);
    }
};

} // namespace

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

void THttpPost::Run()
{
    TCurl h;
    if (!h.Easy || !h.Multi) {
        Error = "Could not create an HTTP request";
        return;
    }
    char error[CURL_ERROR_SIZE] = "";
    const std::string proxy = Proxy.Server + ":" + std::to_string(Proxy.Port);

    curl_easy_setopt(h.Easy, CURLOPT_URL, Url.c_str());
    curl_easy_setopt(h.Easy, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_0);
    curl_easy_setopt(h.Easy, CURLOPT_POST, 1L);
    curl_easy_setopt(h.Easy, CURLOPT_POSTFIELDS, Body.data());
    curl_easy_setopt(h.Easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(Body.size()));
    h.Headers = curl_slist_append(h.Headers, "Accept: text/html, */*");
    h.Headers = curl_slist_append(h.Headers, "Content-Type: application/x-www-form-urlencoded");
    h.Headers = curl_slist_append(h.Headers, "Expect:");
    curl_easy_setopt(h.Easy, CURLOPT_HTTPHEADER, h.Headers);
    curl_easy_setopt(h.Easy, CURLOPT_USERAGENT, "Mozilla/3.0 (compatible; Indy Library)");
    curl_easy_setopt(h.Easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h.Easy, CURLOPT_CONNECTTIMEOUT_MS, ConnectTimeoutMs);
    // A reply that announces its length is refused before any of it is read.
    curl_easy_setopt(h.Easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(MaxReplyBytes));
    curl_easy_setopt(h.Easy, CURLOPT_WRITEFUNCTION, &THttpPost::Collect);
    curl_easy_setopt(h.Easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(h.Easy, CURLOPT_ERRORBUFFER, error);
    if (Proxy.Use) {
        curl_easy_setopt(h.Easy, CURLOPT_PROXY, proxy.c_str());
        curl_easy_setopt(h.Easy, CURLOPT_PROXYAUTH, static_cast<long>(CURLAUTH_BASIC));
        curl_easy_setopt(h.Easy, CURLOPT_PROXYUSERNAME, Proxy.UserName.c_str());
        curl_easy_setopt(h.Easy, CURLOPT_PROXYPASSWORD, Proxy.Password.c_str());
    } else {
        // No proxy at all, whatever the environment says.
        curl_easy_setopt(h.Easy, CURLOPT_PROXY, "");
    }

    Easy = h.Easy;
    curl_multi_add_handle(h.Multi, h.Easy);
    {
        std::lock_guard<std::mutex> guard(WakeLock);
        Multi = h.Multi;
    }
    // The multi interface waits in curl_multi_poll, which Cancel interrupts
    // at once: a cancelled call returns without waiting for the network.
    CURLcode result = CURLE_OK;
    for (int running = 1; running && !Cancelled;) {
        if (curl_multi_perform(h.Multi, &running) != CURLM_OK)
            break;
        if (running)
            curl_multi_poll(h.Multi, nullptr, 0, 1000, nullptr);
    }
    for (int left = 0; CURLMsg* m = curl_multi_info_read(h.Multi, &left);)
        if (m->msg == CURLMSG_DONE)
            result = m->data.result;
    {
        std::lock_guard<std::mutex> guard(WakeLock);
        Multi = nullptr;
    }

    if (Cancelled) {
        Outcome = TOutcome::Cancelled;
    } else if (Overflowed || result == CURLE_FILESIZE_EXCEEDED) {
        Outcome = TOutcome::TooLarge;
    } else if (result != CURLE_OK) {
        Outcome = TOutcome::Failed;
        Error = error[0] ? std::string(error) : std::string(curl_easy_strerror(result));
        // Through a proxy, the only connection made is the one to the proxy,
        // and with no read time-out a time-out can only be that connect.
        ProxyFailed = Proxy.Use && (result == CURLE_COULDNT_RESOLVE_PROXY ||
                                    result == CURLE_COULDNT_CONNECT || result == CURLE_OPERATION_TIMEDOUT);
    } else {
        Outcome = TOutcome::Answered;
        curl_easy_getinfo(h.Easy, CURLINFO_RESPONSE_CODE, &Status);
    }
    if (Outcome != TOutcome::Answered)
        std::string().swap(Reply);
}

void THttpPost::Cancel()
{
    Cancelled = true;
    std::lock_guard<std::mutex> guard(WakeLock);
    if (Multi)
        curl_multi_wakeup(static_cast<CURLM*>(Multi));
}
