/*
 * Keeps a shared call counter and one armed failure call number, which Take checks on each
 * transport call.
 */
#include "TCallFaults.h"

std::atomic<int> TCallFaults::FCalls{0};
std::atomic<int> TCallFaults::FFailAt{0};
std::atomic<int> TCallFaults::FKind{0};

void TCallFaults::FailCall(int n, TKind kind)
{
    FKind = static_cast<int>(kind);
    // The target is an absolute call number: with 5 calls counted, FailCall(2, kind) fails call 7,
    // and n of 0 or less disarms.
    FFailAt = n > 0 ? FCalls + n : 0;
}

void TCallFaults::Clear()
{
    FFailAt = 0;
}

int TCallFaults::Count()
{
    return FCalls;
}

void TCallFaults::ResetCount()
{
    // A pending failure stays the same distance ahead: a target of 7 at count 5 becomes 2 after
    // the reset.
    const int failIn = FFailAt > 0 ? FFailAt - FCalls : 0;
    FCalls = 0;
    FFailAt = failIn > 0 ? failIn : 0;
}

const char* TCallFaults::Name(TKind kind)
{
    switch (kind) {
    case TKind::ServerError:
        return "server error";
    case TKind::Refused:
        return "refused connection";
    case TKind::CutReply:
        return "reply cut";
    case TKind::Cancelled:
        return "cancelled";
    }
    return "?";
}

std::optional<TCallFaults::TKind> TCallFaults::Take()
{
    const int call = ++FCalls;
    int at = FFailAt;
    if (at == 0 || call != at)
        return std::nullopt;
    // Disarms after firing, so one armed failure hits exactly one call.
    FFailAt = 0;
    return static_cast<TKind>(FKind.load());
}
