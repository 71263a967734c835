// Where the programs find their files and keep what they write, run from the
// build folder or installed, and what "--help" and "--version" print.

#include "TMessageText.h"
#include "TProgramFolders.h"
#include "TProgramInfo.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

// A folder standing in for the user's data folder while a test runs.
class TUserDataHome
{
public:
    // Both the old value and whether the variable was set at all are kept, because an unset
    // variable and an empty one differ. The destructor restores whichever case held.
    TUserDataHome() : Old(qgetenv("XDG_DATA_HOME")), HadOld(qEnvironmentVariableIsSet("XDG_DATA_HOME"))
    {
        // Pointing XDG_DATA_HOME at a temporary folder keeps each test away from the real user's
        // data folder.
        qputenv("XDG_DATA_HOME", Home.path().toLocal8Bit());
    }
    ~TUserDataHome()
    {
        if (HadOld)
            qputenv("XDG_DATA_HOME", Old);
        else
            qunsetenv("XDG_DATA_HOME");
    }
    // This is the folder the programs would make under the data home. Tests check whether it was
    // created.
    QString Folder() const { return QDir(Home.path()).filePath(QStringLiteral("brisko-updating")); }

private:
    QTemporaryDir Home;
    QByteArray Old;
    bool HadOld;
};

// A prefix as an installation lays it out: bin/ and share/brisko-updating/.
struct TInstalledPrefix
{
    QTemporaryDir Prefix;
    // Members are initialised in declaration order, so Prefix already exists when Bin and Data are
    // built from its path.
    QString Bin = QDir(Prefix.path()).filePath(QStringLiteral("bin"));
    QString Data = QDir(Prefix.path()).filePath(QStringLiteral("share/brisko-updating"));
    TInstalledPrefix()
    {
        QDir().mkpath(Bin);
        // mkpath creates share/brisko-updating together with its help subfolder.
        QDir().mkpath(Data + QStringLiteral("/help"));
    }
};

TEST(ProgramFolders, FromAFolderOfItsOwnEverythingIsBesideTheProgram)
{
    TUserDataHome home;
    QTemporaryDir build;
    ASSERT_TRUE(build.isValid());
    // A folder with no share/brisko-updating beside it is not an installation. There is no data
    // folder, and help and written files sit beside the program.
    EXPECT_TRUE(InstalledDataDir(build.path()).isEmpty());
    EXPECT_EQ(HelpDir(build.path()), QDir(build.path()).filePath(QStringLiteral("help")));
    EXPECT_EQ(WritableDir(build.path()), build.path());
    EXPECT_FALSE(QFileInfo::exists(home.Folder())) << "nothing made in the user's data folder";
}

TEST(ProgramFolders, InstalledTheHelpIsInTheDataFolderAndNothingIsWrittenUnderThePrefix)
{
    TUserDataHome home;
    TInstalledPrefix installed;
    ASSERT_TRUE(installed.Prefix.isValid());
    // The prefix is writable here, as it is for root: still not the
    // programs' own.
    ASSERT_TRUE(QFileInfo(installed.Bin).isWritable());
    // The expected path is the resolved one, so a temporary folder reached through a link still
    // matches.
    EXPECT_EQ(InstalledDataDir(installed.Bin), QFileInfo(installed.Data).canonicalFilePath());
    EXPECT_EQ(HelpDir(installed.Bin), QFileInfo(installed.Data).canonicalFilePath() + QStringLiteral("/help"));
    // Although bin is writable, an installed layout writes to the user's data folder, and
    // WritableDir creates that folder.
    EXPECT_EQ(WritableDir(installed.Bin), home.Folder());
    EXPECT_TRUE(QFileInfo(home.Folder()).isDir());
}

TEST(ProgramFolders, AFolderThatCannotBeWrittenSendsTheFilesToTheUsersDataFolder)
{
    TUserDataHome home;
    QTemporaryDir build;
    ASSERT_TRUE(build.isValid());
    // Only the owner's write bit is removed. Root can still write, so in that case the test is
    // skipped.
    QFile::setPermissions(build.path(), QFile::ReadOwner | QFile::ExeOwner);
    if (QFileInfo(build.path()).isWritable())
        GTEST_SKIP() << "root writes everywhere";
    EXPECT_EQ(WritableDir(build.path()), home.Folder());
    // Restoring the write bit lets QTemporaryDir delete the folder when it goes out of scope.
    QFile::setPermissions(build.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(ProgramInfo, HelpAndVersionAloneArePrintedEverythingElseIsTheProgramsOwn)
{
    const QString usage = QStringLiteral("usage: x\n");
    const QString version = QStringLiteral("x ") + ProgramVersion() + QStringLiteral("\n");
    struct Case
    {
        QStringList Args;
        std::optional<QString> Text;
    };
    // Only a lone, exact --help, -h or --version yields text. No arguments, wrong case, both flags
    // together, or --help among other arguments all give nullopt, and the program handles those
    // itself.
    const Case cases[] = {
        {{QStringLiteral("--help")}, usage},
        {{QStringLiteral("-h")}, usage},
        {{QStringLiteral("--version")}, version},
        {{}, std::nullopt},
        {{QStringLiteral("--HELP")}, std::nullopt},
        {{QStringLiteral("--help"), QStringLiteral("--version")}, std::nullopt},
        {{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("a.example"),
          QStringLiteral("--help")},
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Args.join(QLatin1Char(' ')).toStdString());
        // The version text is the program name, a space, ProgramVersion() and a newline. The usage
        // text is returned just as it was passed in.
        EXPECT_EQ(InfoRequest(c.Args, QStringLiteral("x"), usage), c.Text);
    }
}

} // namespace
