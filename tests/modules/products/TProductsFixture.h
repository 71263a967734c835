#pragma once
// The product module's commands on a test module host on the demo garden
// website, for the tests of its windows and dialogs.

#include "TModuleHostFixture.h"
#include "TProductsSteps.h"

class TProductsFixture : public TModuleHostFixture, public TProductsSteps
{
protected:
    void RegisterModules(TModuleHost& host) override;
    TModuleHost& ModuleHost() override { return *Window; }
};
