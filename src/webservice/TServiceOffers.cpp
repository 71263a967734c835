#include "TServiceOffers.h"

#include <charconv>
#include <map>
#include <mutex>

namespace {

std::mutex Lock;
std::map<QString, std::size_t>& PartLimits()
{
    static std::map<QString, std::size_t> limits;
    return limits;
}

} // namespace

void TServiceOffers::NoteUploadPartLimit(const QString& url, const std::string& headerValue)
{
    std::size_t limit = 0;
    const char* end = headerValue.data() + headerValue.size();
    const auto [at, ec] = std::from_chars(headerValue.data(), end, limit);
    std::lock_guard<std::mutex> guard(Lock);
    // A service that stops saying it (another one behind the same address
    // after an update, say) is taken at its word.
    if (headerValue.empty() || ec != std::errc() || at != end)
        PartLimits().erase(url);
    else
        PartLimits()[url] = limit;
}

std::size_t TServiceOffers::UploadPartLimit(const QString& url)
{
    std::lock_guard<std::mutex> guard(Lock);
    const auto it = PartLimits().find(url);
    return it == PartLimits().end() ? 0 : it->second;
}

void TServiceOffers::Clear()
{
    std::lock_guard<std::mutex> guard(Lock);
    PartLimits().clear();
}
