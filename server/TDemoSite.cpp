/*
 * Seeds the database and the site folder with demo data: two users, the garden and cafe websites,
 * page trees in a mix of publishing states, member groups, configuration rows and generated image
 * files. Add inserts users, websites and assignments first, since assignments look users up by
 * login and refer to websites. The garden's groups come before its pages because the club group's
 * id goes into a page's permissions. Users, websites and assignments use INSERT OR IGNORE, page
 * trees go only into a website with no pages yet, and image files are written only when missing.
 * Every call with a positive large page count adds another website.
 */
#include "TDemoSite.h"

#include "TDatabase.h"
#include "TDemoImages.h"
#include "TPageStore.h"
#include "TPassword.h"
#include "TSiteFiles.h"
#include "TSystemFiles.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// How a demo page stands: published, published with a saved change waiting,
// or never published; and whether the menu lists it.
enum TDemoFlags : unsigned { Published = 0, Pending = 1, NeverPublished = 2, Hidden = 4, Members = 8 };

struct TDemoPage
{
    const char* Url1;
    const char* Url2;
    const char* Url3;
    const char* MenuTitle;
    const char* PageTitle;
    unsigned Flags;
    const char* PageClass;
    const char* Content;
};

// Tree order: every page follows its parent, siblings in menu order.
const TDemoPage kGardenPages[] = {
    {"index", "", "", "Home", "Welcome to Demo Garden Centre", Published, "Page",
     "<p><img src=\"images/logo.png\" width=\"120\" height=\"60\" alt=\"Demo Garden Centre\"></p>\r\n"
     "<h1>Everything for your garden</h1>\r\n"
     "<p>Plants grown on our own nursery, tools that last and advice from people who garden.</p>\r\n"
     "<p><img src=\"images/photos/garden.gif\" width=\"64\" height=\"48\" alt=\"The nursery\"></p>"},
    {"about", "", "", "About Us", "About Demo Garden Centre", Published, "Page",
     "<h1>About us</h1>\r\n<p>A family nursery since 1982, open every day but Christmas.</p>"},
    {"about", "history", "", "Our History", "Forty Years of Growing", Published, "Page",
     "<p>What began as a vegetable stall is now three glasshouses and a walled garden.</p>"},
    {"about", "team", "", "Our Team", "Meet the Team", Published, "Page",
     "<p>Ask any of us: we grow what we sell.</p>"},
    {"about", "team", "jo", "Jo Marsh", "Jo Marsh, Head Grower", Published, "Page",
     "<p>Jo looks after the perennials and runs the Saturday workshops.</p>"},
    {"about", "team", "sam", "Sam Okafor", "Sam Okafor, Tree Specialist", NeverPublished, "Page",
     "<p>Sam joined us this spring from the county arboretum.</p>"},
    {"about", "careers", "", "Careers", "Work With Us", Hidden, "Page",
     "<p>We take on seasonal staff from March to September.</p>"},
    {"plants", "", "", "Plants", "Our Plants", Published, "Page",
     "<h1>Plants</h1>\r\n<p>Hardy perennials, shrubs and trees, all grown outdoors.</p>"},
    {"plants", "perennials", "", "Perennials", "Hardy Perennials", Published, "Page",
     "<p>Plants that come back every year, potted in peat-free compost.</p>"},
    {"plants", "perennials", "lavender", "Lavender", "Lavender", Published, "Page",
     "<p>English lavender 'Hidcote': compact, deep purple, loved by bees.</p>"},
    {"plants", "perennials", "salvia", "Salvia", "Salvia", NeverPublished, "Page",
     "<p>Salvias flower from June until the first frost.</p>"},
    {"plants", "shrubs", "", "Shrubs", "Flowering Shrubs", Published, "Page",
     "<p>Structure for the border all year round.</p>"},
    {"plants", "shrubs", "roses", "Roses", "Roses", Pending, "Page",
     "<p>Bare-root roses arrive in November.</p>\r\n"
     "<p><img src=\"images/photos/roses.jpg\" width=\"160\" height=\"120\" alt=\"Roses\"></p>"},
    {"plants", "trees", "", "Trees", "Trees for Small Gardens", Published, "Page",
     "<p>Apples on dwarfing rootstock, rowans and Japanese maples.</p>"},
    {"products", "", "", "Shop", "Shop Online", Published, "Product List",
     "<p>Order online and collect from the nursery.</p>"},
    {"products", "tools", "", "Garden Tools", "Garden Tools", Published, "Product List",
     "<p>Forged spades, forks and secateurs.</p>"},
    {"products", "seeds", "", "Seeds", "Seeds", Pending, "Product List",
     "<p>Vegetable and flower seeds for this season.</p>"},
    {"news", "", "", "News", "News from the Nursery", Published, "Articles",
     "<p>What is new, what is in flower and what is on.</p>"},
    {"news", "events", "", "Events", "Workshops and Events", Published, "Articles",
     "<p>Pruning, propagation and planting workshops.</p>"},
    {"advice", "", "", "Growing Advice", "Growing Advice", Published, "Page",
     "<p>Guides written by our growers.</p>"},
    {"advice", "pruning", "", "Pruning Guide", "When and How to Prune", Pending, "Page",
     "<p>Most shrubs that flower before midsummer are pruned straight after flowering.</p>"},
    {"advice", "composting", "", "Composting", "Making Good Compost", Published, "Page",
     "<p>Mix greens and browns, keep it moist, turn it monthly.</p>"},
    {"advice", "seasonal", "", "Seasonal Calendar", "The Gardening Year", NeverPublished | Hidden, "Page",
     "<p>Month by month: what to sow, plant and prune.</p>"},
    {"members", "", "", "Members' Area", "Garden Club Members", Members, "Page",
     "<p>Discounts and early booking for club members.</p>"},
    {"contact", "", "", "Contact Us", "Contact Us", Published, "Form",
     "<p>Call us on 01234 567890 or send us a message.</p>"},
    {"quote", "", "", "Quote Calculator", "Landscaping Quote", Hidden, "Custom PHP",
     "<p>An estimate for turfing and planting.</p>"},
    {"privacy", "", "", "Privacy Policy", "Privacy Policy", Hidden, "Page",
     "<p>We keep your details only to answer your enquiry.</p>"},
    {"garden-club", "", "", "Garden Club", "Garden Club", Published, "Link", ""},
};

const TDemoPage kCafePages[] = {
    {"index", "", "", "Home", "Harbour Cafe", Published, "Page",
     "<h1>Harbour Cafe</h1>\r\n<p>Breakfast, lunch and cakes on the quay.</p>"},
    {"menu", "", "", "Our Menu", "Our Menu", Published, "Page",
     "<p>Soups, sandwiches and the day's catch.</p>"},
    {"about", "", "", "About", "About the Cafe", Published, "Page", "<p>Open daily from eight.</p>"},
    {"contact", "", "", "Find Us", "Find Us", NeverPublished, "Page",
     "<p>At the end of the harbour wall.</p>"},
};

// Every demo page version is stamped as created by the demo user, and each pending change as made
// by the editor.
const TPageStamp kCreated = {"2024-03-04 09:15:00", TDemoSite::DemoLogin};
const TPageStamp kChanged = {"2024-05-20 16:40:00", TDemoSite::EditorLogin};

// The nine rights in the order of the users table.
struct TDemoUser
{
    const char* Login;
    const char* Password;
    const char* FullName;
    std::array<int, 9> Rights;
};

// Each Rights entry is bound in order to the nine enable_ columns of the insert in AddUser,
// parameters 4 to 12.
const TDemoUser kUsers[] = {
    {TDemoSite::DemoLogin, TDemoSite::DemoPassword, "Demo User", {1, 1, 1, 1, 1, 1, 1, 1, 1}},
    // Style sheets and the advanced technical options only.
    {TDemoSite::EditorLogin, TDemoSite::EditorPassword, "Erin Editor", {1, 0, 0, 0, 0, 0, 0, 0, 1}},
};

void AddUser(TDatabase& db, const TDemoUser& user)
{
    TStatement st = db.Prepare(R"sql(
INSERT OR IGNORE INTO users (login_name, password_hash, full_name, enable_csstab, enable_sysfile_access,
    enable_bannertab, enable_formbuilder, enable_shopconfig, enable_custphp, enable_filterforms,
    enable_sitesearch, enable_techadvanced)
VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)
)sql");
    // Only the hash of the password is stored; the login and name go in as blobs, like every other
    // text here.
    st.BindBytes(1, user.Login).BindBytes(2, TPassword::Hash(user.Password)).BindBytes(3, user.FullName);
    for (int i = 0; i < 9; ++i)
        st.Bind(4 + i, user.Rights[static_cast<std::size_t>(i)]);
    st.Run();
}

void AddWebsite(TDatabase& db, std::int32_t id, const char* name, const char* domain)
{
    db.Prepare("INSERT OR IGNORE INTO websites (id, name, domain) VALUES (?1, ?2, ?3)")
        .Bind(1, id)
        .BindBytes(2, name)
        .BindBytes(3, domain)
        .Run();
}

void Assign(TDatabase& db, const char* login, std::int32_t websiteId)
{
    // Finds the user by login; when no user has that login, the SELECT yields no rows and nothing
    // is inserted.
    db.Prepare("INSERT OR IGNORE INTO user_websites (user_id, website_id) "
               "SELECT id, ?1 FROM users WHERE login_name = ?2")
        .Bind(1, websiteId)
        .BindBytes(2, login)
        .Run();
}

bool HasPages(TDatabase& db, std::int32_t websiteId)
{
    // A single row is enough to show that the website has been seeded.
    TStatement st = db.Prepare("SELECT 1 FROM page_threads WHERE host_id = ?1 LIMIT 1");
    st.Bind(1, websiteId);
    return st.Step();
}

// A pending change shows in the tree and the editor: the menu title and
// content differ from the live version.
TPageFields PendingChange(TPageFields fields)
{
    fields.MenuTitle += " (new)";
    fields.Content += "\r\n<p><strong>Coming soon:</strong> more on this next month.</p>";
    return fields;
}

void AddPage(TPageStore& store, std::int32_t websiteId, const TPagePlace& place, const TPageFields& fields,
             unsigned flags)
{
    // Every page starts as an unpublished version, and the flags decide what follows.
    // NeverPublished wins over Pending. A pending version is added only after publishing, so the
    // change waits beside a live page.
    const std::int64_t thread = store.AddPage(websiteId, place, fields, kCreated).ThreadId;
    if (flags & NeverPublished)
        return;
    store.PublishPending(thread);
    if (flags & Pending)
        store.AddPendingVersion(thread, PendingChange(fields), kChanged);
}

template <std::size_t N>
void AddPages(TDatabase& db, std::int32_t websiteId, const TDemoPage (&pages)[N], std::int64_t membersGroup)
{
    TPageStore store(db);
    int order = 0;
    for (const TDemoPage& p : pages) {
        // The fourth value counts the URL parts in use: 3 with a third part, 2 with a second, else
        // 1. Orders run 2, 4, 6 in array order, so each page gets a larger order than the one
        // before it.
        TPagePlace place{p.Url1, p.Url2, p.Url3, *p.Url3 ? 3 : *p.Url2 ? 2 : 1, order += 2};
        TPageFields f;
        f.PageTitle = p.PageTitle;
        f.MenuTitle = p.MenuTitle;
        f.MenuTip = p.PageTitle;
        f.SeoTitle = p.PageTitle;
        f.Description = std::string(p.PageTitle) + ".";
        f.Content = p.Content;
        f.PageClass = p.PageClass;
        // Hidden pages are left out of both the menu and the sitemap.
        f.ShowInMenu = !(p.Flags & Hidden);
        f.ShowInSitemap = f.ShowInMenu;
        // Only the privacy and contact pages go in the footer, whatever their flags.
        f.ShowInFooter = place.Url1 == "privacy" || place.Url1 == "contact";
        if (f.PageClass == "Link") {
            f.PageLink = "http://www.example.org/garden-club/";
            f.PageTarget = "blank";
        }
        // The members-only page is restricted to the group whose id AddGroup returned, written as
        // decimal text.
        if (p.Flags & Members)
            f.GroupPermissions = std::to_string(membersGroup);
        AddPage(store, websiteId, place, f, p.Flags);
    }
}

struct TConfigRow
{
    std::string Desc, Dat1, Dat2, Dat3, Dat4;
};

// A leaf on a clear background, the website's own icon.
TRgba Leaf(int x, int y)
{
    const double dx = x - 7.5, dy = y - 7.5;
    // Rotates the axes 45 degrees around the centre of the 16 by 16 grid, dividing by roughly the
    // square root of two.
    const double u = (dx + dy) / 1.414, v = (dx - dy) / 1.414; // along and across the leaf
    // This is an ellipse about 7.5 pixels long and 3.7 across each way from the centre. Pixel (0,
    // 0) gives u squared over 56 of about 2, so the corners are transparent.
    if ((u * u) / 56.0 + (v * v) / 14.0 > 1.0)
        return {0, 0, 0, 0};
    if (v > -0.6 && v < 0.6)
        return {230, 245, 200, 255}; // the vein
    // For x and y up to 15, red and green stay within a byte, at most 130 and 195.
    return {static_cast<std::uint8_t>(40 + 6 * y), static_cast<std::uint8_t>(120 + 5 * x), 50, 255};
}

void AddGardenConfig(TDatabase& db, std::int32_t websiteId)
{
    // The favicon row stores the whole ICO file in dat1; BindBytes keeps it byte for byte.
    const std::vector<TConfigRow> rows = {
        {"favicon", TDemoImages::Ico(16, 16, Leaf), "", "", ""},
        {"plugins", "1", "Articles", "Articles", ""},
        {"plugins", "2", "Product Database", "Product List", ""},
        {"plugins", "3", "Custom PHP", "Custom PHP", ""},
        {"modules", "Passwording", "1", "", ""},
        {"modules", "Analytics", "2", "", ""},
        {"stylemacros", "Highlight", "<span class=\"highlight\">", "</span>", "0"},
        {"stylemacros", "Note Box", "<div class=\"note\">", "</div>", "1"},
        {"stylemacros", "Small Print", "<small>", "</small>", "0"},
        {"pluginhooks", "opening_hours.php", "L", "", ""},
        {"pluginhooks", "newsletter_signup.php", "L", "", ""},
    };
    TStatement st = db.Prepare("INSERT INTO site_config (host_id, dat_desc, dat1, dat2, dat3, dat4) VALUES "
                               "(?1, ?2, ?3, ?4, ?5, ?6)");
    // One compiled statement serves every row: Reset readies it again, and each row rebinds all
    // six parameters.
    for (const TConfigRow& row : rows)
        st.Reset()
            .Bind(1, websiteId)
            .BindBytes(2, row.Desc)
            .BindBytes(3, row.Dat1)
            .BindBytes(4, row.Dat2)
            .BindBytes(5, row.Dat3)
            .BindBytes(6, row.Dat4)
            .Run();
}

std::int64_t AddGroup(TDatabase& db, std::int32_t websiteId, const char* name)
{
    db.Prepare("INSERT INTO member_groups (host_id, group_name) VALUES (?1, ?2)")
        .Bind(1, websiteId)
        .BindBytes(2, name)
        .Run();
    // Read straight after the insert on the same connection, so it is the new group's id.
    return db.LastInsertId();
}

void WriteFileIfMissing(const std::filesystem::path& path, const std::string& bytes)
{
    // An existing file is left as it is, even if its contents differ.
    if (std::filesystem::exists(path))
        return;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failure to open or write shows up as the stream failing the flush.
    if (!out.flush())
        throw std::runtime_error("cannot write the demo file " + path.string());
}

std::uint8_t Mix(int from, int to, int at, int of)
{
    // Interpolates linearly from 'from' at 0 to 'to' at of - 1, with integer division: Mix(90,
    // 150, 60, 120) is 90 + 3600 / 119 = 120. An 'of' of 1 or less divides by 1 instead of zero.
    return static_cast<std::uint8_t>(from + (to - from) * at / (of > 1 ? of - 1 : 1));
}

void WriteGardenImages(const std::filesystem::path& site)
{
    const std::filesystem::path images = site / "images";
    WriteFileIfMissing(images / "logo.png", TDemoImages::Png(120, 60, [](int x, int y) -> TRgba {
                           // The pale band covers columns 11 to 109 and rows 23 to 37.
                           if (y > 22 && y < 38 && x > 10 && x < 110)
                               return {245, 250, 235, 255}; // a pale band for the name
                           return {30, Mix(90, 150, x, 120), 40, 255};
                       }));
    // Sky, hills and a row of flowers.
    const std::vector<TRgba> palette = {{135, 190, 235}, {60, 140, 60},  {40, 100, 40},
                                        {220, 60, 90},   {250, 220, 60}, {255, 255, 255}};
    WriteFileIfMissing(images / "photos" / "garden.gif",
                       TDemoImages::Gif(64, 48, palette, [](int x, int y) -> std::uint8_t {
                           // A triangle wave over 16 columns, rising from 0 to 7 and falling from
                           // 8 back to 1, gives the sky a hilly lower edge.
                           if (y < 20 + (x % 16 < 8 ? x % 8 : 8 - x % 8))
                               return 0;
                           if (y > 36 && y < 40 && x % 6 == 2)
                               return x % 12 == 2 ? 3 : 4;
                           return y < 34 ? 1 : 2;
                       }));
    WriteFileIfMissing(images / "photos" / "roses.jpg",
                       TDemoImages::Jpeg(160, 120, [](int x, int y) -> TRgba {
                           if (y < 40)
                               return {150, 200, 240, 255};
                           // Blooms are 16-pixel squares in a diagonal pattern. Since the JPEG
                           // takes one colour per 8 by 8 block, each square covers four whole
                           // blocks.
                           const bool bloom = (x / 16 + y / 16) % 3 == 0;
                           return bloom ? TRgba{200, 30, 60, 255} : TRgba{40, Mix(140, 80, y, 120), 40, 255};
                       }));
    WriteFileIfMissing(images / "icons" / "leaf.ico", TDemoImages::Ico(16, 16, Leaf));
    const std::filesystem::path resources = site / "files";
    WriteFileIfMissing(resources / "opening-hours.txt",
                       "Monday to Saturday 9:00 - 18:00\r\nSunday 10:00 - 16:00\r\n");
    WriteFileIfMissing(resources / "site-map.xml",
                       "<?xml version=\"1.0\"?>\n<urlset><url><loc>/</loc></url></urlset>\n");
}

// The logo and the site map belong to the website's design.
void MarkGardenSystemFiles(TDatabase& db)
{
    // The paths are relative to the site folder and match files that WriteGardenImages creates.
    TSystemFiles::Mark(db, TDemoSite::GardenWebsiteId, "images/logo.png");
    TSystemFiles::Mark(db, TDemoSite::GardenWebsiteId, "files/site-map.xml");
}

} // namespace

void TDemoSite::Add(TDatabase& db, const TSiteFiles& files, int largePages)
{
    for (const TDemoUser& user : kUsers)
        AddUser(db, user);
    AddWebsite(db, GardenWebsiteId, "Demo Garden Centre", GardenDomain);
    AddWebsite(db, CafeWebsiteId, "Harbour Cafe", CafeDomain);
    Assign(db, DemoLogin, GardenWebsiteId);
    Assign(db, DemoLogin, CafeWebsiteId);
    Assign(db, EditorLogin, GardenWebsiteId);

    // Groups, configuration, system file marks and pages are added together only on the first run,
    // so none of them is doubled.
    if (!HasPages(db, GardenWebsiteId)) {
        const std::int64_t club = AddGroup(db, GardenWebsiteId, "Garden Club Members");
        AddGroup(db, GardenWebsiteId, "Trade Customers");
        AddGardenConfig(db, GardenWebsiteId);
        MarkGardenSystemFiles(db);
        AddPages(db, GardenWebsiteId, kGardenPages, club);
    }
    if (!HasPages(db, CafeWebsiteId))
        AddPages(db, CafeWebsiteId, kCafePages, 0);
    // This runs on every call; WriteFileIfMissing skips files that already exist.
    WriteGardenImages(files.SiteFolder(GardenWebsiteId));
    // Each call with a positive count adds another large website rather than reusing one.
    if (largePages > 0)
        AddLargeWebsite(db, largePages);
}

std::int64_t TDemoSite::PageThread(TDatabase& db, std::int32_t hostId, const char* url1, const char* url2)
{
    TStatement st = db.Prepare("SELECT id FROM page_threads WHERE host_id = ?1 AND page_url1 = ?2 AND "
                               "page_url2 = ?3 AND page_url3 = x''");
    st.Bind(1, hostId).BindBytes(2, url1).BindBytes(3, url2);
    return st.Step() ? st.Int(0) : 0;
}

std::int32_t TDemoSite::AddLargeWebsite(TDatabase& db, int pages)
{
    // The new id is one more than the highest, or 1 when the table is empty.
    db.Prepare(
          "INSERT INTO websites (id, name, domain) SELECT COALESCE(MAX(id), 0) + 1, ?1, ?2 FROM websites")
        .BindBytes(1, "Large Demo Website")
        .BindBytes(2, LargeDomain)
        .Run();
    const auto websiteId = static_cast<std::int32_t>(db.LastInsertId());
    Assign(db, DemoLogin, websiteId);

    TPageStore store(db);
    // Each page's order is twice its number, so orders follow creation.
    const auto add = [&](int n, TPagePlace place, const std::string& menuTitle) {
        place.Order = 2 * n;
        TPageFields f;
        f.MenuTitle = menuTitle;
        f.PageTitle = menuTitle;
        f.Content =
            "<h1>" + menuTitle + "</h1>\r\n<p>Page " + std::to_string(n) + " of the large website.</p>";
        // Every 17th page, starting from page 5, is left out of the menu.
        f.ShowInMenu = n % 17 != 5;
        // A mix of states, as on a real website.
        const unsigned flags = n % 9 == 4 ? NeverPublished : n % 13 == 6 ? Pending : Published;
        AddPage(store, websiteId, place, f, flags);
    };
    int n = 0;
    add(++n, {"index", "", "", 1, 0}, "Home");
    // A full section is 21 pages: itself, four topics and four pages under each topic. The loops
    // stop as soon as n reaches pages, so exactly that many are added. For example, 30 gives the
    // home page, section 1 with 20 pages below it, section 2, topic 2.1 with its four pages, topic
    // 2.2 and page 2.2.1.
    for (int section = 1; n < pages; ++section) {
        const std::string s = "section-" + std::to_string(section);
        add(++n, {s, "", "", 1, 0}, "Section " + std::to_string(section));
        for (int topic = 1; topic <= 4 && n < pages; ++topic) {
            const std::string t = "topic-" + std::to_string(topic);
            add(++n, {s, t, "", 2, 0}, "Topic " + std::to_string(section) + "." + std::to_string(topic));
            for (int page = 1; page <= 4 && n < pages; ++page)
                add(++n, {s, t, "page-" + std::to_string(page), 3, 0},
                    "Page " + std::to_string(section) + "." + std::to_string(topic) + "." +
                        std::to_string(page));
        }
    }
    return websiteId;
}
