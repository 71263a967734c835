#pragma once
// What the modules (site settings, articles, products, forms) need of the
// main window: the open website and its configuration, the login and its
// rights, the selected page, the shared objects of the child windows, and a
// way to put their commands behind the main window's menu items. The main
// window implements it; tests can implement it without one.

#include "TCurrentUser.h"

#include <QString>

#include <functional>

class QWidget;
class TChildWindow;
class TCurrentEditor;
class TFormsCollection;
class TFormsMessages;
class TFormsWindowsMenuManager;
class TPageList;
class TPageProps;
class TShowStatus;
class TSiteConfig;
class TStyleMacros;

// The five families of per-page and per-record windows, each kept in a
// collection of its own.
enum class TChildFamily {
    FormDesigners,         // page forms and widget forms
    Articles,              // the articles of a page
    ArticlesSetup,         // the articles options of a page
    ProductTemplates,      // list, detail and cart templates
    ArticlesListTemplates, // articles list templates
};

class TModuleHost
{
public:
    virtual ~TModuleHost() = default;

    // The owner of the modules' windows and dialogs.
    virtual QWidget* MainWindow() = 0;

    // The open website (0 and empty before one is open) and what it offers.
    virtual int HostId() const = 0;
    virtual QString WebsiteName() const = 0;
    virtual const TSiteConfig& SiteConfig() const = 0;
    virtual const TStyleMacros& StyleMacros() const = 0;
    virtual const TCurrentUser& User() const = 0;
    // The start-up picture is on screen: nobody works on a website yet.
    virtual bool SplashShown() const = 0;

    // The page selected in the site tree (nullptr when none) and its menu
    // title as the page tabs show it.
    virtual const TPageProps* SelectedPage() const = 0;
    virtual QString SelectedMenuTitle() const = 0;
    // Every page of the open website, as the site tree holds them.
    virtual const TPageList& Pages() const = 0;

    // The status text and progress bar of the main window.
    virtual TShowStatus& StatusReporter() = 0;
    // The object behind every Edit menu.
    virtual TCurrentEditor& CurrentEditor() = 0;
    // The collection of a family of per-page and per-record windows.
    virtual TFormsCollection& Collection(TChildFamily family) = 0;
    virtual TFormsWindowsMenuManager& WindowsMenus() = 0;
    virtual TFormsMessages& Messages() = 0;

    // Runs the command when the main window's menu item with this
    // objectName is chosen ("mnuSettingsWebsiteOptions"); an exception it
    // raises is shown in the error box. Until a module adds its command an
    // item stays disabled; when it shows is the main window's rule.
    virtual void AddCommand(const QString& itemName, std::function<void()> command) = 0;
    // A window that lives for the rest of the run once made (website
    // options, products, ...): make builds it when it is first wanted, so
    // that start-up builds none of them. It gets its kind key, is listed in
    // the Windows menus while shown, and is asked to close before the
    // website changes, the user logs out or the program ends.
    virtual void AddWebsiteWindow(qint64 kindKey, std::function<TChildWindow*()> make) = 0;
    // The website-wide window of that kind key, made now if it was not yet.
    virtual TChildWindow& WebsiteWindow(qint64 kindKey) = 0;
    // A function run after each page the user published (site-search index).
    virtual void AddPublishListener(std::function<void(const TPageProps& page)> listener) = 0;

    // The help window at one of the help paths ("/manual/").
    virtual void ShowHelp(const QString& path) = 0;
    // Previews a page version; 0 previews the selected page.
    virtual void ShowPreview(int pageId) = 0;
    // The member groups of the "Access" tab, read again after members changed.
    virtual void ReloadAccessGroups() = 0;
    // The user options changed: every editor and the preview follow them.
    virtual void ApplyUserOptions() = 0;
};
