#pragma once
// The articles module's commands on a test module host on the demo website,
// for the tests of its windows and dialogs.

#include "TArticlesSteps.h"
#include "TModuleHostFixture.h"

class TArticlesFixture : public TModuleHostFixture, public TArticlesSteps
{
protected:
    void RegisterModules(TModuleHost& host) override;
    TModuleHost& ModuleHost() override { return *Window; }
    void Select(const QString& url) override { SelectPage(url); }
    using TArticlesSteps::ThreadOf;
};
