#pragma once
// Change tokens of shared records. A client remembers the token it saw when
// it read a record and compares before saving, so every procedure that saves
// a lockable record must renew its token in the same transaction.

#include <cstdint>
#include <string>

class TDatabase;

// Area ids as the client sends them in "areaId".
namespace LockArea {
constexpr std::int32_t Page = 1;     // record: a page (version) id
constexpr std::int32_t SiteTree = 3; // record: 0
constexpr std::int32_t AnalyticsCode = 7;
} // namespace LockArea

// The token of a record that has never been saved.
constexpr const char* NoLockUid = "00000000000000000000";

// Gives the record a new random token of twenty characters [0-9A-Za-z] and
// returns it. The new token always differs from the old one.
std::string RenewLock(TDatabase& db, std::int32_t hostId, std::int32_t areaId, std::int32_t recordId);

// The bulk form of RenewLock, in one statement however many records there
// are: every record that recordQuery names (a SELECT of a column "record",
// which may use ?1 for the website id) gets a new token of the area. The
// tokens are twenty random hex digits, so they differ from the old ones and
// from NoLockUid only with near certainty.
void RenewLocks(TDatabase& db, std::int32_t hostId, std::int32_t areaId, const std::string& recordQuery);

// The record's current token, or NoLockUid.
std::string ReadLockUid(TDatabase& db, std::int32_t hostId, std::int32_t areaId, std::int32_t recordId);
