#include "TPageCalls.h"

#include "TfrmDataWebRqst.h"

#include <utility>

TPageCalls::TPageCalls(std::function<int()> hostId) : HostId(std::move(hostId)) {}

TPageRecord TPageCalls::PageData(int pageId) const
{
    TfrmDataWebRqst rq(HostId());
    rq.AddIntParam(QStringLiteral("pageId"), pageId);
    rq.Execute(QStringLiteral("getPageData"));
    return TPageRecord::FromRow(rq.Results());
}

TRemoteDataSet TPageCalls::PageOptions(int pageId) const
{
    TfrmDataWebRqst rq(HostId());
    rq.AddIntParam(QStringLiteral("pageId"), pageId);
    rq.Execute(QStringLiteral("getPageOptions"));
    return std::move(rq.Results());
}

TRemoteDataSet TPageCalls::History(int threadId) const
{
    TfrmDataWebRqst rq(HostId());
    rq.AddIntParam(QStringLiteral("pageThreadId"), threadId);
    rq.Execute(QStringLiteral("getPageHistory"));
    return std::move(rq.Results());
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
    return {rq.Results().AsInteger(QStringLiteral("id")),
            rq.Results().AsInteger(QStringLiteral("masterPageId"))};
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
