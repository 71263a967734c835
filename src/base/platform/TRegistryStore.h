#pragma once
// The per-user settings store under the key "Software\Brisko Updating": the
// registry of the current user on Windows, QSettings' native per-user store
// elsewhere, with the same key and value names.

#include <QSettings>
#include <QString>

#include <memory>

std::unique_ptr<QSettings> OpenUserStore();

// Points every later OpenUserStore at an ini file (tests start from a clean
// store this way); an empty path goes back to the real store.
void RedirectUserStore(const QString& iniPath);

// The ini file set by RedirectUserStore; empty while the real store is used.
QString UserStoreRedirect();
