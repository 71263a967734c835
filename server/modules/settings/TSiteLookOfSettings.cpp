/*
 * Fills a TSiteLook with four free functions that read this module's stores: layout options, style
 * sheet checks and reads, and site search. The table is built once, on the first call.
 */
#include "TSiteLookOfSettings.h"

#include "TDatabase.h"
#include "TSiteOptionsStore.h"
#include "TSitePlugins.h"
#include "TSiteSearchIndex.h"
#include "TStyleSheets.h"

namespace {

// A page's own value wins only when its Own flag is set. Otherwise the site option is used, which
// is empty when not stored. AnalyticsCode stays empty when the website has no matching
// module_params row.
TPageLayout Layout(TDatabase& db, std::int32_t hostId, const std::map<std::string, TPageOption>& pageOptions)
{
    TPageLayout o;
    o.Site = TSiteOptionsStore::Read(db, hostId);
    for (const char* name : TPageOptions::Names()) {
        const auto own = pageOptions.find(name);
        o.Values[name] = own != pageOptions.end() && own->second.Own ? own->second.Value
                                                                     : TSiteOptionsStore::Value(o.Site, name);
    }
    TStatement code = db.Prepare("SELECT value FROM module_params WHERE host_id = ?1 AND module_id = 2");
    code.Bind(1, hostId);
    if (code.Step())
        o.AnalyticsCode = code.Bytes(0);
    o.SiteSearch = HasPlugin(db, hostId, SettingsPlugin::SiteSearch);
    return o;
}

bool IsSheet(const std::string& reference)
{
    return TStyleSheets::IsSheet(reference);
}

std::optional<std::string> ReadSheet(const TSiteFiles& files, std::int32_t hostId, const std::string& reference)
{
    return TStyleSheets(files).Read(hostId, reference);
}

std::vector<TSearchHit> Search(TDatabase& db, std::int32_t hostId, const std::string& query)
{
    return TSiteSearchIndex(db, hostId).Search(query);
}

} // namespace

const TSiteLook& SiteLookOfSettings()
{
    // A function-local static is initialised once, and thread-safely, on the first call. The
    // returned reference stays valid for the whole run.
    static const TSiteLook look{Layout, IsSheet, ReadSheet, Search};
    return look;
}
