#pragma once
// A module's window beside the main window (website options, the articles of
// a page, a form designer, ...). It brings what all of them share: the File,
// Edit, Windows and Help menus; the changed flag that Save and Cancel follow;
// Esc and Ctrl+S; its place kept between runs; the question before it closes
// with unsaved changes; and the message board, read whenever it becomes the
// active window. Closing hides it: the window is kept for the next opening.

#include "TMessages.h"

#include <QMainWindow>

#include <functional>

class QAction;
class QHBoxLayout;
class QMenu;
class QPushButton;
class TEditMenu;
class TModuleHost;
class TSourceEdit;
class TframeHtmlEdit;

class TChildWindow : public QMainWindow
{
    Q_OBJECT
public:
    // name is the objectName and the section its place is kept under
    // ("frmSiteOptions").
    TChildWindow(TModuleHost& host, const QString& name);
    ~TChildWindow() override;

    TModuleHost& Host() const { return FHost; }

    bool Modified() const { return FModified; }
    // Sets or clears the changed flag; Save and Cancel (menu items and any
    // tool buttons on the same actions) follow it.
    void SetModified(bool modified);
    // An edit of the user's: sets the flag unless the window is filling its
    // controls.
    void Edited();
    bool Loading() const { return FLoading > 0; }

    // While one lives the window is filling its controls, so their changes
    // are not the user's. Ends on every path, exceptions included.
    class TFilling
    {
    public:
        explicit TFilling(TChildWindow& window) : Window(window) { ++Window.FLoading; }
        ~TFilling() { --Window.FLoading; }
        TFilling(const TFilling&) = delete;
        TFilling& operator=(const TFilling&) = delete;

    private:
        TChildWindow& Window;
    };

    // Asked before the window closes (its close box and Exit too), before the
    // website changes, the user logs out or the program ends; true when it
    // may close. Without changes it agrees. With changes it asks
    // CloseQuestion(): the first answer saves and agrees only when the save
    // completed, the second drops the changes, the third refuses.
    virtual bool CloseQuery();

    // Follows the editor settings of the user options.
    virtual void ApplyUserOptions() {}

    // Restored if minimized, shown and brought to the front.
    void BringToFront();

    QAction* SaveAction() const { return FSave; }
    QAction* CancelAction() const { return FCancel; }
    QAction* ExitAction() const { return FExit; }
    QMenu* FileMenu() const { return FFileMenu; }
    QMenu* WindowsMenu() const { return FWindowsMenu; }
    QMenu* HelpMenu() const { return FHelpMenu; }
    // nullptr for a window built without editors.
    TEditMenu* EditMenu() const { return FEditMenu; }

    // The File menu's captions, the key names in them as the user sees them.
    struct TMenuCaptions
    {
        QString Save = QStringLiteral("Save Changes        Ctrl+S");
        QString Cancel = QStringLiteral("Cancel Changes      Esc");
        QString Exit = QStringLiteral("Exit");
    };

protected:
    // Builds File (Save Changes, Cancel Changes, Exit), the Edit menu of the
    // editors when asked, Windows and Help. Called once by the constructor of
    // the window; menus of its own go in with InsertMenu.
    void BuildMenus(bool withEditMenu, const TMenuCaptions& captions);
    void BuildMenus(bool withEditMenu) { BuildMenus(withEditMenu, TMenuCaptions()); }
    // A menu of the window's own, placed before Windows.
    QMenu* InsertMenu(const QString& name, const QString& caption);

    // The head row of most windows: the Save and Cancel buttons ("btnSave",
    // "btnCancel"), attached as below; the window adds what follows them.
    QHBoxLayout* SaveCancelRow(QWidget* parent, const QString& saveHint = QString(),
                               const QString& cancelHint = QString());
    // Buttons that run Save and Cancel and are enabled with them, whether
    // built before or after the menus.
    void AttachSaveCancel(QPushButton* save, QPushButton* cancel);

    // The editors of the window: they get the Edit menu and the hot keys,
    // leave a backup after every edit and mark the window changed.
    void AttachEditor(TframeHtmlEdit& frame);
    void AttachEditor(TSourceEdit& memo);

    // Saves the changes; true when nothing is left unsaved. Failures of the
    // web service are exceptions and leave the changes on screen.
    virtual bool SaveChanges() = 0;
    // The window's Cancel Changes, with its own question.
    virtual void CancelChanges() = 0;
    // The three-button question of CloseQuery.
    virtual TBrMsgYnc CloseQuestion() const = 0;
    // What the window does with changes it was told to drop on closing; it
    // loads afresh the next time it opens, so by default nothing.
    virtual void DropChanges() {}
    // Reads the message board; called whenever the window becomes active.
    virtual void ReceiveMessages() {}
    // After the changed flag changed, for controls beyond Save and Cancel.
    virtual void ModifiedChanged() {}

    // Runs a command of the window; an exception it raises goes to the error
    // box and the window stays as the command left it.
    void Run(const std::function<void()>& command);

    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    TModuleHost& FHost;
    bool FModified = false;
    int FLoading = 0;
    QAction* FSave = nullptr;
    QAction* FCancel = nullptr;
    QAction* FExit = nullptr;
    QPushButton* FSaveButton = nullptr;
    QPushButton* FCancelButton = nullptr;
    QMenu* FFileMenu = nullptr;
    QMenu* FWindowsMenu = nullptr;
    QMenu* FHelpMenu = nullptr;
    TEditMenu* FEditMenu = nullptr;

    bool HandleKey(int key, Qt::KeyboardModifiers modifiers);
    void StayAboveMainWindow();
};
