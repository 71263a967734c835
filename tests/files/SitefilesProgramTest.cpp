// The file-manager program's start-up: its command line, and the website's
// icon.

#include "TMessageText.h"
#include "TScriptedResponder.h"
#include "TServiceSettings.h"
#include "TSitefilesStartup.h"
#include "TTempSettings.h"
#include "TTestServer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QProcess>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Passed as the fifth argument and compared exactly: the lower-case form in the cases below counts
// as wrong.
const QString kCode = QStringLiteral("Hw3TqZ8pLm2Vx7c");

// The program is expected next to the test binary. Each case is wrong in some way: no arguments,
// four, six, the code in lower case, or a non-numeric host ID. A program that stayed open with a
// window would make the 30-second wait fail.
TEST(SitefilesProgram, EndsAtOnceShowingNothingWithoutItsFiveArguments)
{
    const QString program =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("sitefiles"));
    const QStringList cases[] = {
        {},
        {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), kCode},
        {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("a.example"), kCode,
         QStringLiteral("x")},
        {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("a.example"),
         kCode.toLower()},
        {QStringLiteral("x"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("a.example"),
         QStringLiteral("wrong")},
    };
    for (const QStringList& args : cases) {
        QProcess p;
        p.start(program, args);
        ASSERT_TRUE(p.waitForFinished(30000)) << args.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0) << args.join(QLatin1Char(' ')).toStdString();
    }
}

// Removing DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM leaves no display platform, so --help, -h
// and --version must answer and exit code 0 without starting the GUI.
TEST(SitefilesProgram, PrintsItsUsageAndVersionWithoutADisplay)
{
    const QString program =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("sitefiles"));
    const struct
    {
        const char* Arg;
        QString Starts;
    } cases[] = {
        {"--help", QStringLiteral("usage: sitefiles HOST-ID KIND SYSTEM-FILES SITE-NAME ACCESS-CODE\n")},
        {"-h", QStringLiteral("usage: sitefiles")},
        {"--version", QStringLiteral("sitefiles %1\n").arg(ProgramVersion())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Arg);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        p.setProcessEnvironment(env);
        p.start(program, {QLatin1String(c.Arg)});
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
        EXPECT_TRUE(out.startsWith(c.Starts)) << out.toStdString();
        // Neither the usage text nor the version text may show the access code.
        EXPECT_FALSE(out.contains(kCode)) << "the access code stays Brisko Updating's";
    }
}

// The arguments come in this order: host ID, kind, system-files flag, site name, access code. A
// host ID or kind that is not an integer, "1.5" included, throws std::invalid_argument.
TEST(SitefilesProgram, ReadsItsArguments)
{
    const auto a = ParseSitefilesArgs(
        {QStringLiteral("7"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("a.example"), kCode});
    ASSERT_TRUE(a);
    EXPECT_EQ(a->HostId, 7);
    EXPECT_EQ(a->FileKind, 2);
    EXPECT_TRUE(a->SysFileAccess);
    EXPECT_EQ(a->SiteName, QStringLiteral("a.example"));
    // Only "1" grants system-file access, and these parses are expected to succeed because the
    // result is dereferenced directly.
    for (const QString& denied : {QStringLiteral("0"), QStringLiteral("yes"), QStringLiteral("")})
        EXPECT_FALSE(ParseSitefilesArgs({QStringLiteral("7"), QStringLiteral("1"), denied,
                                         QStringLiteral("a.example"), kCode})
                         ->SysFileAccess);
    EXPECT_THROW(ParseSitefilesArgs({QStringLiteral("seven"), QStringLiteral("1"), QStringLiteral("1"),
                                     QStringLiteral("a.example"), kCode}),
                 std::invalid_argument);
    EXPECT_THROW(ParseSitefilesArgs({QStringLiteral("7"), QStringLiteral("1.5"), QStringLiteral("1"),
                                     QStringLiteral("a.example"), kCode}),
                 std::invalid_argument);
}

TEST(SitefilesProgram, TakesTheWebsitesIconWhenItHasOne)
{
    TTempSettings settings;
    TTestServer server;
    // Points the service calls at the test server, which has an icon for site 1 and none for site
    // 2.
    DataServiceUrl = server.DataUrl();
    const QByteArray garden = LoadSiteIcon(1);
    EXPECT_FALSE(garden.isEmpty());
    EXPECT_TRUE(LoadSiteIcon(2).isEmpty());

    // The window icon is cleared first, so the isNull checks below see only what ApplySiteIcon
    // did.
    QApplication::setWindowIcon(QIcon());
    // Bytes that are not a picture, or no bytes at all, return false and leave the icon unset.
    EXPECT_FALSE(ApplySiteIcon(QByteArray("not a picture")));
    EXPECT_TRUE(QApplication::windowIcon().isNull());
    EXPECT_FALSE(ApplySiteIcon({}));
    ASSERT_TRUE(ApplySiteIcon(garden));
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    // A successful apply also writes the bytes to temp/favicon.tmp beside the program, so its size
    // matches the icon data.
    QFile written(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("temp/favicon.tmp")));
    EXPECT_EQ(written.size(), garden.size());
}

} // namespace
