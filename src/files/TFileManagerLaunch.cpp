/*
 * Opens the file manager for a website and kind. An open one, found by its window class and exact
 * title, is brought to the front; otherwise the program beside this one is started with the site's
 * arguments.
 */
#include "TFileManagerLaunch.h"

#include "TFileKind.h"
#include "TMessages.h"
#include "TProcessStart.h"
#include "TProgramFolders.h"
#include "TWindowLookup.h"

#include <QDir>

QString FileManagerProgram()
{
#ifdef Q_OS_WIN
    return QDir(ProgramDir()).filePath(QStringLiteral("sitefiles.exe"));
#else
    return QDir(ProgramDir()).filePath(QStringLiteral("sitefiles"));
#endif
}

bool LaunchFileManager(int hostId, int fileKind, bool sysFileAccess, const QString& websiteName)
{
    return LaunchFileManagerFrom(FileManagerProgram(), hostId, fileKind, sysFileAccess, websiteName);
}

bool LaunchFileManagerFrom(const QString& program, int hostId, int fileKind, bool sysFileAccess,
                           const QString& websiteName)
{
    const QStringList dialogs{QStringLiteral("TfrmOverwrite"), QStringLiteral("TfrmDlgRenameFile"),
                              QStringLiteral("TfrmNewDir"), QStringLiteral("TfrmViewImage")};
    // The title holds both the site name and the kind, so an open manager for the same site's
    // other kind does not match and a second program starts. The dialog class names are passed to
    // the lookup as well.
    if (BringWindowToFront(QLatin1String(FilesWindowClass), MakeFilesWindowTitle(websiteName, fileKind),
                           dialogs))
        return true;
    // The arguments in order: host id, kind, "1" or "0" for system file access, website name,
    // access code. A non-empty result is the error text, shown before returning false.
    const QString error = StartProgram(program, {QString::number(hostId), QString::number(fileKind),
                                                 sysFileAccess ? QStringLiteral("1") : QStringLiteral("0"),
                                                 websiteName, QLatin1String(FileManagerAccessCode)});
    if (!error.isEmpty()) {
        ShowError(error);
        return false;
    }
    return true;
}
