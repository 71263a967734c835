/*
 * Opens the per-user settings store. This is normally the native store, or an INI file once
 * RedirectUserStore has named one; the redirect lasts for the process.
 */
#include "TRegistryStore.h"

namespace {
QString& Redirect()
{
    // A function-local static: while it is empty, the native store is used.
    static QString path;
    return path;
}
} // namespace

std::unique_ptr<QSettings> OpenUserStore()
{
    if (!Redirect().isEmpty())
        return std::make_unique<QSettings>(Redirect(), QSettings::IniFormat);
#ifdef Q_OS_WIN
    return std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\Software\\Brisko Updating"),
                                       QSettings::NativeFormat);
#else
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("Brisko Updating"));
#endif
}

void RedirectUserStore(const QString& iniPath)
{
    Redirect() = iniPath;
}

QString UserStoreRedirect()
{
    return Redirect();
}
