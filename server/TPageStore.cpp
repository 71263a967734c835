/*
 * Keeps pages as rows of page_threads and page_versions. A thread's pending_id and published_id
 * point at its versions, and TPageRef compares a version's id with them to tell pending, live and
 * archived apart. Each method prepares its statement once in its own slot through Statement and
 * reuses it afterwards. The column list, the placeholders ?4 to ?29, BindFields and ReadFields
 * must all keep the order of TPageFields, since values are matched by position, not by name.
 */
#include "TPageStore.h"

#include "EServiceError.h"

#include <ctime>

namespace {

// The fields' columns, in the order of TPageFields and of BindFields.
#define PAGE_FIELD_COLUMNS                                                                                   \
    "page_title, menu_title, menu_tip, page_seo_title, page_keywords, page_description, page_content, "      \
    "show_content_left, content_left, show_content_right, content_right, breadcrumbs_use, allow_caching, "   \
    "show_in_menu, show_in_sitemap, show_in_footer, page_class, group_permissions, page_link, page_target, " \
    "no_follow, is_secure_page, secure_page_url, javascript_file, template_type, template_file"

// Binds the 26 fields to ?4 ... ?29.
void BindFields(TStatement& st, const TPageFields& f)
{
    // Parameters 1 to 3 are left for the id and the stamp, which each statement binds itself.
    st.BindBytes(4, f.PageTitle)
        .BindBytes(5, f.MenuTitle)
        .BindBytes(6, f.MenuTip)
        .BindBytes(7, f.SeoTitle)
        .BindBytes(8, f.Keywords)
        .BindBytes(9, f.Description)
        .BindBytes(10, f.Content)
        .Bind(11, f.ShowContentLeft)
        .BindBytes(12, f.ContentLeft)
        .Bind(13, f.ShowContentRight)
        .BindBytes(14, f.ContentRight)
        .Bind(15, f.BreadcrumbsUse)
        .Bind(16, f.AllowCaching)
        .Bind(17, f.ShowInMenu)
        .Bind(18, f.ShowInSitemap)
        .Bind(19, f.ShowInFooter)
        .BindBytes(20, f.PageClass)
        .BindBytes(21, f.GroupPermissions)
        .BindBytes(22, f.PageLink)
        .BindBytes(23, f.PageTarget)
        .Bind(24, f.NoFollow)
        .Bind(25, f.IsSecurePage)
        .BindBytes(26, f.SecurePageUrl)
        .BindBytes(27, f.JavascriptFile)
        .Bind(28, f.TemplateType)
        .BindBytes(29, f.TemplateFile);
}

// Must list exactly the 26 parameters BindFields binds.
constexpr const char* kFieldParams =
    "?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, "
    "?20, ?21, ?22, ?23, ?24, ?25, ?26, ?27, ?28, ?29";

} // namespace

TPageStamp TPageStamp::Now(std::string who)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The pattern yields 19 characters, plus the terminating null, filling the 20 bytes.
    char text[20];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return {text, std::move(who)};
}

void TPageRef::RefuseArchived(const char* action) const
{
    if (IsArchived())
        throw EServiceError("Page " + std::to_string(PageId) + " is version " + std::to_string(Version) +
                            " of its page, which has newer versions: it cannot be " + action);
}

TStatement& TPageStore::Statement(std::optional<TStatement>& slot, const char* sql)
{
    // The sql is used only on a slot's first call, so a slot must always be given the same text.
    // Reset clears the previous run so the statement can be bound and stepped again.
    if (!slot)
        slot.emplace(Db.Prepare(sql));
    return slot->Reset();
}

std::optional<TPageRef> TPageStore::Find(std::int32_t hostId, std::int64_t pageId)
{
    // COALESCE turns a missing published or pending version into 0, the value TPageRef treats as
    // none. The host condition makes a page id of another website not found.
    TStatement& st = Statement(FindStmt, "SELECT v.id, t.id, COALESCE(t.published_id, 0), "
                                         "COALESCE(t.pending_id, 0), v.version FROM page_versions v "
                                         "JOIN page_threads t ON t.id = v.thread_id "
                                         "WHERE v.id = ?1 AND t.host_id = ?2");
    st.Bind(1, pageId).Bind(2, hostId);
    if (!st.Step())
        return std::nullopt;
    return TPageRef{st.Int(0), st.Int(1), st.Int(2), st.Int(3), static_cast<int>(st.Int(4))};
}

TPageRef TPageStore::Require(std::int32_t hostId, std::int64_t pageId)
{
    const auto page = Find(hostId, pageId);
    if (!page)
        throw EServiceError("There is no page with the id " + std::to_string(pageId) + " on this website");
    return *page;
}

TPageStore::TNewPage TPageStore::AddPage(std::int32_t hostId, const TPagePlace& place,
                                         const TPageFields& fields, const TPageStamp& stamp)
{
    // The thread needs a version to point at and the version a thread to
    // belong to: the thread starts with a placeholder that is replaced at once.
    Statement(InsertThread, "INSERT INTO page_threads (host_id, page_url1, page_url2, page_url3, page_level, "
                            "page_order, pending_id) VALUES (?1, ?2, ?3, ?4, ?5, ?6, 0)")
        .Bind(1, hostId)
        .BindBytes(2, place.Url1)
        .BindBytes(3, place.Url2)
        .BindBytes(4, place.Url3)
        .Bind(5, place.Level)
        .Bind(6, place.Order)
        .Run();
    // The pending_id of 0 is a placeholder until AddPendingVersion points it at the first version.
    const std::int64_t threadId = Db.LastInsertId();
    return {threadId, AddPendingVersion(threadId, fields, stamp)};
}

std::int64_t TPageStore::AddPendingVersion(std::int64_t threadId, const TPageFields& fields,
                                           const TPageStamp& stamp)
{
    // The version number is computed inside the insert as the thread's highest plus one: versions
    // 1, 2, 3 give 4, and a new thread gives 1. Both created and modified take ?2 and ?3. Built
    // once as a static string, so its c_str stays valid for the slot.
    static const std::string sql =
        "INSERT INTO page_versions (thread_id, version, created, created_by, modified, modified_by, " +
        std::string(PAGE_FIELD_COLUMNS) +
        ") VALUES (?1, (SELECT COALESCE(MAX(version), 0) + 1 FROM page_versions WHERE thread_id = ?1), "
        "?2, ?3, ?2, ?3, " +
        kFieldParams + ")";
    TStatement& insert = Statement(InsertVersion, sql.c_str());
    insert.Bind(1, threadId).BindText(2, stamp.When).BindBytes(3, stamp.Who);
    BindFields(insert, fields);
    insert.Run();
    const std::int64_t pageId = Db.LastInsertId();
    // A version that was pending before loses its place here and, being neither pending nor
    // published, counts as archived from now on.
    Statement(SetPending, "UPDATE page_threads SET pending_id = ?2 WHERE id = ?1")
        .Bind(1, threadId)
        .Bind(2, pageId)
        .Run();
    return pageId;
}

void TPageStore::PublishPending(std::int64_t threadId)
{
    // A thread with no pending version is left unchanged; afterwards pending_id is NULL, which
    // Find reports as 0.
    Statement(Publish, "UPDATE page_threads SET published_id = pending_id, pending_id = NULL "
                       "WHERE id = ?1 AND pending_id IS NOT NULL")
        .Bind(1, threadId)
        .Run();
}

TPageFields TPageStore::ReadFields(std::int64_t pageId)
{
    TStatement& st = Statement(Read, "SELECT " PAGE_FIELD_COLUMNS " FROM page_versions WHERE id = ?1");
    st.Bind(1, pageId);
    if (!st.Step())
        throw EServiceError("There is no page with the id " + std::to_string(pageId));
    TPageFields f;
    int c = 0;
    // Each call reads column c and advances it, so the assignments below must follow the column
    // order of PAGE_FIELD_COLUMNS exactly.
    const auto text = [&] { return st.Bytes(c++); };
    const auto flag = [&] { return st.Int(c++) != 0; };
    f.PageTitle = text();
    f.MenuTitle = text();
    f.MenuTip = text();
    f.SeoTitle = text();
    f.Keywords = text();
    f.Description = text();
    f.Content = text();
    f.ShowContentLeft = flag();
    f.ContentLeft = text();
    f.ShowContentRight = flag();
    f.ContentRight = text();
    f.BreadcrumbsUse = flag();
    f.AllowCaching = flag();
    f.ShowInMenu = flag();
    f.ShowInSitemap = flag();
    f.ShowInFooter = flag();
    f.PageClass = text();
    f.GroupPermissions = text();
    f.PageLink = text();
    f.PageTarget = text();
    f.NoFollow = flag();
    f.IsSecurePage = flag();
    f.SecurePageUrl = text();
    f.JavascriptFile = text();
    f.TemplateType = static_cast<int>(st.Int(c++));
    f.TemplateFile = text();
    return f;
}

void TPageStore::UpdateFields(std::int64_t pageId, const TPageFields& fields, const TPageStamp& stamp)
{
    // The row-value form assigns the 26 field columns from ?4 to ?29 pairwise in order. An id with
    // no row changes nothing.
    static const std::string sql = "UPDATE page_versions SET modified = ?2, modified_by = ?3, (" +
                                   std::string(PAGE_FIELD_COLUMNS) + ") = (" + kFieldParams +
                                   ") WHERE id = ?1";
    TStatement& st = Statement(Update, sql.c_str());
    st.Bind(1, pageId).BindText(2, stamp.When).BindBytes(3, stamp.Who);
    BindFields(st, fields);
    st.Run();
}

void TPageStore::CopyOptions(std::int64_t from, std::int64_t to)
{
    // Nothing is deleted first, so options of the target that the source lacks are kept; OR
    // REPLACE lets a copied row take the place of one it clashes with under the table's uniqueness
    // rules.
    Statement(Copy, "INSERT OR REPLACE INTO page_options (page_id, name, value, own) "
                    "SELECT ?2, name, value, own FROM page_options WHERE page_id = ?1")
        .Bind(1, from)
        .Bind(2, to)
        .Run();
}
