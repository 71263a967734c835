// The custom PHP hook of a custom-PHP page: one main hook file per page
// thread, so it stays with the page through every version.

#include "EServiceError.h"
#include "SettingsProcs.h"
#include "TDatabase.h"
#include "TFieldRules.h"
#include "TSettingsLocks.h"
#include "TProcRegistry.h"
#include "procs/Locks.h"

#include <algorithm>

namespace {

void RequireThread(TProcContext& ctx, std::int32_t threadId)
{
    TStatement st = ctx.Db.Prepare("SELECT 1 FROM page_threads WHERE id = ?1 AND host_id = ?2");
    st.Bind(1, threadId).Bind(2, ctx.HostId);
    if (!st.Step())
        throw EServiceError("There is no page thread with the id " + std::to_string(threadId) +
                            " on this website");
}

// The hook is included by the website's pages from its own folder and named
// in their PHP code: only a plain file name can be allowed there, with none
// of the quotes, semicolons, blanks or slashes that would change that code or
// reach outside the folder.
bool PlainFileNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.';
}

void CheckHookFile(const std::string& name)
{
    TFieldRules::RefuseEmpty("main hook file", name);
    TFieldRules::CheckLine("main hook file", name, 255);
    if (!std::all_of(name.begin(), name.end(), PlainFileNameChar) || name.front() == '.' ||
        name.find("..") != std::string::npos)
        throw EServiceError("The main hook file " + QuoteForError(name) +
                            " must be a plain file name: letters, digits, \"-\", \"_\" and single dots,"
                            " not starting with a dot");
}

TReplyRows GetConfig(TProcContext& ctx)
{
    const std::int32_t thread = ctx.Int("pageThreadId");
    RequireThread(ctx, thread);
    TStatement st = ctx.Db.Prepare("SELECT id, hook_file FROM custphp_configs WHERE thread_id = ?1");
    st.Bind(1, thread);
    if (!st.Step())
        return {};
    return {{{"custPhpConfigId", std::to_string(st.Int(0))}, {"hookFile", st.Bytes(1)}}};
}

TReplyRows SaveConfig(TProcContext& ctx)
{
    const std::int32_t thread = ctx.Int("pageThreadId");
    const std::int32_t configId = ctx.Int("custPhpConfigId");
    const std::string hook = ctx.Str("hookFile");
    RequireThread(ctx, thread);
    CheckHookFile(hook);
    TStatement existing = ctx.Db.Prepare("SELECT id FROM custphp_configs WHERE thread_id = ?1");
    existing.Bind(1, thread);
    const std::int64_t storedId = existing.Step() ? existing.Int(0) : 0;
    // Id 0 is a client that found none: if another client made one meanwhile,
    // this save replaces it, as there is one per page.
    if (configId != 0 && configId != storedId)
        throw EServiceError("The custom PHP configuration " + std::to_string(configId) +
                            " is not the one of page thread " + std::to_string(thread));
    if (storedId == 0)
        ctx.Db.Prepare("INSERT INTO custphp_configs (host_id, thread_id, hook_file) VALUES (?1, ?2, ?3)")
            .Bind(1, ctx.HostId)
            .Bind(2, thread)
            .BindBytes(3, hook)
            .Run();
    else
        ctx.Db.Prepare("UPDATE custphp_configs SET hook_file = ?1 WHERE id = ?2")
            .BindBytes(1, hook)
            .Bind(2, storedId)
            .Run();
    RenewLock(ctx.Db, ctx.HostId, SettingsLock::CustomPhp, thread);
    return {{{"result", "OK"}}};
}

} // namespace

void RegisterCustPhpProcs(TProcRegistry& procs)
{
    procs.Add({"piCustPhpGetConfig", {{"pageThreadId", TParamType::Int}}, /*NeedsWebsite=*/true, GetConfig});
    procs.Add({"piCustPhpSaveConfig",
               {{"custPhpConfigId", TParamType::Int},
                {"pageThreadId", TParamType::Int},
                {"hookFile", TParamType::Str}},
               true,
               SaveConfig});
}
