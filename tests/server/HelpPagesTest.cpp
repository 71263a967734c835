// The help pages the service serves from its help folder, and nothing else.

#include "THelpPages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// QFile::open does not create folders, so the parents are made first. ASSERT inside a void helper
// returns only from the helper; the calling test goes on.
void Write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(dir.filePath(name)).path());
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(HelpPages, ServesThePagesOfItsFolderOnly)
{
    QTemporaryDir dir;
    Write(dir, QStringLiteral("help/manual/index.html"), "<h1>Manual</h1>");
    Write(dir, QStringLiteral("help/tutorial/login.png"), "\x89PNG");
    Write(dir, QStringLiteral("help/help.css"), "body {}");
    Write(dir, QStringLiteral("secret.txt"), "not help");
    Write(dir, QStringLiteral("help/.hidden"), "not help either");
    Write(dir, QStringLiteral("outside/secret.html"), "not help, behind a folder link");
    // link(target, name) makes name a link to target; both are relative to the temporary folder.
    const auto link = [&](const char* target, const char* name) {
        ASSERT_TRUE(
            QFile::link(dir.filePath(QString::fromUtf8(target)), dir.filePath(QString::fromUtf8(name))))
            << name;
    };
    link("secret.txt", "help/manual/link.html");
    link("outside", "help/manual/out");        // a folder out of the help folder
    link(".", "help/up");                      // the folder above it
    link("help/manual", "help/tutorial/more"); // a folder inside it
    link("help/manual/index.html", "help/manual/again.html");
    const THelpPages help(dir.filePath(QStringLiteral("help")).toStdString());

    // A 200 must carry the expected content type. Every refused path must leak no content
    // containing "not help", which each out-of-bounds or hidden file holds.
    const struct
    {
        const char* Path;
        int Status;
        const char* Type;
    } cases[] = {
        {"manual/", 200, "text/html; charset=utf-8"},
        {"manual/index.html", 200, "text/html; charset=utf-8"},
        {"tutorial/login.png", 200, "image/png"},
        {"help.css", 200, "text/css; charset=utf-8"},
        {"cheatsheet/", 404, nullptr}, // not written
        {"manual/../../secret.txt", 404, nullptr},
        {"manual/%2e%2e/secret.txt", 404, nullptr},
        {".hidden", 404, nullptr},
        {"manual//index.html", 404, nullptr},
        {"manual/link.html", 404, nullptr}, // a link out of the folder
        {"manual/out/secret.html", 404, nullptr},
        {"manual/out/", 404, nullptr},
        {"up/secret.txt", 404, nullptr},
        {"up/outside/secret.html", 404, nullptr},
        {"tutorial/more/index.html", 200, "text/html; charset=utf-8"}, // links inside it are followed
        {"tutorial/more/", 200, "text/html; charset=utf-8"},
        {"manual/again.html", 200, "text/html; charset=utf-8"},
    };
    // Page takes the path below the help folder, without a leading slash.
    for (const auto& c : cases) {
        const TWebAnswer answer = help.Page(c.Path);
        EXPECT_EQ(answer.Status, c.Status) << c.Path;
        if (c.Type)
            EXPECT_EQ(answer.ContentType, c.Type) << c.Path;
        else
            EXPECT_EQ(answer.Body.find("not help"), std::string::npos) << c.Path;
    }
    // A folder path serves that folder's index.html.
    EXPECT_EQ(help.Page("manual/").Body, "<h1>Manual</h1>");
    // A missing help folder gives 404 for every page instead of failing when constructed.
    EXPECT_EQ(THelpPages("/no/such/folder").Page("manual/").Status, 404);
}

TEST(HelpPages, TheDefaultFolderIsTheInstalledOneElseBesideTheProgram)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The programs are empty files because only where they sit matters.
    Write(dir, QStringLiteral("build/bin/brisko-server"), "");
    Write(dir, QStringLiteral("prefix/bin/brisko-server"), "");
    Write(dir, QStringLiteral("prefix/share/brisko-updating/help/help.css"), "");
    const auto folder = [&](const char* program) {
        return THelpPages::DefaultFolder(dir.filePath(QLatin1String(program)).toStdString());
    };
    // Without an installed share folder, the help folder beside the program is chosen even though
    // it was never written.
    EXPECT_EQ(folder("build/bin/brisko-server"), dir.filePath(QStringLiteral("build/bin/help")).toStdString());
    // With the installed help folder present, it is chosen and returned as a canonical path.
    EXPECT_EQ(folder("prefix/bin/brisko-server"),
              QFileInfo(dir.filePath(QStringLiteral("prefix/share/brisko-updating/help")))
                  .canonicalFilePath()
                  .toStdString());
    // Started through PATH the bare name tells nothing; the running program
    // is found all the same.
    EXPECT_EQ(THelpPages::RunningProgram("brisko-server"),
              QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().toStdString());
}
