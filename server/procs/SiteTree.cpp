// The site tree: one row per page (thread) of a website.
//
// What a row says of a page:
// - pageId: the live version's id, or for a page never published its draft's
//   id; this is the id the client deletes, selects and refreshes by.
// - publishedPageId: the live version's id, 0 when never published.
// - pendingPageId: the saved, not yet published version of a live page, 0
//   when there is none. A never-published page has 0 here too: its draft is
//   already its pageId, and pageStatus 1 marks it.
// - the titles, version, menu flag and class: of the newest version (the
//   pending one where there is one), so the tree shows what was last saved.

#include "EServiceError.h"
#include "Procs.h"
#include "TDatabase.h"
#include "TProcRegistry.h"

namespace {

constexpr const char* kTreeRowSql = R"sql(
SELECT COALESCE(t.published_id, t.pending_id),
       t.page_order,
       t.published_id IS NULL,
       COALESCE(t.published_id, 0),
       CASE WHEN t.published_id IS NULL THEN 0 ELSE COALESCE(t.pending_id, 0) END,
       v.page_title, v.menu_title, t.page_url1, t.page_url2, t.page_url3, t.page_level, t.id,
       v.version, v.show_in_menu, v.page_class
FROM page_threads t JOIN page_versions v ON v.id = COALESCE(t.pending_id, t.published_id)
)sql";

TReplyRow TreeRow(const TStatement& st)
{
    const auto number = [&](int column) { return std::to_string(st.Int(column)); };
    return {{"pageId", number(0)},        {"pageOrder", number(1)},
            {"pageStatus", number(2)},    {"publishedPageId", number(3)},
            {"pendingPageId", number(4)}, {"pageTitle", st.Bytes(5)},
            {"menuTitle", st.Bytes(6)},   {"pageUrl1", st.Bytes(7)},
            {"pageUrl2", st.Bytes(8)},    {"pageUrl3", st.Bytes(9)},
            {"pageLevel", number(10)},    {"pageThreadId", number(11)},
            {"pageVersion", number(12)},  {"showInMenu", st.Int(13) ? "1" : "0"},
            {"pageClass", st.Bytes(14)}};
}

// In tree order, as the client builds its tree in the order rows arrive.
TReplyRows GetSiteTree(TProcContext& ctx)
{
    TStatement st =
        ctx.Db.Prepare(std::string(kTreeRowSql) + "WHERE t.host_id = ?1 ORDER BY t.page_order, t.id");
    st.Bind(1, ctx.HostId);
    TReplyRows rows;
    while (st.Step())
        rows.push_back(TreeRow(st));
    return rows;
}

// Any version's id finds its page, since after a save or publish the client
// asks by the id it last saved.
TReplyRows GetSiteTreeNode(TProcContext& ctx)
{
    const std::int32_t pageId = ctx.Int("pageId");
    TStatement st =
        ctx.Db.Prepare(std::string(kTreeRowSql) + "WHERE t.host_id = ?1 AND t.id = "
                                                  "(SELECT thread_id FROM page_versions WHERE id = ?2)");
    st.Bind(1, ctx.HostId).Bind(2, pageId);
    if (!st.Step())
        throw EServiceError("There is no page with the id " + std::to_string(pageId) + " on this website");
    return {TreeRow(st)};
}

} // namespace

void RegisterSiteTreeProcs(TProcRegistry& procs)
{
    procs.Add({"getSiteTree", {}, /*NeedsWebsite=*/true, GetSiteTree});
    procs.Add({"getSiteTreeNode", {{"pageId", TParamType::Int}}, /*NeedsWebsite=*/true, GetSiteTreeNode});
}
