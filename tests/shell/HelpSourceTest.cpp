// Where the help window takes a page from: the service's help site, and the
// pages installed beside the program when a page from the service fails.

#include "THelpSource.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks THelpSource::Instead, which takes a help address and whether it loaded and returns the
// installed file to show in its place, or an empty URL to stay where the window is. It also checks
// Installed, the help folder beside the program. Write builds the installed copy in a temporary
// folder: it creates the folders on the path first, then writes a small HTML file there. The cases
// pin down the rules: only failed pages are replaced, the section fragment is kept, and hidden or
// parent paths, the root and already installed pages get nothing.
void Write(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html></html>");
}

} // namespace

TEST(HelpSource, AFailedServicePageIsTakenFromTheInstalledCopy)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    Write(folder.filePath(QStringLiteral("manual/index.html")));
    Write(folder.filePath(QStringLiteral("tutorial/editor.png")));
    Write(folder.filePath(QStringLiteral(".hidden/index.html")));
    // Built over the temporary folder, which holds two visible files and one inside a hidden
    // folder.
    const THelpSource source(folder.path());
    const QString manual =
        QUrl::fromLocalFile(folder.filePath(QStringLiteral("manual/index.html"))).toString();
    const QString service = QStringLiteral("http://help.example");

    const struct
    {
        const char* Name;
        QString Address;
        bool Loaded;
        QString Instead; // empty: the window stays where it is
    } cases[] = {
        {"a service page that loaded stays", service + QStringLiteral("/manual/"), true, {}},
        {"a folder's page from the copy", service + QStringLiteral("/manual/"), false, manual},
        {"a named file from the copy", service + QStringLiteral("/tutorial/editor.png"), false,
         QUrl::fromLocalFile(folder.filePath(QStringLiteral("tutorial/editor.png"))).toString()},
        {"the section asked for is kept", service + QStringLiteral("/manual/#problems"), false,
         manual + QStringLiteral("#problems")},
        {"a page the copy lacks: the service's error stays",
         service + QStringLiteral("/cheatsheet/"),
         false,
         {}},
        {"the root has no page", service + QStringLiteral("/"), false, {}},
        {"nothing hidden is named", service + QStringLiteral("/.hidden/"), false, {}},
        {"nothing above the folder", service + QStringLiteral("/manual/../../etc/passwd"), false, {}},
        {"a failed installed page is not retried", manual, false, {}},
    };
    // Each result is compared as a string, so an empty URL matches an empty Instead.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(source.Instead(QUrl(c.Address), c.Loaded).toString(), c.Instead);
    }
}

TEST(HelpSource, WithoutAnInstalledCopyTheServiceIsAllThereIs)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A missing folder and an empty path both give no replacement.
    for (const QString& path : {folder.filePath(QStringLiteral("missing")), QString()})
        EXPECT_TRUE(
            THelpSource(path).Instead(QUrl(QStringLiteral("http://help.example/manual/")), false).isEmpty());
}

TEST(HelpSource, FromTheBuildFolderTheInstalledCopyIsBesideTheProgram)
{
    // Run from the build folder, Installed points at help inside the program's own directory.
    EXPECT_EQ(THelpSource::Installed(),
              QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("help")));
}
