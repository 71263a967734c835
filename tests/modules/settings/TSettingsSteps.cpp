/*
 * Gives the settings tests shared steps that work through the pure virtual ModuleHost and DataDir,
 * so both fixtures can use the same steps. Windows and menu items are looked up through the host's
 * main window, and dialogs are scripted through Dialogs before the command that opens them is
 * chosen. Other helpers reach past the user interface: Call runs a service procedure under the
 * host's id as a second client would, and Outbox and SqlValue read the service's data folder
 * directly.
 */
#include "TSettingsSteps.h"

#include "TChildWindows.h"
#include "TFieldDialog.h"
#include "TFormKindKeys.h"
#include "TMemberCalls.h"
#include "TModuleHost.h"
#include "TShowStatus.h"
#include "TWidgetFinder.h"
#include "TfrmDataWebRqst.h"
#include "TfrmPasswording.h"
#include "TfrmSiteCss.h"
#include "TfrmSiteOptions.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <sqlite3.h>

TSettingsSteps::TSettingsSteps()
{
    // FinishPauseMs is a static member, so setting it here affects every later status display in
    // the test process, not only this fixture's.
    TShowStatus::FinishPauseMs = 0; // the pause is for people
}

TfrmSiteOptions& TSettingsSteps::OptionsWindow() const
{
    return WebsiteWindowOf<TfrmSiteOptions>(ModuleHost(), TFormKind::WebsiteOptions);
}

TfrmSiteCss& TSettingsSteps::CssWindow() const
{
    return WebsiteWindowOf<TfrmSiteCss>(ModuleHost(), TFormKind::WebsiteCss);
}

QAction* TSettingsSteps::Item(const char* name) const
{
    return FindNamed<QAction>(ModuleHost().MainWindow(), QLatin1String(name));
}

bool TSettingsSteps::Choose(const char* name) const
{
    return TriggerAction(Item(name));
}

void TSettingsSteps::Key(QWidget* window, int key, Qt::KeyboardModifiers mods)
{
    QApplication::setActiveWindow(window);
    // QTest::keyClick delivers to the widget it is given, so the key goes to whatever has focus
    // inside the window; when nothing there has focus, the window itself takes it.
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, static_cast<Qt::Key>(key), mods);
}

void TSettingsSteps::InMembersWindow(const std::function<void(TfrmPasswording&)>& actions)
{
    // The step is queued before the menu item is chosen, so it is already waiting when the members
    // window opens; the cast assumes the first dialog opened is a TfrmPasswording.
    Dialogs.Then(TModalScript::Do([&](QDialog& d) { actions(static_cast<TfrmPasswording&>(d)); }));
    // ASSERT_TRUE only returns from this helper, so a caller that must stop on failure has to
    // check HasFatalFailure itself.
    ASSERT_TRUE(Choose("mnuSettingsPasswording"));
}

void TSettingsSteps::Click(QPushButton* button)
{
    // QAbstractButton::click does nothing on a disabled button, so this assertion turns a silent
    // no-op into a failure that names the button.
    ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    button->click();
}

void TSettingsSteps::Select(QListWidget& list, const QString& text)
{
    // The first entry with exactly that text wins; if there is none, the failure is non-fatal and
    // the current row is left as it was.
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->text() == text) {
            list.setCurrentRow(i);
            return;
        }
    ADD_FAILURE() << "no entry " << text.toStdString();
}

QStringList TSettingsSteps::Texts(const QListWidget& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    return texts;
}

QList<TMemberListItem> TSettingsSteps::Groups() const
{
    return TMemberCalls::Groups(ModuleHost().HostId());
}

int TSettingsSteps::GroupId(const QString& name) const
{
    for (const auto& g : Groups())
        if (g.Name == name)
            return g.Id;
    // 0 stands for "no group of that name", and the first group with a matching name is the one
    // returned.
    return 0;
}

QLineEdit& TSettingsSteps::Field(QDialog& d)
{
    // The cast assumes the dialog is a TFieldDialog, and the reference assumes Field() never
    // returns null.
    return *static_cast<TFieldDialog&>(d).Field();
}

void TSettingsSteps::Ok(QDialog& d)
{
    TModalScript::ClickButton(d, QStringLiteral("btnOK"));
}

QStringList TSettingsSteps::Outbox() const
{
    // Only the file names are returned, without the folder, and only for *.zip files directly
    // inside outbox; if the folder does not exist, the list is empty.
    return QDir(DataDir() + QStringLiteral("/outbox")).entryList({QStringLiteral("*.zip")}, QDir::Files);
}

void TSettingsSteps::Call(const QString& proc, const std::function<void(TfrmDataWebRqst&)>& params) const
{
    TfrmDataWebRqst rq(ModuleHost().HostId());
    params(rq);
    rq.Execute(proc);
}

QString TSettingsSteps::SqlValue(const QByteArray& query) const
{
    sqlite3* db = nullptr;
    // The database is opened read-only, so a query here can never change what the service holds.
    const QByteArray path = QDir(DataDir()).filePath(QStringLiteral("brisko.sqlite3")).toUtf8();
    QString value;
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        // While the service holds a write lock, a read waits up to 10 seconds instead of failing
        // at once with SQLITE_BUSY.
        sqlite3_busy_timeout(db, 10000);
        sqlite3_stmt* st = nullptr;
        // Only the first column of the first row is read; a failed open or prepare, or a query
        // with no rows, leaves value empty.
        if (sqlite3_prepare_v2(db, query.constData(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            value = QString::fromLatin1(static_cast<const char*>(sqlite3_column_blob(st, 0)),
                                        sqlite3_column_bytes(st, 0));
        // sqlite3_finalize accepts a null statement, so this runs even when prepare failed.
        sqlite3_finalize(st);
    }
    // The close sits outside the if because sqlite3_open_v2 can hand back a handle that must be
    // closed even when opening fails, and closing a null handle is harmless.
    sqlite3_close(db);
    return value;
}
