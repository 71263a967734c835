#pragma once
// The form builder's commands in a main window logged in to the demo
// website, for the tests that count every call of a command, the main
// window's included.

#include "TFormsSteps.h"
#include "TMainWindowFixture.h"

class TFormsMainFixture : public TMainWindowFixture, public TFormsSteps
{
protected:
    void RegisterModules(TfrmMain& window) override;
    TModuleHost& ModuleHost() override { return Window->Host(); }
    void Select(const QString& url) override { SelectPage(url); }
};
