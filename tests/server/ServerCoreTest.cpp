// The service's storage without HTTP: schema versions and the demo data a
// data folder starts with.

#include "TBriskoServer.h"
#include "TDatabase.h"
#include "TPassword.h"
#include "TSchema.h"
#include "TSeed.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Joins the server's database file name to the temporary folder, so each test reads the very file
// the server created there.
std::string DatabasePath(const QTemporaryDir& dir)
{
    return dir.filePath(QString::fromLatin1(TBriskoServer::DatabaseFileName)).toStdString();
}

// Steps once and returns the first column of the first row, or -1 when Step yields no row, so a
// missing row can never pass as a count of zero.
std::int64_t Count(TDatabase& db, const char* sql)
{
    TStatement st = db.Prepare(sql);
    return st.Step() ? st.Int(0) : -1;
}

// An older build must not write into a schema it does not know.
TEST(ServerSchema, RefusesDatabaseOfNewerBuild)
{
    QTemporaryDir dir;
    {
        TDatabase db(DatabasePath(dir));
        // Marks the file as one version past the newest this build knows; if LatestVersion were 7
        // the file would claim 8, and opening a server on the folder must then throw.
        db.Exec("PRAGMA user_version = " + std::to_string(TSchema::LatestVersion() + 1));
    }
    // The database handle above is closed by its scope first, so only the version number can cause
    // the failure.
    EXPECT_THROW(TBriskoServer server(dir.path().toStdString()), EDatabaseError);
}

TEST(ServerSeed, DemoDataOnFirstStartOnly)
{
    QTemporaryDir dir;
    {
        // The first start on an empty folder creates the schema and seeds; the scope shuts the
        // server before the file is read directly.
        TBriskoServer first(dir.path().toStdString());
    }
    std::int64_t pages = 0;
    {
        TDatabase db(DatabasePath(dir));
        // Remembered so that the second start can be shown to add no page versions of its own.
        pages = Count(db, "SELECT COUNT(*) FROM page_versions");
        EXPECT_GT(pages, 25);
    }
    {
        // A second start on a seeded folder must leave every count below as the first start left
        // it.
        TBriskoServer second(dir.path().toStdString());
    }
    TDatabase db(DatabasePath(dir));
    EXPECT_EQ(db.UserVersion(), TSchema::LatestVersion());
    EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM users"), 2);
    EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM websites"), 2);
    EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM user_websites"), 3);
    EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM page_versions"), pages);

    // Adds the nine enable_ columns into one value, so a single number checks every right of the
    // demo login at once.
    TStatement user =
        db.Prepare("SELECT password_hash, enable_csstab + enable_sysfile_access + enable_bannertab + "
                   "enable_formbuilder + enable_shopconfig + enable_custphp + enable_filterforms + "
                   "enable_sitesearch + enable_techadvanced FROM users WHERE login_name = ?1");
    user.BindBytes(1, TSeed::DemoLogin);
    ASSERT_TRUE(user.Step());
    const std::string hash = user.Bytes(0);
    // The stored hash must not contain the clear password anywhere in it.
    EXPECT_EQ(hash.find(TSeed::DemoPassword), std::string::npos) << "password kept in clear";
    EXPECT_TRUE(TPassword::Verify(TSeed::DemoPassword, hash));
    // A near miss and the empty string are both refused, so Verify does not accept any input
    // against this hash.
    EXPECT_FALSE(TPassword::Verify("Demo", hash));
    EXPECT_FALSE(TPassword::Verify("", hash));
    EXPECT_EQ(user.Int(1), 9) << "the demo login has every right";
}

// A login name names one user, so a login can never answer two rows.
TEST(ServerSeed, LoginNamesAreUnique)
{
    QTemporaryDir dir;
    {
        TBriskoServer server(dir.path().toStdString());
    }
    TDatabase db(DatabasePath(dir));
    // A second users row with the seeded login must fail on insert, and the failure must surface
    // as EDatabaseError from Run.
    EXPECT_THROW(db.Prepare("INSERT INTO users (login_name, password_hash) VALUES (?1, 'x')")
                     .BindBytes(1, TSeed::DemoLogin)
                     .Run(),
                 EDatabaseError);
}

// A data folder of a build that seeded only the demo login and an empty
// website gets the rest of the demo data once, keeping what it had.
TEST(ServerSeed, OlderDemoDataIsCompletedOnce)
{
    QTemporaryDir dir;
    {
        TBriskoServer server(dir.path().toStdString());
    }
    {
        TDatabase db(DatabasePath(dir));
        // Cuts the seeded data back to one login and one website, removes the settings row named
        // demo_data, and changes the kept login's full_name so the next start can be seen keeping
        // or replacing that row.
        db.Exec("DELETE FROM page_threads; DELETE FROM site_config; DELETE FROM member_groups; "
                "DELETE FROM users WHERE login_name <> x'64656d6f'; DELETE FROM websites WHERE id <> 1; "
                "DELETE FROM settings WHERE name = 'demo_data'; "
                "UPDATE users SET full_name = x'4b657074' WHERE login_name = x'64656d6f'");
        // Confirms no page versions are left, so every page counted later comes from the second
        // start.
        EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM page_versions"), 0);
    }
    {
        TBriskoServer server(dir.path().toStdString());
    }
    TDatabase db(DatabasePath(dir));
    EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM users"), 2);
    // The changed full_name is still there, so the existing user row was kept rather than deleted
    // and seeded again.
    EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM users WHERE full_name = x'4b657074'"), 1)
        << "the existing login was replaced";
    EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM websites"), 2);
    // The completion fills website 1, the one website that survived the deletes.
    EXPECT_GT(Count(db, "SELECT COUNT(*) FROM page_threads WHERE host_id = 1"), 20);
    EXPECT_GT(Count(db, "SELECT COUNT(*) FROM site_config WHERE host_id = 1"), 5);
    EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM member_groups WHERE host_id = 1"), 2);
}

} // namespace
