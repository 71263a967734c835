#include "TSystemFiles.h"

#include "TDatabase.h"

namespace {

// The references at or below a reference: itself, and for a folder
// everything that starts with it and "/". Compared as bytes, so the pattern
// characters of LIKE or GLOB never come into it.
constexpr const char* kAtOrBelow = "(reference = ?2 OR substr(reference, 1, length(?3)) = ?3)";

} // namespace

void TSystemFiles::Mark(TDatabase& db, std::int32_t hostId, std::string_view reference)
{
    db.Prepare("INSERT OR IGNORE INTO system_files (host_id, reference) VALUES (?1, ?2)")
        .Bind(1, hostId)
        .BindBytes(2, reference)
        .Run();
}

bool TSystemFiles::IsSystem(TDatabase& db, std::int32_t hostId, std::string_view reference)
{
    TStatement st = db.Prepare("SELECT 1 FROM system_files WHERE host_id = ?1 AND reference = ?2");
    st.Bind(1, hostId).BindBytes(2, reference);
    return st.Step();
}

void TSystemFiles::Moved(TDatabase& db, std::int32_t hostId, std::string_view from, std::string_view to)
{
    const std::string below = std::string(from) + "/";
    db.Prepare(
          std::string(
              "UPDATE system_files SET reference = CAST(?4 || substr(reference, length(?2) + 1) AS BLOB) "
              "WHERE host_id = ?1 AND ") +
          kAtOrBelow)
        .Bind(1, hostId)
        .BindBytes(2, from)
        .BindBytes(3, below)
        .BindBytes(4, to)
        .Run();
}

void TSystemFiles::Deleted(TDatabase& db, std::int32_t hostId, std::string_view reference)
{
    const std::string below = std::string(reference) + "/";
    db.Prepare(std::string("DELETE FROM system_files WHERE host_id = ?1 AND ") + kAtOrBelow)
        .Bind(1, hostId)
        .BindBytes(2, reference)
        .BindBytes(3, below)
        .Run();
}
