#pragma once
// The remote procedures of the data web service by name. Each declares its
// parameters and whether it works on a website, so that a call with a
// missing or ill-typed parameter, or without a known website, is refused the
// same way for every procedure before its handler runs.

#include "TQuery.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TDatabase;

struct TParamDecl
{
    std::string Name;
    TParamType Type;
    bool Required = true;
};

// One reply row: field names (XML names) with their values as bytes.
using TReplyRow = std::vector<std::pair<std::string, std::string>>;
using TReplyRows = std::vector<TReplyRow>;

// What a handler works with. The typed reads assume the parameter was
// declared; an optional one that was not sent reads as empty, 0 or false.
class TProcContext
{
public:
    TProcContext(TDatabase& db, std::int32_t hostId, const TQuery& query)
        : Db(db), HostId(hostId), Query(query)
    {
    }

    TDatabase& Db;
    const std::int32_t HostId;
    const TQuery& Query;
    // Where the call came from (an IP address), and when its answer may go
    // out: a procedure may have it held back.
    std::string ClientAddress;
    std::chrono::steady_clock::time_point AnswerNotBefore{};

    bool Has(std::string_view name) const { return Query.Find(name) != nullptr; }
    std::string Str(std::string_view name) const;
    std::int32_t Int(std::string_view name) const;
    bool Bool(std::string_view name) const;
    std::string DateTime(std::string_view name) const;
    const std::vector<TDataSetRow>& DataSet(std::string_view name) const;

    // Work that needs only files, not the database (decoding a picture): run
    // after the procedure's transaction, without the database lock, so that
    // other calls need not wait for it. Its rows are the reply.
    void Later(std::function<TReplyRows()> work) { Unlocked = std::move(work); }
    std::function<TReplyRows()> Unlocked;
};

using TProcHandler = std::function<TReplyRows(TProcContext&)>;

struct TProcDef
{
    std::string Name;
    std::vector<TParamDecl> Params;
    // The call must carry the id of an existing website in "hostId".
    bool NeedsWebsite = true;
    TProcHandler Handler;
};

class TProcRegistry
{
public:
    // A second procedure of the same name is a programming error: throws.
    void Add(TProcDef def);
    const TProcDef* Find(const std::string& name) const;

    // Throws EServiceError for the first declared parameter that is missing
    // or sent with another type word. Parameters nobody declared are ignored.
    static void CheckParams(const TProcDef& def, const TQuery& query);

private:
    std::map<std::string, TProcDef, std::less<>> Procs;
};
