// The per-website parameters of server-side modules, such as the analytics
// code (module 2).

#include "EServiceError.h"
#include "Locks.h"
#include "Procs.h"
#include "TDatabase.h"
#include "TProcRegistry.h"
#include "TFieldRules.h"

namespace {

constexpr std::int32_t kAnalyticsModule = 2;

struct TModuleParam
{
    std::int32_t ModuleId;
    const char* What;
    std::size_t MostCharacters;
};

// The modules that keep a parameter; any other id is a client's mistake,
// and storing under it would only fill the database.
constexpr TModuleParam kModuleParams[] = {
    {kAnalyticsModule, "analytics code", 255},
};

const TModuleParam& KnownModule(std::int32_t moduleId)
{
    for (const TModuleParam& m : kModuleParams)
        if (m.ModuleId == moduleId)
            return m;
    throw EServiceError("Unknown module id " + std::to_string(moduleId));
}

TReplyRows GetModuleParam(TProcContext& ctx)
{
    const TModuleParam& module = KnownModule(ctx.Int("moduleId"));
    TStatement st = ctx.Db.Prepare("SELECT value FROM module_params WHERE host_id = ?1 AND module_id = ?2");
    st.Bind(1, ctx.HostId).Bind(2, module.ModuleId);
    return {{{"moduleParam", st.Step() ? st.Bytes(0) : std::string()}}};
}

TReplyRows SetModuleParam(TProcContext& ctx)
{
    const TModuleParam& module = KnownModule(ctx.Int("moduleId"));
    const std::string value = ctx.Str("value");
    TFieldRules::RefuseLonger(module.What, value, module.MostCharacters);
    ctx.Db
        .Prepare("INSERT INTO module_params (host_id, module_id, value) VALUES (?1, ?2, ?3) "
                 "ON CONFLICT (host_id, module_id) DO UPDATE SET value = excluded.value")
        .Bind(1, ctx.HostId)
        .Bind(2, module.ModuleId)
        .BindBytes(3, value)
        .Run();
    // The analytics code is a shared record: its editors compare this token.
    if (module.ModuleId == kAnalyticsModule)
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
