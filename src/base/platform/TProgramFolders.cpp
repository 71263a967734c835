#include "TProgramFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString ProgramDir()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
}

QString BesideProgram(const QString& name, bool createFolder)
{
    QString base = ProgramDir();
    if (!QFileInfo(base).isWritable()) {
        base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        if (base.isEmpty())
            base = QDir::homePath() + QStringLiteral("/.brisko-updating");
        QDir().mkpath(base);
    }
    const QString path = QDir(base).filePath(name);
    if (createFolder)
        QDir().mkpath(path);
    return path;
}
