/*
 * Registers only the settings module on the test module host.
 */
#include "TSettingsFixture.h"

#include "TSettingsModule.h"

void TSettingsFixture::RegisterModules(TModuleHost& host)
{
    RegisterSettingsModule(host);
}
