#pragma once
// Looking up a website's product templates and where they are used, shared by
// the template procedures and those of the product pages.

#include <cstdint>
#include <string>
#include <utility>

class TDatabase;

struct TShopTemplate
{
    std::int64_t Id = 0; // 0: there is none
    std::string Name;
    std::string ViewType; // "L" or "D"
};

class TShopTemplates
{
public:
    // The template of that id on the website.
    static TShopTemplate Find(TDatabase& db, std::int32_t hostId, std::int64_t id);
    // Where the template is used ("on page Shop", "as the default list view
    // template"); empty when nowhere.
    static std::string Use(TDatabase& db, std::int32_t hostId, const TShopTemplate& t);
    // A choice of list (required) and detail (0 for none) templates, checked
    // to be the website's templates of those kinds; throws EServiceError.
    static std::pair<std::int64_t, std::int64_t> CheckChoice(TDatabase& db, std::int32_t hostId,
                                                             std::int32_t listId, std::int32_t detailId);
};

// The menu title of a page as the site tree shows it (the live version's,
// else the draft's); empty when the website has no such page.
std::string PageMenuTitle(TDatabase& db, std::int32_t hostId, std::int64_t pageThreadId);
