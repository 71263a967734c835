// The website's options and its style sheets: the defaults of every page and
// the look of the website.

#include "EServiceError.h"
#include "SettingsProcs.h"
#include "TFieldRules.h"
#include "TSettingsLocks.h"
#include "TPageOptions.h"
#include "TProcRegistry.h"
#include "TSiteOptionsStore.h"
#include "TStyleSheets.h"
#include "procs/Locks.h"

namespace {

// One row of the 32 options; a website that never saved any has them
// empty, which the client's checks then point out.
TReplyRows GetSiteOptions(TProcContext& ctx)
{
    const TSiteOptionsStore::TValues values = TSiteOptionsStore::Read(ctx.Db, ctx.HostId);
    TReplyRow row;
    for (const char* name : TPageOptions::Names())
        row.emplace_back(name, TSiteOptionsStore::Value(values, name));
    return {row};
}

TReplyRows SaveSiteOptions(TProcContext& ctx)
{
    const std::vector<TDataSetRow>& rows = ctx.DataSet("dsSiteOptions");
    if (rows.size() != 1)
        throw EServiceError("The data set \"dsSiteOptions\" must hold one row, not " +
                            std::to_string(rows.size()));
    TSiteOptionsStore::Write(ctx.Db, ctx.HostId, rows[0]);
    RenewLock(ctx.Db, ctx.HostId, SettingsLock::SiteOptions, 0);
    return {{{"result", "OK"}}};
}

// A sheet the website does not have yet reads as empty, so the first save
// creates it; one that is there but cannot be read says why in "result".
TReplyRows ReadSheet(const TStyleSheets& sheets, TProcContext& ctx)
{
    const std::string name = ctx.Str("fileName");
    TStyleSheets::RequireSheet(name);
    try {
        const auto text = sheets.Read(ctx.HostId, name);
        return {{{"result", "OK"}, {"content", text.value_or(std::string())}}};
    } catch (const EServiceError& e) {
        return {{{"result", e.what()}, {"content", ""}}};
    }
}

TReplyRows WriteSheet(const TStyleSheets& sheets, TProcContext& ctx)
{
    const std::string name = ctx.Str("fileName");
    TStyleSheets::RequireSheet(name);
    const std::int32_t area = ctx.Int("lockAreaId");
    if (area != SettingsLock::StyleSheets)
        throw EServiceError("The style sheets are guarded by lock area " +
                            std::to_string(SettingsLock::StyleSheets) + ", not " + std::to_string(area));
    // The token first: a sheet that cannot be written rolls it back.
    RenewLock(ctx.Db, ctx.HostId, area, 0);
    sheets.Write(ctx.HostId, name, ctx.Str("contents"));
    return {{{"result", "OK"}}};
}

} // namespace

void RegisterSiteOptionProcs(TProcRegistry& procs, const TSiteFiles& files)
{
    procs.Add({"getSiteOptions", {}, /*NeedsWebsite=*/true, GetSiteOptions});
    procs.Add({"saveSiteOptions", {{"dsSiteOptions", TParamType::DataSet}}, true, SaveSiteOptions});
    const TStyleSheets sheets(files);
    procs.Add({"remoteReadFile", {{"fileName", TParamType::Str}}, true, [sheets](TProcContext& ctx) {
                   return ReadSheet(sheets, ctx);
               }});
    procs.Add(
        {"remoteWriteFileEx",
         {{"fileName", TParamType::Str}, {"contents", TParamType::Str}, {"lockAreaId", TParamType::Int}},
         true,
         [sheets](TProcContext& ctx) { return WriteSheet(sheets, ctx); }});
}
