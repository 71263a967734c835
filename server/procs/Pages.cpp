// Loading and saving one page: its fields and its layout options.
//
// Saving never changes the live version. A page never published has one
// draft, which each save overwrites; a live page gets a pending version on
// its first save after publishing, which later saves overwrite until it is
// published.

#include "EServiceError.h"
#include "Locks.h"
#include "Procs.h"
#include "TPageOptions.h"
#include "TPageStore.h"
#include "TProcRegistry.h"

namespace {

const TDataSetRow& OneRow(const TProcContext& ctx, const char* name)
{
    const std::vector<TDataSetRow>& rows = ctx.DataSet(name);
    if (rows.size() != 1)
        throw EServiceError("The data set \"" + std::string(name) + "\" must hold one row, not " +
                            std::to_string(rows.size()));
    return rows[0];
}

// The fields of one version, with the change tokens of the page's live
// and pending versions as they are now ("liveId", "liveLockUid",
// "pendingId", "pendingLockUid"; an id of 0 for none, with the token of
// record 0): read in the same transaction as the fields, they guard exactly
// what the editor was given, so it need not read them in a round trip of
// their own before the page.
TReplyRows GetPageData(TProcContext& ctx)
{
    TPageStore store(ctx.Db);
    const TPageRef page = store.Require(ctx.HostId, ctx.Int("pageId"));
    TReplyRow row;
    for (auto& field : store.ReadFields(page.PageId).ToWire())
        row.push_back(std::move(field));
    const auto token = [&](std::int64_t id) {
        return ReadLockUid(ctx.Db, ctx.HostId, LockArea::Page, static_cast<std::int32_t>(id));
    };
    row.emplace_back("liveId", std::to_string(page.PublishedId));
    row.emplace_back("liveLockUid", token(page.PublishedId));
    row.emplace_back("pendingId", std::to_string(page.PendingId));
    row.emplace_back("pendingLockUid", token(page.PendingId));
    return {row};
}

// No row when the version has no options saved: every option then takes
// the website's default.
TReplyRows GetPageOptions(TProcContext& ctx)
{
    TPageStore store(ctx.Db);
    const TPageRef page = store.Require(ctx.HostId, ctx.Int("pageId"));
    const auto options = TPageOptions::Read(ctx.Db, page.PageId);
    if (options.empty())
        return {};
    TReplyRow row;
    for (const char* name : TPageOptions::Names()) {
        const auto it = options.find(name);
        const TPageOption option = it == options.end() ? TPageOption{} : it->second;
        row.emplace_back(name, option.Value);
        row.emplace_back(std::string(name) + "_sw", option.Own ? "1" : "0");
    }
    return {row};
}

// Answers the version saved ("id") and the live version it will replace
// ("masterPageId", 0 for a page never published). Renews the change tokens
// of both, as other editors remember the page by either, and answers them
// ("lockUid", "masterLockUid": the token of record 0 for a page never
// published), so that the saving editor need not read them again.
TReplyRows SavePageData(TProcContext& ctx)
{
    const TPageFields fields = TPageFields::FromDataSet(OneRow(ctx, "dsPage"));
    TPageStore store(ctx.Db);
    const TPageRef page = store.Require(ctx.HostId, ctx.Int("pageId"));
    page.RefuseArchived("saved");
    const TPageStamp stamp = TPageStamp::Now(ctx.Str("userName"));
    std::int64_t saved = page.PendingId;
    // Saving by the live version's id while a pending version exists comes
    // from an editor who chose to overwrite that pending version.
    if (saved) {
        store.UpdateFields(saved, fields, stamp);
    } else {
        saved = store.AddPendingVersion(page.ThreadId, fields, stamp);
        store.CopyOptions(page.PublishedId, saved);
    }
    const std::string lockUid = RenewLock(ctx.Db, ctx.HostId, LockArea::Page, saved);
    const std::int64_t master = page.PublishedId;
    const std::string masterLockUid = master ? RenewLock(ctx.Db, ctx.HostId, LockArea::Page, master)
                                             : ReadLockUid(ctx.Db, ctx.HostId, LockArea::Page, 0);
    return {{{"result", "OK"},
             {"id", std::to_string(saved)},
             {"masterPageId", std::to_string(master)},
             {"lockUid", lockUid},
             {"masterLockUid", masterLockUid}}};
}

// The options follow the fields of the same save, whose tokens the client
// has just taken: renewing them here would make its next save look like
// another editor's change.
TReplyRows SavePageOptions(TProcContext& ctx)
{
    const TDataSetRow& row = OneRow(ctx, "dsPageOptions");
    TPageStore store(ctx.Db);
    const TPageRef page = store.Require(ctx.HostId, ctx.Int("pageId"));
    if (!page.IsPending())
        throw EServiceError("Page " + std::to_string(page.PageId) +
                            " is not the page's saved, unpublished version: its options cannot be saved");
    std::map<std::string, TPageOption> options;
    for (const char* name : TPageOptions::Names()) {
        const TDataSetField* value = FindDataSetField(row, name);
        const TDataSetField* own = FindDataSetField(row, std::string(name) + "_sw");
        if (!value || !own)
            throw EServiceError("The data set \"dsPageOptions\" has no field \"" + std::string(name) +
                                (value ? "_sw\"" : "\""));
        if (own->Value != "1" && own->Value != "0")
            throw EServiceError("The field \"" + own->Name + "\" of \"dsPageOptions\" is " +
                                QuoteForError(own->Value) + ", not 1 or 0");
        options[name] = {value->Value, own->Value == "1"};
    }
    for (const TDataSetField& f : row) {
        const std::size_t base = f.Name.size() > 3 && f.Name.compare(f.Name.size() - 3, 3, "_sw") == 0
                                     ? f.Name.size() - 3
                                     : f.Name.size();
        if (!options.count(f.Name.substr(0, base)))
            throw EServiceError("The data set \"dsPageOptions\" has the unknown field " +
                                QuoteForError(f.Name));
    }
    TPageOptions::Write(ctx.Db, page.PageId, options);
    return {{{"result", "OK"}}};
}

} // namespace

void RegisterPageProcs(TProcRegistry& procs)
{
    procs.Add({"getPageData", {{"pageId", TParamType::Int}}, /*NeedsWebsite=*/true, GetPageData});
    procs.Add({"getPageOptions", {{"pageId", TParamType::Int}}, /*NeedsWebsite=*/true, GetPageOptions});
    procs.Add({"savePageData",
               {{"pageId", TParamType::Int}, {"dsPage", TParamType::DataSet}, {"userName", TParamType::Str}},
               /*NeedsWebsite=*/true,
               SavePageData});
    procs.Add({"savePageOptions",
               {{"pageId", TParamType::Int}, {"dsPageOptions", TParamType::DataSet}},
               /*NeedsWebsite=*/true,
               SavePageOptions});
}
