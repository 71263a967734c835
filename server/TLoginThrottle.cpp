#include "TLoginThrottle.h"

#include <algorithm>

TLoginThrottle::TRecord& TLoginThrottle::Fresh(const std::string& key, TTime now)
{
    TRecord& r = Records[key];
    if (now - r.Last > ForgetAfter)
        r = TRecord{};
    return r;
}

void TLoginThrottle::Prune(TTime now)
{
    // Guessing with ever new names must not fill the memory either.
    if (Records.size() < 100000)
        return;
    for (auto it = Records.begin(); it != Records.end();)
        it = now - it->second.Last > ForgetAfter ? Records.erase(it) : std::next(it);
}

TLoginThrottle::TDecision TLoginThrottle::Attempt(const std::string& login, const std::string& address)
{
    std::lock_guard<std::mutex> guard(Lock);
    const TTime now = Clock();
    Prune(now);
    TRecord& name = Fresh("name:" + login, now);
    TRecord& from = Fresh("from:" + address, now);
    // Failures beyond the free ones, by name or by address.
    const int beyond = std::max(name.Failures - FreeFailures, from.Failures - FreeFailuresPerAddress);
    TDecision d;
    d.AnswerAt = now;
    if (beyond >= 0) {
        const int doublings = std::min(beyond, 16);
        const auto delay = std::min<std::chrono::milliseconds>(FirstDelay * (1 << doublings), MostDelay);
        d.AnswerAt = std::max({now, name.Next, from.Next}) + delay;
        if (d.AnswerAt - now > MostDelay) {
            d.Refused = true;
            d.AnswerAt = now;
            return d;
        }
        name.Next = from.Next = d.AnswerAt;
    }
    ++name.Failures;
    ++from.Failures;
    name.Last = from.Last = now;
    return d;
}

void TLoginThrottle::Succeeded(const std::string& login, const std::string& address)
{
    std::lock_guard<std::mutex> guard(Lock);
    Records.erase("name:" + login);
    // The address keeps its earlier failures: one login that works must not
    // clear the way for guessing others from there.
    const auto from = Records.find("from:" + address);
    if (from != Records.end() && from->second.Failures > 0)
        --from->second.Failures;
}
