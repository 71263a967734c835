#pragma once
// Named settings of the service kept in its database, such as the client
// versions it accepts.

#include "TClientVersion.h"

#include <optional>
#include <string>
#include <string_view>

class TDatabase;

class TSettings
{
public:
    static constexpr const char* ClientVersion = "client_version";
    static constexpr const char* LowestClientVersion = "lowest_client_version";
    // Set once the demo records have been added, so they are added only once.
    static constexpr const char* DemoData = "demo_data";

    static std::optional<std::string> Get(TDatabase& db, std::string_view name);
    static void Set(TDatabase& db, std::string_view name, std::string_view value);
    // A stored client version; throws EServiceError when it is missing or
    // not a version.
    static TClientVersion Version(TDatabase& db, const char* name);
};
