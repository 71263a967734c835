#pragma once
// Pages as threads of versions. A thread is the page's place in the tree
// (path, level, order); a version holds the page's fields as saved at one
// time, and its id is the page id the client works with. A thread has at
// most one live (published) version and at most one pending version, the
// newest saved and not yet published; for a page never published that is
// its only draft. Other versions are archived: kept for the history.
//
// Statements are prepared once per store on first use, so adding thousands
// of pages in one transaction stays quick.

#include "TDatabase.h"
#include "TPageFields.h"

#include <cstdint>
#include <optional>
#include <string>

// Where a page stands in the tree: one URL segment per level, the
// ancestors' segments first.
struct TPagePlace
{
    std::string Url1;
    std::string Url2;
    std::string Url3;
    int Level = 1;
    int Order = 0;
};

// Who saved a version and when ("yyyy-mm-dd hh:mm:ss").
struct TPageStamp
{
    std::string When;
    std::string Who;

    // Now, in the service's local time.
    static TPageStamp Now(std::string who);
};

// One version and the state of its thread.
struct TPageRef
{
    std::int64_t PageId = 0;
    std::int64_t ThreadId = 0;
    std::int64_t PublishedId = 0; // 0: never published
    std::int64_t PendingId = 0;   // 0: none
    int Version = 0;

    bool IsPending() const { return PageId == PendingId; }
    bool IsPublished() const { return PageId == PublishedId; }
    bool IsArchived() const { return !IsPending() && !IsPublished(); }
    // Throws EServiceError when this is an archived version: only the live
    // and the pending version may be saved, published or deleted.
    void RefuseArchived(const char* action) const;
};

class TPageStore
{
public:
    explicit TPageStore(TDatabase& db) : Db(db) {}

    // The version pageId of a page of the website, or nothing.
    std::optional<TPageRef> Find(std::int32_t hostId, std::int64_t pageId);
    // The same; throws EServiceError when there is no such version.
    TPageRef Require(std::int32_t hostId, std::int64_t pageId);

    struct TNewPage
    {
        std::int64_t ThreadId = 0;
        std::int64_t PageId = 0;
    };
    // A new page whose only version (number 1) is not yet published.
    TNewPage AddPage(std::int32_t hostId, const TPagePlace& place, const TPageFields& fields,
                     const TPageStamp& stamp);
    // Adds the next version of the thread, not yet published, and makes it
    // the thread's pending version. Returns its page id.
    std::int64_t AddPendingVersion(std::int64_t threadId, const TPageFields& fields, const TPageStamp& stamp);
    // Makes the thread's pending version the live one; the one live before
    // is archived.
    void PublishPending(std::int64_t threadId);

    TPageFields ReadFields(std::int64_t pageId);
    // Replaces a version's fields and its modification stamp.
    void UpdateFields(std::int64_t pageId, const TPageFields& fields, const TPageStamp& stamp);
    // Gives version to the layout options of version from.
    void CopyOptions(std::int64_t from, std::int64_t to);

private:
    TStatement& Statement(std::optional<TStatement>& slot, const char* sql);

    TDatabase& Db;
    std::optional<TStatement> FindStmt, InsertThread, InsertVersion, SetPending, Publish, Read, Update, Copy;
};
