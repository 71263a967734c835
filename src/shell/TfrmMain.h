#pragma once
// The main window: the site tree on the left, the selected page's tabs on
// the right, the website chooser above them, the status line below. It lays
// them out, wires its menus and keys to its commands (TMainCommands), shows
// the modules a host of their own (TMainModuleHost), and asks before it
// closes; the page being edited is the commands' page document.

#include "TCommandGuard.h"
#include "TMainCommands.h"
#include "TMainModuleHost.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QListWidget;
class QProgressBar;
class QSplitter;
class QStackedWidget;
class QToolButton;
class TChildWindowSet;
class TCurrentEditor;
class TEditMenu;
class TMainMenus;
class TPageDocument;
class TPageHistory;
class TPageProps;
class TPageTabs;
class TSplashPicture;
class TSiteTreeCommands;
class TframeSiteTree;

class TfrmMain : public QMainWindow
{
    Q_OBJECT
public:
    TfrmMain();
    ~TfrmMain() override;

    // Logging in and out, the websites, the Help menu.
    TMainCommands& Commands() const { return *FCommands; }
    // What the modules see of the window.
    TMainModuleHost& Host() const { return *FHost; }

    // Runs a command; an exception it raises is shown in the error box, and
    // the window stays as the command left it.
    template <class F> void RunCommand(F&& f) { RunGuarded(*Status, std::forward<F>(f)); }

    // What the window shows of the login and the open website.
    bool IsLoggedIn() const { return FCommands->IsLoggedIn(); }
    int HostId() const { return FCommands->HostId(); }
    QString WebsiteName() const { return FCommands->WebsiteName(); }
    const std::vector<TWebsiteEntry>& Websites() const { return FCommands->Websites(); }
    bool UpgradeAvailable() const { return FCommands->UpgradeAvailable(); }

    // Every child window, open or hidden.
    TChildWindowSet& ChildWindows() const { return *Children; }
    TMainMenus& Menus() const { return *FMenus; }
    TPageTabs& Tabs() const { return *FTabs; }
    TframeSiteTree& SiteTree() const { return *FSiteTree; }
    TSplashPicture& Splash() const { return *FSplash; }
    // The page being edited.
    TPageDocument& Editing() const { return FCommands->Document(); }
    // Its history tab and previews.
    TPageHistory& Publishing() const;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    TMainMenus* FMenus;
    QStackedWidget* Stack;
    TSplashPicture* FSplash;
    QWidget* pnlMain;
    QSplitter* Splitter;
    TframeSiteTree* FSiteTree;
    QWidget* pnlSite;
    QLabel* lblSite;
    QToolButton* btnSelectSite;
    QListWidget* lstSites;
    TPageTabs* FTabs;
    QWidget* pnlStatus;
    QProgressBar* pbStatus;
    QLabel* lblStatus;
    QLabel* lblLoggedInAs;
    QLabel* lblWebsiteId;
    std::unique_ptr<TShowStatus> Status;

    std::unique_ptr<TCurrentEditor> FCurrentEditor;
    TEditMenu* FEditMenu;
    std::unique_ptr<TChildWindowSet> Children;
    std::unique_ptr<TMainCommands> FCommands;
    std::unique_ptr<TMainModuleHost> FHost;
    std::unique_ptr<TSiteTreeCommands> FTreeCommands;
    bool Shown = false;

    void BuildLayout();
    TMainWindowParts Parts() const;
    void ConnectEditors();
    void ConnectCommands();
    bool HandleKey(int key, Qt::KeyboardModifiers modifiers);
    void CommandFailed(const std::exception& e);
    // Asks before the selection leaves a page with unsaved edits.
    void TreeSelectionChanging(TPageProps* page, bool* allow);
    // Runs the command when the action is triggered, errors to the error box.
    void Connect(QAction* action, std::function<void()> command);
};
