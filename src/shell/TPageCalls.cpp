#include "TPageCalls.h"

#include "TCallGroup.h"
#include "TfrmDataWebRqst.h"

#include <utility>

TPageCalls::TPageCalls(std::function<int()> hostId) : HostId(std::move(hostId)) {}

void TPageCalls::PageData(TCallGroup& group, int pageId, TPageRecord& page) const
{
    group
        .Add(HostId(), QStringLiteral("getPageData"),
             [&page](TfrmDataWebRqst& rq) { page = TPageRecord::FromRow(rq.Results()); })
        .AddIntParam(QStringLiteral("pageId"), pageId);
}

void TPageCalls::PageOptions(TCallGroup& group, int pageId, TRemoteDataSet& options) const
{
    group
        .Add(HostId(), QStringLiteral("getPageOptions"),
             [&options](TfrmDataWebRqst& rq) { options = std::move(rq.Results()); })
        .AddIntParam(QStringLiteral("pageId"), pageId);
}

void TPageCalls::History(TCallGroup& group, int threadId, std::function<void(TRemoteDataSet& rows)> reply) const
{
    group
        .Add(HostId(), QStringLiteral("getPageHistory"),
             [reply = std::move(reply)](TfrmDataWebRqst& rq) { reply(rq.Results()); })
        .AddIntParam(QStringLiteral("pageThreadId"), threadId);
}

TPageSaveReply TPageCalls::SavePageData(int pageId, const TPageRecord& page, const QString& userName) const
{
    TRemoteDataSet dsPage;
    page.AddToDataSet(dsPage);
    TfrmDataWebRqst rq(HostId());
    rq.AddIntParam(QStringLiteral("pageId"), pageId);
    rq.AddDataSetParam(QStringLiteral("dsPage"), dsPage);
    rq.AddStrParam(QStringLiteral("userName"), userName);
    rq.Execute(QStringLiteral("savePageData"));
    const TRemoteDataSet& r = rq.Results();
    return {r.AsInteger(QStringLiteral("id")), r.AsInteger(QStringLiteral("masterPageId")),
            r.AsString(QStringLiteral("lockUid")), r.AsString(QStringLiteral("masterLockUid"))};
}

void TPageCalls::SavePageOptions(int pageId, const TRemoteDataSet& options) const
{
    TfrmDataWebRqst rq(HostId());
    rq.AddIntParam(QStringLiteral("pageId"), pageId);
    rq.AddDataSetParam(QStringLiteral("dsPageOptions"), options);
    rq.Execute(QStringLiteral("savePageOptions"));
}

void TPageCalls::PublishPendingPage(int pageId) const
{
    TfrmDataWebRqst rq(HostId());
    rq.AddIntParam(QStringLiteral("pageId"), pageId);
    rq.Execute(QStringLiteral("publishPendingPage"));
}

int TPageCalls::RestorePage(int pageId) const
{
    TfrmDataWebRqst rq(HostId());
    rq.AddIntParam(QStringLiteral("pageId"), pageId);
    rq.Execute(QStringLiteral("restorePage"));
    return rq.Results().AsInteger(QStringLiteral("result"));
}
