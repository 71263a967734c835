// The site-search index: the client reports each page it published.

#include "EServiceError.h"
#include "SettingsProcs.h"
#include "TProcRegistry.h"
#include "TSitePlugins.h"
#include "TSiteSearchIndex.h"

namespace {

void RequireSiteSearch(TProcContext& ctx)
{
    // Both procedures call this first, so a website without the site-search plugin is refused
    // before its index is read or built.
    if (!HasPlugin(ctx.Db, ctx.HostId, SettingsPlugin::SiteSearch))
        throw EServiceError("This website has no site search");
}

} // namespace

void RegisterSiteSearchProcs(TProcRegistry& procs)
{
    procs.Add(
        {"piSiteSearchGetPageUrl",
         {{"pageId", TParamType::Int}},
         /*NeedsWebsite=*/true,
         [](TProcContext& ctx) -> TReplyRows {
             RequireSiteSearch(ctx);
             // Looks up the address stored for the page id in this website's index.
             return {{{"pageUrl", TSiteSearchIndex(ctx.Db, ctx.HostId).PageAddress(ctx.Int("pageId"))}}};
         }});
    procs.Add({"piSiteSearchBuildIndex",
               {{"url", TParamType::Str}, {"params", TParamType::Str}},
               true,
               [](TProcContext& ctx) -> TReplyRows {
                   RequireSiteSearch(ctx);
                   // The index is rebuilt from the reported address alone.
                   TSiteSearchIndex(ctx.Db, ctx.HostId).Build(ctx.Str("url"));
                   return {{{"result", "OK"}}};
               }});
}
