#include "TRegistryStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

namespace {
QString& Redirect()
{
    static QString path;
    return path;
}

// The store holds the scrambled login password: readable by its owner
// only. Made so before the first write, since the store is rewritten through
// a temporary file that takes over the permissions of the one it replaces.
// Every web-service request opens the store, so a file is checked once per
// run, and again only when it has gone meanwhile.
void KeepPrivate(const QString& fileName)
{
    if (fileName.isEmpty())
        return;
    static QMutex guard;
    static QSet<QString> checked;
    const QMutexLocker lock(&guard);
    if (checked.contains(fileName) && QFileInfo::exists(fileName))
        return;
    QDir().mkpath(QFileInfo(fileName).path());
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QFile file(fileName);
    if (!file.exists()) {
        file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly);
        file.close();
    }
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    if (file.permissions() & others)
        file.setPermissions(ownerOnly);
    checked.insert(fileName);
}
} // namespace

std::unique_ptr<QSettings> OpenUserStore()
{
    std::unique_ptr<QSettings> store;
    if (!Redirect().isEmpty()) {
        store = std::make_unique<QSettings>(Redirect(), QSettings::IniFormat);
        KeepPrivate(store->fileName());
        return store;
    }
#ifdef Q_OS_WIN
    // The registry key of the current user is its own already.
    store = std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\Software\\Brisko Updating"),
                                        QSettings::NativeFormat);
#else
    store = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                        QStringLiteral("Brisko Updating"));
    KeepPrivate(store->fileName());
#endif
    return store;
}

void RedirectUserStore(const QString& iniPath)
{
    Redirect() = iniPath;
}

QString UserStoreRedirect()
{
    return Redirect();
}
