/*
 * Describes the articles module to the server: its name, the single schema migration that creates
 * its tables and indexes, the function that registers its procedures, and the demo seeder.
 * ArticlesModule only fills and returns a TServerModule. The server calls RegisterProcs later with
 * the proc registry, and that call both adds the articles procedures and installs the preview
 * hook. The indexes and cascades on the articles table carry the rules the item procedures rely on
 * for listing articles and for pending versions.
 */
#include "ArticlesModule.h"

#include "TPreviewService.h"
#include "modules/TServerModule.h"

namespace {

// Takes the site files only to fit the RegisterProcs signature; nothing here reads them. The four
// Register calls come from the option, item, list and pre-canned sources declared in the header.
void RegisterProcs(TProcRegistry& procs, const TSiteFiles&)
{
    RegisterArticleOptionProcs(procs);
    RegisterArticleItemProcs(procs);
    RegisterArticleListProcs(procs);
    RegisterArticlePrecannedProcs(procs);
    // The hook is the plain function ArticlesPreview, which returns empty text for any page that
    // is not an articles page.
    TPreviewService::AddContentHook(ArticlesPreview);
}

} // namespace

TServerModule ArticlesModule()
{
    TServerModule module;
    module.Name = "articles";
    // Each string in Migrations is one step, numbered from 1 by the comment inside it.
    // articles_list holds only list records, keyed by header, then list_date newest first, then
    // id, which is the order GetCount2 and GetItems3 page through. articles_pending makes a second
    // pending version for the same list record fail. The master_id cascade is what removes a
    // pending version when DeleteItem deletes its list record.
    module.Migrations = {
        // 1: options per level (0 site-wide, else the page thread id), one
        // header per articles page, articles, list templates, searches and
        // pre-canned values.
        //
        // An article is its list record (master_id NULL), whose id the client
        // lists, plus at most one pending version (master_id = the list id).
        // A list record never published holds its draft itself. list_date is
        // the date the list shows and sorts by: the pending version's when
        // there is one, so that one index serves every list page.
        R"sql(
CREATE TABLE articles_options (
    host_id INTEGER NOT NULL REFERENCES websites(id) ON DELETE CASCADE,
    level INTEGER NOT NULL,
    dateTimeFormat BLOB NOT NULL,
    dateTimeFormat_sw INTEGER NOT NULL,
    noItemsInSumm INTEGER NOT NULL,
    noItemsInSumm_sw INTEGER NOT NULL,
    maxItemsPerPage INTEGER NOT NULL,
    maxItemsPerPage_sw INTEGER NOT NULL,
    listViewTemplate BLOB NOT NULL,
    listViewTemplate_sw INTEGER NOT NULL,
    detailViewTemplate BLOB NOT NULL,
    detailViewTemplate_sw INTEGER NOT NULL,
    customField1 BLOB NOT NULL,
    customField1_sw INTEGER NOT NULL,
    customField2 BLOB NOT NULL,
    customField2_sw INTEGER NOT NULL,
    customField3 BLOB NOT NULL,
    customField3_sw INTEGER NOT NULL,
    customField4 BLOB NOT NULL,
    customField4_sw INTEGER NOT NULL,
    pagingMaxRows INTEGER NOT NULL,
    pagingMaxRows_sw INTEGER NOT NULL,
    authorRqd INTEGER NOT NULL,
    authorRqd_sw INTEGER NOT NULL,
    useDfltAuthor INTEGER NOT NULL,
    useDfltAuthor_sw INTEGER NOT NULL,
    PRIMARY KEY (host_id, level)
) WITHOUT ROWID;
CREATE TABLE articles_headers (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    host_id INTEGER NOT NULL REFERENCES websites(id) ON DELETE CASCADE,
    page_thread_id INTEGER NOT NULL UNIQUE REFERENCES page_threads(id) ON DELETE CASCADE,
    description BLOB NOT NULL DEFAULT x''
);
CREATE TABLE articles (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    host_id INTEGER NOT NULL REFERENCES websites(id) ON DELETE CASCADE,
    header_id INTEGER NOT NULL REFERENCES articles_headers(id) ON DELETE CASCADE,
    master_id INTEGER REFERENCES articles(id) ON DELETE CASCADE,
    published INTEGER NOT NULL DEFAULT 0,
    list_date TEXT NOT NULL,
    title BLOB NOT NULL,
    slug BLOB NOT NULL,
    content BLOB NOT NULL,
    customField1 BLOB NOT NULL,
    customField2 BLOB NOT NULL,
    customField3 BLOB NOT NULL,
    customField4 BLOB NOT NULL,
    tagwords BLOB NOT NULL,
    itemDateTime TEXT NOT NULL,
    author BLOB NOT NULL,
    rssContentFlag INTEGER NOT NULL
);
CREATE INDEX articles_list ON articles (header_id, list_date DESC, id) WHERE master_id IS NULL;
CREATE UNIQUE INDEX articles_pending ON articles (master_id) WHERE master_id IS NOT NULL;
CREATE INDEX articles_slugs ON articles (header_id, slug);
CREATE TABLE articles_list_templates (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    host_id INTEGER NOT NULL REFERENCES websites(id) ON DELETE CASCADE,
    listTemplateName BLOB NOT NULL,
    template BLOB NOT NULL,
    listHeaderIds BLOB NOT NULL,
    maxItemsPerList INTEGER NOT NULL,
    maxItemsPerPage INTEGER NOT NULL,
    groupOnArts INTEGER NOT NULL,
    displayPageId INTEGER NOT NULL,
    isSearchResults INTEGER NOT NULL
);
CREATE TABLE articles_searches (
    host_id INTEGER NOT NULL REFERENCES websites(id) ON DELETE CASCADE,
    position INTEGER NOT NULL,
    searchName BLOB NOT NULL,
    formId INTEGER NOT NULL,
    pageThreadId INTEGER NOT NULL,
    searchQuery BLOB NOT NULL,
    isSticky INTEGER NOT NULL,
    PRIMARY KEY (host_id, position)
) WITHOUT ROWID;
CREATE TABLE articles_precanned (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    host_id INTEGER NOT NULL REFERENCES websites(id) ON DELETE CASCADE,
    itemType INTEGER NOT NULL,
    itemName BLOB NOT NULL,
    item BLOB NOT NULL,
    isDefault INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX articles_precanned_by_type ON articles_precanned (host_id, itemType, id);
)sql",
    };
    // Both hooks are stored as function values; SeedArticlesDemo takes the database, the site
    // files and the server options.
    module.RegisterProcs = RegisterProcs;
    module.SeedDemo = SeedArticlesDemo;
    return module;
}
