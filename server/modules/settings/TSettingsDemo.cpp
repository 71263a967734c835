/*
 * Seeds two demo websites with settings data. Both get layout options, and the garden site also
 * gets style sheets, member groups and members, an analytics code, a custom-PHP hook, plugins and
 * a search index. The cafe site also gets a backups plugin. Options are written only when a
 * website has none, and style sheets only when they are missing. Groups are found by name before
 * any is created, and plugins are added only when HasPlugin is false. The analytics row and the
 * hook go through INSERT OR IGNORE. Members are written through TMemberStore::Insert with one
 * shared password hash, which skips the checks of SaveMember.
 */
#include "TSettingsDemo.h"

#include "TDatabase.h"
#include "TDemoSite.h"
#include "TMemberStore.h"
#include "TPassword.h"
#include "TSiteOptionsStore.h"
#include "TSitePlugins.h"
#include "TSiteSearchIndex.h"
#include "TStyleSheets.h"

#include <cstdio>
#include <vector>

namespace {

// Stored as the garden website's module_params value, the row TLayoutOptions::For reads into
// AnalyticsCode.
constexpr const char* kAnalyticsCode = "UA-20240304-1";
// The hook file recorded for the garden website's "quote" page thread.
constexpr const char* kQuoteHook = "quote_calculator.php";

// clang-format off
const TSiteOptionsStore::TValues kGardenOptions = {
    {"navOption", "4"}, {"layoutWide", "0"}, {"breadcrumbsUse", "1"},
    {"flashbannerUse", "0"}, {"flashbannerSource", ""}, {"flashbannerWidth", "960"},
    {"flashbannerHeight", "120"}, {"flashbannerBgColor", "#FFFFFF"}, {"flashbannerLoop", ""},
    {"bannerSource", "images/logo.png"},
    {"snippetLeft", "<p>Open every day but Christmas.</p>"}, {"snippetLeftUse", "0"},
    {"snippetRight", "<p><strong>Garden Club:</strong> members save 10% on plants.</p>"}, {"snippetRightUse", "1"},
    {"navbar", "<p>Spring planting weekend: 12 and 13 April.</p>"}, {"navbarUse", "0"},
    {"sidebarTop", "<h3>Opening hours</h3>\r\n<p>Monday to Saturday 9 - 6<br />Sunday 10 - 4</p>"},
    {"sidebarTopUse", "1"},
    {"sidebarBottom", "<p><a href=\"files/opening-hours.txt\">Holiday opening</a></p>"}, {"sidebarBottomUse", "0"},
    {"company", "Demo Garden Centre"}, {"contactAddress", "info@demo-garden.example"},
    {"siteTitle", "Demo Garden Centre"},
    {"footerTop", "<p>Grown on our own nursery, peat-free since 2010.</p>"}, {"footerTopUse", "0"},
    {"footerUse", "1"}, {"footerText1", "Demo Garden Centre, Nursery Lane, Greenfield"},
    {"footerText2", "Telephone 01234 567890"}, {"footerText3", ""},
    {"footerBottom", "<p>Prices include VAT.</p>"}, {"footerBottomUse", "0"},
    {"showEmail", "1"},
};

// This set holds the same 32 option names as the garden set. Every snippet, navbar, sidebar and
// footer block is empty and switched off, except the footer text lines.
const TSiteOptionsStore::TValues kCafeOptions = {
    {"navOption", "1"}, {"layoutWide", "0"}, {"breadcrumbsUse", "0"},
    {"flashbannerUse", "0"}, {"flashbannerSource", ""}, {"flashbannerWidth", "960"},
    {"flashbannerHeight", "100"}, {"flashbannerBgColor", "#FFFFFF"}, {"flashbannerLoop", ""},
    {"bannerSource", "images/cafe-banner.jpg"},
    {"snippetLeft", ""}, {"snippetLeftUse", "0"}, {"snippetRight", ""}, {"snippetRightUse", "0"},
    {"navbar", ""}, {"navbarUse", "0"}, {"sidebarTop", ""}, {"sidebarTopUse", "0"},
    {"sidebarBottom", ""}, {"sidebarBottomUse", "0"},
    {"company", "Harbour Cafe"}, {"contactAddress", "hello@harbour-cafe.example"}, {"siteTitle", "Harbour Cafe"},
    {"footerTop", ""}, {"footerTopUse", "0"}, {"footerUse", "1"},
    {"footerText1", "Harbour Cafe, The Quay"}, {"footerText2", "Open daily from eight"}, {"footerText3", ""},
    {"footerBottom", ""}, {"footerBottomUse", "0"}, {"showEmail", "0"},
};
// clang-format on

struct TDemoMember
{
    const char* Name;
    const char* Email;
    const char* Login;
    // Copied into the member record as given, which can include counts above the lock-out limit.
    int LoginCount;
};

const TDemoMember kClubMembers[] = {
    {"Alice Green", "alice.green@example.org", "alice", 0}, {"Bob Marsh", "bob.marsh@example.org", "bobm", 0},
    {"Carol Reed", "carol.reed@example.org", "", 0},  // signs in with her e-mail address
    {"Dan Fern", "dan.fern@example.org", "danf", 13}, // locked out after too many failed logins
    {"Eve Hollis", "eve.hollis@example.org", "eveh", 2},
};
// These go into the second garden group, with the same shared hash.
const TDemoMember kTradeMembers[] = {
    {"Greenway Landscapes", "orders@greenway.example", "greenway", 0},
    {"Oak and Ash Builders", "buying@oakash.example", "oakash", 0},
};

// Written to css/ie6.css only when the file is missing. The lines end in CRLF.
const char* const kIe6Sheet = "/* Internet Explorer 6: no shadows, no inline blocks. */\r\n"
                              ".page { border: 1px solid #ccc; }\r\n"
                              ".menu li { display: inline; zoom: 1; }\r\n";
const char* const kIe7Sheet = "/* Internet Explorer 7: no box shadow. */\r\n"
                              ".page { border: 1px solid #ccc; }\r\n";

// Finds the group by its exact name or creates it, so a repeated seeding reuses the groups from
// the first run. This bypasses the case-folded duplicate check of SaveGroup.
std::int64_t Group(TDatabase& db, std::int32_t hostId, const char* name)
{
    TStatement st = db.Prepare("SELECT id FROM member_groups WHERE host_id = ?1 AND group_name = ?2");
    st.Bind(1, hostId).BindBytes(2, name);
    if (st.Step())
        return st.Int(0);
    db.Prepare("INSERT INTO member_groups (host_id, group_name) VALUES (?1, ?2)")
        .Bind(1, hostId)
        .BindBytes(2, name)
        .Run();
    return db.LastInsertId();
}

// N is deduced from the array, so each fixed member table is passed as it stands. An empty login
// in the table leaves LoginName empty, and the e-mail address then serves as the login.
template <std::size_t N>
void AddMembers(TMemberStore& store, std::int64_t group, const TDemoMember (&members)[N],
                const std::string& hash)
{
    for (const TDemoMember& d : members) {
        TMemberRecord m;
        m.GroupId = group;
        m.Name = d.Name;
        m.Email = d.Email;
        m.LoginName = d.Login;
        m.LoginCount = d.LoginCount;
        store.Insert(m, hash);
    }
}

void AddPlugin(TDatabase& db, std::int32_t hostId, int plugin, const char* name)
{
    // A plugin the website already has is not added a second time.
    if (HasPlugin(db, hostId, plugin))
        return;
    // The row holds the plugin number as text in dat1 and its display name in dat2.
    db.Prepare("INSERT INTO site_config (host_id, dat_desc, dat1, dat2) VALUES (?1, ?2, ?3, ?4)")
        .Bind(1, hostId)
        .BindBytes(2, "plugins")
        .BindBytes(3, std::to_string(plugin))
        .BindBytes(4, name)
        .Run();
}

void AddGardenMembers(TDatabase& db, int extraMembers)
{
    const std::int32_t garden = TDemoSite::GardenWebsiteId;
    const std::int64_t club = Group(db, garden, "Garden Club Members");
    const std::int64_t trade = Group(db, garden, "Trade Customers");
    // Created for the demo but given no members.
    Group(db, garden, "Volunteers");
    TMemberStore store(db, garden);
    // One salted hash for every demo member (password "garden"): hashing is
    // slow on purpose, and a fresh service should start at once.
    const std::string hash = TPassword::Hash("garden");
    AddMembers(store, club, kClubMembers, hash);
    AddMembers(store, trade, kTradeMembers, hash);
    for (int n = 1; n <= extraMembers; ++n) {
        char name[32], email[48], login[24];
        std::snprintf(name, sizeof name, "Member %06d", n);
        std::snprintf(email, sizeof email, "member%06d@example.org", n);
        std::snprintf(login, sizeof login, "member%06d", n);
        TMemberRecord m;
        m.GroupId = club;
        m.Name = name;
        m.Email = email;
        m.LoginName = login;
        store.Insert(m, std::string());
    }
}

void AddQuoteHook(TDatabase& db)
{
    const std::int64_t threadId = TDemoSite::PageThread(db, TDemoSite::GardenWebsiteId, "quote");
    // A zero thread id, meaning there is no "quote" page, skips the hook.
    if (!threadId)
        return;
    // thread_id is UNIQUE in the schema, so an existing hook for that page is left as it is.
    db.Prepare("INSERT OR IGNORE INTO custphp_configs (host_id, thread_id, hook_file) VALUES (?1, ?2, ?3)")
        .Bind(1, TDemoSite::GardenWebsiteId)
        .Bind(2, threadId)
        .BindBytes(3, kQuoteHook)
        .Run();
}

// The search page finds the live pages from the start; later publishing
// keeps each page's entry up to date.
void IndexLivePages(TDatabase& db, std::int32_t hostId)
{
    TSiteSearchIndex index(db, hostId);
    std::vector<std::int64_t> live;
    TStatement st =
        db.Prepare("SELECT published_id FROM page_threads WHERE host_id = ?1 AND published_id IS NOT NULL");
    st.Bind(1, hostId);
    while (st.Step())
        live.push_back(st.Int(0));
    for (const std::int64_t page : live)
        index.Build(index.PageAddress(page));
}

} // namespace

void TSettingsDemo::Add(TDatabase& db, const TSiteFiles& files, int extraMembers)
{
    const std::int32_t garden = TDemoSite::GardenWebsiteId;
    const std::int32_t cafe = TDemoSite::CafeWebsiteId;
    // Any stored option at all counts as "has options", so a website the client has already saved
    // is not overwritten.
    if (TSiteOptionsStore::Read(db, garden).empty())
        TSiteOptionsStore::Put(db, garden, kGardenOptions);
    if (TSiteOptionsStore::Read(db, cafe).empty())
        TSiteOptionsStore::Put(db, cafe, kCafeOptions);

    const TStyleSheets sheets(files);
    sheets.WriteIfMissing(garden, "css/style.css", GardenStyleSheet());
    sheets.WriteIfMissing(garden, "css/ie6.css", kIe6Sheet);
    sheets.WriteIfMissing(garden, "css/ie7.css", kIe7Sheet);

    AddGardenMembers(db, extraMembers);
    // Uses the same module id that TLayoutOptions::For queries.
    db.Prepare("INSERT OR IGNORE INTO module_params (host_id, module_id, value) VALUES (?1, 2, ?2)")
        .Bind(1, garden)
        .BindBytes(2, kAnalyticsCode)
        .Run();
    AddQuoteHook(db);
    AddPlugin(db, garden, SettingsPlugin::Backups, "Backups");
    AddPlugin(db, garden, SettingsPlugin::SiteSearch, "Site Search");
    // The cafe gets the Backups2 plugin number under the same display name.
    AddPlugin(db, cafe, SettingsPlugin::Backups2, "Backups");
    // Runs last, after the garden website's plugins are in place.
    IndexLivePages(db, garden);
}
