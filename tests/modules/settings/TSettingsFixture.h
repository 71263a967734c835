#pragma once
// The site settings registered on a test module host on the demo website of
// a fresh service, for the tests of the settings dialogs.

#include "TModuleHostFixture.h"
#include "TSettingsSteps.h"

class TSettingsFixture : public TModuleHostFixture, public TSettingsSteps
{
protected:
    void RegisterModules(TModuleHost& host) override;
    TModuleHost& ModuleHost() const override { return *Window; }
    QString DataDir() const override { return Server->DataDir(); }
};
