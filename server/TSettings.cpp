/*
 * Reads and writes single rows of the settings table by name: Set inserts a row or overwrites the
 * existing value, and Version parses a stored text into a client version, throwing when the row is
 * missing or does not parse.
 */
#include "TSettings.h"

#include "EServiceError.h"
#include "TDatabase.h"

std::optional<std::string> TSettings::Get(TDatabase& db, std::string_view name)
{
    TStatement st = db.Prepare("SELECT value FROM settings WHERE name = ?1");
    st.BindText(1, name);
    // No row gives nullopt, which Version reports as not being a version number.
    if (!st.Step())
        return std::nullopt;
    return st.Bytes(0);
}

void TSettings::Set(TDatabase& db, std::string_view name, std::string_view value)
{
    db.Prepare("INSERT INTO settings (name, value) VALUES (?1, ?2) "
               "ON CONFLICT (name) DO UPDATE SET value = excluded.value")
        .BindText(1, name)
        .BindBytes(2, value)
        .Run();
}

TClientVersion TSettings::Version(TDatabase& db, const char* name)
{
    const auto text = Get(db, name);
    const auto version = text ? TClientVersion::Parse(*text) : std::nullopt;
    if (!version)
        throw EServiceError(std::string("The web service's setting ") + name + " is not a version number");
    return *version;
}
