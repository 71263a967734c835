#pragma once
// What the tests of the settings windows and dialogs share: finding the
// website-wide windows, choosing a command, the members window, and what
// another user's client or the service's database hold meanwhile. They need
// only the module host, so the tests on a test host and those on the main
// window share them.

#include "TModalScript.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QDialog;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;
class TModuleHost;
class TfrmDataWebRqst;
class TfrmPasswording;
class TfrmSiteCss;
class TfrmSiteOptions;
struct TMemberListItem;

class TSettingsSteps
{
public:
    TSettingsSteps();
    virtual ~TSettingsSteps() = default;

protected:
    TModalScript Dialogs;

    virtual TModuleHost& ModuleHost() const = 0;
    // The service's data folder.
    virtual QString DataDir() const = 0;

    TfrmSiteOptions& OptionsWindow() const;
    TfrmSiteCss& CssWindow() const;
    // The menu item of that objectName.
    QAction* Item(const char* name) const;
    // Chooses it as a user would: only when it is visible and enabled.
    bool Choose(const char* name) const;
    // A key pressed in the window, as a user would press it.
    static void Key(QWidget* window, int key, Qt::KeyboardModifiers mods = Qt::NoModifier);

    // Opens the members window from the Settings menu and runs the actions
    // on it; dialogs they open take the steps queued meanwhile.
    void InMembersWindow(const std::function<void(TfrmPasswording&)>& actions);
    static void Click(QPushButton* button);
    // Makes the entry with that text the list's current one.
    static void Select(QListWidget& list, const QString& text);
    static QStringList Texts(const QListWidget& list);
    QList<TMemberListItem> Groups() const;
    int GroupId(const QString& name) const;

    // The one text box of a settings field dialog, and its OK button.
    static QLineEdit& Field(QDialog& d);
    static void Ok(QDialog& d);
    // The backups the service has sent so far.
    QStringList Outbox() const;

    // What another user's client does meanwhile: one call of the service on
    // the open website.
    void Call(const QString& proc, const std::function<void(TfrmDataWebRqst&)>& params) const;
    // The first value of a query on the service's database, as text.
    QString SqlValue(const QByteArray& query) const;
};
