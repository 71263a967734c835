#pragma once
// The website's own layout options: the defaults of every page, 32 named
// values per website, stored as the client sends them once they passed the
// checks of their kind.

#include "TQuery.h"

#include <cstdint>
#include <map>
#include <string>

class TDatabase;

class TSiteOptionsStore
{
public:
    using TValues = std::map<std::string, std::string>;

    // The stored options; empty when the website never had any saved.
    static TValues Read(TDatabase& db, std::int32_t hostId);
    // Checks the one row of "dsSiteOptions" and replaces every option. Throws
    // EServiceError naming the first field that is missing, of the wrong
    // type, not a number, out of its range or too long.
    static void Write(TDatabase& db, std::int32_t hostId, const TDataSetRow& row);
    // Stores values without the client's checks (demo data).
    static void Put(TDatabase& db, std::int32_t hostId, const TValues& values);

    // The option's value, or the fallback when the option is missing or empty.
    static std::string Value(const TValues& values, const char* name, const std::string& fallback = {});
};
