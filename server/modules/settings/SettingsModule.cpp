/*
 * Defines the settings module as one static TServerModule that bundles its name, a single schema
 * migration, a procedure-registration function and a demo seeder. The migration creates the tables
 * for site options, members, custom-PHP hooks and the search index. Each table is keyed to a
 * website through host_id, and the rows go when their website, page thread or group is deleted.
 * RegisterProcs adds the procedures of the five settings areas and then hands the preview service
 * the site look. SeedDemo passes the configured count of extra demo members on to TSettingsDemo.
 */
#include "SettingsModule.h"

#include "SettingsProcs.h"
#include "TPreviewService.h"
#include "TServerOptions.h"
#include "TSiteLookOfSettings.h"
#include "TSettingsDemo.h"
#include "modules/TServerModule.h"

namespace {

// Append new migrations at the end; never edit one that has shipped.
const char* const kSchema1 = R"sql(
-- The website's own layout options, the defaults of its pages.
CREATE TABLE site_options (
    host_id INTEGER NOT NULL REFERENCES websites(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    value BLOB NOT NULL,
    PRIMARY KEY (host_id, name)
) WITHOUT ROWID;

-- Members of the password-protected pages, one group each. email_key and
-- login_key are the address and the effective login (login name, else the
-- address) in lower case, so duplicates are found in any letter case. The
-- procedures refuse to delete a group that has members.
CREATE TABLE members (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    host_id INTEGER NOT NULL REFERENCES websites(id) ON DELETE CASCADE,
    group_id INTEGER NOT NULL REFERENCES member_groups(id) ON DELETE CASCADE,
    member_name BLOB NOT NULL,
    email BLOB NOT NULL,
    email_key BLOB NOT NULL,
    login_name BLOB NOT NULL DEFAULT x'',
    login_key BLOB NOT NULL,
    password_hash TEXT NOT NULL DEFAULT '',
    phone_home BLOB NOT NULL DEFAULT x'',
    phone_bus BLOB NOT NULL DEFAULT x'',
    phone_mob BLOB NOT NULL DEFAULT x'',
    login_count INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX members_by_group ON members (group_id, member_name, id);
CREATE INDEX members_by_name ON members (host_id, member_name);
CREATE INDEX members_by_email ON members (host_id, email_key);
CREATE INDEX members_by_login ON members (host_id, login_key);

-- The main hook file of a custom-PHP page, one per page thread.
CREATE TABLE custphp_configs (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    host_id INTEGER NOT NULL REFERENCES websites(id) ON DELETE CASCADE,
    thread_id INTEGER NOT NULL UNIQUE REFERENCES page_threads(id) ON DELETE CASCADE,
    hook_file BLOB NOT NULL
);

-- The live text of each page reported for the site search.
CREATE TABLE search_index (
    thread_id INTEGER PRIMARY KEY REFERENCES page_threads(id) ON DELETE CASCADE,
    host_id INTEGER NOT NULL REFERENCES websites(id) ON DELETE CASCADE,
    address BLOB NOT NULL,
    title BLOB NOT NULL,
    body BLOB NOT NULL,
    page_id INTEGER NOT NULL
);
CREATE INDEX search_index_by_host ON search_index (host_id);
)sql";

// The five areas register in a fixed order. The style-sheet and backup procedures also receive the
// site files they read and write.
void RegisterProcs(TProcRegistry& procs, const TSiteFiles& files)
{
    RegisterSiteOptionProcs(procs, files);
    RegisterMemberRecordProcs(procs);
    RegisterCustPhpProcs(procs);
    RegisterBackupProcs(procs, files);
    RegisterSiteSearchProcs(procs);
    // SetSiteLook is static on TPreviewService, so each call of RegisterProcs sets the look again
    // for the whole service rather than for one registry.
    TPreviewService::SetSiteLook(SiteLookOfSettings());
}

void SeedDemo(TDatabase& db, const TSiteFiles& files, const TServerOptions& options)
{
    // DemoMembers becomes the extraMembers count: that many generated members are added to the
    // garden club group on top of the fixed demo members.
    TSettingsDemo::Add(db, files, options.DemoMembers);
}

} // namespace

const TServerModule& SettingsModule()
{
    // A function-local static is built once, on the first call, and every later call returns the
    // same object. New migrations go after kSchema1 in this list.
    static const TServerModule module{"settings", {kSchema1}, RegisterProcs, SeedDemo};
    return module;
}
