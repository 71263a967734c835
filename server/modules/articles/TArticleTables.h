#pragma once
// What the articles procedures share: the options' columns by wire name with
// their defaults, the change-token areas, and the lookups that tie a header,
// a page and an article to the website of the call.

#include "modules/shared/TFormTables.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TDatabase;

// Change-token areas as the client sends them.
namespace ArticlesLock {
constexpr std::int32_t Options = 8;       // record: page thread id, 0 site-wide
constexpr std::int32_t Header = 9;        // record: header id
constexpr std::int32_t Article = 10;      // record: an article's list id or its pending version's id
constexpr std::int32_t Precanned = 20;    // record: pre-canned value id
constexpr std::int32_t ListTemplate = 21; // record: list template id
constexpr std::int32_t Search = 22;       // record: 0
} // namespace ArticlesLock

struct TOptionColumn
{
    const char* Name; // wire name and column name
    TColumnKind Kind;
    const char* Default;
};

// The twelve options and their twelve switches, in the order the client
// sends them in "dsArtOptions". A level never saved answers the defaults:
// every switch 0 ("Use Default"), 25 articles per list page.
const std::vector<TOptionColumn>& OptionColumns();

// The list page size the client falls back to, and the largest it takes.
constexpr std::int32_t kDefaultPagingMaxRows = 25;
constexpr std::int32_t kMostPagingMaxRows = 999;
constexpr std::size_t kDateFormatLength = 15;
constexpr std::size_t kMostCustomFieldName = 30;
constexpr std::size_t kMostAuthorLength = 60;

// The page thread is a page of the website; EServiceError otherwise.
void RequirePage(TDatabase& db, std::int32_t hostId, std::int64_t pageThreadId);
// The page's articles header, made on first ask.
std::int64_t HeaderOfPage(TDatabase& db, std::int32_t hostId, std::int64_t pageThreadId);
// The page thread of a header of the website; EServiceError otherwise.
std::int64_t PageOfHeader(TDatabase& db, std::int32_t hostId, std::int64_t headerId);

// The class names the website's articles plugin gives pages.
std::vector<std::string> ArticleClasses(TDatabase& db, std::int32_t hostId);

struct TArticlesPage
{
    std::int64_t ThreadId = 0;
    std::string MenuTitle;
    std::string Url; // "news/events"
};
// The website's pages of an articles class (live version's class, else the
// draft's), in tree order.
std::vector<TArticlesPage> ArticlesPages(TDatabase& db, std::int32_t hostId);
// The same question for one page.
bool IsArticlesPage(TDatabase& db, std::int32_t hostId, std::int64_t pageThreadId);

// Now in the service's local time, "yyyy-mm-dd hh:mm:ss".
std::string NowText();

// A number from the client that must lie within low and high.
std::int32_t CheckRange(std::int32_t n, std::int32_t low, std::int32_t high, const std::string& what);
