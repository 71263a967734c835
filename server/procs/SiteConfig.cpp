// A website's configuration rows: favicon, plugins, modules, style macros
// and plugin hooks, in the order they were added.

#include "Procs.h"
#include "TDatabase.h"
#include "TProcRegistry.h"

namespace {

TReplyRows GetSiteConfig(TProcContext& ctx)
{
    TStatement st =
        ctx.Db.Prepare("SELECT dat_desc, dat1, dat2, dat3, dat4, dat5, dat6, dat7 FROM site_config "
                       "WHERE host_id = ?1 ORDER BY id");
    st.Bind(1, ctx.HostId);
    TReplyRows rows;
    while (st.Step()) {
        TReplyRow& row = rows.emplace_back();
        row.emplace_back("dat_desc", st.Bytes(0));
        for (int i = 1; i <= 7; ++i)
            row.emplace_back("dat" + std::to_string(i), st.Bytes(i));
    }
    return rows;
}

} // namespace

void RegisterSiteConfigProcs(TProcRegistry& procs)
{
    procs.Add({"getSiteConfig", {}, /*NeedsWebsite=*/true, GetSiteConfig});
}
