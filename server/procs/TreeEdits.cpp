// Changes to a website's tree: moving and renaming pages, adding a page and
// deleting one. Each is checked against the whole tree before it is stored,
// and renews the site tree's change token.

#include "EServiceError.h"
#include "Locks.h"
#include "Procs.h"
#include "TPageStore.h"
#include "TProcRegistry.h"
#include "TSiteTree.h"

#include <set>

namespace {

// Finds a field by name in one row of the data set. number is the row's position counted from 1,
// used only in error messages. The returned reference lives as long as the row.
const std::string& Column(const TDataSetRow& row, std::size_t number, const char* name)
{
    const TDataSetField* f = FindDataSetField(row, name);
    if (!f)
        throw EServiceError("Row " + std::to_string(number) + " of \"dsSiteTree\" has no field \"" + name +
                            "\"");
    return f->Value;
}

// Text that ParseInt32 rejects, such as "12a", becomes an error naming the field and the row.
int NumberColumn(const TDataSetRow& row, std::size_t number, const char* name)
{
    const std::string& text = Column(row, number, name);
    const auto value = ParseInt32(text);
    if (!value)
        throw EServiceError("The field \"" + std::string(name) + "\" of row " + std::to_string(number) +
                            " of \"dsSiteTree\" is " + QuoteForError(text) + ", not a number");
    return *value;
}

// The client sends its whole page list after moves or a URL change; a page
// it does not list keeps its place.
TReplyRows SaveSiteTree(TProcContext& ctx)
{
    TPageStore store(ctx.Db);
    TSiteTree tree = TSiteTree::Load(ctx.Db, ctx.HostId);
    std::set<std::int64_t> listed;
    std::size_t number = 0;
    for (const TDataSetRow& row : ctx.DataSet("dsSiteTree")) {
        ++number;
        // Require resolves the id on this website. The duplicate check below goes by thread, so a
        // live page listed once by its published id and once by its pending id counts twice.
        const TPageRef page = store.Require(ctx.HostId, NumberColumn(row, number, "pageId"));
        if (!listed.insert(page.ThreadId).second)
            throw EServiceError("The page " + std::to_string(page.PageId) +
                                " is listed twice in \"dsSiteTree\"");
        TTreePage* place = tree.Find(page.ThreadId);
        // Changes go to the loaded tree in memory; nothing is stored until Validate has checked
        // the whole tree.
        place->Url1 = Column(row, number, "pageUrl1");
        place->Url2 = Column(row, number, "pageUrl2");
        place->Url3 = Column(row, number, "pageUrl3");
        place->Level = NumberColumn(row, number, "pageLevel");
        place->Order = NumberColumn(row, number, "pageOrder");
    }
    tree.Validate();
    tree.Save(ctx.Db);
    // The change token is renewed only after the save; a failed validation throws before either
    // step.
    RenewLock(ctx.Db, ctx.HostId, LockArea::SiteTree, 0);
    return {{{"result", "OK"}}};
}

// The new page goes last among its siblings; its "result" is its page id.
TReplyRows MakeNewPage(TProcContext& ctx)
{
    TSiteTree tree = TSiteTree::Load(ctx.Db, ctx.HostId);
    TTreePage place{0, ctx.Str("url1"), ctx.Str("url2"), ctx.Str("url3"), ctx.Int("level"), 0};
    // Level 1 looks at every page, level 2 at pages with the same Url1, and level 3 at pages
    // matching both Url1 and Url2. If matching pages have orders 1, 2 and 5, the new page gets 6.
    for (const TTreePage& p : tree.Pages())
        if (place.Level == 1 || (p.Url1 == place.Url1 && (place.Level == 2 || p.Url2 == place.Url2)))
            place.Order = std::max(place.Order, p.Order + 1);
    // The page is added to the tree only so that Validate sees the tree with it included. The page
    // itself is stored by AddPage below.
    tree.Pages().push_back(place);
    tree.Validate();

    TPageFields fields;
    fields.PageTitle = ctx.Str("pageTitle");
    fields.MenuTitle = ctx.Str("menuTitle");
    fields.ShowInMenu = ctx.Bool("showInMenu");
    fields.ShowInSitemap = ctx.Bool("showInSitemap");
    fields.AllowCaching = ctx.Bool("allowCaching");
    fields.SeoTitle = ctx.Str("pageSeoTitle");
    fields.Keywords = ctx.Str("pageKeywords");
    fields.Description = ctx.Str("pageDescription");
    fields.PageClass = ctx.Str("pageClass");
    fields.PageTarget = ctx.Str("pageTarget");
    // Checked after tree validation, so a bad place is reported before missing titles.
    if (fields.PageTitle.empty() || fields.MenuTitle.empty())
        throw EServiceError("A new page needs a page title and a menu title");
    TPageFields::CheckTarget(fields.PageTarget);

    TPageStore store(ctx.Db);
    const auto added =
        store.AddPage(ctx.HostId, {place.Url1, place.Url2, place.Url3, place.Level, place.Order}, fields,
                      TPageStamp::Now(ctx.Str("userName")));
    if (ctx.Bool("publish"))
        store.PublishPending(added.ThreadId);
    // Orders across the website are renumbered after the insert and the optional publish, before
    // the change token is renewed.
    TSiteTree::RenumberOrders(ctx.Db, ctx.HostId);
    RenewLock(ctx.Db, ctx.HostId, LockArea::SiteTree, 0);
    return {{{"result", std::to_string(added.PageId)}}};
}

// Renews the page lock of each version id the page has, skipping an id of 0.
void RenewPageLocks(TProcContext& ctx, const TPageRef& page)
{
    for (const std::int64_t id : {page.PublishedId, page.PendingId})
        if (id)
            RenewLock(ctx.Db, ctx.HostId, LockArea::Page, id);
}

// The pending version of a live page is dropped alone, leaving the live
// page as it was. Otherwise the whole page goes, with the pages below it.
TReplyRows DeletePage(TProcContext& ctx)
{
    TPageStore store(ctx.Db);
    const TPageRef page = store.Require(ctx.HostId, ctx.Int("pageId"));
    page.RefuseArchived("deleted");
    if (page.IsPending() && page.PublishedId) {
        RenewPageLocks(ctx, page);
        // The thread's pending_id is cleared before the version row is deleted, so the thread
        // never points at a missing version.
        ctx.Db.Prepare("UPDATE page_threads SET pending_id = NULL WHERE id = ?1")
            .Bind(1, page.ThreadId)
            .Run();
        ctx.Db.Prepare("DELETE FROM page_versions WHERE id = ?1").Bind(1, page.PageId).Run();
    } else {
        TSiteTree tree = TSiteTree::Load(ctx.Db, ctx.HostId);
        const TTreePage* place = tree.Find(page.ThreadId);
        if (tree.IsIndex(*place))
            throw EServiceError("The index page cannot be deleted");
        TStatement remove = ctx.Db.Prepare("DELETE FROM page_threads WHERE id = ?1");
        // For every thread of the subtree, the locks on its versions are renewed before its row is
        // deleted.
        for (const std::int64_t thread : tree.Subtree(*place)) {
            TStatement ids = ctx.Db.Prepare(
                "SELECT COALESCE(published_id, 0), COALESCE(pending_id, 0) FROM page_threads WHERE id = ?1");
            ids.Bind(1, thread);
            // A thread row that is already gone renews no locks; its delete below then removes
            // nothing.
            if (ids.Step())
                RenewPageLocks(ctx, {0, thread, ids.Int(0), ids.Int(1), 0});
            // The one prepared delete is reset and bound again for each thread.
            remove.Reset().Bind(1, thread).Run();
        }
    }
    // Renewed in both branches, because either one changes what the tree shows.
    RenewLock(ctx.Db, ctx.HostId, LockArea::SiteTree, 0);
    return {{{"result", "OK"}}};
}

} // namespace

void RegisterTreeEditProcs(TProcRegistry& procs)
{
    procs.Add({"saveSiteTree", {{"dsSiteTree", TParamType::DataSet}}, /*NeedsWebsite=*/true, SaveSiteTree});
    procs.Add({"makeNewPage4",
               {{"level", TParamType::Int},
                {"url1", TParamType::Str},
                {"url2", TParamType::Str},
                {"url3", TParamType::Str},
                {"pageTitle", TParamType::Str},
                {"menuTitle", TParamType::Str},
                {"showInMenu", TParamType::Bool},
                {"showInSitemap", TParamType::Bool},
                {"allowCaching", TParamType::Bool},
                {"userName", TParamType::Str},
                {"publish", TParamType::Bool},
                {"pageSeoTitle", TParamType::Str},
                {"pageKeywords", TParamType::Str},
                {"pageDescription", TParamType::Str},
                {"pageClass", TParamType::Str},
                {"pageTarget", TParamType::Str}},
               /*NeedsWebsite=*/true,
               MakeNewPage});
    procs.Add({"deletePage", {{"pageId", TParamType::Int}}, /*NeedsWebsite=*/true, DeletePage});
}
