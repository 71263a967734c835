#include "TfrmMain.h"

#include "TChildWindowSet.h"
#include "TControlUtils.h"
#include "TCurrentEditor.h"
#include "TEditMenu.h"
#include "TElementPickers.h"
#include "TFileManagerLaunch.h"
#include "TFilePicker.h"
#include "TLoginProcedure.h"
#include "TMainMenus.h"
#include "TMessages.h"
#include "TModal.h"
#include "TPageCalls.h"
#include "TPageDocument.h"
#include "TPageProps.h"
#include "TPageTabs.h"
#include "TProcessStart.h"
#include "TProgramFolders.h"
#include "TServiceSettings.h"
#include "TSiteTreeCommands.h"
#include "TSiteTreeService.h"
#include "TSplashPicture.h"
#include "TTextUtils.h"
#include "TUserOptions.h"
#include "TWindowGeometry.h"
#include "TframeHtmlEdit.h"
#include "TframeOptions.h"
#include "TframeSiteTree.h"
#include "TfrmAbout.h"
#include "TfrmDataWebRqst.h"
#include "TfrmHelp.h"
#include "TfrmPagePicker.h"
#include "TfrmPreview.h"
#include "TfrmUpgrade.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <stdexcept>

TModuleVisibility TModuleVisibility::For(const TSiteConfig& c, const TUserRights& r)
{
    TModuleVisibility v;
    v.AccessTab = c.Passwording;
    v.Products = c.ProductDb;
    v.Backup = c.Backups || c.Backups2;
    v.Passwording = c.Passwording;
    v.Analytics = c.Analytics;
    v.ArticlesMenu = c.Articles;
    v.ProductsMenu = c.ProductDb && r.EnableShopConfig;
    v.ShoppingCart = c.ShoppingCart && r.EnableShopConfig;
    v.ProductSearchSetUp = c.ProductSearch && r.EnableShopConfig;
    v.SiteSearch = c.SiteSearch && r.EnableSiteSearch;
    v.AdvancedPage = r.EnableTechAdvanced;
    return v;
}

void TfrmMain::CommandFailed(const std::exception& e)
{
    if (Status)
        Status->Clear();
    ShowException(e);
}

bool TfrmMain::HasUnsavedChanges() const
{
    return FEditing->HasUnsavedChanges();
}

bool TfrmMain::PageChanged() const
{
    return FEditing->PageChanged;
}

bool TfrmMain::SaveChanges()
{
    return FEditing->Save();
}

void TfrmMain::LoadSelectedPage()
{
    FEditing->LoadSelectedPage();
}

std::vector<TWebsiteChoice> TfrmMain::WebsiteChoices() const
{
    std::vector<TWebsiteChoice> choices;
    for (const auto& s : Sites)
        choices.push_back({s.Text, s.Id});
    return choices;
}

void TfrmMain::Connect(QAction* action, std::function<void()> command)
{
    connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
}

TfrmMain::TfrmMain()
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Brisko Updating"));
    OwnIcon = QApplication::windowIcon();
    FMenus = new TMainMenus(*this);
    FCurrentEditor = std::make_unique<TCurrentEditor>(this);
    FEditMenu = new TEditMenu(*menuBar(), *FCurrentEditor, this);
    FMenus->PlaceEditMenu(FEditMenu->Menu());
    BuildLayout();
    ConnectEditors();
    InstallFilePicker(this);
    FTreeCommands = std::make_unique<TSiteTreeCommands>(*this);
    // The hyperlink dialog picks pages of this website from a copy of the tree.
    TElementPickers::PickPage = [this](QWidget* parent, const QString& url) -> std::optional<QString> {
        if (const auto picked = TfrmPagePicker::Pick(parent, *FSiteTree, url))
            return picked->Url;
        return std::nullopt;
    };
    Status = std::make_unique<TShowStatus>(pbStatus, lblStatus);
    Children = std::make_unique<TChildWindowSet>(*this);
    FPageCalls = std::make_unique<TPageCalls>([this] { return FHostId; });
    FEditing = new TPageDocument(*this, *FPageCalls, *FSiteTree, Locking, *FTabs, *FMenus, *Status, this, this);
    // Switching websites waits, as the page commands do, for the edits to be
    // saved or given up.
    connect(FEditing, &TPageDocument::ChangeCommandsSet, btnSelectSite,
            [this](bool changed) { btnSelectSite->setEnabled(!changed); });
    InitServiceSettings();
    ConnectCommands();
    EnterLoggedOut();
    qApp->installEventFilter(this);
}

TfrmMain::~TfrmMain()
{
    qApp->removeEventFilter(this);
    // The child windows go while the window whose menus list them is whole.
    Children.reset();
    delete Help;
}

void TfrmMain::BuildLayout()
{
    Stack = new QStackedWidget(this);
    Stack->setObjectName(QStringLiteral("pnlBack"));
    setCentralWidget(Stack);

    FSplash = new TSplashPicture(Stack);
    Stack->addWidget(FSplash);
    connect(FSplash, &TSplashPicture::LoginClicked, this, [this] { RunCommand([&] { Login(false); }); });

    pnlMain = new QWidget(Stack);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    auto* v = new QVBoxLayout(pnlMain);
    v->setContentsMargins(4, 4, 4, 0);

    pnlSite = new QWidget(pnlMain);
    pnlSite->setObjectName(QStringLiteral("pnlSite"));
    auto* site = new QHBoxLayout(pnlSite);
    site->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(QStringLiteral("Website:"), pnlSite);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    lblSite = new QLabel(pnlSite);
    lblSite->setObjectName(QStringLiteral("lblSite"));
    lblSite->setMinimumWidth(320);
    lblSite->setFrameShape(QFrame::StyledPanel);
    lblSite->setContextMenuPolicy(Qt::CustomContextMenu);
    btnSelectSite = new QToolButton(pnlSite);
    btnSelectSite->setObjectName(QStringLiteral("btnSelectSite"));
    btnSelectSite->setArrowType(Qt::DownArrow);
    btnSelectSite->setToolTip(QStringLiteral("Select a Website"));
    site->addWidget(caption);
    site->addWidget(lblSite);
    site->addWidget(btnSelectSite);
    site->addSpacing(12);
    site->addWidget(FMenus->ToolBar);
    site->addStretch();
    v->addWidget(pnlSite);

    Splitter = new QSplitter(Qt::Horizontal, pnlMain);
    Splitter->setObjectName(QStringLiteral("splMain"));
    auto* treePanel = new QWidget(Splitter);
    treePanel->setObjectName(QStringLiteral("pnlSiteTree"));
    auto* tv = new QVBoxLayout(treePanel);
    tv->setContentsMargins(0, 0, 0, 0);
    FSiteTree = new TframeSiteTree(treePanel);
    FSiteTree->setObjectName(QStringLiteral("frameSiteTree"));
    tv->addWidget(FSiteTree);
    FTabs = new TPageTabs(Splitter);
    Splitter->addWidget(treePanel);
    Splitter->addWidget(FTabs);
    Splitter->setStretchFactor(1, 1);
    treePanel->resize(240, treePanel->height());
    v->addWidget(Splitter, 1);
    Stack->addWidget(pnlMain);

    lstSites = new QListWidget(this);
    lstSites->setObjectName(QStringLiteral("lstSites"));
    lstSites->setWindowFlags(Qt::Popup);
    lstSites->setMouseTracking(true);
    lstSites->installEventFilter(this);

    pnlStatus = new QWidget(this);
    pnlStatus->setObjectName(QStringLiteral("pnlStatus"));
    auto* s = new QHBoxLayout(pnlStatus);
    s->setContentsMargins(0, 0, 0, 0);
    pbStatus = new QProgressBar(pnlStatus);
    pbStatus->setObjectName(QStringLiteral("pbStatus"));
    pbStatus->setMaximumWidth(160);
    lblStatus = new QLabel(pnlStatus);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblLoggedInAs = new QLabel(pnlStatus);
    lblLoggedInAs->setObjectName(QStringLiteral("lblLoggedInAs"));
    lblWebsiteId = new QLabel(pnlStatus);
    lblWebsiteId->setObjectName(QStringLiteral("lblWebsiteId"));
    s->addWidget(lblLoggedInAs);
    s->addSpacing(16);
    s->addWidget(lblWebsiteId);
    s->addSpacing(16);
    s->addWidget(pbStatus);
    s->addWidget(lblStatus, 1);
    statusBar()->addWidget(pnlStatus, 1);
    // Wide enough at the first start for every page tab to show without
    // scroll arrows beside the site tree.
    const int tabsWidth = FTabs->tabBar()->sizeHint().width() + 40;
    resize(std::max(1024, treePanel->width() + Splitter->handleWidth() + tabsWidth), 720);
}

void TfrmMain::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (Shown)
        return;
    Shown = true;
    PlaceWindow(*this, nullptr);
    // The frame is the window system's, known only once it is on screen.
    QTimer::singleShot(0, this, [this] { KeepFrameOnWorkArea(*this); });
    RestorePanel(*this, *Splitter->widget(0), 3);
    // Editor backups go into "bak" beside the program.
    BesideProgram(QStringLiteral("bak"), true);
}

void TfrmMain::EnterLoggedOut()
{
    setWindowTitle(QStringLiteral("Brisko Updating"));
    LoggedIn = false;
    FHostId = 0;
    FWebsiteName.clear();
    LoginStarted = false;
    FSplash->Inert = false;
    lblStatus->clear();
    lblLoggedInAs->clear();
    lblWebsiteId->clear();
    lblSite->clear();
    pnlStatus->hide();
    pnlSite->hide();
    Stack->setCurrentWidget(FSplash);
    HideWebsiteList();
    // Nothing of the last website is left to save: its edits were saved or
    // given up before this state was entered.
    FEditing->ForgetChanges();

    TMainMenus& m = *FMenus;
    for (QMenu* menu : {m.EditMenu, m.PageMenu, m.SettingsMenu, m.WindowsMenu})
        menu->setEnabled(false);
    // The items themselves too: their keys work whatever the menus show.
    for (QAction* a :
         {m.Images, m.Resources, m.Refresh, m.RefreshSites, m.Publish, m.Logout, m.LoginAs, m.AddPage,
          m.AddChildPage, m.DeletePage, m.Preview, m.EditContent, m.EditUrl, m.BtnFind, m.BtnPreview})
        a->setEnabled(false);
    m.Login->setEnabled(true);
    m.LoginAs->setEnabled(true);
    for (QAction* a : m.ModuleItems())
        a->setVisible(false);
    m.UpgradeInfo->setEnabled(false);
    UpdateModuleCommands();
}

void TfrmMain::Login(bool forceDialog)
{
    if (LoggedIn && !forceDialog)
        return;
    LoginStarted = true;
    FSplash->Inert = true;
    FUser.Rights.EnableCssTab = FUser.Rights.EnableSysfileAccess = FUser.Rights.EnableBannerTab = false;
    FUser.LoginName.clear();
    FUser.FullName.clear();
    FUser.UserId = 0;
    TLoginOutcome outcome;
    try {
        outcome = TLoginProcedure(this).Run(forceDialog);
    } catch (...) {
        EnterLoggedOut();
        throw;
    }
    switch (outcome.Kind) {
    case TLoginOutcome::Cancelled:
        EnterLoggedOut();
        return;
    case TLoginOutcome::TooManyFails:
        CloseProgram();
        return;
    case TLoginOutcome::LoggedIn:
        break;
    }
    FUser = outcome.User;
    LoggedIn = true;
    FSplash->Inert = false;
    AfterLogin();
}

void TfrmMain::AfterLogin()
{
    TMainMenus& m = *FMenus;
    pnlStatus->show();
    pnlSite->show();
    m.SettingsMenu->setEnabled(true);
    m.WebsiteCss->setVisible(FUser.Rights.EnableCssTab);
    m.WidgetForms->menuAction()->setVisible(FUser.Rights.EnableFilterForms);
    m.Logout->setEnabled(true);
    Status->Start(QStringLiteral("Logging in"), 3);
    FTabs->ResetToFirstPages();
    lblLoggedInAs->setText(QStringLiteral("Logged in as: ") + FUser.FullName);

    Sites = CallGetWebsites(FUser.UserId);
    FillWebsiteList();
    Status->Step();
    if (Sites.empty()) {
        Status->Clear();
        ShowError(MessageText(QStringLiteral("000184a")) + FUser.FullName);
        return;
    }
    m.RefreshSites->setEnabled(true);
    const TVersionStatus version = CallCheckVersion(ProgramVersion());
    Status->Step();
    m.UpgradeInfo->setEnabled(true);
    if (version == TVersionStatus::UpgradeRequired) {
        Status->Clear();
        TfrmUpgrade upgrade(this, TfrmUpgrade::Required);
        if (ShowModal(upgrade) == QDialog::Accepted)
            ShellOpen(DownloadUrl);
        CloseProgram();
        return;
    }
    FUpgradeAvailable = version == TVersionStatus::UpgradeAvailable;

    TUserOptions options;
    options.Load();
    const TWebsiteEntry* chosen = &Sites.front();
    for (const auto& s : Sites)
        if (s.Id == options.DefaultSiteId)
            chosen = &s;
    Status->Step();
    Status->Finish();
    OpenWebsiteOf(chosen, options.DefaultPageId);
    m.Login->setEnabled(false);
    m.Images->setEnabled(true);
    m.Resources->setEnabled(true);
    FEditing->LoadSelectedPage();
}

void TfrmMain::FillWebsiteList()
{
    lstSites->clear();
    for (const auto& s : Sites) {
        auto* item = new QListWidgetItem(LineText(s.Text), lstSites);
        item->setData(Qt::UserRole, s.Id);
    }
}

void TfrmMain::SetCurrentWebsite(const TWebsiteEntry& entry)
{
    FHostId = entry.Id;
    FWebsiteName = entry.Name();
    lblSite->setText(LineText(entry.Text));
    lblSite->setToolTip(LineText(FWebsiteName));
    SelectListById(*lstSites, entry.Id);
}

void TfrmMain::ShowWebsiteList()
{
    if (Sites.empty())
        return;
    const QPoint below = lblSite->mapToGlobal(QPoint(0, lblSite->height()));
    const int width = btnSelectSite->geometry().right() - lblSite->geometry().left();
    lstSites->setGeometry(below.x(), below.y(), width,
                          std::min(150, 13 * static_cast<int>(Sites.size()) + 4));
    SelectListById(*lstSites, FHostId);
    lstSites->show();
    lstSites->setFocus();
}

void TfrmMain::HideWebsiteList()
{
    lstSites->hide();
}

bool TfrmMain::CloseChildWindows()
{
    return Children->AskToClose();
}

void TfrmMain::ChooseWebsite(int websiteId)
{
    if (!CloseChildWindows())
        return;
    for (const auto& s : Sites)
        if (s.Id == websiteId) {
            OpenWebsiteOf(&s, 0);
            if (FHostId > 0)
                FEditing->LoadSelectedPage();
            return;
        }
}

bool TfrmMain::OpenWebsite(int pageIdToSelect)
{
    return OpenWebsiteOf(nullptr, pageIdToSelect);
}

bool TfrmMain::OpenWebsiteOf(const TWebsiteEntry* entry, int pageIdToSelect)
{
    const int hostId = entry ? entry->Id : FHostId;
    try {
        // Everything the website needs is read before anything is shown: a
        // call that fails leaves the window on the website, page and edits
        // it had, with the website id that goes with them.
        Status->Start(QStringLiteral("Loading Site Data"), 5);
        TSiteConfig config;
        config.Load(hostId);
        Status->Step();
        const QList<TAccessGroup> groups = config.Passwording ? ReadAccessGroups(hostId) : QList<TAccessGroup>();
        Status->Step();
        TLocking locking;
        locking.Reset(hostId);
        locking.Remember(LockArea::SiteTree, 0);
        Status->Step();
        TPageList pages = TSiteTreeService::GetSiteTree(hostId);
        Status->Step();
        if (pages.IsEmpty()) {
            Status->Clear();
            EnterLoggedOut();
            throw std::runtime_error(
                "FATAL ERROR: There are no pages for this Website Brisko Updating will now logout");
        }

        if (entry) {
            SetCurrentWebsite(*entry);
            FTabs->ResetToFirstPages();
        }
        Locking = std::move(locking);
        Config = std::move(config);
        FCurrentEditor->BackupId = FHostId;
        FEditing->PageChanged = FEditing->TreeChanged = FEditing->TreeOrderChanged = false;
        FStyleMacros.Clear();
        for (const auto& macro : Config.StyleMacros)
            FStyleMacros.Add({macro.MacroName, macro.OpenText, macro.CloseText, macro.MultiLine});
        {
            TPageDocument::TFilling filling(*FEditing);
            FTabs->cboPageClass->clear();
            FTabs->cboPageClass->addItems(Config.ClassNames());
            ShowAccessGroups(groups);
        }
        ApplyFavicon();
        bool found;
        {
            TframeSiteTree::TLoading loading(*FSiteTree);
            found = FSiteTree->Show(FHostId, FUser.UserId, std::move(pages), pageIdToSelect);
        }
        Status->Step();
        Status->Finish();
        Stack->setCurrentWidget(pnlMain);
        TMainMenus& m = *FMenus;
        m.PageMenu->setEnabled(true);
        m.Refresh->setEnabled(true);
        m.EditUrl->setEnabled(true);
        m.BtnFind->setEnabled(true);
        m.EditContent->setEnabled(true);
        m.Preview->setEnabled(true);
        m.BtnPreview->setEnabled(true);
        ApplyVisibility();
        setWindowTitle(QStringLiteral("Brisko Updating-") + FWebsiteName);
        lblWebsiteId->setText(QStringLiteral("Website ID: ") + QString::number(FHostId));
        UpdateModuleCommands();
        return found;
    } catch (...) {
        Status->Clear();
        throw;
    }
}

bool TfrmMain::OpenWebsiteAt(int pageId, int threadId)
{
    if (OpenWebsite(pageId))
        return true;
    TframeSiteTree::TLoading quiet(*FSiteTree);
    return threadId > 0 && FSiteTree->SelectByThreadId(threadId);
}

void TfrmMain::ApplyVisibility()
{
    const TModuleVisibility v = TModuleVisibility::For(Config, FUser.Rights);
    TMainMenus& m = *FMenus;
    FTabs->SetTabShown(FTabs->TabAccess, v.AccessTab);
    FTabs->pcTechnical->setTabVisible(FTabs->pcTechnical->indexOf(FTabs->TabAdvanced), v.AdvancedPage);
    m.Products->setVisible(v.Products);
    m.Backup->setVisible(v.Backup);
    m.Passwording->setVisible(v.Passwording);
    m.Analytics->setVisible(v.Analytics);
    m.ArticlesMenuAction->setVisible(v.ArticlesMenu);
    m.ProductsMenuAction->setVisible(v.ProductsMenu);
    m.ShoppingCart->setVisible(v.ShoppingCart);
    m.ProductSearchSetUp->setVisible(v.ProductSearchSetUp);
    m.SiteSearch->setVisible(v.SiteSearch);
    m.ModuleSeparator->setVisible(v.Passwording || v.Analytics || v.ArticlesMenu || v.ProductsMenu ||
                                  v.ShoppingCart || v.SiteSearch);
}

void TfrmMain::ApplyFavicon()
{
    QIcon icon = OwnIcon;
    if (!Config.Favicon.isEmpty()) {
        const QString path =
            QDir(BesideProgram(QStringLiteral("temp"), true)).filePath(QStringLiteral("favicon.tmp"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
            file.write(Config.Favicon) == Config.Favicon.size()) {
            file.close();
            QImageReader reader(path);
            const QImage image = reader.read();
            if (!image.isNull())
                icon = QIcon(QPixmap::fromImage(image));
        }
    }
    QApplication::setWindowIcon(icon);
    setWindowIcon(icon);
}

void TfrmMain::RefreshSitesList()
{
    Status->Start(QStringLiteral("Load Sites List"), 1);
    const QString oldName = FWebsiteName;
    const int oldId = FHostId;
    Sites = CallGetWebsites(FUser.UserId);
    FillWebsiteList();
    Status->Step();
    Status->Finish();
    for (const auto& s : Sites)
        if (s.Id == oldId) {
            SetCurrentWebsite(s);
            return;
        }
    ShowError(MessageText(QStringLiteral("000252a")) + oldName + MessageText(QStringLiteral("000252b")));
    // Leaving the website drops what is open on it: the child windows and the
    // page's edits are asked about first, and either may keep it open.
    if (!CloseChildWindows() || !SettleUnsavedChanges("000185a", "000251a"))
        return;
    if (Sites.empty()) {
        EnterLoggedOut();
        return;
    }
    OpenWebsiteOf(&Sites.front(), 0);
    FEditing->LoadSelectedPage();
}

bool TfrmMain::SettleUnsavedChanges(const char* questionCode, const char* cancelCode)
{
    if (!HasUnsavedChanges())
        return true;
    // The question and its first two buttons follow one another in the
    // catalogue; the cancel caption has a code of its own.
    const int first = QString::fromLatin1(questionCode).left(6).toInt();
    auto code = [](int n) { return QStringLiteral("%1a").arg(n, 6, 10, QLatin1Char('0')); };
    const TBrMsgYnc q{MessageText(code(first)), MessageText(code(first + 1)), MessageText(code(first + 2)),
                      MessageText(QString::fromLatin1(cancelCode))};
    switch (AskYesNoCancel(q, 0)) {
    case MsgYes:
        Status->Start(QStringLiteral("Saving"), 1);
        FEditing->Save();
        return !HasUnsavedChanges();
    case MsgNo:
        return true;
    default:
        return false;
    }
}

void TfrmMain::TreeSelectionChanging(TPageProps* page, bool* allow)
{
    try {
        FEditing->SelectionChanging(page, allow);
    } catch (const std::exception& e) {
        *allow = false; // the edits stay on screen
        CommandFailed(e);
    }
}

void TfrmMain::Logout()
{
    if (CloseChildWindows() && SettleUnsavedChanges("000185a", "000188a"))
        EnterLoggedOut();
}

void TfrmMain::LoginAs()
{
    if (LoggedIn && !(CloseChildWindows() && SettleUnsavedChanges("000189a", "000192a")))
        return;
    EnterLoggedOut();
    Login(true);
}

void TfrmMain::UpgradeInformation()
{
    if (!FUpgradeAvailable) {
        ShowInfo(MessageText(QStringLiteral("000254a")) + QStringLiteral("Brisko Updating") +
                 MessageText(QStringLiteral("000254b")));
        return;
    }
    TfrmUpgrade upgrade(this, TfrmUpgrade::Available);
    if (ShowModal(upgrade) == QDialog::Accepted) {
        ShellOpen(DownloadUrl);
        CloseProgram();
    }
}

void TfrmMain::About()
{
    TfrmAbout about(this, CallGetAboutData());
    ShowModal(about);
}

void TfrmMain::CopyWebsiteUrl()
{
    QApplication::clipboard()->setText(PublicAddressPrefix() + FWebsiteName);
}

void TfrmMain::ShowHelp(const QString& path)
{
    if (!Help)
        Help = new TfrmHelp;
    Help->ShowPage(VendorAddress(path));
}

void TfrmMain::CloseProgram()
{
    close();
}

void TfrmMain::closeEvent(QCloseEvent* e)
{
    if (!CloseChildWindows()) {
        e->ignore();
        return;
    }
    if (HasUnsavedChanges()) {
        const TBrMsgYnc q{MessageText(QStringLiteral("000207a")), MessageText(QStringLiteral("000208a")),
                          MessageText(QStringLiteral("000209a")), MessageText(QStringLiteral("000210a"))};
        const int answer = AskYesNoCancel(q, 0);
        if (answer == MsgCancel) {
            e->ignore();
            return;
        }
        if (answer == MsgYes) {
            Status->Start(QStringLiteral("Saving"), 1);
            RunCommand([this] { FEditing->Save(); });
            // A save that failed or was refused keeps the window and the edits.
            if (HasUnsavedChanges()) {
                e->ignore();
                return;
            }
        }
    }
    // A logged-out close keeps the website and page to reopen next time.
    if (FHostId > 0) {
        TUserOptions options;
        options.Load();
        options.DefaultSiteId = FHostId;
        if (const TPageProps* page = FSiteTree->SelectedPage())
            options.DefaultPageId = page->PageId;
        options.Save();
    }
    SaveWindow(*this);
    SavePanel(*this, *Splitter->widget(0), 3);
    // The program ends with this window: neither the help nor a preview may
    // keep it running unseen.
    if (Help)
        Help->close();
    if (QWidget* preview = FEditing->History().PreviewWindow())
        preview->close();
    e->accept();
}
