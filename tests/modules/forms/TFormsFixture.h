#pragma once
// The form builder's commands on a test module host on the demo website, for
// the tests of the designer windows and their dialogs.

#include "TFormsSteps.h"
#include "TModuleHostFixture.h"

class TFormsFixture : public TModuleHostFixture, public TFormsSteps
{
protected:
    void RegisterModules(TModuleHost& host) override;
    TModuleHost& ModuleHost() override { return *Window; }
    void Select(const QString& url) override { SelectPage(url); }
};
