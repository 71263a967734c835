#pragma once
// Whether a website's configuration has a plugin: the "plugins" rows the
// client reads with "getSiteConfig".

#include "TDatabase.h"

#include <cstdint>
#include <string>

inline bool HasPlugin(TDatabase& db, std::int32_t hostId, int plugin)
{
    TStatement st =
        db.Prepare("SELECT 1 FROM site_config WHERE host_id = ?1 AND dat_desc = ?2 AND dat1 = ?3");
    st.Bind(1, hostId).BindBytes(2, "plugins").BindBytes(3, std::to_string(plugin));
    return st.Step();
}

// The plugin numbers the site settings act on.
namespace SettingsPlugin {
constexpr int SiteSearch = 6;
constexpr int Backups = 8;
constexpr int Backups2 = 9;
} // namespace SettingsPlugin
