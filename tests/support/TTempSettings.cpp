/*
 * Remembers the current user-store redirect, redirects the store to settings.ini in its temporary
 * folder, and restores the remembered redirect when destroyed.
 */
#include "TTempSettings.h"

#include "TRegistryStore.h"

#include <stdexcept>

TTempSettings::TTempSettings() : Previous(UserStoreRedirect())
{
    if (!Dir.isValid())
        throw std::runtime_error("no temporary folder for the settings store");
    FPath = Dir.filePath(QStringLiteral("settings.ini"));
    RedirectUserStore(FPath);
}

TTempSettings::~TTempSettings()
{
    RedirectUserStore(Previous);
}
