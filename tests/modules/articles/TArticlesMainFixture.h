#pragma once
// The articles module's commands in a main window logged in to the demo
// website, for the tests of what the main window itself does with them (its
// menu items, logging out, its own editors) and of every call of a command.

#include "TArticlesSteps.h"
#include "TMainWindowFixture.h"

class TArticlesMainFixture : public TMainWindowFixture, public TArticlesSteps
{
protected:
    void RegisterModules(TfrmMain& window) override;
    TModuleHost& ModuleHost() override { return Window->Host(); }
    void Select(const QString& url) override { SelectPage(url); }
    using TArticlesSteps::Key;
    using TArticlesSteps::SaveAsAnotherUser;
    using TArticlesSteps::ThreadOf;
};
