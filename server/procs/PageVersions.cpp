// Publishing a page's pending version, the list of a page's versions,
// making an old version live again, and the page classes a page has had.

#include "EServiceError.h"
#include "Locks.h"
#include "Procs.h"
#include "TPageStore.h"
#include "TProcRegistry.h"

namespace {

void RequireThread(TProcContext& ctx, std::int64_t threadId)
{
    TStatement st = ctx.Db.Prepare("SELECT 1 FROM page_threads WHERE id = ?1 AND host_id = ?2");
    st.Bind(1, threadId).Bind(2, ctx.HostId);
    if (!st.Step())
        throw EServiceError("There is no page with the thread id " + std::to_string(threadId) +
                            " on this website");
}

// Renews the tokens of the versions that were and are live, as editors
// remember the page by those ids.
void RenewLiveLocks(TProcContext& ctx, std::int64_t before, std::int64_t now)
{
    if (before)
        RenewLock(ctx.Db, ctx.HostId, LockArea::Page, before);
    RenewLock(ctx.Db, ctx.HostId, LockArea::Page, now);
}

// The page's pending version (or the draft of a page never published) goes
// live; the version live before stays in the history. A page with nothing
// pending is left as it is. Answers the tokens the publishing editor keeps
// after it: that of the version asked ("lockUid") and, as the page has no
// pending version any more, that of record 0 ("masterLockUid"), so that it
// need not read them again.
TReplyRows PublishPendingPage(TProcContext& ctx)
{
    TPageStore store(ctx.Db);
    const std::int32_t pageId = ctx.Int("pageId");
    const TPageRef page = store.Require(ctx.HostId, pageId);
    page.RefuseArchived("published");
    if (page.PendingId) {
        store.PublishPending(page.ThreadId);
        RenewLiveLocks(ctx, page.PublishedId, page.PendingId);
    }
    return {{{"result", "OK"},
             {"lockUid", ReadLockUid(ctx.Db, ctx.HostId, LockArea::Page, pageId)},
             {"masterLockUid", ReadLockUid(ctx.Db, ctx.HostId, LockArea::Page, 0)}}};
}

// Newest version first.
TReplyRows GetPageHistory(TProcContext& ctx)
{
    const std::int64_t thread = ctx.Int("pageThreadId");
    RequireThread(ctx, thread);
    TStatement st = ctx.Db.Prepare("SELECT version, created, created_by, modified, modified_by, id "
                                   "FROM page_versions WHERE thread_id = ?1 ORDER BY version DESC");
    st.Bind(1, thread);
    TReplyRows rows;
    while (st.Step())
        rows.push_back({{"pageVersion", std::to_string(st.Int(0))},
                        {"pageCreated", st.Bytes(1)},
                        {"pageCreatedBy", st.Bytes(2)},
                        {"pageModified", st.Bytes(3)},
                        {"pageModifiedBy", st.Bytes(4)},
                        {"pageId", std::to_string(st.Int(5))}});
    return rows;
}

// An old version replaces the live one: it comes back as a new version, so
// the history keeps every version that was ever live. Refused while changes
// wait to be published, which the restore would otherwise bury. "result" is
// the id the tree knows the page by afterwards.
TReplyRows RestorePage(TProcContext& ctx)
{
    TPageStore store(ctx.Db);
    const TPageRef page = store.Require(ctx.HostId, ctx.Int("pageId"));
    if (page.PendingId)
        throw EServiceError("The page has changes waiting to be published: publish or delete them before "
                            "restoring an older version");
    if (page.IsPublished())
        throw EServiceError("Version " + std::to_string(page.Version) +
                            " is the page's live version already");
    TStatement who = ctx.Db.Prepare("SELECT modified_by FROM page_versions WHERE id = ?1");
    who.Bind(1, page.PageId).Step();
    const std::int64_t restored =
        store.AddPendingVersion(page.ThreadId, store.ReadFields(page.PageId), TPageStamp::Now(who.Bytes(0)));
    store.CopyOptions(page.PageId, restored);
    store.PublishPending(page.ThreadId);
    RenewLiveLocks(ctx, page.PublishedId, restored);
    RenewLock(ctx.Db, ctx.HostId, LockArea::SiteTree, 0);
    return {{{"result", std::to_string(restored)}}};
}

// Every class the page's versions have had, each once, oldest first.
TReplyRows GetPluginHistory(TProcContext& ctx)
{
    const std::int64_t thread = ctx.Int("pageThreadId");
    RequireThread(ctx, thread);
    TStatement st = ctx.Db.Prepare("SELECT page_class FROM page_versions WHERE thread_id = ?1 "
                                   "GROUP BY page_class ORDER BY MIN(version)");
    st.Bind(1, thread);
    TReplyRows rows;
    while (st.Step())
        rows.push_back({{"pageClass", st.Bytes(0)}});
    return rows;
}

} // namespace

void RegisterPageVersionProcs(TProcRegistry& procs)
{
    procs.Add(
        {"publishPendingPage", {{"pageId", TParamType::Int}}, /*NeedsWebsite=*/true, PublishPendingPage});
    procs.Add({"getPageHistory", {{"pageThreadId", TParamType::Int}}, /*NeedsWebsite=*/true, GetPageHistory});
    procs.Add({"restorePage", {{"pageId", TParamType::Int}}, /*NeedsWebsite=*/true, RestorePage});
    procs.Add(
        {"getPluginHistory", {{"pageThreadId", TParamType::Int}}, /*NeedsWebsite=*/true, GetPluginHistory});
}
