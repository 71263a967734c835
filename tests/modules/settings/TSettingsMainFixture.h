#pragma once
// The main window with the site settings registered, logged in to the demo
// website of a fresh service, for the tests of what the main window itself
// does with the settings: its keys and menus, its page tabs and editors,
// changing the website, publishing, and every call of a command.

#include "TMainWindowFixture.h"
#include "TSettingsSteps.h"

class TSettingsMainFixture : public TMainWindowFixture, public TSettingsSteps
{
protected:
    void RegisterModules(TfrmMain& window) override;
    TModuleHost& ModuleHost() const override { return Window->Host(); }
    QString DataDir() const override { return Server->DataDir(); }
    using TSettingsSteps::Key;
};
