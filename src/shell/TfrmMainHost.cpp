// What the modules see of the main window: the open website, the child
// windows, and the menu items they run.

#include "TfrmMain.h"

#include "TChildWindow.h"
#include "TChildWindowSet.h"
#include "TFormsCollection.h"
#include "TMainMenus.h"
#include "TPageDocument.h"
#include "TPageProps.h"
#include "TPageTabs.h"
#include "TSplashPicture.h"
#include "TTextUtils.h"
#include "TframeHtmlEdit.h"
#include "TframeOptions.h"
#include "TframeSiteTree.h"

#include <QAction>
#include <QListWidget>
#include <QStackedWidget>

TPageHistory& TfrmMain::Publishing() const
{
    return FEditing->History();
}

bool TfrmMain::SplashShown() const
{
    return Stack->currentWidget() == FSplash;
}

const TPageProps* TfrmMain::SelectedPage() const
{
    return FSiteTree->SelectedPage();
}

QString TfrmMain::SelectedMenuTitle() const
{
    const TPageProps* page = SelectedPage();
    // An empty string when no page is selected.
    return page ? page->MenuTitle : QString();
}

const TPageList& TfrmMain::Pages() const
{
    return FSiteTree->Pages();
}

TFormsCollection& TfrmMain::Collection(TChildFamily family)
{
    return Children->Collection(family);
}

TFormsWindowsMenuManager& TfrmMain::WindowsMenus()
{
    return Children->WindowsMenus();
}

TFormsMessages& TfrmMain::Messages()
{
    return Children->Messages();
}

void TfrmMain::AddCommand(const QString& itemName, std::function<void()> command)
{
    // The menu item is found by objectName among the window's children. An unknown name throws
    // std::logic_error, so a module cannot register a command for an item that does not exist.
    auto* item = findChild<QAction*>(itemName);
    if (!item)
        throw std::logic_error("The main window has no menu item " + itemName.toStdString());
    // Brisko Options works logged out too; everything else needs a website.
    ModuleCommands.insert(item, {std::move(command), item != FMenus->Options});
    // Recomputed right away, so the item is enabled as soon as its command is registered.
    UpdateModuleCommands();
}

void TfrmMain::AddWebsiteWindow(qint64 kindKey, std::function<TChildWindow*()> make)
{
    Children->AddWebsiteWindow(kindKey, std::move(make));
}

TChildWindow& TfrmMain::WebsiteWindow(qint64 kindKey)
{
    return Children->WebsiteWindow(kindKey);
}

void TfrmMain::AddPublishListener(std::function<void(const TPageProps& page)> listener)
{
    FEditing->AddPublishListener(std::move(listener));
}

void TfrmMain::ShowPreview(int pageId)
{
    FEditing->History().ShowPreview(pageId);
}

void TfrmMain::UpdateModuleCommands()
{
    // A website counts as open only when the user is logged in, a host is chosen and the main
    // panel, not the splash, is showing. Items with no registered command stay disabled; Options
    // is enabled whenever registered.
    const bool websiteOpen = LoggedIn && FHostId > 0 && Stack->currentWidget() == pnlMain;
    for (QAction* item : FMenus->ModuleCommandItems()) {
        const auto command = ModuleCommands.constFind(item);
        item->setEnabled(command != ModuleCommands.cend() && (!command->NeedsWebsite || websiteOpen));
    }
}

void TfrmMain::LoadAccessGroups()
{
    // With passwording off, the list is emptied instead of read.
    ShowAccessGroups(Config.Passwording ? ReadAccessGroups(FHostId) : QList<TAccessGroup>());
}

void TfrmMain::ShowAccessGroups(const QList<TAccessGroup>& groups)
{
    FTabs->chklstAccessGroups->clear();
    for (const TAccessGroup& group : groups) {
        // Each group becomes an unchecked checkable item, with its Id in UserRole.
        auto* item = new QListWidgetItem(LineText(group.Name), FTabs->chklstAccessGroups);
        item->setData(Qt::UserRole, group.Id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void TfrmMain::ReloadAccessGroups()
{
    // The filling guard lives until the method returns, covering both the reload and the ticking.
    TPageDocument::TFilling filling(*FEditing);
    LoadAccessGroups();
    // The ticks follow the page as it is on screen, edits included; a group
    // that is gone simply has no box any more.
    FEditing->TickAccessGroups();
}

void TfrmMain::ApplyUserOptions()
{
    // Editor settings go to the content tabs, the options frame's editors, every child window and
    // the page history.
    for (TframeHtmlEdit* f :
         {FTabs->htmlEditContent, FTabs->htmlEditLeftContent, FTabs->htmlEditRightContent})
        f->ApplyUserOptions();
    for (TframeHtmlEdit* f : FTabs->frameOptions->Editors())
        f->ApplyUserOptions();
    for (TChildWindow* w : Children->Windows())
        w->ApplyUserOptions();
    FEditing->History().ApplyUserOptions();
}
