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
};

} // namespace

int TSchema::LatestVersion()
{
    return static_cast<int>(std::size(kMigrations));
}

void TSchema::Upgrade(TDatabase& db)
{
    const int current = db.UserVersion();
    if (current > LatestVersion())
        throw EDatabaseError("the database has schema version " + std::to_string(current) +
                             ", newer than this build knows (" + std::to_string(LatestVersion()) + ")");
    for (int version = current + 1; version <= LatestVersion(); ++version) {
        TTransaction tx(db);
        db.Exec(kMigrations[version - 1]);
        db.Exec("PRAGMA user_version = " + std::to_string(version));
        tx.Commit();
    }
}
