/*
 * Answers template questions with direct queries. Find and PageMenuTitle filter by host id, and
 * Use and CheckChoice build on them.
 */
#include "TShopTemplates.h"

#include "EServiceError.h"
#include "TDatabase.h"
#include "TShopSettings.h"

TShopTemplate TShopTemplates::Find(TDatabase& db, std::int32_t hostId, std::int64_t id)
{
    TStatement st = db.Prepare("SELECT name, view_type FROM shop_templates WHERE id = ?1 AND host_id = ?2");
    st.Bind(1, id).Bind(2, hostId);
    // A missing template, or one of another website, gives Id 0 and an empty view type, which
    // CheckChoice then refuses.
    if (!st.Step())
        return {};
    return {id, st.Bytes(0), st.Bytes(1)};
}

std::string TShopTemplates::Use(TDatabase& db, std::int32_t hostId, const TShopTemplate& t)
{
    TStatement pages =
        db.Prepare("SELECT page_thread_id FROM shop_page_templates WHERE list_template_id = ?1 "
                   "OR detail_template_id = ?1");
    pages.Bind(1, t.Id);
    // The first linked page that PageMenuTitle can title on this website decides the answer; pages
    // with no title are passed over.
    while (pages.Step()) {
        const std::string title = PageMenuTitle(db, hostId, pages.Int(0));
        if (!title.empty())
            return "on page " + title;
    }
    // The default template settings are read only when no page uses the template, and they read as
    // 0 when unset.
    const TShopSettings s(db, hostId);
    if (s.Int("dfltListViewTemplateId") == t.Id)
        return "as the default list view template";
    if (s.Int("dfltDetailViewTemplateId") == t.Id)
        return "as the default detail view template";
    return {};
}

std::pair<std::int64_t, std::int64_t> TShopTemplates::CheckChoice(TDatabase& db, std::int32_t hostId,
                                                                  std::int32_t listId, std::int32_t detailId)
{
    // A list id of 0 matches no template and is refused, while a detail id of 0 is accepted as
    // none.
    if (Find(db, hostId, listId).ViewType != "L")
        throw EServiceError("The website has no list view template " + std::to_string(listId));
    if (detailId != 0 && Find(db, hostId, detailId).ViewType != "D")
        throw EServiceError("The website has no detail view template " + std::to_string(detailId));
    return {listId, detailId};
}

std::string PageMenuTitle(TDatabase& db, std::int32_t hostId, std::int64_t pageThreadId)
{
    TStatement st = db.Prepare("SELECT v.menu_title FROM page_threads t "
                               "JOIN page_versions v ON v.id = COALESCE(t.published_id, t.pending_id) "
                               "WHERE t.id = ?1 AND t.host_id = ?2");
    st.Bind(1, pageThreadId).Bind(2, hostId);
    return st.Step() ? st.Bytes(0) : std::string();
}
