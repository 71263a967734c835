/*
 * Implements the module host over the main window's parts and the main commands. Most queries
 * forward to the site tree, the child window set, the commands or the page document. AddCommand
 * finds a menu item by its object name and stores a command for it in ModuleCommands.
 * UpdateModuleCommands then enables each module item from that table and from whether a website is
 * open. It runs after every AddCommand and on each WebsiteShownChanged signal. The constructor
 * wires one trigger handler per item that looks its command up when it fires, so commands added
 * later need no new connection.
 */
#include "TMainModuleHost.h"

#include "TChildWindow.h"
#include "TChildWindowSet.h"
#include "TCommandGuard.h"
#include "TMainMenus.h"
#include "TPageDocument.h"
#include "TPageProps.h"
#include "TPageTabs.h"
#include "TSplashPicture.h"
#include "TframeHtmlEdit.h"
#include "TframeOptions.h"
#include "TframeSiteTree.h"

#include <QAction>
#include <QMainWindow>
#include <QStackedWidget>

#include <stdexcept>

TMainModuleHost::TMainModuleHost(const TMainWindowParts& parts, TMainCommands& commands)
    : Ui(parts), Commands(commands)
{
    // A module item runs its module's command; one without stays off, even
    // when a visibility rule shows it.
    for (QAction* a : Ui.Menus->ModuleCommandItems()) {
        // Each item starts disabled and stays inert until AddCommand binds a command to it and
        // UpdateModuleCommands finds the website state allows it.
        a->setEnabled(false);
        connect(a, &QAction::triggered, this, [this, a] {
            // The command is looked up when the item fires, not when it is connected. The item's
            // enabled state is checked again before the command runs under RunGuarded with the
            // status reporter.
            const auto command = ModuleCommands.constFind(a);
            if (command != ModuleCommands.cend() && a->isEnabled())
                RunGuarded(*Ui.Status, command->Run);
        });
    }
    // Whether a website counts as open depends on the login, the host id and the stack's current
    // page, so the items are recomputed whenever the commands signal that this changed.
    connect(&Commands, &TMainCommands::WebsiteShownChanged, this, &TMainModuleHost::UpdateModuleCommands);
}

QWidget* TMainModuleHost::MainWindow()
{
    return Ui.Window;
}

bool TMainModuleHost::SplashShown() const
{
    // The splash counts as shown only while it is the stack's current page.
    return Ui.Stack->currentWidget() == Ui.Splash;
}

const TPageProps* TMainModuleHost::SelectedPage() const
{
    return Ui.SiteTree->SelectedPage();
}

QString TMainModuleHost::SelectedMenuTitle() const
{
    const TPageProps* page = SelectedPage();
    // With no page selected the title is an empty string, not an error.
    return page ? page->MenuTitle : QString();
}

const TPageList& TMainModuleHost::Pages() const
{
    return Ui.SiteTree->Pages();
}

TFormsCollection& TMainModuleHost::Collection(TChildFamily family)
{
    return Ui.Children->Collection(family);
}

TFormsWindowsMenuManager& TMainModuleHost::WindowsMenus()
{
    return Ui.Children->WindowsMenus();
}

TFormsMessages& TMainModuleHost::Messages()
{
    return Ui.Children->Messages();
}

void TMainModuleHost::AddCommand(const QString& itemName, std::function<void()> command)
{
    // The item is searched for by object name among all of the window's children. A name that
    // matches nothing throws std::logic_error and binds no command.
    auto* item = Ui.Window->findChild<QAction*>(itemName);
    if (!item)
        throw std::logic_error("The main window has no menu item " + itemName.toStdString());
    // Brisko Options works logged out too; everything else needs a website.
    ModuleCommands.insert(item, {std::move(command), item != Ui.Menus->Options});
    // QHash::insert replaces an earlier entry for the same item, so the last AddCommand for a name
    // wins. Recomputing here enables the item at once if the current state allows it.
    UpdateModuleCommands();
}

void TMainModuleHost::AddWebsiteWindow(qint64 kindKey, std::function<TChildWindow*()> make)
{
    Ui.Children->AddWebsiteWindow(kindKey, std::move(make));
}

TChildWindow& TMainModuleHost::WebsiteWindow(qint64 kindKey)
{
    return Ui.Children->WebsiteWindow(kindKey);
}

void TMainModuleHost::AddPublishListener(std::function<void(const TPageProps& page)> listener)
{
    Commands.Document().AddPublishListener(std::move(listener));
}

void TMainModuleHost::ShowPreview(int pageId)
{
    Commands.Document().History().ShowPreview(pageId);
}

void TMainModuleHost::UpdateModuleCommands()
{
    // All three conditions must hold. For example, being logged in with HostId 0, or with the
    // splash still on the stack, leaves every item that needs a website disabled.
    const bool websiteOpen =
        Commands.IsLoggedIn() && Commands.HostId() > 0 && Ui.Stack->currentWidget() == Ui.pnlMain;
    for (QAction* item : Ui.Menus->ModuleCommandItems()) {
        const auto command = ModuleCommands.constFind(item);
        // An item is enabled when it has a command and that command either needs no website or
        // finds one open.
        item->setEnabled(command != ModuleCommands.cend() && (!command->NeedsWebsite || websiteOpen));
    }
}

void TMainModuleHost::ApplyUserOptions()
{
    TPageTabs& tabs = *Ui.Tabs;
    // User options reach the three content editors, every editor of the options frame, each child
    // window and the history, in that order.
    for (TframeHtmlEdit* f : {tabs.htmlEditContent, tabs.htmlEditLeftContent, tabs.htmlEditRightContent})
        f->ApplyUserOptions();
    for (TframeHtmlEdit* f : tabs.frameOptions->Editors())
        f->ApplyUserOptions();
    for (TChildWindow* w : Ui.Children->Windows())
        w->ApplyUserOptions();
    Commands.Document().History().ApplyUserOptions();
}
