#pragma once
// The main window: the site tree on the left, the selected page's tabs on
// the right, the website chooser above them. Logging in, choosing and
// opening a website, and closing live here; page editing builds on it.

#include "TLocking.h"
#include "TLoginCalls.h"
#include "TAccessGroups.h"
#include "TModuleHost.h"
#include "TPageSite.h"
#include "TShowStatus.h"
#include "TSiteConfig.h"
#include "TSiteTreeHost.h"
#include "TStyleMacros.h"

#include <QIcon>
#include <QMainWindow>

#include <QHash>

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
class TPageCalls;
class TPageDocument;
class TPageHistory;
class TPageProps;
class TPageTabs;
class TSplashPicture;
class TSiteTreeCommands;
class TframeSiteTree;
class TfrmHelp;

// The visible state of the module-dependent items after a website opened.
struct TModuleVisibility
{
    bool AccessTab = false;
    bool Products = false;
    bool Backup = false;
    bool Passwording = false;
    bool Analytics = false;
    bool ArticlesMenu = false;
    bool ProductsMenu = false;
    bool ShoppingCart = false;
    bool ProductSearchSetUp = false;
    bool SiteSearch = false;
    bool AdvancedPage = false;

    static TModuleVisibility For(const TSiteConfig& config, const TUserRights& rights);
};

class TfrmMain : public QMainWindow, public TSiteTreeHost, public TModuleHost, public TPageSite
{
    Q_OBJECT
public:
    TfrmMain();
    ~TfrmMain() override;

    // The commands of the window, as the menus and keys run them.
    void Login(bool forceDialog);
    void Logout();
    void LoginAs();
    void RefreshSitesList();
    // Makes the entry with this id the current website and opens it afresh.
    void ChooseWebsite(int websiteId) override;
    void UpgradeInformation();
    void About();
    void CopyWebsiteUrl();
    void ShowHelp(const QString& path) override;
    // Opens the website HostId, selecting the page with this id (0: none);
    // returns whether that page was found.
    bool OpenWebsite(int pageIdToSelect) override;
    // The same, selecting the page with this id, else the page of this thread
    // (its id changes with every saved version); true when one was found.
    bool OpenWebsiteAt(int pageId, int threadId) override;

    // Runs a command; an exception it raises is shown in the error box, and
    // the window stays as the command left it.
    template <class F> void RunCommand(F&& f)
    {
        try {
            f();
        } catch (const std::exception& e) {
            CommandFailed(e);
        }
    }

    // What the site tree's page commands need of the window.
    QString LoginName() const override { return FUser.LoginName; }
    TLocking& ChangeTokens() override { return Locking; }
    TShowStatus& StatusReporter() override { return *Status; }
    QStringList PageClasses() const override { return Config.ClassNames(); }
    bool PageChanged() const override;
    bool SaveChanges() override;
    void LoadSelectedPage() override;
    std::vector<TWebsiteChoice> WebsiteChoices() const override;

    // What the modules see of the window (TfrmMainHost.cpp).
    QWidget* MainWindow() override { return this; }
    const TCurrentUser& User() const override { return FUser; }
    bool SplashShown() const override;
    int HostId() const override { return FHostId; }
    QString WebsiteName() const override { return FWebsiteName; }
    const TSiteConfig& SiteConfig() const override { return Config; }
    const TStyleMacros& StyleMacros() const override { return FStyleMacros; }
    const TPageProps* SelectedPage() const override;
    QString SelectedMenuTitle() const override;
    const TPageList& Pages() const override;
    TCurrentEditor& CurrentEditor() override { return *FCurrentEditor; }
    TFormsCollection& Collection(TChildFamily family) override;
    TFormsWindowsMenuManager& WindowsMenus() override;
    TFormsMessages& Messages() override;
    void AddCommand(const QString& itemName, std::function<void()> command) override;
    void AddWebsiteWindow(qint64 kindKey, std::function<TChildWindow*()> make) override;
    TChildWindow& WebsiteWindow(qint64 kindKey) override;
    void AddPublishListener(std::function<void(const TPageProps& page)> listener) override;
    void ShowPreview(int pageId) override;
    void ReloadAccessGroups() override;
    void ApplyUserOptions() override;
    // Every child window, open or hidden.
    TChildWindowSet& ChildWindows() const { return *Children; }

    bool IsLoggedIn() const { return LoggedIn; }
    const std::vector<TWebsiteEntry>& Websites() const { return Sites; }
    bool UpgradeAvailable() const { return FUpgradeAvailable; }
    TMainMenus& Menus() const { return *FMenus; }
    TPageTabs& Tabs() const { return *FTabs; }
    TframeSiteTree& SiteTree() const override { return *FSiteTree; }
    TSplashPicture& Splash() const { return *FSplash; }
    // The page being edited.
    TPageDocument& Editing() const { return *FEditing; }
    // Its history tab and previews.
    TPageHistory& Publishing() const;
    // Unsaved edits of the open page or tree.
    bool HasUnsavedChanges() const override;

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
    TfrmHelp* Help = nullptr;

    TLocking Locking;
    TSiteConfig Config;
    TStyleMacros FStyleMacros;
    std::unique_ptr<TCurrentEditor> FCurrentEditor;
    TEditMenu* FEditMenu;
    std::unique_ptr<TSiteTreeCommands> FTreeCommands;
    std::unique_ptr<TChildWindowSet> Children;
    // The module commands behind menu items, by the item; an item without
    // one stays disabled. Some need an open website, the others not.
    struct TModuleCommand
    {
        std::function<void()> Run;
        bool NeedsWebsite = true;
    };
    QHash<QAction*, TModuleCommand> ModuleCommands;
    std::unique_ptr<TPageCalls> FPageCalls;
    TPageDocument* FEditing;
    TCurrentUser FUser;
    std::vector<TWebsiteEntry> Sites;
    bool LoggedIn = false;
    int FHostId = 0;
    QString FWebsiteName;
    bool FUpgradeAvailable = false;
    bool LoginStarted = false;
    bool Shown = false;
    QIcon OwnIcon;

    void BuildLayout();
    void ConnectEditors();
    void ConnectCommands();
    void EnterLoggedOut();
    void AfterLogin();
    void ApplyVisibility();
    // Module items: enabled when a module runs them and, for most, while a
    // website is open.
    void UpdateModuleCommands();
    void LoadAccessGroups();
    void ShowAccessGroups(const QList<TAccessGroup>& groups);
    // Opens entry's website (the current one when null): reads it whole,
    // then shows it; a failed read leaves the window as it was.
    bool OpenWebsiteOf(const TWebsiteEntry* entry, int pageIdToSelect);
    void ApplyFavicon();
    void ShowWebsiteList();
    void HideWebsiteList();
    void SetCurrentWebsite(const TWebsiteEntry& entry);
    void FillWebsiteList();
    // Asks every child window to close; false when one refused.
    bool CloseChildWindows();
    // The save question before logging out or in again; false to stop.
    bool SettleUnsavedChanges(const char* questionCode, const char* cancelCode);
    void CloseProgram();
    bool HandleKey(int key, Qt::KeyboardModifiers modifiers);
    void CommandFailed(const std::exception& e);
    // Asks before the selection leaves a page with unsaved edits.
    void TreeSelectionChanging(TPageProps* page, bool* allow);
    // Runs the command when the action is triggered, errors to the error box.
    void Connect(QAction* action, std::function<void()> command);
};
