/*
 * Builds the web-service requests for one page. The reads and the options save are added to a
 * caller's TCallGroup together with a reply handler; that handler fills values the caller owns
 * once the group executes. SavePageData, PublishPendingPage and RestorePage each run their own
 * request at once and return what it answered. Every request takes the website id from the HostId
 * function at the moment the request is built.
 */
#include "TPageCalls.h"

#include "TCallGroup.h"
#include "TfrmDataWebRqst.h"

#include <utility>

TPageCalls::TPageCalls(std::function<int()> hostId) : HostId(std::move(hostId)) {}

// Searches the few told pairs in order. It returns a pointer into ById, which stays valid only
// while ById is unchanged, or null when the service told nothing for that id.
const QString* TToldTokens::Of(int pageId) const
{
    for (const auto& [id, uid] : ById)
        if (id == pageId)
            return &uid;
    return nullptr;
}

void TPageCalls::PageData(TCallGroup& group, int pageId, TPageRecord& page, TToldTokens& told) const
{
    group
        .Add(HostId(), QStringLiteral("getPageData"),
             [&page, &told](TfrmDataWebRqst& rq) {
                 const TRemoteDataSet& r = rq.Results();
                 page = TPageRecord::FromRow(r);
                 // Cleared first, so a reread never keeps tokens from an earlier read.
                 told.ById.clear();
                 // Reads the fields liveId/liveLockUid and pendingId/pendingLockUid. A pair is
                 // kept only when both its id and its token are non-empty, so a service that sends
                 // neither leaves ById empty.
                 for (const char* version : {"live", "pending"}) {
                     const QString id = QLatin1String(version) + QLatin1String("Id");
                     const QString uid = QLatin1String(version) + QLatin1String("LockUid");
                     if (!r.AsString(id).isEmpty() && !r.AsString(uid).isEmpty())
                         told.ById.emplace_back(r.AsInteger(id), r.AsString(uid));
                 }
             })
        .AddIntParam(QStringLiteral("pageId"), pageId);
}

void TPageCalls::PageOptions(TCallGroup& group, int pageId, TRemoteDataSet& options) const
{
    // The results are moved out of the request into options once the group runs.
    group
        .Add(HostId(), QStringLiteral("getPageOptions"),
             [&options](TfrmDataWebRqst& rq) { options = std::move(rq.Results()); })
        .AddIntParam(QStringLiteral("pageId"), pageId);
}

void TPageCalls::History(TCallGroup& group, int threadId, std::function<void(TRemoteDataSet& rows)> reply) const
{
    // reply gets the request's own result set by reference, so it must finish with the rows during
    // the call.
    group
        .Add(HostId(), QStringLiteral("getPageHistory"),
             [reply = std::move(reply)](TfrmDataWebRqst& rq) { reply(rq.Results()); })
        .AddIntParam(QStringLiteral("pageThreadId"), threadId);
}

TPageSaveReply TPageCalls::SavePageData(int pageId, const TPageRecord& page, const QString& userName) const
{
    TRemoteDataSet dsPage;
    // The record travels as a one-row data set parameter.
    page.AddToDataSet(dsPage);
    TfrmDataWebRqst rq(HostId());
    rq.AddIntParam(QStringLiteral("pageId"), pageId);
    rq.AddDataSetParam(QStringLiteral("dsPage"), dsPage);
    rq.AddStrParam(QStringLiteral("userName"), userName);
    // Runs at once, outside any group. A failed call surfaces as the request's exception, and
    // nothing is returned.
    rq.Execute(QStringLiteral("savePageData"));
    // Empty tokens in the reply make callers read the tokens from the service separately.
    const TRemoteDataSet& r = rq.Results();
    return {r.AsInteger(QStringLiteral("id")), r.AsInteger(QStringLiteral("masterPageId")),
            r.AsString(QStringLiteral("lockUid")), r.AsString(QStringLiteral("masterLockUid"))};
}

void TPageCalls::SavePageOptions(TCallGroup& group, int pageId, const TRemoteDataSet& options,
                                 std::function<void()> saved) const
{
    // Unlike the reads, the added request is kept so that its parameters can be attached after
    // Add. saved is called only from the group's reply handler.
    TfrmDataWebRqst& rq = group.Add(HostId(), QStringLiteral("savePageOptions"),
                                    [saved = std::move(saved)](TfrmDataWebRqst&) { saved(); });
    rq.AddIntParam(QStringLiteral("pageId"), pageId);
    rq.AddDataSetParam(QStringLiteral("dsPageOptions"), options);
}

TPublishReply TPageCalls::PublishPendingPage(int pageId) const
{
    TfrmDataWebRqst rq(HostId());
    rq.AddIntParam(QStringLiteral("pageId"), pageId);
    // The reply's lockUid and masterLockUid become the two tokens; empty ones mean the service did
    // not tell them.
    rq.Execute(QStringLiteral("publishPendingPage"));
    const TRemoteDataSet& r = rq.Results();
    return {r.AsString(QStringLiteral("lockUid")), r.AsString(QStringLiteral("masterLockUid"))};
}

int TPageCalls::RestorePage(int pageId) const
{
    TfrmDataWebRqst rq(HostId());
    rq.AddIntParam(QStringLiteral("pageId"), pageId);
    rq.Execute(QStringLiteral("restorePage"));
    // The service's "result" field is the page id the caller selects after the restore.
    return rq.Results().AsInteger(QStringLiteral("result"));
}
