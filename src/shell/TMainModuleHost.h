#pragma once
// What the modules see of the main window (TModuleHost): the open website
// as the commands opened it, the page tabs' selection, the child windows,
// and the main window's menu items that run their commands.

#include "TMainCommands.h"
#include "TModuleHost.h"

#include <QHash>

#include <functional>

class QAction;

class TMainModuleHost : public QObject, public TModuleHost
{
    Q_OBJECT
public:
    TMainModuleHost(const TMainWindowParts& parts, TMainCommands& commands);

    QWidget* MainWindow() override;
    int HostId() const override { return Commands.HostId(); }
    QString WebsiteName() const override { return Commands.WebsiteName(); }
    const TSiteConfig& SiteConfig() const override { return Commands.SiteConfig(); }
    const TStyleMacros& StyleMacros() const override { return Commands.StyleMacros(); }
    const TCurrentUser& User() const override { return Commands.User(); }
    bool SplashShown() const override;
    const TPageProps* SelectedPage() const override;
    QString SelectedMenuTitle() const override;
    const TPageList& Pages() const override;
    TShowStatus& StatusReporter() override { return *Ui.Status; }
    TCurrentEditor& CurrentEditor() override { return *Ui.CurrentEditor; }
    TFormsCollection& Collection(TChildFamily family) override;
    TFormsWindowsMenuManager& WindowsMenus() override;
    TFormsMessages& Messages() override;
    void AddCommand(const QString& itemName, std::function<void()> command) override;
    void AddWebsiteWindow(qint64 kindKey, std::function<TChildWindow*()> make) override;
    TChildWindow& WebsiteWindow(qint64 kindKey) override;
    void AddPublishListener(std::function<void(const TPageProps& page)> listener) override;
    void ShowHelp(const QString& path) override { Commands.ShowHelp(path); }
    void ShowPreview(int pageId) override;
    void ReloadAccessGroups() override { Commands.ReloadAccessGroups(); }
    void ApplyUserOptions() override;

    // Module items: enabled when a module runs them and, for most, while a
    // website is open.
    void UpdateModuleCommands();

private:
    TMainWindowParts Ui;
    TMainCommands& Commands;
    // The module commands behind menu items, by the item; an item without
    // one stays disabled. Some need an open website, the others not.
    struct TModuleCommand
    {
        std::function<void()> Run;
        bool NeedsWebsite = true;
    };
    QHash<QAction*, TModuleCommand> ModuleCommands;
};
