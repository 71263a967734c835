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

namespace {

// Texts are stored as the client's single-byte code page.
constexpr const char* kHtmlType = "text/html; charset=windows-1252";

TWebAnswer NotFound(const std::string& what)
{
    return {404, kHtmlType,
            "<!DOCTYPE html>\n<html><head><title>Not found</title></head><body><p>" + what +
                "</p></body></html>\n"};
}

std::string Escape(const std::string& text)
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

struct TWebsite
{
    std::int32_t Id = 0;
    std::string Name;
};

bool FindWebsite(TDatabase& db, const std::string& domain, TWebsite& site)
{
    TStatement st = db.Prepare("SELECT id, name FROM websites WHERE domain = ?1");
    st.BindBytes(1, domain);
    if (!st.Step())
        return false;
    site = {static_cast<std::int32_t>(st.Int(0)), st.Bytes(1)};
    return true;
}

// A page's own value of an option, or the fallback when it takes the
// website's default.
std::string Option(const std::map<std::string, TPageOption>& options, const char* name,
                   const std::string& fallback)
{
    const auto it = options.find(name);
    return it != options.end() && it->second.Own && !it->second.Value.empty() ? it->second.Value : fallback;
}

// The live pages of the first level that the menu lists, in tree order.
std::string Menu(TDatabase& db, std::int32_t websiteId, std::int64_t threadId)
{
    TStatement st = db.Prepare("SELECT t.id, t.published_id, v.menu_title, v.menu_tip FROM page_threads t "
                               "JOIN page_versions v ON v.id = t.published_id "
                               "WHERE t.host_id = ?1 AND t.page_level = 1 AND v.show_in_menu <> 0 "
                               "ORDER BY t.page_order, t.id");
    st.Bind(1, websiteId);
    std::string menu = "<nav class=\"menu\"><ul>\n";
    while (st.Step())
        menu += std::string("<li") + (st.Int(0) == threadId ? " class=\"current\"" : "") +
                "><a href=\"~preview-page-id/" + std::to_string(st.Int(1)) + "/\" title=\"" +
                Escape(st.Bytes(3)) + "\">" + Escape(st.Bytes(2)) + "</a></li>\n";
    return menu + "</ul></nav>\n";
}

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

constexpr const char* kStyle = R"css(
body { margin: 0; font-family: Georgia, serif; color: #222; background: #f4f1ea; }
.page { max-width: WIDTH; margin: 0 auto; background: #fff; box-shadow: 0 0 8px #ccc; }
header { background: #2f5d34; color: #fff; padding: 18px 24px; }
header h1 { margin: 0; font-size: 26px; }
.menu ul { list-style: none; margin: 0; padding: 0 16px; background: #3f7a45; }
.menu li { display: inline-block; }
.menu a { display: block; padding: 8px 12px; color: #fff; text-decoration: none; }
.menu li.current a, .menu a:hover { background: #2f5d34; }
.preview-note { background: #fff3c4; padding: 4px 24px; font: 12px sans-serif; }
main { display: flex; gap: 20px; padding: 20px 24px; }
main .content { flex: 1; }
main aside { width: 200px; font-size: 14px; }
footer { border-top: 1px solid #ddd; padding: 12px 24px; font-size: 13px; color: #666; }
)css";

std::mutex HooksLock;
std::vector<TPreviewService::TContentHook>& ContentHooks()
{
    static std::vector<TPreviewService::TContentHook> hooks;
    return hooks;
}

} // namespace

void TPreviewService::AddContentHook(TContentHook hook)
{
    std::lock_guard<std::mutex> guard(HooksLock);
    for (TContentHook h : ContentHooks())
        if (h == hook)
            return;
    ContentHooks().push_back(hook);
}

TWebAnswer TPreviewService::Page(const std::string& domain, const std::string& pageIdText)
{
    std::lock_guard<std::mutex> guard(Db.Mutex());
    TWebsite site;
    if (!FindWebsite(Db, domain, site))
        return NotFound("There is no website " + Escape(domain) + ".");
    TPageStore store(Db);
    const auto pageId = ParseInt32(pageIdText);
    const auto page = pageId ? store.Find(site.Id, *pageId) : std::nullopt;
    if (!page)
        return NotFound("The website " + Escape(domain) + " has no page " + Escape(pageIdText) + ".");
    const TPageFields f = store.ReadFields(page->PageId);
    const auto options = TPageOptions::Read(Db, page->PageId);

    std::string style = kStyle;
    style.replace(style.find("WIDTH"), 5, Option(options, "layoutWide", "0") == "1" ? "1200px" : "960px");
    const std::string siteTitle = Option(options, "siteTitle", site.Name);
    const char* state = page->IsPublished() ? "the live version"
                        : page->IsPending() ? "not yet published"
                                            : "an older version";

    std::ostringstream html;
    html << "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"windows-1252\">\n"
         << "<base href=\"/sites/" << Escape(domain) << "/\">\n"
         << "<title>" << Escape(f.SeoTitle.empty() ? f.PageTitle : f.SeoTitle) << "</title>\n"
         << "<meta name=\"description\" content=\"" << Escape(f.Description) << "\">\n"
         << "<meta name=\"keywords\" content=\"" << Escape(f.Keywords) << "\">\n";
    if (f.NoFollow)
        html << "<meta name=\"robots\" content=\"nofollow\">\n";
    html << "<style>" << style << "</style>\n</head>\n<body>\n<div class=\"page\">\n"
         << "<div class=\"preview-note\">Preview of version " << page->Version << " (" << state << ")</div>\n"
         << "<header><h1>" << Escape(siteTitle) << "</h1></header>\n"
         << Menu(Db, site.Id, page->ThreadId) << "<main>\n";
    if (f.ShowContentLeft)
        html << "<aside class=\"left\">" << f.ContentLeft << "</aside>\n";
    html << "<div class=\"content\">\n<h1>" << Escape(f.PageTitle) << "</h1>\n";
    if (f.PageClass == "Link")
        html << "<p><a href=\"" << Escape(f.PageLink) << "\">" << Escape(f.PageLink) << "</a></p>\n";
    else
        html << f.Content << "\n";
    std::vector<TContentHook> hooks;
    {
        std::lock_guard<std::mutex> guard(HooksLock);
        hooks = ContentHooks();
    }
    for (TContentHook hook : hooks)
        html << hook(Db, site.Id, page->ThreadId);
    html << "</div>\n";
    if (f.ShowContentRight)
        html << "<aside class=\"right\">" << f.ContentRight << "</aside>\n";
    html << "</main>\n<footer>";
    std::string footer;
    for (const char* name : {"footerText1", "footerText2", "footerText3"}) {
        const std::string text = Option(options, name, "");
        if (!text.empty())
            footer += "<div>" + text + "</div>";
    }
    html << (footer.empty() ? "&copy; " + Escape(Option(options, "company", site.Name)) : footer)
         << "</footer>\n</div>\n</body>\n</html>\n";
    return {200, kHtmlType, html.str()};
}

TWebAnswer TPreviewService::File(const std::string& domain, const std::string& reference)
{
    TWebsite site;
    {
        std::lock_guard<std::mutex> guard(Db.Mutex());
        if (!FindWebsite(Db, domain, site))
            return NotFound("There is no website " + Escape(domain) + ".");
    }
    const std::string top = reference.substr(0, reference.find('/'));
    std::filesystem::path path;
    try {
        // The website's resource files live under "files", where the file
        // manager uploads them.
        path = Files.Resolve(site.Id, reference,
                             top == TSiteFiles::ResourcesFolder ? TSiteFiles::ResourcesFolder
                                                                : TSiteFiles::ImagesFolder);
    } catch (const EServiceError& e) {
        return NotFound(Escape(e.what()));
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return NotFound("There is no file " + Escape(reference) + ".");
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return {200, ContentType(path), bytes.str()};
}
