#pragma once
// A main window logged in to the demo website of a fresh reference service,
// for the tests of what a user does once a website is open.

#include "TModalScript.h"
#include "TScriptedResponder.h"
#include "TTempSettings.h"
#include "TTestServer.h"
#include "TfrmMain.h"

#include <gtest/gtest.h>

#include <memory>

class QTreeWidgetItem;

class TMainWindowFixture : public ::testing::Test
{
protected:
    TTempSettings Settings;
    std::unique_ptr<TTestServer> Server;
    std::unique_ptr<TfrmMain> Window;
    TScriptedResponder Answers;

    // Starts the service and a window; with login set, logs in as demo.
    void Start(bool login = true, const QStringList& serverArgs = {});
    // A new window (a restart of the program) on the same service.
    void Restart();
    static void Remember(const QString& login, const QString& password, bool autoLogin, int siteId = 0);
    // Runs SQL on the service's database.
    void Sql(const char* statement);
    // Selects the page with this URL as a user would (the page then loads).
    void SelectPage(const QString& url);
    // The tree's node of the page with this URL; nullptr when none.
    QTreeWidgetItem* Node(const QString& url);
    // The thread id of the page with this URL; 0 (and a failure) when none.
    int ThreadOf(const QString& url);
    // A key pressed in the main window, as the user would.
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier);
    // What another user's client does: saves the page version's title.
    void SaveAsAnotherUser(int pageId, const QString& title);
    // Points the program at an address where nothing answers, as if the
    // service had stopped; Resume points it back.
    void StopService();
    void ResumeService();
    // Gives every new window its modules, as the program does at start.
    virtual void RegisterModules(TfrmMain& window) { Q_UNUSED(window); }
};
