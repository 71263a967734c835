#pragma once
// Several independent calls of the web services made at once: each on a
// connection of its own, all waited for together, so that a command that
// needs several replies pays the round trip of one call, not the sum.
//
// Usage: prepare each TfrmDataWebRqst as for Execute (address, host,
// parameters), Add it with its procedure name, then Execute the group. The
// wait is that of a single call (TServiceWait): modal, with the one Cancel
// stopping every call of the group. Each request's Results then hold its
// reply, as after its own Execute. The calls must not depend on each other:
// their order at the service is not fixed.
//
// A call that fails fails the group with that call's exception, as its own
// Execute would have raised it; when several fail, the first added wins.
// The other calls are still waited for (a save among them has then been
// done or not, as without the group), and their Results are filled.
// Each call is one call for TCallFaults, counted in the order added.
//
// A call may instead be made by the group itself (Add with a host id): the
// group owns its request, and its reply function reads the Results once
// the group is done. Each reply function runs when its own call succeeded,
// in the order added, even when another call of the group failed: what one
// call did or read is not lost to another's failure. The caller decides
// what to keep when Execute raises.

#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class TfrmDataWebRqst;
class THttpPost;

// The transfers of a group under way, for one Cancel to stop them all.
class TCallCancel
{
public:
    // Cancels the transfers under way, and every one that enters later.
    void Cancel();

    // Registers a transfer for its run (cancelled at once when the group is).
    class TEntry
    {
    public:
        TEntry(TCallCancel& group, THttpPost& post);
        ~TEntry();
        TEntry(const TEntry&) = delete;
        TEntry& operator=(const TEntry&) = delete;

    private:
        TCallCancel& Group;
        THttpPost& Post;
    };

private:
    std::mutex Lock;
    bool Cancelled = false;
    std::vector<THttpPost*> Running;
};

class TCallGroup
{
public:
    // rq must live until Execute returns.
    void Add(TfrmDataWebRqst& rq, const QString& procName);
    // A request of the group's own for the website hostId, to fill with its
    // parameters before Execute; reply reads its Results (see above).
    TfrmDataWebRqst& Add(int hostId, const QString& procName, std::function<void(TfrmDataWebRqst&)> reply);
    // Performs every call added; see above. The group may be used again
    // after Add-ing new calls.
    void Execute();
    int Count() const { return static_cast<int>(Calls.size()); }

private:
    struct TCall
    {
        TfrmDataWebRqst* Request;
        QString Proc;
        std::shared_ptr<TfrmDataWebRqst> Owned;
        std::function<void(TfrmDataWebRqst&)> Reply;
    };
    std::vector<TCall> Calls;
};
