/*
 * Finds the program, data, help and writable folders. Everything starts from ProgramDir;
 * InstalledDataDir decides whether the program counts as installed, and HelpDir and WritableDir
 * choose between the program's folder and the installed or user folders on that answer.
 * BesideProgram joins a name onto the writable folder.
 */
#include "TProgramFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString ProgramDir()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Without an application object the Linux link /proc/self/exe is resolved and its last section
    // dropped, so "/usr/bin/prog" gives "/usr/bin".
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
}

QString InstalledDataDir(const QString& programDir)
{
    // The installation's data folder relative to its program folder, so that
    // an installation moved as a whole (a package, a staged install) is still
    // recognised.
    const QFileInfo data(QDir(programDir).filePath(QStringLiteral(BRISKO_DATA_FROM_BIN)));
    // canonicalFilePath resolves links and "..", so callers get an absolute path; a missing folder
    // gives empty text, meaning "not installed".
    return data.isDir() ? data.canonicalFilePath() : QString();
}

QString InstalledDataDir()
{
    return InstalledDataDir(ProgramDir());
}

QString HelpDir(const QString& programDir)
{
    const QString installed = InstalledDataDir(programDir);
    return QDir(installed.isEmpty() ? programDir : installed).filePath(QStringLiteral("help"));
}

QString HelpDir()
{
    return HelpDir(ProgramDir());
}

QString UserDataDir()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Used when Qt reports no generic data location.
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir(base).filePath(QStringLiteral("brisko-updating"));
}

QString WritableDir(const QString& programDir)
{
    if (InstalledDataDir(programDir).isEmpty() && QFileInfo(programDir).isWritable())
        return programDir;
    const QString user = UserDataDir();
    QDir().mkpath(user);
    return user;
}

QString BesideProgram(const QString& name, bool createFolder)
{
    const QString path = QDir(WritableDir(ProgramDir())).filePath(name);
    // The whole path, the name included, is made as a folder.
    if (createFolder)
        QDir().mkpath(path);
    return path;
}
