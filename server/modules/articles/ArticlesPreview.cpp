// What the preview of an articles page shows under its content: the live
// articles whose date has come, newest first, each through the page's
// effective list template with its date in the effective date format, as
// far as the summary limits allow.

#include "ArticlesModule.h"
#include "TArticleTables.h"
#include "TDatabase.h"
#include "TPhpDate.h"
#include "TPreviewService.h"

#include <map>

namespace {

// The value of an option for a page: the page's own when its switch says so,
// else the website's; the default when neither level was saved.
class TEffectiveOptions
{
public:
    TEffectiveOptions(TDatabase& db, std::int32_t hostId, std::int64_t threadId)
    {
        Read(db, hostId, 0, Site);
        Read(db, hostId, threadId, Page);
    }
    std::string operator[](const std::string& name) const
    {
        return Page.at(name + "_sw") == "1" ? Page.at(name) : Site.at(name);
    }

private:
    using TLevel = std::map<std::string, std::string>;
    TLevel Site, Page;

    static void Read(TDatabase& db, std::int32_t hostId, std::int64_t level, TLevel& into)
    {
        std::string names;
        for (const TOptionColumn& c : OptionColumns()) {
            into[c.Name] = c.Default;
            names += std::string(names.empty() ? "" : ", ") + c.Name;
        }
        TStatement st =
            db.Prepare("SELECT " + names + " FROM articles_options WHERE host_id = ?1 AND level = ?2");
        st.Bind(1, hostId).Bind(2, level);
        if (!st.Step())
            return;
        int at = 0;
        for (const TOptionColumn& c : OptionColumns()) {
            into[c.Name] = c.Kind == TColumnKind::Text ? st.Bytes(at) : std::to_string(st.Int(at));
            ++at;
        }
    }
};

// The date-time ("yyyy-mm-dd hh:mm:ss") in the format code; a text that
// is not a date-time stays as it is.
std::string FormatDate(const std::string& when, const std::string& code)
{
    TPhpDate date;
    return TPhpDate::Parse(when, date) ? date.Format(code) : when;
}

void ReplaceAll(std::string& text, const std::string& token, const std::string& value)
{
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
        text.replace(at, token.size(), value);
}

// Keeps or drops each block between "{<name>_start}" and "{<name>_end}".
void Conditional(std::string& text, const std::string& name, bool shown)
{
    const std::string start = "{" + name + "_start}", end = "{" + name + "_end}";
    for (std::size_t at = text.find(start); at != std::string::npos; at = text.find(start, at)) {
        const std::size_t close = text.find(end, at);
        if (close == std::string::npos)
            break;
        if (shown) {
            text.erase(close, end.size());
            text.erase(at, start.size());
        } else {
            text.erase(at, close + end.size() - at);
        }
    }
}

const char* const kMoreTag = "<!-- more -->";

} // namespace

std::string ArticlesPreview(TDatabase& db, std::int32_t websiteId, std::int64_t threadId)
{
    if (!IsArticlesPage(db, websiteId, threadId))
        return {};
    const TEffectiveOptions options(db, websiteId, threadId);
    std::string description;
    std::int64_t headerId = 0;
    {
        TStatement st = db.Prepare("SELECT id, description FROM articles_headers WHERE page_thread_id = ?1");
        st.Bind(1, threadId);
        if (st.Step()) {
            headerId = st.Int(0);
            description = st.Bytes(1);
        }
    }
    const int most = std::stoi(options["noItemsInSumm"]);
    const int perPage = std::stoi(options["maxItemsPerPage"]);
    int shown = most > 0 ? most : -1;
    if (perPage > 0 && (shown < 0 || perPage < shown))
        shown = perPage;
    TStatement st = db.Prepare(R"sql(
SELECT title, slug, content, customField1, customField2, customField3, customField4, tagwords, itemDateTime, author
FROM articles WHERE header_id = ?1 AND master_id IS NULL AND published <> 0 AND itemDateTime <= ?2
ORDER BY itemDateTime DESC, id LIMIT ?3
)sql");
    // One more than shown tells whether there is a further list page.
    st.Bind(1, headerId).BindText(2, NowText()).Bind(3, shown < 0 ? -1 : shown + 1);
    std::string html = "<div class=\"articles\">\n";
    if (!description.empty())
        html += "<div class=\"articles-header\">" + description + "</div>\n";
    const std::string format = options["dateTimeFormat"];
    int count = 0;
    bool more = false;
    while (st.Step()) {
        if (shown >= 0 && count == shown) {
            more = true;
            break;
        }
        ++count;
        const std::string content = st.Bytes(2);
        const std::size_t cut = content.find(kMoreTag);
        std::map<std::string, std::string> fields = {
            {"Item Date Time", FormatDate(st.Bytes(8), format)},
            {"Title", HtmlEscape(st.Bytes(0))},
            {"Slug", st.Bytes(1)},
            {"Author", HtmlEscape(st.Bytes(9))},
            {"Summary", cut == std::string::npos ? content : content.substr(0, cut)},
            {"Full Content", content},
            {"Tagwords", HtmlEscape(st.Bytes(7))},
            {"Articles Header", description},
        };
        for (int i = 1; i <= 4; ++i) {
            const std::string name = options["customField" + std::to_string(i)];
            if (!name.empty())
                fields[name] = st.Bytes(2 + i);
        }
        std::string item = options["listViewTemplate"];
        Conditional(item, "if_more exists", cut != std::string::npos);
        for (const auto& [name, value] : fields)
            Conditional(item, "if_" + name, !value.empty());
        for (const auto& [name, value] : fields)
            ReplaceAll(item, "{" + name + "}", value);
        ReplaceAll(item, "{detail_view_link}",
                   "<a class=\"detail\" href=\"#" + st.Bytes(1) + "\">Read more</a>");
        html += "<div class=\"article\">\n" + item + "\n</div>\n";
    }
    if (count == 0)
        html += "<p class=\"no-articles\">There are no articles yet.</p>\n";
    // The list-wide components, as on the list's first page.
    Conditional(html, "if_pagination exists", more);
    ReplaceAll(html, "{page_number}", "1");
    ReplaceAll(html, "{prev_page_link}", "");
    ReplaceAll(html, "{next_page_link}", more ? "<a class=\"next\" href=\"#\">Next page</a>" : "");
    ReplaceAll(html, "{grid_start}", "");
    ReplaceAll(html, "{grid_end}", "");
    return html + "</div>\n";
}
