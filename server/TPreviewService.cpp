/*
 * Renders preview HTML for a website's pages and search page, and serves its image, resource and
 * style-sheet files. Each request first maps the domain to a website row under the database mutex.
 * Page then reads the version's fields, its layout from the installed TSiteLook and its place in
 * the page tree. It joins head, header, menus, side columns, content, hook output and footer into
 * one string. Content hooks and the site look are process-wide state behind HooksLock, copied out
 * before use.
 */
#include "TPreviewService.h"

#include "EServiceError.h"
#include "TDatabase.h"
#include "TPageOptions.h"
#include "TPageStore.h"
#include "TQuery.h"
#include "TSiteFiles.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <vector>

// Works byte by byte, so every other byte passes through as is; for example a<b&c becomes
// a&lt;b&amp;c.
std::string HtmlEscape(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

namespace {

// Texts are stored as the client's single-byte code page.
constexpr const char* kHtmlType = "text/html; charset=windows-1252";

// what goes into the body as markup, so each caller escapes any request text it puts there.
TWebAnswer NotFound(const std::string& what)
{
    return {404, kHtmlType,
            "<!DOCTYPE html>\n<html><head><title>Not found</title></head><body><p>" + what +
                "</p></body></html>\n"};
}

// The id and name of the website row that a domain names.
struct TWebsite
{
    std::int32_t Id = 0;
    std::string Name;
};

// Fills site from the matching row and returns false, leaving site as it was, when no row has that
// domain.
bool FindWebsite(TDatabase& db, const std::string& domain, TWebsite& site)
{
    TStatement st = db.Prepare("SELECT id, name FROM websites WHERE domain = ?1");
    st.BindBytes(1, domain);
    if (!st.Step())
        return false;
    site = {static_cast<std::int32_t>(st.Int(0)), st.Bytes(1)};
    return true;
}

// Where the navigation goes, by the "navOption" values 1 to 5.
enum class TNav { Top, Left, Split, Standard, None };

// Any other value, including "4", the empty text or an option that is not set, falls back to
// Standard.
TNav NavOf(const std::string& value)
{
    if (value == "1")
        return TNav::Top;
    if (value == "2")
        return TNav::Left;
    if (value == "3")
        return TNav::Split;
    if (value == "5")
        return TNav::None;
    return TNav::Standard;
}

// The CSS class put on body for each navigation layout; Standard leaves the switch for the shared
// default.
const char* NavClass(TNav nav)
{
    switch (nav) {
    case TNav::Top:
        return "nav-top";
    case TNav::Left:
        return "nav-left";
    case TNav::Split:
        return "nav-split";
    case TNav::None:
        return "nav-none";
    case TNav::Standard:
        break;
    }
    return "nav-standard";
}

// The live pages the menu lists below a parent: the first level for an
// empty url1, else the second level of that section.
std::string Menu(TDatabase& db, std::int32_t websiteId, std::int64_t threadId, const std::string& url1)
{
    // Parameter 2 is bound as bytes, so an empty url1 equals the empty blob x'' and picks
    // first-level threads; otherwise it picks second-level threads under url1. Only threads whose
    // published version is shown in the menu appear, ordered by page_order and then id.
    TStatement st = db.Prepare("SELECT t.id, t.published_id, v.menu_title, v.menu_tip FROM page_threads t "
                               "JOIN page_versions v ON v.id = t.published_id "
                               "WHERE t.host_id = ?1 AND v.show_in_menu <> 0 AND "
                               "((?2 = x'' AND t.page_level = 1) OR (t.page_level = 2 AND t.page_url1 = ?2)) "
                               "ORDER BY t.page_order, t.id");
    st.Bind(1, websiteId).BindBytes(2, url1);
    std::string items;
    // Links carry the published version id, so menu entries open the live version of each page.
    // The entry for the thread being previewed gets class "current".
    while (st.Step())
        items += std::string("<li") + (st.Int(0) == threadId ? " class=\"current\"" : "") +
                 "><a href=\"~preview-page-id/" + std::to_string(st.Int(1)) + "/\" title=\"" +
                 HtmlEscape(st.Bytes(3)) + "\">" + HtmlEscape(st.Bytes(2)) + "</a></li>\n";
    // With no visible entries there is no nav element at all, and Page's left column can stay
    // empty.
    if (items.empty())
        return {};
    return std::string("<nav class=\"") + (url1.empty() ? "menu" : "submenu") + "\"><ul>\n" + items +
           "</ul></nav>\n";
}

// The url parts and level of a thread; when the row is missing Level stays 1 and the parts stay
// empty.
struct TPlace
{
    std::int64_t ThreadId = 0;
    std::string Url[3];
    int Level = 1;
};

TPlace PlaceOf(TDatabase& db, std::int64_t threadId)
{
    TStatement st =
        db.Prepare("SELECT page_url1, page_url2, page_url3, page_level FROM page_threads WHERE id = ?1");
    st.Bind(1, threadId);
    TPlace p;
    p.ThreadId = threadId;
    if (st.Step()) {
        for (int i = 0; i < 3; ++i)
            p.Url[i] = st.Bytes(i);
        p.Level = static_cast<int>(st.Int(3));
    }
    return p;
}

// Home, then the live ancestors of the page, then the page itself.
std::string Breadcrumbs(TDatabase& db, std::int32_t websiteId, const TPlace& place, const std::string& title)
{
    // One statement serves every ancestor, and link resets it before each lookup. Each lookup
    // matches the thread whose path is url1/url2 with an empty third part. An ancestor without a
    // published version adds no link, since the join needs published_id.
    TStatement st = db.Prepare("SELECT t.published_id, v.menu_title FROM page_threads t JOIN page_versions v "
                               "ON v.id = t.published_id WHERE t.host_id = ?1 AND t.page_url1 = ?2 "
                               "AND t.page_url2 = ?3 AND t.page_url3 = x''");
    std::string trail;
    const auto link = [&](const std::string& url1, const std::string& url2) {
        st.Reset().Bind(1, websiteId).BindBytes(2, url1).BindBytes(3, url2);
        if (st.Step())
            trail += "<a href=\"~preview-page-id/" + std::to_string(st.Int(0)) + "/\">" +
                     HtmlEscape(st.Bytes(1)) + "</a> &gt; ";
    };
    // Level 3 with Url {"shop","toys",...} links index, then shop, then shop/toys, and ends with
    // the escaped title unlinked. A page whose first part is "index" skips the home link.
    if (place.Url[0] != "index")
        link("index", "");
    if (place.Level >= 2)
        link(place.Url[0], "");
    if (place.Level >= 3)
        link(place.Url[0], place.Url[1]);
    return "<div class=\"breadcrumbs\">" + trail + HtmlEscape(title) + "</div>\n";
}

std::string Block(const char* cssClass, const std::string& html)
{
    return "<div class=\"" + std::string(cssClass) + "\">" + html + "</div>\n";
}

// The base element makes relative references such as css/style.css resolve under /sites/<domain>/,
// where File serves them. Callers add their own head elements and close head.
std::string Head(const std::string& domain, const std::string& title, const TPageLayout& layout)
{
    std::string head =
        "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"windows-1252\">\n<base href=\"/sites/" +
        HtmlEscape(domain) + "/\">\n<title>" + HtmlEscape(title) + "</title>\n" +
        "<link rel=\"stylesheet\" href=\"css/style.css\">\n" +
        "<!--[if IE 6]><link rel=\"stylesheet\" href=\"css/ie6.css\"><![endif]-->\n" +
        "<!--[if IE 7]><link rel=\"stylesheet\" href=\"css/ie7.css\"><![endif]-->\n";
    if (!layout.AnalyticsCode.empty())
        head += "<meta name=\"analytics-code\" content=\"" + HtmlEscape(layout.AnalyticsCode) + "\">\n";
    return head;
}

// query is put back into the search box, so Search shows the words that were typed.
std::string Header(const TPageLayout& layout, const std::string& siteTitle, const TSiteFiles& files,
                   std::int32_t websiteId, const std::string& query = {})
{
    std::string header = "<header>\n";
    const std::string banner = layout.Value("bannerSource");
    // The error_code overload makes a filesystem failure read as "no such file" instead of
    // throwing.
    std::error_code ec;
    // A banner the website does not have is left out rather than shown broken.
    if (!banner.empty() && TSiteFiles::TopFolderOf(banner) == TSiteFiles::ImagesFolder &&
        std::filesystem::is_regular_file(files.SiteFolder(websiteId) / banner, ec))
        header += "<img class=\"banner\" src=\"" + HtmlEscape(banner) + "\" alt=\"\">\n";
    if (layout.IsOn("flashbannerUse") && !layout.Value("flashbannerSource").empty())
        header += "<object class=\"flash-banner\" data=\"" + HtmlEscape(layout.Value("flashbannerSource")) +
                  "\" width=\"" + HtmlEscape(layout.Value("flashbannerWidth")) + "\" height=\"" +
                  HtmlEscape(layout.Value("flashbannerHeight")) + "\"><param name=\"bgcolor\" value=\"" +
                  HtmlEscape(layout.Value("flashbannerBgColor")) + "\"><param name=\"loop\" value=\"" +
                  HtmlEscape(layout.Value("flashbannerLoop")) + "\"></object>\n";
    header += "<h1>" + HtmlEscape(siteTitle) + "</h1>\n";
    if (layout.SiteSearch)
        header += "<form class=\"search\" action=\"~search/\" method=\"get\"><input name=\"q\" value=\"" +
                  HtmlEscape(query) + "\"> <button type=\"submit\">Search</button></form>\n";
    return header + "</header>\n";
}

std::string Footer(const TPageLayout& layout, const std::string& siteName)
{
    std::string footer = "<footer>\n";
    if (layout.IsOn("footerTopUse"))
        footer += Block("footer-top", layout.Value("footerTop"));
    if (layout.IsOn("footerUse")) {
        std::string main;
        for (const char* name : {"footerText1", "footerText2", "footerText3"})
            if (!layout.Value(name).empty())
                main += "<div>" + layout.Value(name) + "</div>";
        main +=
            "<div>&copy; " + HtmlEscape(layout.Value("company").empty() ? siteName : layout.Value("company"));
        if (layout.IsOn("showEmail") && !layout.Value("contactAddress").empty())
            main += " &middot; <a href=\"mailto:" + HtmlEscape(layout.Value("contactAddress")) + "\">" +
                    HtmlEscape(layout.Value("contactAddress")) + "</a>";
        footer += Block("footer-main", main + "</div>");
    }
    if (layout.IsOn("footerBottomUse"))
        footer += Block("footer-bottom", layout.Value("footerBottom"));
    return footer + "</footer>\n";
}

// Matches the lowercased extension, so LOGO.PNG gets image/png; any other extension, or none,
// gives application/octet-stream.
const char* ContentType(const std::filesystem::path& path)
{
    std::string ext = path.extension().string();
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".png")
        return "image/png";
    if (ext == ".gif")
        return "image/gif";
    if (ext == ".jpg" || ext == ".jpeg")
        return "image/jpeg";
    if (ext == ".ico")
        return "image/x-icon";
    if (ext == ".css")
        return "text/css";
    if (ext == ".js")
        return "text/javascript";
    if (ext == ".pdf")
        return "application/pdf";
    return "application/octet-stream";
}

// One mutex guards both the hook list and the site look.
std::mutex HooksLock;
// Function-local statics are built on first call, whatever the order of static initialisation.
std::vector<TPreviewService::TContentHook>& ContentHooks()
{
    static std::vector<TPreviewService::TContentHook> hooks;
    return hooks;
}

TSiteLook& Look()
{
    static TSiteLook look;
    return look;
}

// Returns a copy made under the lock, so its callbacks can run after release while SetSiteLook
// replaces the stored look.
TSiteLook CurrentLook()
{
    std::lock_guard<std::mutex> guard(HooksLock);
    return Look();
}

// Without a Layout callback every option is read from a default TPageLayout.
TPageLayout LayoutOf(TDatabase& db, std::int32_t hostId, const std::map<std::string, TPageOption>& pageOptions)
{
    const TSiteLook look = CurrentLook();
    return look.Layout ? look.Layout(db, hostId, pageOptions) : TPageLayout();
}

} // namespace

// Compares function pointers, so the same function added twice is kept once; hooks run in the
// order they were added.
void TPreviewService::AddContentHook(TContentHook hook)
{
    std::lock_guard<std::mutex> guard(HooksLock);
    for (TContentHook h : ContentHooks())
        if (h == hook)
            return;
    ContentHooks().push_back(hook);
}

void TPreviewService::SetSiteLook(const TSiteLook& look)
{
    std::lock_guard<std::mutex> guard(HooksLock);
    Look() = look;
}

// Holds the database mutex for the whole render, including the look's callbacks and the content
// hooks.
TWebAnswer TPreviewService::Page(const std::string& domain, const std::string& pageIdText)
{
    std::lock_guard<std::mutex> guard(Db.Mutex());
    TWebsite site;
    if (!FindWebsite(Db, domain, site))
        return NotFound("There is no website " + HtmlEscape(domain) + ".");
    TPageStore store(Db);
    const auto pageId = ParseInt32(pageIdText);
    // A non-numeric or out-of-range id skips the store and gets the same not-found answer as an
    // unknown id.
    const auto page = pageId ? store.Find(site.Id, *pageId) : std::nullopt;
    if (!page)
        return NotFound("The website " + HtmlEscape(domain) + " has no page " + HtmlEscape(pageIdText) + ".");
    const TPageFields f = store.ReadFields(page->PageId);
    const TPageLayout layout = LayoutOf(Db, site.Id, TPageOptions::Read(Db, page->PageId));
    const TPlace place = PlaceOf(Db, page->ThreadId);
    const TNav nav = NavOf(layout.Value("navOption"));
    // Labels the version in the preview note: published first, then pending, otherwise older.
    const char* state = page->IsPublished() ? "the live version"
                        : page->IsPending() ? "not yet published"
                                            : "an older version";

    std::ostringstream html;
    // A non-empty SEO title takes the place of the page title in the title element.
    html << Head(domain, f.SeoTitle.empty() ? f.PageTitle : f.SeoTitle, layout)
         << "<meta name=\"description\" content=\"" << HtmlEscape(f.Description) << "\">\n"
         << "<meta name=\"keywords\" content=\"" << HtmlEscape(f.Keywords) << "\">\n";
    if (f.NoFollow)
        html << "<meta name=\"robots\" content=\"nofollow\">\n";
    html << "</head>\n<body class=\"" << NavClass(nav) << (layout.IsOn("layoutWide") ? " wide" : "")
         << "\">\n<div class=\"page\">\n"
         << "<div class=\"preview-note\">Preview of version " << page->Version << " (" << state << ")</div>\n"
         << Header(layout, layout.Value("siteTitle").empty() ? site.Name : layout.Value("siteTitle"), Files,
                   site.Id);
    // The top-level menu is built once and goes above the columns, or into the left column for
    // Left; None builds none.
    const std::string menu = nav == TNav::None ? std::string() : Menu(Db, site.Id, page->ThreadId, {});
    if (nav != TNav::Left)
        html << menu;
    if (layout.IsOn("navbarUse"))
        html << Block("navbar", layout.Value("navbar"));
    if (layout.IsOn("breadcrumbsUse") && f.BreadcrumbsUse)
        html << Breadcrumbs(Db, site.Id, place, f.MenuTitle.empty() ? f.PageTitle : f.MenuTitle);

    std::string left;
    if (nav == TNav::Left)
        left += menu;
    // Split adds the second-level menu of the page's own section; the home section gets none.
    if (nav == TNav::Split && place.Url[0] != "index")
        left += Menu(Db, site.Id, page->ThreadId, place.Url[0]);
    if (layout.IsOn("snippetLeftUse"))
        left += Block("snippet", layout.Value("snippetLeft"));
    if (f.ShowContentLeft)
        left += f.ContentLeft;
    std::string right;
    if (layout.IsOn("sidebarTopUse"))
        right += Block("sidebar-top", layout.Value("sidebarTop"));
    if (f.ShowContentRight)
        right += f.ContentRight;
    if (layout.IsOn("snippetRightUse"))
        right += Block("snippet", layout.Value("snippetRight"));
    if (layout.IsOn("sidebarBottomUse"))
        right += Block("sidebar-bottom", layout.Value("sidebarBottom"));

    html << "<main>\n";
    if (!left.empty())
        html << "<aside class=\"left\">" << left << "</aside>\n";
    html << "<div class=\"content\">\n<h1>" << HtmlEscape(f.PageTitle) << "</h1>\n";
    // A Link page shows its target as a link instead of its content; other content goes out as
    // stored markup.
    if (f.PageClass == "Link")
        html << "<p><a href=\"" << HtmlEscape(f.PageLink) << "\">" << HtmlEscape(f.PageLink) << "</a></p>\n";
    else
        html << f.Content << "\n";
    // Copies the list under HooksLock and runs the hooks after releasing it, so a hook calling
    // AddContentHook or SetSiteLook cannot deadlock on that mutex.
    std::vector<TContentHook> hooks;
    {
        std::lock_guard<std::mutex> guard(HooksLock);
        hooks = ContentHooks();
    }
    for (TContentHook hook : hooks)
        html << hook(Db, site.Id, page->ThreadId);
    html << "</div>\n";
    if (!right.empty())
        html << "<aside class=\"right\">" << right << "</aside>\n";
    html << "</main>\n" << Footer(layout, site.Name) << "</div>\n</body>\n</html>\n";
    return {200, kHtmlType, html.str()};
}

TWebAnswer TPreviewService::Search(const std::string& domain, const std::string& typed)
{
    // A form sends the blanks of its query as "+".
    std::string query = typed;
    // "red+shoes" becomes "red shoes"; a plus that was typed is turned into a blank as well.
    for (char& c : query)
        if (c == '+')
            c = ' ';
    std::lock_guard<std::mutex> guard(Db.Mutex());
    TWebsite site;
    if (!FindWebsite(Db, domain, site))
        return NotFound("There is no website " + HtmlEscape(domain) + ".");
    // There is no page here, so the layout is built with an empty option map, and siteTitle is
    // read through SiteValue.
    const TPageLayout layout = LayoutOf(Db, site.Id, {});
    if (!layout.SiteSearch)
        return NotFound("The website " + HtmlEscape(domain) + " has no site search.");
    const std::string title =
        layout.SiteValue("siteTitle").empty() ? site.Name : layout.SiteValue("siteTitle");
    std::ostringstream html;
    html << Head(domain, "Search - " + title, layout)
         << "</head>\n<body class=\"search-page\">\n<div class=\"page\">\n"
         << Header(layout, title, Files, site.Id, query) << "<main>\n<div class=\"content\">\n";
    const TSiteLook look = CurrentLook();
    // Without a Search callback there are never hits. The branch below decides what a blank query
    // shows.
    const std::vector<TSearchHit> hits = look.Search ? look.Search(Db, site.Id, query) : std::vector<TSearchHit>();
    // An empty or all-blank query asks for words instead of reporting nothing found.
    if (query.find_first_not_of(' ') == std::string::npos)
        html << "<p>Type the words to look for.</p>\n";
    else if (hits.empty())
        html << "<h1>Nothing found for " << HtmlEscape(query) << "</h1>\n";
    else {
        html << "<h1>Found for " << HtmlEscape(query) << "</h1>\n<ol class=\"results\">\n";
        for (const TSearchHit& hit : hits)
            html << "<li><a href=\"~preview-page-id/" << hit.LivePageId << "/\">" << HtmlEscape(hit.Title)
                 << "</a><br><small>" << HtmlEscape(hit.Address) << "</small><p>" << HtmlEscape(hit.Snippet)
                 << "</p></li>\n";
        html << "</ol>\n";
    }
    html << "</div>\n</main>\n" << Footer(layout, site.Name) << "</div>\n</body>\n</html>\n";
    return {200, kHtmlType, html.str()};
}

// The database mutex is held only for the website lookup; the sheet callback and the disk read run
// without it.
TWebAnswer TPreviewService::File(const std::string& domain, const std::string& reference)
{
    TWebsite site;
    {
        std::lock_guard<std::mutex> guard(Db.Mutex());
        if (!FindWebsite(Db, domain, site))
            return NotFound("There is no website " + HtmlEscape(domain) + ".");
    }
    const TSiteLook look = CurrentLook();
    // The look claims a reference only when both callbacks are set. Otherwise a css/... reference
    // is resolved as a file like any other.
    if (look.IsSheet && look.ReadSheet && look.IsSheet(reference)) {
        const auto sheet = look.ReadSheet(Files, site.Id, reference);
        if (!sheet)
            return NotFound("The website has no style sheet " + HtmlEscape(reference) + ".");
        return {200, "text/css", *sheet};
    }
    // The text before the first '/', or the whole reference when it has none.
    const std::string top = reference.substr(0, reference.find('/'));
    std::filesystem::path path;
    try {
        // The website's resource files live under "files", where the file
        // manager uploads them.
        path = Files.Resolve(site.Id, reference,
                             top == TSiteFiles::ResourcesFolder ? TSiteFiles::ResourcesFolder
                                                                : TSiteFiles::ImagesFolder);
    } catch (const EServiceError& e) {
        // The reason Resolve refuses a reference becomes the escaped not-found message.
        return NotFound(HtmlEscape(e.what()));
    }
    std::error_code ec;
    // Directories and missing paths both answer 404.
    if (!std::filesystem::is_regular_file(path, ec))
        return NotFound("There is no file " + HtmlEscape(reference) + ".");
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    // Reads the whole file into memory; the content type depends on the extension alone.
    bytes << in.rdbuf();
    return {200, ContentType(path), bytes.str()};
}
