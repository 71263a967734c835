/*
 * Runs a batch of prepared web-service requests at once and reports them as one. Execute takes the
 * queued calls and builds each body and takes each TCallFaults fault on the calling thread, in the
 * order added. Then, inside one TServiceWait, it runs every transfer on a thread of its own, all
 * sharing one TCallCancel. A TEntry registers a post in that TCallCancel for the TEntry's
 * lifetime, so Cancel reaches every registered post. Afterwards, reply functions run for the calls
 * that succeeded, and the first stored exception is rethrown.
 */
#include "TCallGroup.h"

#include "TCallFaults.h"
#include "THourglass.h"
#include "THttpPost.h"
#include "TServiceWait.h"
#include "TfrmDataWebRqst.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <thread>

void TCallCancel::Cancel()
{
    std::lock_guard<std::mutex> guard(Lock);
    // The flag is set under the lock, so an entry that registers later sees it and cancels its
    // post at once.
    Cancelled = true;
    for (THttpPost* post : Running)
        post->Cancel();
}

TCallCancel::TEntry::TEntry(TCallCancel& group, THttpPost& post) : Group(group), Post(post)
{
    std::lock_guard<std::mutex> guard(Group.Lock);
    Group.Running.push_back(&Post);
    if (Group.Cancelled)
        Post.Cancel();
}

TCallCancel::TEntry::~TEntry()
{
    std::lock_guard<std::mutex> guard(Group.Lock);
    // Removing the post under the same lock means Cancel never reaches a post after its entry has
    // gone.
    Group.Running.erase(std::find(Group.Running.begin(), Group.Running.end(), &Post));
}

void TCallGroup::Add(TfrmDataWebRqst& rq, const QString& procName)
{
    Calls.push_back({&rq, procName, nullptr, nullptr});
}

TfrmDataWebRqst& TCallGroup::Add(int hostId, const QString& procName,
                                 std::function<void(TfrmDataWebRqst&)> reply)
{
    // The shared pointer kept in the call holds the group's own request alive until Execute's
    // local copy of the calls is destroyed.
    auto rq = std::make_shared<TfrmDataWebRqst>(hostId);
    Calls.push_back({rq.get(), procName, rq, std::move(reply)});
    return *rq;
}

void TCallGroup::Execute()
{
    std::vector<TCall> calls;
    // Swapping empties the group first, so it can be reused even when Execute throws.
    calls.swap(Calls);
    if (calls.empty())
        return;
    THourglass hourglass;
    struct TJob
    {
        TfrmDataWebRqst* Request;
        std::string Body;
        std::optional<int> Fault;
        std::exception_ptr Failure;
    };
    // Bodies and faults on this thread, in the order added.
    std::vector<TJob> jobs;
    jobs.reserve(calls.size());
    for (const TCall& c : calls) {
        // Faults are taken in the order added, so each call gets the next call number.
        const auto fault = TCallFaults::Take();
        jobs.push_back({c.Request, c.Request->FormBody(c.Proc),
                        fault ? std::optional<int>(static_cast<int>(*fault)) : std::nullopt, nullptr});
    }
    TCallCancel cancel;
    const auto run = [&cancel](TJob& job) {
        try {
            job.Request->TakeReply(job.Request->Transfer(job.Body, job.Fault, &cancel));
        } catch (...) {
            job.Failure = std::current_exception();
        }
    };
    TServiceWait::Run(
        calls.front().Request->ServiceUrl,
        [&] {
            // One thread per call but the first, which runs on the waiting
            // worker itself.
            std::vector<std::thread> threads;
            // jobs is not empty here, so size - 1 cannot wrap.
            threads.reserve(jobs.size() - 1);
            for (std::size_t i = 1; i < jobs.size(); ++i)
                threads.emplace_back([&run, &job = jobs[i]] { run(job); });
            // Example: with three calls, jobs 1 and 2 run on new threads and job 0 runs here; all
            // of them are joined before the wait ends.
            run(jobs.front());
            for (std::thread& t : threads)
                t.join();
        },
        [&cancel] { cancel.Cancel(); });
    // Reply functions run only for calls with no stored failure, and they all run before any
    // exception is rethrown.
    for (std::size_t i = 0; i < jobs.size(); ++i)
        if (!jobs[i].Failure && calls[i].Reply)
            calls[i].Reply(*calls[i].Request);
    // Rethrowing in job order makes the failure of the first call added the one that is raised.
    for (const TJob& job : jobs)
        if (job.Failure)
            std::rethrow_exception(job.Failure);
}
