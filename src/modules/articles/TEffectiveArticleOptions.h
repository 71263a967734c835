#pragma once
// The options an articles window works with, combined from the website's
// defaults and the page's own options: a custom field name counts the
// page's value unless its switch says "Use Default" (0); the list size, the
// required author and the default author only when the switch says "Use
// this Value" (1).

#include <QString>

#include <array>

class TArticlesConfig;

struct TEffectiveArticleOptions
{
    std::array<QString, 4> CustomFieldNames;
    int PagingMaxRows = 25;
    bool AuthorRequired = false;
    bool UseDefaultAuthor = false;

    static TEffectiveArticleOptions Of(const TArticlesConfig& site, const TArticlesConfig& page);
    // Loads both levels for the page and combines them.
    static TEffectiveArticleOptions Load(int hostId, int pageThreadId);
};

// The list size the window falls back to when a stored one is below 1 (it
// would divide by zero).
constexpr int kDefaultPagingMaxRows = 25;

class TPageInfo;
// The list pages of the page table at maxRows articles a page; a maxRows
// below 1 counts as the default.
int ArticlePageCount(const TPageInfo& pages, int maxRows);
