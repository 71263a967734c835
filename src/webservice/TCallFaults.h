#pragma once
// A seam for tests in the transport: every data-service and upload call is
// counted here, and a test can make one chosen call fail the way a real link
// fails. Nothing arms it in the programs, so there it only counts.

#include <atomic>
#include <optional>

class TCallFaults
{
public:
    enum class TKind {
        ServerError, // the service answers with an error text; nothing was done there
        Refused,     // no connection could be made; nothing reached the service
        CutReply,    // the service did the work, the reply broke off halfway
        Cancelled    // the user cancelled the wait before the request went out
    };

    // The nth call from now (1 for the next) fails with kind; one at a time.
    static void FailCall(int n, TKind kind);
    // No call fails any more.
    static void Clear();
    // Calls made since the last ResetCount.
    static int Count();
    static void ResetCount();
    // A short name for messages ("server error", "refused", …).
    static const char* Name(TKind kind);

    // The transport asks once per call; the fault for this call, if any.
    static std::optional<TKind> Take();

private:
    static std::atomic<int> FCalls;
    static std::atomic<int> FFailAt; // call number that fails; 0 for none
    static std::atomic<int> FKind;
};
