/*
 * Registers only the settings module on the main window's module host.
 */
#include "TSettingsMainFixture.h"

#include "TSettingsModule.h"

void TSettingsMainFixture::RegisterModules(TfrmMain& window)
{
    RegisterSettingsModule(window.Host());
}
