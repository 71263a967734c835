// The website backup: a zip of the website mailed to an address.

#include "EServiceError.h"
#include "SettingsProcs.h"
#include "TFieldRules.h"
#include "TProcRegistry.h"
#include "TSiteBackup.h"
#include "TSitePlugins.h"

namespace {

// A refusal is the reply's "result", which the client shows in its own
// message about a failed backup.
std::string Refusal(TDatabase& db, std::int32_t hostId, const std::string& address)
{
    if (!HasPlugin(db, hostId, SettingsPlugin::Backups))
        return "This website has no backups module";
    try {
        TFieldRules::RefuseEmpty("e-mail address", address);
        TFieldRules::CheckLine("e-mail address", address, 255);
    } catch (const EServiceError& e) {
        return e.what();
    }
    if (!TFieldRules::IsEmailAddress(address))
        return QuoteForError(address) + " is not a valid e-mail address";
    return {};
}

} // namespace

void RegisterBackupProcs(TProcRegistry& procs, const TSiteFiles& files)
{
    procs.Add({"piBackupsTriggerBackup",
               {{"email", TParamType::Str}},
               /*NeedsWebsite=*/true,
               [&files](TProcContext& ctx) -> TReplyRows {
                   const std::string address = ctx.Str("email");
                   const std::string refusal = Refusal(ctx.Db, ctx.HostId, address);
                   if (!refusal.empty())
                       return {{{"result", refusal}}};
                   try {
                       TSiteBackup::Send(ctx.Db, files, ctx.HostId, address);
                   } catch (const EServiceError& e) {
                       // A full disk, or a website too large for a zip.
                       return {{{"result", e.what()}}};
                   }
                   return {{{"result", "OK"}}};
               }});
}
