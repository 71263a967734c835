// The service's storage without HTTP: schema versions and the first-start
// seed.

#include "TBriskoServer.h"
#include "TDatabase.h"
#include "TPassword.h"
#include "TSchema.h"
#include "TSeed.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

std::string DatabasePath(const QTemporaryDir& dir)
{
    return dir.filePath(QString::fromLatin1(TBriskoServer::DatabaseFileName)).toStdString();
}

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
        db.Exec("PRAGMA user_version = " + std::to_string(TSchema::LatestVersion() + 1));
    }
    EXPECT_THROW(TBriskoServer server(dir.path().toStdString()), EDatabaseError);
}

TEST(ServerSeed, DemoLoginOnFirstStartOnly)
{
    QTemporaryDir dir;
    {
        TBriskoServer first(dir.path().toStdString());
    }
    {
        TBriskoServer second(dir.path().toStdString());
    }
    TDatabase db(DatabasePath(dir));
    EXPECT_EQ(db.UserVersion(), TSchema::LatestVersion());
    EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM users"), 1);
    EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM user_websites WHERE website_id = 1"), 1);

    TStatement user =
        db.Prepare("SELECT password_hash, enable_csstab + enable_sysfile_access + enable_bannertab + "
                   "enable_formbuilder + enable_shopconfig + enable_custphp + enable_filterforms + "
                   "enable_sitesearch + enable_techadvanced FROM users WHERE login_name = ?1");
    user.BindBytes(1, TSeed::DemoLogin);
    ASSERT_TRUE(user.Step());
    const std::string hash = user.Bytes(0);
    EXPECT_EQ(hash.find(TSeed::DemoPassword), std::string::npos) << "password kept in clear";
    EXPECT_TRUE(TPassword::Verify(TSeed::DemoPassword, hash));
    EXPECT_FALSE(TPassword::Verify("Demo", hash));
    EXPECT_FALSE(TPassword::Verify("", hash));
    EXPECT_EQ(user.Int(1), 9) << "the demo login has every right";
}

} // namespace
