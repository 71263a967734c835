#pragma once
// The product module's commands in a main window logged in to the demo
// garden website, for the tests of what the main window itself does with
// them: its menu items, logging in and out, and every call a command makes.

#include "TMainWindowFixture.h"
#include "TProductsSteps.h"

class TProductsMainFixture : public TMainWindowFixture, public TProductsSteps
{
protected:
    void RegisterModules(TfrmMain& window) override;
    TModuleHost& ModuleHost() override { return Window->Host(); }
    using TProductsSteps::SaveAsAnotherUser;
};
