#pragma once
// What a preview needs of the site settings to show a page as the website
// shows it: the layout options with the page's own values first and the
// website's for the rest, the analytics code, and whether the website has a
// search page.

#include "TPageOptions.h"

#include <cstdint>
#include <map>
#include <string>

class TDatabase;

class TLayoutOptions
{
public:
    // pageOptions: the page version's own options (TPageOptions::Read).
    static TLayoutOptions For(TDatabase& db, std::int32_t hostId,
                              const std::map<std::string, TPageOption>& pageOptions);

    // The option's value: the page's when it uses its own, else the website's.
    const std::string& Value(const char* name) const;
    bool IsOn(const char* name) const { return Value(name) == "1"; }
    // The website's value alone, for pages the preview only links to.
    std::string SiteValue(const char* name) const;

    std::string AnalyticsCode;
    bool SiteSearch = false;

private:
    std::map<std::string, std::string> Values;
    std::map<std::string, std::string> Site;
};
