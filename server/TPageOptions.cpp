/*
 * Stores the 32 layout options of a page version as rows of page_options keyed by page id and
 * name, reading them into a name-ordered map and writing them back as a whole set.
 */
#include "TPageOptions.h"

#include "TDatabase.h"

const std::array<const char*, 32>& TPageOptions::Names()
{
    static const std::array<const char*, 32> names = {
        "navOption",        "layoutWide",        "breadcrumbsUse",     "flashbannerUse",  "flashbannerSource",
        "flashbannerWidth", "flashbannerHeight", "flashbannerBgColor", "flashbannerLoop", "bannerSource",
        "snippetLeft",      "snippetLeftUse",    "snippetRight",       "snippetRightUse", "navbar",
        "navbarUse",        "sidebarTop",        "sidebarTopUse",      "sidebarBottom",   "sidebarBottomUse",
        "company",          "contactAddress",    "siteTitle",          "footerTop",       "footerTopUse",
        "footerUse",        "footerText1",       "footerText2",        "footerText3",     "footerBottom",
        "footerBottomUse",  "showEmail"};
    return names;
}

std::map<std::string, TPageOption> TPageOptions::Read(TDatabase& db, std::int64_t pageId)
{
    TStatement st = db.Prepare("SELECT name, value, own FROM page_options WHERE page_id = ?1");
    st.Bind(1, pageId);
    std::map<std::string, TPageOption> options;
    while (st.Step())
        options[st.Bytes(0)] = {st.Bytes(1), st.Int(2) != 0};
    return options;
}

void TPageOptions::Write(TDatabase& db, std::int64_t pageId,
                         const std::map<std::string, TPageOption>& options)
{
    // Deleting first makes the map the complete new set: an option left out is gone, and an empty
    // map leaves the version with none.
    db.Prepare("DELETE FROM page_options WHERE page_id = ?1").Bind(1, pageId).Run();
    TStatement insert =
        db.Prepare("INSERT INTO page_options (page_id, name, value, own) VALUES (?1, ?2, ?3, ?4)");
    for (const auto& [name, option] : options)
        insert.Reset().Bind(1, pageId).BindText(2, name).BindBytes(3, option.Value).Bind(4, option.Own).Run();
}
