/*
 * Builds what a preview needs: each of the TPageOptions names resolved to the page's own value or
 * the website's stored one, the module_params value kept as AnalyticsCode, and the site-search
 * plugin flag.
 */
#include "TLayoutOptions.h"

#include "TDatabase.h"
#include "TSiteOptionsStore.h"
#include "TSitePlugins.h"

TLayoutOptions TLayoutOptions::For(TDatabase& db, std::int32_t hostId,
                                   const std::map<std::string, TPageOption>& pageOptions)
{
    TLayoutOptions o;
    o.Site = TSiteOptionsStore::Read(db, hostId);
    for (const char* name : TPageOptions::Names()) {
        const auto own = pageOptions.find(name);
        // A page entry whose Own is false is ignored even if it holds a value. For example, with
        // Own false the website's stored value is used.
        o.Values[name] = own != pageOptions.end() && own->second.Own ? own->second.Value
                                                                     : TSiteOptionsStore::Value(o.Site, name);
    }
    TStatement code = db.Prepare("SELECT value FROM module_params WHERE host_id = ?1 AND module_id = 2");
    code.Bind(1, hostId);
    // Only the first matching row is read. With none, AnalyticsCode stays empty.
    if (code.Step())
        o.AnalyticsCode = code.Bytes(0);
    o.SiteSearch = HasPlugin(db, hostId, SettingsPlugin::SiteSearch);
    return o;
}

const std::string& TLayoutOptions::Value(const char* name) const
{
    // A static empty string keeps the returned reference valid for names that are not in Values.
    static const std::string none;
    const auto it = Values.find(name);
    return it == Values.end() ? none : it->second;
}

std::string TLayoutOptions::SiteValue(const char* name) const
{
    return TSiteOptionsStore::Value(Site, name);
}
