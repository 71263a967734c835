#pragma once
// The web-service calls of one page of the open website: its fields,
// options and versions, saving, publishing and restoring. Every read is
// whole before it returns; failures are the request's exceptions.

#include "TPageRecord.h"
#include "TRemoteDataSet.h"

#include <functional>
#include <utility>
#include <vector>

class TCallGroup;

// The ids "savePageData" answers: the version written, and the page it is
// a pending version of (0 when none); and the change tokens of the two as
// the save left them (empty from a service that does not tell them).
struct TPageSaveReply
{
    int PageId = 0;
    int MasterId = 0;
    QString LockUid;
    QString MasterLockUid;
};

// The change tokens a service tells with a page's fields: each version of
// the page with the token it had when the fields were read (none from a
// service that does not tell them).
struct TToldTokens
{
    std::vector<std::pair<int, QString>> ById;
    // The token told for the version id (0: the page has no such version).
    const QString* Of(int pageId) const;
};

// What a publish leaves: the tokens of the version published and of record
// 0 (empty from a service that does not tell them).
struct TPublishReply
{
    QString LockUid;
    QString MasterLockUid;
};

class TPageCalls
{
public:
    // hostId gives the open website at the time of each call.
    explicit TPageCalls(std::function<int()> hostId);

    // The reads are calls of a group: each value is set once the group ran
    // (and must live until then), so that independent reads cost one wait.
    void PageData(TCallGroup& group, int pageId, TPageRecord& page, TToldTokens& told) const;
    void PageOptions(TCallGroup& group, int pageId, TRemoteDataSet& options) const;
    // Every version of the page thread, newest first, to reply.
    void History(TCallGroup& group, int threadId, std::function<void(TRemoteDataSet& rows)> reply) const;

    TPageSaveReply SavePageData(int pageId, const TPageRecord& page, const QString& userName) const;
    // A call of the group; saved runs once it succeeded.
    void SavePageOptions(TCallGroup& group, int pageId, const TRemoteDataSet& options,
                         std::function<void()> saved) const;
    TPublishReply PublishPendingPage(int pageId) const;
    // Makes the version with this id the page again; the id to select after.
    int RestorePage(int pageId) const;

private:
    std::function<int()> HostId;
};
