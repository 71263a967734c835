#pragma once
// Slows down the guessing of passwords. After a few failed logins for one
// login name, or from one address, every further attempt for that name or
// from that address is answered later and later, up to a bound; attempts
// that arrive together are answered one after the other, so that sending
// many at once gains nothing. Names and addresses that did not fail are
// not slowed at all. Failures are forgotten after a quiet while.

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>

class TLoginThrottle
{
public:
    using TTime = std::chrono::steady_clock::time_point;
    using TClock = std::function<TTime()>;

    // Failures answered at once: for one login name, and from one address
    // (which an office may share, so it gets more).
    static constexpr int FreeFailures = 3;
    static constexpr int FreeFailuresPerAddress = 10;
    static constexpr std::chrono::milliseconds FirstDelay{500};
    static constexpr std::chrono::milliseconds MostDelay{8000};
    static constexpr std::chrono::minutes ForgetAfter{15};

    struct TDecision
    {
        bool Refused = false; // too many attempts under way: not even checked
        TTime AnswerAt{};     // the answer goes out no sooner
    };

    // An attempt for login from address; counts as a failure until
    // Succeeded says otherwise.
    TDecision Attempt(const std::string& login, const std::string& address);
    void Succeeded(const std::string& login, const std::string& address);

    TClock Clock = [] { return std::chrono::steady_clock::now(); };

private:
    struct TRecord
    {
        int Failures = 0;
        TTime Last{};
        TTime Next{}; // when the latest slowed answer goes out
    };

    std::mutex Lock;
    std::map<std::string, TRecord> Records; // "name:" + login, "from:" + address

    TRecord& Fresh(const std::string& key, TTime now);
    void Prune(TTime now);
};
