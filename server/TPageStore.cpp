#include "TPageStore.h"

TPageStore::TPageStore(TDatabase& db)
    : Db(db), InsertThread(db.Prepare(
                  "INSERT INTO page_threads (host_id, page_url1, page_url2, page_url3, page_level, "
                  "page_order, pending_id) VALUES (?1, ?2, ?3, ?4, ?5, ?6, 0)")),
      Insert(db.Prepare(R"sql(
INSERT INTO page_versions (thread_id, version, created, created_by, modified, modified_by,
    page_title, menu_title, menu_tip, page_seo_title, page_keywords, page_description, page_content,
    show_content_left, content_left, show_content_right, content_right, breadcrumbs_use, allow_caching,
    show_in_menu, show_in_sitemap, show_in_footer, page_class, group_permissions, page_link, page_target,
    no_follow, is_secure_page, secure_page_url, javascript_file, template_type, template_file)
VALUES (?1, (SELECT COALESCE(MAX(version), 0) + 1 FROM page_versions WHERE thread_id = ?1),
    ?2, ?3, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21,
    ?22, ?23, ?24, ?25, ?26, ?27, ?28, ?29)
)sql")),
      SetPending(db.Prepare("UPDATE page_threads SET pending_id = ?2 WHERE id = ?1")),
      Publish(db.Prepare("UPDATE page_threads SET published_id = pending_id, pending_id = NULL WHERE id = ?1 "
                         "AND pending_id IS "
                         "NOT NULL"))
{
}

std::int64_t TPageStore::InsertVersion(std::int64_t threadId, const TPageFields& f, const TPageStamp& stamp)
{
    Insert.Reset()
        .Bind(1, threadId)
        .BindText(2, stamp.When)
        .BindBytes(3, stamp.Who)
        .BindBytes(4, f.PageTitle)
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
        .BindBytes(29, f.TemplateFile)
        .Run();
    return Db.LastInsertId();
}

std::int64_t TPageStore::AddPage(std::int32_t hostId, const TPagePlace& place, const TPageFields& fields,
                                 const TPageStamp& stamp)
{
    // The thread needs a version to point at and the version a thread to
    // belong to: the thread starts with a placeholder that is replaced at once.
    InsertThread.Reset()
        .Bind(1, hostId)
        .BindBytes(2, place.Url1)
        .BindBytes(3, place.Url2)
        .BindBytes(4, place.Url3)
        .Bind(5, place.Level)
        .Bind(6, place.Order)
        .Run();
    const std::int64_t threadId = Db.LastInsertId();
    AddPendingVersion(threadId, fields, stamp);
    return threadId;
}

std::int64_t TPageStore::AddPendingVersion(std::int64_t threadId, const TPageFields& fields,
                                           const TPageStamp& stamp)
{
    const std::int64_t pageId = InsertVersion(threadId, fields, stamp);
    SetPending.Reset().Bind(1, threadId).Bind(2, pageId).Run();
    return pageId;
}

void TPageStore::PublishPending(std::int64_t threadId)
{
    Publish.Reset().Bind(1, threadId).Run();
}
