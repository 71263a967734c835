/*
 * Keeps a random change token for each website, area and record. RenewLock and RenewLocks replace
 * tokens when a record is saved, ReadLockUid returns the current token or NoLockUid, and the
 * readLock procedure exposes reading to clients after checking the area id.
 */
#include "Locks.h"

#include "EServiceError.h"
#include "Procs.h"
#include "TDatabase.h"
#include "TProcRegistry.h"

#include <random>

namespace {

constexpr std::size_t kLockUidLength = 20;

std::string RandomLockUid()
{
    static const char kChars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::random_device random;
    // sizeof counts the terminating NUL, so the last index is 61, the final letter of the 62
    // characters.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kChars - 2);
    std::string uid(kLockUidLength, '0');
    for (char& c : uid)
        c = kChars[pick(random)];
    return uid;
}

// Area ids in use; 19 was never assigned.
bool IsLockArea(std::int32_t areaId)
{
    // For example, 0, 19 and 23 are refused, while 1, 18 and 22 pass.
    return areaId >= 1 && areaId <= 22 && areaId != 19;
}

TReplyRows ReadLock(TProcContext& ctx)
{
    const std::int32_t areaId = ctx.Int("areaId");
    if (!IsLockArea(areaId))
        throw EServiceError("Unknown lock area id " + std::to_string(areaId));
    return {{{"lockUid", ReadLockUid(ctx.Db, ctx.HostId, areaId, ctx.Int("recordId"))}}};
}

} // namespace

std::string ReadLockUid(TDatabase& db, std::int32_t hostId, std::int32_t areaId, std::int32_t recordId)
{
    TStatement st =
        db.Prepare("SELECT lock_uid FROM locks WHERE host_id = ?1 AND area_id = ?2 AND record_id = ?3");
    st.Bind(1, hostId).Bind(2, areaId).Bind(3, recordId);
    // A record that has never been saved has no row and answers NoLockUid.
    return st.Step() ? st.Bytes(0) : std::string(NoLockUid);
}

std::string RenewLock(TDatabase& db, std::int32_t hostId, std::int32_t areaId, std::int32_t recordId)
{
    const std::string old = ReadLockUid(db, hostId, areaId, recordId);
    std::string uid;
    // Drawing again until the token differs is what lets RenewLock guarantee a new token that is
    // never NoLockUid.
    do
        uid = RandomLockUid();
    while (uid == old || uid == NoLockUid);
    // Inserts the first token of a record, or overwrites an existing one, in one statement.
    db.Prepare("INSERT INTO locks (host_id, area_id, record_id, lock_uid) VALUES (?1, ?2, ?3, ?4) "
               "ON CONFLICT (host_id, area_id, record_id) DO UPDATE SET lock_uid = excluded.lock_uid")
        .Bind(1, hostId)
        .Bind(2, areaId)
        .Bind(3, recordId)
        .BindBytes(4, uid)
        .Run();
    return uid;
}

// Only ?1 and ?2 are bound, so recordQuery may use those and no other parameters.
// hex(randomblob(10)) gives 20 hex digits per row, the same length as RandomLockUid.
void RenewLocks(TDatabase& db, std::int32_t hostId, std::int32_t areaId, const std::string& recordQuery)
{
    // "WHERE true" keeps SQLite from reading ON CONFLICT as a join's ON.
    db.Prepare("INSERT INTO locks (host_id, area_id, record_id, lock_uid) SELECT ?1, ?2, record, "
               "hex(randomblob(10)) FROM (" +
               recordQuery +
               ") WHERE true "
               "ON CONFLICT (host_id, area_id, record_id) DO UPDATE SET lock_uid = excluded.lock_uid")
        .Bind(1, hostId)
        .Bind(2, areaId)
        .Run();
}

// Only reading is exposed as a procedure. Renewal happens inside the procedures that save records.
void RegisterLockProcs(TProcRegistry& procs)
{
    procs.Add({"readLock",
               {{"areaId", TParamType::Int}, {"recordId", TParamType::Int}},
               /*NeedsWebsite=*/true,
               ReadLock});
}
