/*
 * Holds the database schema as five ordered SQL migrations and applies the missing ones, with
 * SQLite's user_version counting how many have run. The first creates logins with their right
 * flags, websites, login-to-website links, record locks and module parameters. The second adds
 * service settings seeded with both client versions, site configuration rows, member groups, and
 * pages split into threads, which own a page's place in the tree, and versions, which hold its
 * content. Later ones add per-version layout options, system-file references and module schema
 * versions. Migration N sits at index N - 1, so the array's length is the latest version.
 */
#include "TSchema.h"

#include "TDatabase.h"

#include <iterator>
#include <string>

namespace {

// Append new migrations at the end; never edit one that has shipped.
// Texts are BLOB columns: the service stores the client's bytes as they are.
const char* const kMigrations[] = {
    // 1: logins, websites and the change tokens of shared records.
    R"sql(
CREATE TABLE users (
    id INTEGER PRIMARY KEY,
    login_name BLOB NOT NULL UNIQUE,
    password_hash TEXT NOT NULL,
    full_name BLOB NOT NULL DEFAULT x'',
    enable_csstab INTEGER NOT NULL DEFAULT 0,
    enable_sysfile_access INTEGER NOT NULL DEFAULT 0,
    enable_bannertab INTEGER NOT NULL DEFAULT 0,
    enable_formbuilder INTEGER NOT NULL DEFAULT 0,
    enable_shopconfig INTEGER NOT NULL DEFAULT 0,
    enable_custphp INTEGER NOT NULL DEFAULT 0,
    enable_filterforms INTEGER NOT NULL DEFAULT 0,
    enable_sitesearch INTEGER NOT NULL DEFAULT 0,
    enable_techadvanced INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE websites (
    id INTEGER PRIMARY KEY,
    name BLOB NOT NULL,
    domain BLOB NOT NULL
);
CREATE TABLE user_websites (
    user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    website_id INTEGER NOT NULL REFERENCES websites(id) ON DELETE CASCADE,
    PRIMARY KEY (user_id, website_id)
) WITHOUT ROWID;
CREATE TABLE locks (
    host_id INTEGER NOT NULL REFERENCES websites(id) ON DELETE CASCADE,
    area_id INTEGER NOT NULL,
    record_id INTEGER NOT NULL,
    lock_uid TEXT NOT NULL,
    PRIMARY KEY (host_id, area_id, record_id)
) WITHOUT ROWID;
CREATE TABLE module_params (
    host_id INTEGER NOT NULL REFERENCES websites(id) ON DELETE CASCADE,
    module_id INTEGER NOT NULL,
    value BLOB NOT NULL,
    PRIMARY KEY (host_id, module_id)
) WITHOUT ROWID;
)sql",
    // 2: service settings, website configuration, member groups and pages.
    R"sql(
CREATE TABLE settings (
    name TEXT PRIMARY KEY,
    value BLOB NOT NULL
) WITHOUT ROWID;
INSERT INTO settings (name, value) VALUES
    ('client_version', CAST('1.0.0.1' AS BLOB)),
    ('lowest_client_version', CAST('1.0.0.1' AS BLOB));

-- The rows "getSiteConfig" answers, in the order they were added.
CREATE TABLE site_config (
    id INTEGER PRIMARY KEY,
    host_id INTEGER NOT NULL REFERENCES websites(id) ON DELETE CASCADE,
    dat_desc BLOB NOT NULL,
    dat1 BLOB NOT NULL DEFAULT x'',
    dat2 BLOB NOT NULL DEFAULT x'',
    dat3 BLOB NOT NULL DEFAULT x'',
    dat4 BLOB NOT NULL DEFAULT x'',
    dat5 BLOB NOT NULL DEFAULT x'',
    dat6 BLOB NOT NULL DEFAULT x'',
    dat7 BLOB NOT NULL DEFAULT x''
);
CREATE INDEX site_config_by_host ON site_config (host_id, id);

CREATE TABLE member_groups (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    host_id INTEGER NOT NULL REFERENCES websites(id) ON DELETE CASCADE,
    group_name BLOB NOT NULL,
    UNIQUE (host_id, group_name)
);

-- A page is a thread of versions. Its place in the tree (path, level,
-- order) belongs to the thread, so moving a page moves every version.
-- published_id is the live version; pending_id the newest saved version not
-- yet published, which for a page never published is its only draft.
CREATE TABLE page_threads (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    host_id INTEGER NOT NULL REFERENCES websites(id) ON DELETE CASCADE,
    page_url1 BLOB NOT NULL,
    page_url2 BLOB NOT NULL DEFAULT x'',
    page_url3 BLOB NOT NULL DEFAULT x'',
    page_level INTEGER NOT NULL CHECK (page_level BETWEEN 1 AND 3),
    page_order INTEGER NOT NULL DEFAULT 0,
    published_id INTEGER,
    pending_id INTEGER,
    CHECK (published_id IS NOT NULL OR pending_id IS NOT NULL)
);
CREATE INDEX page_threads_by_host ON page_threads (host_id, page_order);
CREATE INDEX page_threads_by_path ON page_threads (host_id, page_url1, page_url2, page_url3);

-- One row per version, its id being the page id the client edits. Ids are
-- never reused, so a stale id held by a client cannot reach another page.
CREATE TABLE page_versions (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    thread_id INTEGER NOT NULL REFERENCES page_threads(id) ON DELETE CASCADE,
    version INTEGER NOT NULL,
    created TEXT NOT NULL,
    created_by BLOB NOT NULL DEFAULT x'',
    modified TEXT NOT NULL,
    modified_by BLOB NOT NULL DEFAULT x'',
    page_title BLOB NOT NULL DEFAULT x'',
    menu_title BLOB NOT NULL DEFAULT x'',
    menu_tip BLOB NOT NULL DEFAULT x'',
    page_seo_title BLOB NOT NULL DEFAULT x'',
    page_keywords BLOB NOT NULL DEFAULT x'',
    page_description BLOB NOT NULL DEFAULT x'',
    page_content BLOB NOT NULL DEFAULT x'',
    show_content_left INTEGER NOT NULL DEFAULT 0,
    content_left BLOB NOT NULL DEFAULT x'',
    show_content_right INTEGER NOT NULL DEFAULT 0,
    content_right BLOB NOT NULL DEFAULT x'',
    breadcrumbs_use INTEGER NOT NULL DEFAULT 1,
    allow_caching INTEGER NOT NULL DEFAULT 1,
    show_in_menu INTEGER NOT NULL DEFAULT 1,
    show_in_sitemap INTEGER NOT NULL DEFAULT 1,
    show_in_footer INTEGER NOT NULL DEFAULT 0,
    page_class BLOB NOT NULL DEFAULT x'50616765',
    group_permissions BLOB NOT NULL DEFAULT x'',
    page_link BLOB NOT NULL DEFAULT x'',
    page_target BLOB NOT NULL DEFAULT x'6e6f6e65',
    no_follow INTEGER NOT NULL DEFAULT 0,
    is_secure_page INTEGER NOT NULL DEFAULT 0,
    secure_page_url BLOB NOT NULL DEFAULT x'',
    javascript_file BLOB NOT NULL DEFAULT x'',
    template_type INTEGER NOT NULL DEFAULT 0,
    template_file BLOB NOT NULL DEFAULT x'',
    UNIQUE (thread_id, version)
);
-- Page ids start far from thread ids, so that a client sending one where the
-- other belongs is found out instead of reaching some page by chance.
INSERT INTO sqlite_sequence (name, seq) VALUES ('page_versions', 1000);
)sql",
    // 3: the layout options of each page version: a value, and whether the
    // page uses it or the website's default.
    R"sql(
CREATE TABLE page_options (
    page_id INTEGER NOT NULL REFERENCES page_versions(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    value BLOB NOT NULL,
    own INTEGER NOT NULL,
    PRIMARY KEY (page_id, name)
) WITHOUT ROWID;
)sql",
    // 4: the files of a website that belong to its design and that only
    // logins with the system-file right may change, by their reference
    // ("images/logo.png").
    R"sql(
CREATE TABLE system_files (
    host_id INTEGER NOT NULL REFERENCES websites(id) ON DELETE CASCADE,
    reference BLOB NOT NULL,
    PRIMARY KEY (host_id, reference)
) WITHOUT ROWID;
)sql",
    // 5: the schema versions of the service's modules, which number their
    // changes on their own (modules/TServerModule.h).
    R"sql(
CREATE TABLE module_schema (
    name TEXT PRIMARY KEY,
    version INTEGER NOT NULL
) WITHOUT ROWID;
)sql",
};

} // namespace

// Counts the array entries, so appending a migration raises the latest version with no other
// change.
int TSchema::LatestVersion()
{
    // std::size on the array is a compile-time count.
    return static_cast<int>(std::size(kMigrations));
}

// Text columns are BLOBs, so the client's bytes are kept as they are. The seeded sqlite_sequence
// row makes page version ids start at 1001, above the thread ids of a small site.
void TSchema::Upgrade(TDatabase& db)
{
    // A fresh SQLite database reports user_version 0, so on first start every migration runs.
    const int current = db.UserVersion();
    // A higher version means the tables were shaped by migrations this code lacks, so the database
    // is refused before anything is written.
    if (current > LatestVersion())
        throw EDatabaseError("the database has schema version " + std::to_string(current) +
                             ", newer than this build knows (" + std::to_string(LatestVersion()) + ")");
    // Runs the migrations in order, starting after the current version; at the latest version the
    // loop runs zero times. Example: current 2 and latest 5 run migrations 3, 4 and 5, at array
    // indexes 2, 3 and 4.
    for (int version = current + 1; version <= LatestVersion(); ++version) {
        // The migration and its new version number are committed together, so the recorded version
        // names only migrations whose statements all ran, and a later start resumes after the last
        // one committed.
        TTransaction tx(db);
        // Each migration text holds several statements, which run in this one call.
        db.Exec(kMigrations[version - 1]);
        // The version number is built into the statement text from the loop counter, never from
        // outside input.
        db.Exec("PRAGMA user_version = " + std::to_string(version));
        tx.Commit();
    }
}
