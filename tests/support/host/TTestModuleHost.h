#pragma once
// What the modules need of the main window, without the main window: a
// plain window as their owner, the website, login, configuration and pages
// the test sets (or reads from the service), the real child-window
// collections, menus, message board, editor and status objects, and a record
// of what the modules asked for (commands, previews, help). The modules' own
// windows and dialogs then run as they do in the program, but a test neither
// logs in through the main window nor pays for its page tabs and site tree.

#include "TChildWindowSet.h"
#include "TCurrentEditor.h"
#include "TModuleHost.h"
#include "TPageList.h"
#include "TShowStatus.h"
#include "TSiteConfig.h"
#include "TStyleMacros.h"

#include <QList>
#include <QMap>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class QAction;

class TTestModuleHost : public QWidget, public TModuleHost
{
public:
    TTestModuleHost();
    ~TTestModuleHost() override;

    // The modules' view of it: itself. Tests written against the main
    // window reach the same objects through the window's Host().
    TTestModuleHost& Host() { return *this; }

    // ---- what the test sets ----
    int Id = 0;
    QString Name;
    TSiteConfig Config;
    TStyleMacros Macros;
    TCurrentUser CurrentUser;
    TPageList PageList;
    bool Splash = false;

    // Logs in as the main window does and opens the login's website of that
    // id (0: its first one): the user and rights, the website's name,
    // configuration, style macros and pages as the service has them. Raises
    // the service's exceptions; a refused login raises too.
    void OpenWebsiteAs(const QString& login, const QString& password, int websiteId = 0);
    // Selects the page with this URL (false when there is none); an empty
    // URL selects none.
    bool SelectUrl(const QString& url);
    void SelectIndex(int listIndex) { Selected = listIndex; }

    // ---- what the modules asked for ----
    // The item names of the commands added, in the order they were added.
    QStringList CommandNames() const { return CommandOrder; }
    bool HasCommand(const QString& itemName) const { return Commands.contains(itemName); }
    // Runs the command as the main window's menu item does: an exception it
    // raises goes to the error box. False when no module added it.
    bool Run(const QString& itemName);
    // Every command also has an action of its item's name under this
    // window, so that a test can choose it as from a menu.
    QAction* Item(const QString& itemName) const;
    // The kind keys of the website-wide windows added, and whether one of
    // them was made yet.
    QList<qint64> WebsiteWindowKeys() const { return WebsiteKeys; }
    bool WebsiteWindowMade(qint64 kindKey) const { return MadeWebsiteWindows.contains(kindKey); }
    // The publish listeners added; PagePublished runs each as the main
    // window does after a publish.
    int PublishListenerCount() const { return static_cast<int>(PublishListeners.size()); }
    void PagePublished(const TPageProps& page);
    // What was asked for, in order.
    QList<int> Previews;
    QStringList HelpPaths;
    int AccessGroupReloads = 0;
    int UserOptionsApplied = 0;

    // The objects the main window would own.
    TChildWindowSet& ChildWindows() { return *Children; }

    // ---- TModuleHost ----
    QWidget* MainWindow() override { return this; }
    int HostId() const override { return Id; }
    QString WebsiteName() const override { return Name; }
    const TSiteConfig& SiteConfig() const override { return Config; }
    const TStyleMacros& StyleMacros() const override { return Macros; }
    const TCurrentUser& User() const override { return CurrentUser; }
    bool SplashShown() const override { return Splash; }
    const TPageProps* SelectedPage() const override { return PageList.ByListIndex(Selected); }
    QString SelectedMenuTitle() const override;
    const TPageList& Pages() const override { return PageList; }
    TShowStatus& StatusReporter() override { return *Status; }
    TCurrentEditor& CurrentEditor() override { return *Editor; }
    TFormsCollection& Collection(TChildFamily family) override { return Children->Collection(family); }
    TFormsWindowsMenuManager& WindowsMenus() override { return Children->WindowsMenus(); }
    TFormsMessages& Messages() override { return Children->Messages(); }
    void AddCommand(const QString& itemName, std::function<void()> command) override;
    void AddWebsiteWindow(qint64 kindKey, std::function<TChildWindow*()> make) override;
    TChildWindow& WebsiteWindow(qint64 kindKey) override;
    void AddPublishListener(std::function<void(const TPageProps& page)> listener) override;
    void ShowHelp(const QString& path) override { HelpPaths << path; }
    void ShowPreview(int pageId) override { Previews << pageId; }
    void ReloadAccessGroups() override { ++AccessGroupReloads; }
    void ApplyUserOptions() override { ++UserOptionsApplied; }

private:
    int Selected = -1;
    QMap<QString, std::function<void()>> Commands;
    QStringList CommandOrder;
    QList<qint64> WebsiteKeys;
    QList<qint64> MadeWebsiteWindows;
    std::vector<std::function<void(const TPageProps&)>> PublishListeners;
    std::unique_ptr<TCurrentEditor> Editor;
    std::unique_ptr<TShowStatus> Status;
    // Last: the child windows go before the objects they use.
    std::unique_ptr<TChildWindowSet> Children;
};
