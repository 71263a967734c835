/*
 * Maps a help address to a file under the installed help folder. It returns an empty URL whenever
 * no such file exists.
 */
#include "THelpSource.h"

#include "TProgramFolders.h"

#include <QDir>
#include <QFileInfo>

THelpSource::THelpSource(QString folder) : Folder(std::move(folder)) {}

QString THelpSource::Installed()
{
    return HelpDir();
}

QUrl THelpSource::InstalledPage(const QUrl& address) const
{
    if (Folder.isEmpty() || address.isLocalFile())
        return {};
    QString path = address.path();
    // A folder address gets its index page: "/guide/" becomes "guide/index.html" after the split.
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')))
        path += QStringLiteral("index.html");
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Only names inside the folder: nothing above it, nothing hidden.
    for (const QString& part : parts)
        if (part.startsWith(QLatin1Char('.')))
            return {};
    if (parts.isEmpty())
        return {};
    const QFileInfo file(QDir(Folder).filePath(parts.join(QLatin1Char('/'))));
    if (!file.isFile())
        return {};
    QUrl page = QUrl::fromLocalFile(file.absoluteFilePath());
    page.setFragment(address.fragment());
    return page;
}

QUrl THelpSource::Instead(const QUrl& address, bool loaded) const
{
    // A page that loaded needs no replacement; only a failed load is sent to the installed copy.
    if (loaded)
        return {};
    return InstalledPage(address);
}
