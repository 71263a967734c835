// The per-website parameters of server-side modules, such as the analytics
// code (module 2).

#include "Locks.h"
#include "Procs.h"
#include "TDatabase.h"
#include "TProcRegistry.h"

namespace {

constexpr std::int32_t kAnalyticsModule = 2;

TReplyRows GetModuleParam(TProcContext& ctx)
{
    TStatement st = ctx.Db.Prepare("SELECT value FROM module_params WHERE host_id = ?1 AND module_id = ?2");
    st.Bind(1, ctx.HostId).Bind(2, ctx.Int("moduleId"));
    return {{{"moduleParam", st.Step() ? st.Bytes(0) : std::string()}}};
}

TReplyRows SetModuleParam(TProcContext& ctx)
{
    const std::int32_t moduleId = ctx.Int("moduleId");
    ctx.Db
        .Prepare("INSERT INTO module_params (host_id, module_id, value) VALUES (?1, ?2, ?3) "
                 "ON CONFLICT (host_id, module_id) DO UPDATE SET value = excluded.value")
        .Bind(1, ctx.HostId)
        .Bind(2, moduleId)
        .BindBytes(3, ctx.Str("value"))
        .Run();
    // The analytics code is a shared record: its editors compare this token.
    if (moduleId == kAnalyticsModule)
        RenewLock(ctx.Db, ctx.HostId, LockArea::AnalyticsCode, kAnalyticsModule);
    return {{{"result", "OK"}}};
}

} // namespace

void RegisterModuleParamProcs(TProcRegistry& procs)
{
    procs.Add({"getModuleParam2", {{"moduleId", TParamType::Int}}, /*NeedsWebsite=*/true, GetModuleParam});
    procs.Add({"setModuleParam2",
               {{"moduleId", TParamType::Int}, {"value", TParamType::Str}},
               true,
               SetModuleParam});
}
