/*
 * Carries out the main window's commands: logging in and out, choosing, opening and refreshing
 * websites, upgrades, help and the access groups. Login runs TLoginProcedure and then AfterLogin,
 * which reads the websites, checks the version and opens the default website through
 * OpenWebsiteOf. OpenWebsiteOf reads all of a website's data first and only then moves it into the
 * shared state (FHostId, Config, Locking) and the widgets. Leaving a website goes through
 * CloseChildWindows and SettleUnsavedChanges before EnterLoggedOut or another website is shown.
 * The page's edits live in the TPageDocument made in the constructor.
 */
#include "TMainCommands.h"

#include "TCallGroup.h"
#include "TChildWindowSet.h"
#include "TControlUtils.h"
#include "TCurrentEditor.h"
#include "TLoginProcedure.h"
#include "TMainMenus.h"
#include "TMessages.h"
#include "TModal.h"
#include "TPageDocument.h"
#include "TPageProps.h"
#include "TPageTabs.h"
#include "TProcessStart.h"
#include "TProgramFolders.h"
#include "TServiceSettings.h"
#include "TShowStatus.h"
#include "TSiteTreeService.h"
#include "TSplashPicture.h"
#include "TTextUtils.h"
#include "TUserOptions.h"
#include "TframeSiteTree.h"
#include "TfrmAbout.h"
#include "TfrmHelp.h"
#include "TfrmUpgrade.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <stdexcept>

// PageCalls gets the host id through a lambda, so it always sees the current FHostId. OwnIcon
// keeps the application icon to return to when a website has no favicon.
TMainCommands::TMainCommands(const TMainWindowParts& parts)
    : Ui(parts), PageCalls([this] { return FHostId; }), OwnIcon(QApplication::windowIcon())
{
    FDocument = new TPageDocument(*this, PageCalls, *Ui.SiteTree, Locking, *Ui.Tabs, *Ui.Menus, *Ui.Status,
                                  Ui.Window, Ui.Window);
    // Switching websites waits, as the page commands do, for the edits to be
    // saved or given up.
    connect(FDocument, &TPageDocument::ChangeCommandsSet, Ui.btnSelectSite,
            [this](bool changed) { Ui.btnSelectSite->setEnabled(!changed); });
}

TMainCommands::~TMainCommands()
{
    // Help is made on first use in ShowHelp and may still be null here.
    delete Help;
}

TframeSiteTree& TMainCommands::SiteTree() const
{
    return *Ui.SiteTree;
}

TShowStatus& TMainCommands::StatusReporter()
{
    return *Ui.Status;
}

bool TMainCommands::HasUnsavedChanges() const
{
    return FDocument->HasUnsavedChanges();
}

bool TMainCommands::PageChanged() const
{
    return FDocument->PageChanged;
}

bool TMainCommands::SaveChanges()
{
    return FDocument->Save();
}

void TMainCommands::LoadSelectedPage()
{
    FDocument->LoadSelectedPage();
}

TModuleVisibility TModuleVisibility::For(const TSiteConfig& c, const TUserRights& r)
{
    TModuleVisibility v;
    // The access tab and the passwording item both follow the website's passwording setting.
    v.AccessTab = c.Passwording;
    v.Products = c.ProductDb;
    // Either of the two backup settings shows the backup item.
    v.Backup = c.Backups || c.Backups2;
    v.Passwording = c.Passwording;
    v.Analytics = c.Analytics;
    v.ArticlesMenu = c.Articles;
    // The shop items need both the website's setting and the user's shop-configuration right.
    v.ProductsMenu = c.ProductDb && r.EnableShopConfig;
    v.ShoppingCart = c.ShoppingCart && r.EnableShopConfig;
    v.ProductSearchSetUp = c.ProductSearch && r.EnableShopConfig;
    v.SiteSearch = c.SiteSearch && r.EnableSiteSearch;
    // The advanced page depends on the user's right alone.
    v.AdvancedPage = r.EnableTechAdvanced;
    return v;
}

std::vector<TWebsiteChoice> TMainCommands::WebsiteChoices() const
{
    std::vector<TWebsiteChoice> choices;
    // Keeps the order of Sites, with each text and id as it is.
    for (const auto& s : Sites)
        choices.push_back({s.Text, s.Id});
    return choices;
}

// Puts the window back to the logged-out splash. It clears the website and user state and labels
// and drops the page's edits, disables the menus and page commands, and leaves Login and Login As
// enabled.
void TMainCommands::EnterLoggedOut()
{
    Ui.Window->setWindowTitle(QStringLiteral("Brisko Updating"));
    LoggedIn = false;
    // 0 means no website: ChooseWebsite checks FHostId > 0 before loading a page.
    FHostId = 0;
    FWebsiteName.clear();
    FLoginStarted = false;
    Ui.Splash->Inert = false;
    Ui.lblStatus->clear();
    Ui.lblLoggedInAs->clear();
    Ui.lblWebsiteId->clear();
    Ui.lblSite->clear();
    Ui.pnlStatus->hide();
    Ui.pnlSite->hide();
    Ui.Stack->setCurrentWidget(Ui.Splash);
    HideWebsiteList();
    // Nothing of the last website is left to save: its edits were saved or
    // given up before this state was entered.
    FDocument->ForgetChanges();

    TMainMenus& m = *Ui.Menus;
    for (QMenu* menu : {m.EditMenu, m.PageMenu, m.SettingsMenu, m.WindowsMenu})
        menu->setEnabled(false);
    // The items themselves too: their keys work whatever the menus show.
    for (QAction* a :
         {m.Images, m.Resources, m.Refresh, m.RefreshSites, m.Publish, m.Logout, m.LoginAs, m.AddPage,
          m.AddChildPage, m.DeletePage, m.Preview, m.EditContent, m.EditUrl, m.BtnFind, m.BtnPreview})
        a->setEnabled(false);
    m.Login->setEnabled(true);
    // Enabled again after the loop above disabled it.
    m.LoginAs->setEnabled(true);
    // Module items are hidden, not only disabled; ApplyVisibility shows them again for the next
    // website.
    for (QAction* a : m.ModuleItems())
        a->setVisible(false);
    m.UpgradeInfo->setEnabled(false);
    emit WebsiteShownChanged();
}

void TMainCommands::Login(bool forceDialog)
{
    // A second Login while logged in does nothing unless the dialog is forced, as Login As does.
    if (LoggedIn && !forceDialog)
        return;
    FLoginStarted = true;
    Ui.Splash->Inert = true;
    // The previous user's name, id and these three rights are cleared before the dialog runs.
    FUser.Rights.EnableCssTab = FUser.Rights.EnableSysfileAccess = FUser.Rights.EnableBannerTab = false;
    FUser.LoginName.clear();
    FUser.FullName.clear();
    FUser.UserId = 0;
    TLoginOutcome outcome;
    // An exception from the login calls still leaves the window logged out before it is passed on.
    try {
        outcome = TLoginProcedure(Ui.Window).Run(forceDialog);
    } catch (...) {
        EnterLoggedOut();
        throw;
    }
    switch (outcome.Kind) {
    case TLoginOutcome::Cancelled:
        EnterLoggedOut();
        return;
    case TLoginOutcome::TooManyFails:
        // Too many failed retries close the window instead of returning to the splash.
        CloseProgram();
        return;
    case TLoginOutcome::LoggedIn:
        break;
    }
    FUser = outcome.User;
    LoggedIn = true;
    // Splash Inert is set for the login and cleared when it ends, either here or in
    // EnterLoggedOut.
    Ui.Splash->Inert = false;
    AfterLogin();
}

void TMainCommands::AfterLogin()
{
    TMainMenus& m = *Ui.Menus;
    Ui.pnlStatus->show();
    Ui.pnlSite->show();
    m.SettingsMenu->setEnabled(true);
    m.WebsiteCss->setVisible(FUser.Rights.EnableCssTab);
    m.WidgetForms->menuAction()->setVisible(FUser.Rights.EnableFilterForms);
    m.Logout->setEnabled(true);
    // Three steps: the website list, the version check, then the choice of website.
    Ui.Status->Start(QStringLiteral("Logging in"), 3);
    Ui.Tabs->ResetToFirstPages();
    Ui.lblLoggedInAs->setText(QStringLiteral("Logged in as: ") + FUser.FullName);

    Sites = CallGetWebsites(FUser.UserId);
    FillWebsiteList();
    Ui.Status->Step();
    // With no websites, the status is cleared and the user is told; the window stays logged in
    // with no website open.
    if (Sites.empty()) {
        Ui.Status->Clear();
        ShowError(MessageText(QStringLiteral("000184a")) + FUser.FullName);
        return;
    }
    m.RefreshSites->setEnabled(true);
    // The version is checked only after some websites were found.
    const TVersionStatus version = CallCheckVersion(ProgramVersion());
    Ui.Status->Step();
    m.UpgradeInfo->setEnabled(true);
    // A required upgrade closes the program whether or not the user chose to download.
    if (version == TVersionStatus::UpgradeRequired) {
        Ui.Status->Clear();
        TfrmUpgrade upgrade(Ui.Window, TfrmUpgrade::Required);
        if (ShowModal(upgrade) == QDialog::Accepted)
            ShellOpen(DownloadUrl);
        CloseProgram();
        return;
    }
    // Kept for UpgradeInformation.
    FUpgradeAvailable = version == TVersionStatus::UpgradeAvailable;

    TUserOptions options;
    options.Load();
    // The first website is used unless the saved default id matches one; if several share that id,
    // the last one wins.
    const TWebsiteEntry* chosen = &Sites.front();
    for (const auto& s : Sites)
        if (s.Id == options.DefaultSiteId)
            chosen = &s;
    Ui.Status->Step();
    Ui.Status->Finish();
    OpenWebsiteOf(chosen, options.DefaultPageId);
    m.Login->setEnabled(false);
    m.Images->setEnabled(true);
    m.Resources->setEnabled(true);
    FDocument->LoadSelectedPage();
}

void TMainCommands::FillWebsiteList()
{
    Ui.lstSites->clear();
    for (const auto& s : Sites) {
        // The id goes in UserRole, so the list can be selected by id.
        auto* item = new QListWidgetItem(LineText(s.Text), Ui.lstSites);
        item->setData(Qt::UserRole, s.Id);
    }
}

void TMainCommands::SetCurrentWebsite(const TWebsiteEntry& entry)
{
    FHostId = entry.Id;
    // FWebsiteName is the entry text before " (", and it is used in the title and the copied
    // address.
    FWebsiteName = entry.Name();
    Ui.lblSite->setText(LineText(entry.Text));
    Ui.lblSite->setToolTip(LineText(FWebsiteName));
    SelectListById(*Ui.lstSites, entry.Id);
}

void TMainCommands::ShowWebsiteList()
{
    if (Sites.empty())
        return;
    // Places the list just below the site label, as wide as from the label's left edge to the
    // select button's right edge.
    const QPoint below = Ui.lblSite->mapToGlobal(QPoint(0, Ui.lblSite->height()));
    const int width = Ui.btnSelectSite->geometry().right() - Ui.lblSite->geometry().left();
    Ui.lstSites->setGeometry(below.x(), below.y(), width,
                             std::min(150, 13 * static_cast<int>(Sites.size()) + 4));
    SelectListById(*Ui.lstSites, FHostId);
    Ui.lstSites->show();
    Ui.lstSites->setFocus();
}

void TMainCommands::HideWebsiteList()
{
    Ui.lstSites->hide();
}

bool TMainCommands::CloseChildWindows()
{
    return Ui.Children->AskToClose();
}

void TMainCommands::ChooseWebsite(int websiteId)
{
    // Nothing changes if a child window stays open.
    if (!CloseChildWindows())
        return;
    // An id that is not in Sites does nothing.
    for (const auto& s : Sites)
        if (s.Id == websiteId) {
            OpenWebsiteOf(&s, 0);
            // The page loads only when a website is set, shown by FHostId above 0.
            if (FHostId > 0)
                FDocument->LoadSelectedPage();
            return;
        }
}

bool TMainCommands::OpenWebsite(int pageIdToSelect)
{
    // nullptr reopens the current website by FHostId and keeps its name and tabs.
    return OpenWebsiteOf(nullptr, pageIdToSelect);
}

bool TMainCommands::OpenWebsiteOf(const TWebsiteEntry* entry, int pageIdToSelect)
{
    // Without an entry, the current FHostId is reread; an entry's id is stored only after every
    // read has passed.
    const int hostId = entry ? entry->Id : FHostId;
    try {
        // Everything the website needs is read before anything is shown: a
        // call that fails leaves the window on the website, page and edits
        // it had, with the website id that goes with them.
        Ui.Status->Start(QStringLiteral("Loading Site Data"), 3);
        TSiteConfig config;
        TLocking locking;
        // A fresh TLocking for this host, which replaces the shared Locking only after all reads
        // pass.
        locking.Reset(hostId);
        TPageList pages;
        QList<TAccessGroup> groups;
        // The tree's token is answered before the tree is read, so that a
        // move by someone else in between is found out at our save; the
        // member groups are read only when the configuration says the
        // website has them.
        TCallGroup reads;
        config.Load(reads, hostId);
        locking.Remember(reads, LockArea::SiteTree, 0);
        // First batch: the configuration and the tree token. The second batch depends on
        // config.Passwording, so it cannot join the first.
        reads.Execute();
        Ui.Status->Step();
        TSiteTreeService::GetSiteTree(reads, hostId, pages);
        if (config.Passwording)
            ReadAccessGroups(reads, hostId, groups);
        reads.Execute();
        Ui.Status->Step();
        // A website with no pages logs out and raises; the catch below clears the status again and
        // passes the exception on.
        if (pages.IsEmpty()) {
            Ui.Status->Clear();
            EnterLoggedOut();
            throw std::runtime_error(
                "FATAL ERROR: There are no pages for this Website Brisko Updating will now logout");
        }

        // Only a new entry changes the current website and resets the tabs; a reopen keeps both.
        if (entry) {
            SetCurrentWebsite(*entry);
            Ui.Tabs->ResetToFirstPages();
        }
        Locking = std::move(locking);
        Config = std::move(config);
        Ui.CurrentEditor->BackupId = FHostId;
        // The reloaded website starts with no recorded page or tree changes.
        FDocument->PageChanged = FDocument->TreeChanged = FDocument->TreeOrderChanged = false;
        FStyleMacros.Clear();
        for (const auto& macro : Config.StyleMacros)
            FStyleMacros.Add({macro.MacroName, macro.OpenText, macro.CloseText, macro.MultiLine});
        {
            // The filling state lasts only while the class list and access groups are refilled.
            TPageDocument::TFilling filling(*FDocument);
            Ui.Tabs->cboPageClass->clear();
            Ui.Tabs->cboPageClass->addItems(Config.ClassNames());
            ShowAccessGroups(groups);
        }
        ApplyFavicon();
        bool found;
        {
            // TLoading covers only the tree fill.
            TframeSiteTree::TLoading loading(*Ui.SiteTree);
            found = Ui.SiteTree->Show(FHostId, FUser.UserId, std::move(pages), pageIdToSelect);
        }
        Ui.Status->Step();
        Ui.Status->Finish();
        Ui.Stack->setCurrentWidget(Ui.pnlMain);
        TMainMenus& m = *Ui.Menus;
        m.PageMenu->setEnabled(true);
        m.Refresh->setEnabled(true);
        m.EditUrl->setEnabled(true);
        m.BtnFind->setEnabled(true);
        m.EditContent->setEnabled(true);
        m.Preview->setEnabled(true);
        m.BtnPreview->setEnabled(true);
        ApplyVisibility();
        Ui.Window->setWindowTitle(QStringLiteral("Brisko Updating-") + FWebsiteName);
        Ui.lblWebsiteId->setText(QStringLiteral("Website ID: ") + QString::number(FHostId));
        emit WebsiteShownChanged();
        // False when the requested page was not found in the tree; OpenWebsiteAt then falls back
        // to the thread id.
        return found;
    } catch (...) {
        // Any failure clears the status before passing the exception on.
        Ui.Status->Clear();
        throw;
    }
}

bool TMainCommands::OpenWebsiteAt(int pageId, int threadId)
{
    if (OpenWebsite(pageId))
        return true;
    TframeSiteTree::TLoading quiet(*Ui.SiteTree);
    // Only a positive thread id is tried, and the selection is made with TLoading in effect.
    return threadId > 0 && Ui.SiteTree->SelectByThreadId(threadId);
}

void TMainCommands::ApplyVisibility()
{
    const TModuleVisibility v = TModuleVisibility::For(Config, FUser.Rights);
    TMainMenus& m = *Ui.Menus;
    Ui.Tabs->SetTabShown(Ui.Tabs->TabAccess, v.AccessTab);
    // The advanced tab is found by its index within pcTechnical.
    Ui.Tabs->pcTechnical->setTabVisible(Ui.Tabs->pcTechnical->indexOf(Ui.Tabs->TabAdvanced), v.AdvancedPage);
    m.Products->setVisible(v.Products);
    m.Backup->setVisible(v.Backup);
    m.Passwording->setVisible(v.Passwording);
    m.Analytics->setVisible(v.Analytics);
    m.ArticlesMenuAction->setVisible(v.ArticlesMenu);
    m.ProductsMenuAction->setVisible(v.ProductsMenu);
    m.ShoppingCart->setVisible(v.ShoppingCart);
    m.ProductSearchSetUp->setVisible(v.ProductSearchSetUp);
    m.SiteSearch->setVisible(v.SiteSearch);
    // The separator shows when passwording, analytics, articles, the products menu, the shopping
    // cart or site search is shown.
    m.ModuleSeparator->setVisible(v.Passwording || v.Analytics || v.ArticlesMenu || v.ProductsMenu ||
                                  v.ShoppingCart || v.SiteSearch);
}

void TMainCommands::ApplyFavicon()
{
    QIcon icon = OwnIcon;
    // An empty favicon keeps the program's own icon.
    if (!Config.Favicon.isEmpty()) {
        const QString path =
            QDir(BesideProgram(QStringLiteral("temp"), true)).filePath(QStringLiteral("favicon.tmp"));
        QFile file(path);
        // A failed open, a short write or an image that does not decode leaves the program's own
        // icon.
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
            file.write(Config.Favicon) == Config.Favicon.size()) {
            file.close();
            QImageReader reader(path);
            const QImage image = reader.read();
            if (!image.isNull())
                icon = QIcon(QPixmap::fromImage(image));
        }
    }
    // Set on both the application and the main window.
    QApplication::setWindowIcon(icon);
    Ui.Window->setWindowIcon(icon);
}

void TMainCommands::RefreshSitesList()
{
    Ui.Status->Start(QStringLiteral("Load Sites List"), 1);
    // The old id finds the website in the new list, and the old name goes into the message if the
    // website is gone.
    const QString oldName = FWebsiteName;
    const int oldId = FHostId;
    Sites = CallGetWebsites(FUser.UserId);
    FillWebsiteList();
    Ui.Status->Step();
    Ui.Status->Finish();
    for (const auto& s : Sites)
        if (s.Id == oldId) {
            // Still listed: the website stays open and only its entry is refreshed.
            SetCurrentWebsite(s);
            return;
        }
    ShowError(MessageText(QStringLiteral("000252a")) + oldName + MessageText(QStringLiteral("000252b")));
    // Leaving the website drops what is open on it: the child windows and the
    // page's edits are asked about first, and either may keep it open.
    if (!CloseChildWindows() || !SettleUnsavedChanges("000185a", "000251a"))
        return;
    // An empty new list logs the window out.
    if (Sites.empty()) {
        EnterLoggedOut();
        return;
    }
    // Otherwise the first website is opened and its selected page loaded.
    OpenWebsiteOf(&Sites.front(), 0);
    FDocument->LoadSelectedPage();
}

bool TMainCommands::SettleUnsavedChanges(const char* questionCode, const char* cancelCode)
{
    if (!HasUnsavedChanges())
        return true;
    // The question and its first two buttons follow one another in the
    // catalogue; the cancel caption has a code of its own.
    const int first = QString::fromLatin1(questionCode).left(6).toInt();
    // Pads back to six digits with zeros and adds "a".
    auto code = [](int n) { return QStringLiteral("%1a").arg(n, 6, 10, QLatin1Char('0')); };
    const TBrMsgYnc q{MessageText(code(first)), MessageText(code(first + 1)), MessageText(code(first + 2)),
                      MessageText(QString::fromLatin1(cancelCode))};
    // Yes saves, and succeeds only if nothing stays unsaved. No goes on and drops the edits.
    // Cancel, or any other answer, returns false and leaves everything as it is.
    switch (AskYesNoCancel(q, 0)) {
    case MsgYes:
        Ui.Status->Start(QStringLiteral("Saving"), 1);
        FDocument->Save();
        // A save that leaves changes returns false, so the caller stops.
        return !HasUnsavedChanges();
    case MsgNo:
        return true;
    default:
        return false;
    }
}

void TMainCommands::Logout()
{
    if (CloseChildWindows() && SettleUnsavedChanges("000185a", "000188a"))
        EnterLoggedOut();
}

void TMainCommands::LoginAs()
{
    // When logged out, the checks are skipped and the dialog opens directly.
    if (LoggedIn && !(CloseChildWindows() && SettleUnsavedChanges("000189a", "000192a")))
        return;
    EnterLoggedOut();
    Login(true);
}

void TMainCommands::UpgradeInformation()
{
    // Without an available upgrade, only a message is shown.
    if (!FUpgradeAvailable) {
        ShowInfo(MessageText(QStringLiteral("000254a")) + QStringLiteral("Brisko Updating") +
                 MessageText(QStringLiteral("000254b")));
        return;
    }
    TfrmUpgrade upgrade(Ui.Window, TfrmUpgrade::Available);
    if (ShowModal(upgrade) == QDialog::Accepted) {
        ShellOpen(DownloadUrl);
        CloseProgram();
    }
}

void TMainCommands::About()
{
    TfrmAbout about(Ui.Window, CallGetAboutData());
    ShowModal(about);
}

void TMainCommands::CopyWebsiteUrl()
{
    // The prefix followed by the website name, the url part of its entry.
    QApplication::clipboard()->setText(PublicAddressPrefix() + FWebsiteName);
}

void TMainCommands::ShowHelp(const QString& path)
{
    // Made once and reused for later help pages.
    if (!Help)
        Help = new TfrmHelp;
    Help->ShowPage(VendorAddress(path));
}

void TMainCommands::CloseProgram()
{
    Ui.Window->close();
}

void TMainCommands::LoadAccessGroups()
{
    // A website without passwording shows an empty list.
    ShowAccessGroups(Config.Passwording ? ReadAccessGroups(FHostId) : QList<TAccessGroup>());
}

void TMainCommands::ShowAccessGroups(const QList<TAccessGroup>& groups)
{
    Ui.Tabs->chklstAccessGroups->clear();
    // Each group becomes a checkable item that starts unchecked and carries its id; the ticks are
    // set afterwards by TickAccessGroups.
    for (const TAccessGroup& group : groups) {
        auto* item = new QListWidgetItem(LineText(group.Name), Ui.Tabs->chklstAccessGroups);
        item->setData(Qt::UserRole, group.Id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void TMainCommands::ReloadAccessGroups()
{
    TPageDocument::TFilling filling(*FDocument);
    LoadAccessGroups();
    // The ticks follow the page as it is on screen, edits included; a group
    // that is gone simply has no box any more.
    FDocument->TickAccessGroups();
}
