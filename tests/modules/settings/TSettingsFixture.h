#pragma once
// The main window with the site settings registered, logged in to the demo
// website of a fresh service, for the tests of the settings windows and
// dialogs.

#include "TMainWindowFixture.h"

#include <QString>

class QAction;
class TfrmSiteCss;
class TfrmSiteOptions;
class TfrmDataWebRqst;

class TSettingsFixture : public TMainWindowFixture
{
protected:
    TModalScript Dialogs;

    void SetUp() override;
    void RegisterModules(TfrmMain& window) override;

    TfrmSiteOptions& OptionsWindow() const;
    TfrmSiteCss& CssWindow() const;
    // The main window's menu item of that objectName.
    QAction* Item(const char* name) const;
    // Chooses it as a user would: only when it is visible and enabled.
    bool Choose(const char* name) const;
    // A key pressed in the window, as a user would press it.
    static void Key(QWidget* window, int key, Qt::KeyboardModifiers mods = Qt::NoModifier);

    // What another user's client does meanwhile: one call of the service on
    // the open website.
    void Call(const QString& proc, const std::function<void(TfrmDataWebRqst&)>& params) const;
    // The first value of a query on the service's database, as text.
    QString SqlValue(const QByteArray& query) const;
};
