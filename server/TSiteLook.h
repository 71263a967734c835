#pragma once
// What the preview shows of a website beyond its pages: the layout options
// a page is laid out by, its style sheets, and the search page's hits. The
// site settings module owns that data and hands the preview a TSiteLook
// when it registers; without one a page shows plainly.

#include "TPageOptions.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class TDatabase;
class TSiteFiles;

// The layout options with the page's own values first and the website's for
// the rest, the analytics code, and whether the website has a search page.
struct TPageLayout
{
    // The option's value: the page's when it uses its own, else the website's.
    const std::string& Value(const char* name) const;
    bool IsOn(const char* name) const { return Value(name) == "1"; }
    // The website's value alone, for pages the preview only links to.
    std::string SiteValue(const char* name) const;

    std::map<std::string, std::string> Values;
    std::map<std::string, std::string> Site;
    std::string AnalyticsCode;
    bool SiteSearch = false;
};

struct TSearchHit
{
    std::string Title;
    std::string Address;     // the page's public address
    std::int64_t LivePageId; // the live version, for its preview
    std::string Snippet;     // the text around the first word found
};

struct TSiteLook
{
    // pageOptions: the page version's own options (TPageOptions::Read).
    TPageLayout (*Layout)(TDatabase& db, std::int32_t hostId,
                          const std::map<std::string, TPageOption>& pageOptions) = nullptr;
    // Whether a reference under css/ names one of the website's style sheets.
    bool (*IsSheet)(const std::string& reference) = nullptr;
    std::optional<std::string> (*ReadSheet)(const TSiteFiles& files, std::int32_t hostId,
                                            const std::string& reference) = nullptr;
    // The live pages whose indexed text holds every word of the query.
    std::vector<TSearchHit> (*Search)(TDatabase& db, std::int32_t hostId, const std::string& query) = nullptr;
};
