#pragma once
// The system files of each website: files of its design that the client
// marks, so that only logins with the system-file right change them. Known
// by their reference ("images/logo.png"); a rename takes the mark along, a
// delete drops it, also for everything inside a deleted folder.

#include <cstdint>
#include <string>
#include <string_view>

class TDatabase;

class TSystemFiles
{
public:
    // Callers hold the database's lock.
    static void Mark(TDatabase& db, std::int32_t hostId, std::string_view reference);
    static bool IsSystem(TDatabase& db, std::int32_t hostId, std::string_view reference);
    static void Moved(TDatabase& db, std::int32_t hostId, std::string_view from, std::string_view to);
    static void Deleted(TDatabase& db, std::int32_t hostId, std::string_view reference);
};
