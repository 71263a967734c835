#pragma once
// The main window's commands and what they open: logging in and out, the
// websites of the login, choosing, opening and refreshing one, and the Help
// menu. It holds the login, the open website with its configuration and
// change tokens, and the page document of that website; the window only
// wires its menus and keys to it.

#include "TAccessGroups.h"
#include "TCurrentUser.h"
#include "TLocking.h"
#include "TLoginCalls.h"
#include "TPageCalls.h"
#include "TPageSite.h"
#include "TSiteConfig.h"
#include "TSiteTreeHost.h"
#include "TStyleMacros.h"

#include <QIcon>
#include <QObject>

#include <vector>

class QLabel;
class QListWidget;
class QMainWindow;
class QStackedWidget;
class QToolButton;
class QWidget;
class TChildWindowSet;
class TCurrentEditor;
class TMainMenus;
class TPageDocument;
class TPageTabs;
class TShowStatus;
class TSplashPicture;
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

// The parts of the main window that show what the commands did.
struct TMainWindowParts
{
    QMainWindow* Window = nullptr;
    QStackedWidget* Stack = nullptr;
    TSplashPicture* Splash = nullptr;
    QWidget* pnlMain = nullptr;
    QWidget* pnlSite = nullptr;
    QLabel* lblSite = nullptr;
    QToolButton* btnSelectSite = nullptr;
    QListWidget* lstSites = nullptr;
    QWidget* pnlStatus = nullptr;
    QLabel* lblStatus = nullptr;
    QLabel* lblLoggedInAs = nullptr;
    QLabel* lblWebsiteId = nullptr;
    TMainMenus* Menus = nullptr;
    TPageTabs* Tabs = nullptr;
    TframeSiteTree* SiteTree = nullptr;
    TShowStatus* Status = nullptr;
    TCurrentEditor* CurrentEditor = nullptr;
    TChildWindowSet* Children = nullptr;
};

class TMainCommands : public QObject, public TSiteTreeHost, public TPageSite
{
    Q_OBJECT
public:
    explicit TMainCommands(const TMainWindowParts& parts);
    ~TMainCommands() override;

    void Login(bool forceDialog);
    void Logout();
    void LoginAs();
    void RefreshSitesList();
    // Makes the entry with this id the current website and opens it afresh.
    void ChooseWebsite(int websiteId) override;
    void UpgradeInformation();
    void About();
    void CopyWebsiteUrl();
    void ShowHelp(const QString& path);
    // Opens the website HostId, selecting the page with this id (0: none);
    // returns whether that page was found.
    bool OpenWebsite(int pageIdToSelect) override;
    bool OpenWebsiteAt(int pageId, int threadId) override;
    // The member groups of the "Access" tab, read again after members changed.
    void ReloadAccessGroups();
    // The logged-out state: the start-up picture, every website command off.
    void EnterLoggedOut();
    void ShowWebsiteList();
    void HideWebsiteList();
    // Asks every child window to close; false when one refused.
    bool CloseChildWindows();

    // The login and the open website.
    bool IsLoggedIn() const { return LoggedIn; }
    // Login started from the start-up picture and not yet given up.
    bool LoginStarted() const { return FLoginStarted; }
    const std::vector<TWebsiteEntry>& Websites() const { return Sites; }
    bool UpgradeAvailable() const { return FUpgradeAvailable; }
    int HostId() const override { return FHostId; }
    QString WebsiteName() const override { return FWebsiteName; }
    const TCurrentUser& User() const override { return FUser; }
    const TSiteConfig& SiteConfig() const override { return Config; }
    const TStyleMacros& StyleMacros() const override { return FStyleMacros; }
    TPageDocument& Document() const { return *FDocument; }
    TfrmHelp* HelpWindow() const { return Help; }

    // What the site tree's page commands need.
    QString LoginName() const override { return FUser.LoginName; }
    TframeSiteTree& SiteTree() const override;
    TLocking& ChangeTokens() override { return Locking; }
    TShowStatus& StatusReporter() override;
    QStringList PageClasses() const override { return Config.ClassNames(); }
    std::vector<TWebsiteChoice> WebsiteChoices() const override;
    bool PageChanged() const override;
    bool HasUnsavedChanges() const override;
    bool SaveChanges() override;
    void LoadSelectedPage() override;

signals:
    // A website was opened or the login ended: the module commands follow.
    void WebsiteShownChanged();

private:
    TMainWindowParts Ui;
    TPageCalls PageCalls;
    TPageDocument* FDocument;
    TfrmHelp* Help = nullptr;
    TLocking Locking;
    TSiteConfig Config;
    TStyleMacros FStyleMacros;
    TCurrentUser FUser;
    std::vector<TWebsiteEntry> Sites;
    bool LoggedIn = false;
    int FHostId = 0;
    QString FWebsiteName;
    bool FUpgradeAvailable = false;
    bool FLoginStarted = false;
    QIcon OwnIcon;

    void AfterLogin();
    void ApplyVisibility();
    void LoadAccessGroups();
    void ShowAccessGroups(const QList<TAccessGroup>& groups);
    // Opens entry's website (the current one when null): reads it whole,
    // then shows it; a failed read leaves the window as it was.
    bool OpenWebsiteOf(const TWebsiteEntry* entry, int pageIdToSelect);
    void ApplyFavicon();
    void SetCurrentWebsite(const TWebsiteEntry& entry);
    void FillWebsiteList();
    // The save question before logging out or in again; false to stop.
    bool SettleUnsavedChanges(const char* questionCode, const char* cancelCode);
    void CloseProgram();
};
