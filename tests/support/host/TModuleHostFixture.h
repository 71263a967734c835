#pragma once
// A test module host on the demo website of a fresh reference service, for
// the tests of the modules' windows and dialogs that need no main window:
// the website, login and pages are read from the service as the main window
// reads them, and the test selects pages on the host directly.

#include "TModalScript.h"
#include "TScriptedResponder.h"
#include "TTempSettings.h"
#include "TTestModuleHost.h"
#include "TTestServer.h"

#include <gtest/gtest.h>

#include <memory>

class TModuleHostFixture : public ::testing::Test
{
protected:
    TTempSettings Settings;
    std::unique_ptr<TTestServer> Server;
    // Named as the main window's fixture names its window: the host stands
    // in for it.
    std::unique_ptr<TTestModuleHost> Window;
    TScriptedResponder Answers;

    // Starts the service and a host on the website of the demo login.
    void Start(const QStringList& serverArgs = {});
    // A new host (a restart of the program) on the same service, as login
    // with that website (0: the login's first).
    void Restart(const QString& login = QStringLiteral("demo"), const QString& password = QStringLiteral("demo"),
                 int websiteId = 0);
    // Runs SQL on the service's database.
    void Sql(const char* statement);
    // Selects the page with this URL; a failure when there is none.
    void SelectPage(const QString& url);
    // The thread id of the page with this URL; 0 (and a failure) when none.
    int ThreadOf(const QString& url);
    // Points the program at an address where nothing answers, as if the
    // service had stopped; Resume points it back.
    void StopService();
    void ResumeService();
    // Gives every new host its modules, as the program does at start.
    virtual void RegisterModules(TModuleHost& host) { Q_UNUSED(host); }
};
