// Logging in, the client version check, a login's websites and the lines
// the About box shows of the service.

#include "EServiceError.h"
#include "Procs.h"
#include "TDatabase.h"
#include "TLoginThrottle.h"
#include "TPassword.h"
#include "TProcRegistry.h"
#include "TSchema.h"
#include "TServerOptions.h"
#include "TSettings.h"

#include <sqlite3.h>

#include <array>

namespace {

// Reply fields and users columns alike.
constexpr std::array<const char*, 9> kRights = {
    "enable_csstab",  "enable_sysfile_access", "enable_bannertab",  "enable_formbuilder", "enable_shopconfig",
    "enable_custphp", "enable_filterforms",    "enable_sitesearch", "enable_techadvanced"};

// Column order matters to UserLogin: 0 is the hash, 1 the id, 2 the login name, 3 the full name,
// and the rights follow from 4 in kRights order.
std::string LoginQuery()
{
    std::string sql = "SELECT password_hash, id, login_name, full_name";
    for (const char* right : kRights)
        sql += std::string(", ") + right;
    return sql + " FROM users WHERE login_name = ?1";
}

// Wrong credentials answer no row. An unknown login name costs as much time
// as a wrong password, so that the answer's speed does not tell which names
// exist.
TReplyRows UserLogin(TProcContext& ctx, TLoginThrottle& throttle)
{
    // Hashed once on first use. An unknown login name then spends one Verify against this hash,
    // costing about what a real check costs.
    static const std::string kNoUserHash = TPassword::Hash("no such user");
    const std::string login = ctx.Str("login");
    const std::string password = ctx.Str("password");
    // The throttle is consulted before the database, per login name and client address.
    const TLoginThrottle::TDecision turn = throttle.Attempt(login, ctx.ClientAddress);
    if (turn.Refused)
        throw EServiceError("Too many failed logins for this login name or from this address; "
                            "wait a few minutes and try again");
    // Whatever the outcome: a quick "no" would tell the guesser to go on.
    ctx.AnswerNotBefore = turn.AnswerAt;
    TStatement st = ctx.Db.Prepare(LoginQuery());
    st.BindBytes(1, login);
    if (!st.Step()) {
        // Only the time this call takes matters; its result is ignored and the reply is still no
        // row.
        TPassword::Verify(password, kNoUserHash);
        return {};
    }
    if (!TPassword::Verify(password, st.Bytes(0)))
        return {};
    // The throttle hears of success only after a correct password. Both failure paths above return
    // an empty reply without this call.
    throttle.Succeeded(login, ctx.ClientAddress);
    TReplyRow row = {
        {"login_name", st.Bytes(2)}, {"full_name", st.Bytes(3)}, {"q7_user_id", std::to_string(st.Int(1))}};
    for (std::size_t i = 0; i < kRights.size(); ++i)
        row.emplace_back(kRights[i], st.Int(4 + static_cast<int>(i)) ? "1" : "0");
    return {row};
}

TReplyRows CheckVersion(TProcContext& ctx)
{
    const std::string sent = ctx.Str("myVersion");
    const auto mine = TClientVersion::Parse(sent);
    if (!mine)
        throw EServiceError("The client version " + QuoteForError(sent) +
                            " is not four numbers joined by dots (such as 1.0.0.1)");
    // Status compares the sent version with the current and the lowest client versions from
    // settings, and the reply carries the number as text.
    const auto status = TClientVersion::Status(*mine, TSettings::Version(ctx.Db, TSettings::ClientVersion),
                                               TSettings::Version(ctx.Db, TSettings::LowestClientVersion));
    return {{{"versionStatus", std::to_string(status)}}};
}

TReplyRows GetWebsites(TProcContext& ctx)
{
    TStatement st = ctx.Db.Prepare("SELECT w.domain, w.id FROM user_websites u JOIN websites w "
                                   "ON w.id = u.website_id WHERE u.user_id = ?1 ORDER BY w.id");
    // The user id is taken from the request parameter, and the sites come from user_websites,
    // ordered by website id.
    st.Bind(1, ctx.Int("userId"));
    TReplyRows rows;
    while (st.Step())
        rows.push_back({{"url", st.Bytes(0)}, {"websites_id", std::to_string(st.Int(1))}});
    return rows;
}

TReplyRows GetAboutData(TProcContext& ctx)
{
    TStatement count = ctx.Db.Prepare("SELECT COUNT(*) FROM websites");
    // COUNT(*) always yields exactly one row, so the result of Step needs no check.
    count.Step();
    return {
        {{"item", "Web Service: " + TServerOptions::VersionLine()}},
        {{"item", std::string("Database: SQLite ") + sqlite3_libversion() + ", schema version " +
                      std::to_string(TSchema::LatestVersion())}},
        {{"item", "Websites Hosted: " + std::to_string(count.Int(0))}},
    };
}

} // namespace

void RegisterStartUpProcs(TProcRegistry& procs, TLoginThrottle& throttle)
{
    // The throttle is captured by reference and must outlive the registry.
    procs.Add({"userLogin",
               {{"login", TParamType::Str}, {"password", TParamType::Str}},
               /*NeedsWebsite=*/false,
               [&throttle](TProcContext& ctx) { return UserLogin(ctx, throttle); }});
    procs.Add({"checkVersion", {{"myVersion", TParamType::Str}}, /*NeedsWebsite=*/false, CheckVersion});
    procs.Add({"getWebsites", {{"userId", TParamType::Int}}, /*NeedsWebsite=*/false, GetWebsites});
    procs.Add({"getAboutData", {}, /*NeedsWebsite=*/false, GetAboutData});
}
