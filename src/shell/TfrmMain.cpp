#include "TfrmMain.h"

#include "TControlUtils.h"
#include "TCurrentEditor.h"
#include "TEditMenu.h"
#include "TFileManagerLaunch.h"
#include "TFilePicker.h"
#include "TLoginProcedure.h"
#include "TMainMenus.h"
#include "TMessages.h"
#include "TModal.h"
#include "TPageEditing.h"
#include "TPageProps.h"
#include "TPagePublishing.h"
#include "TPageTabs.h"
#include "TProcessStart.h"
#include "TProgramFolders.h"
#include "TServiceSettings.h"
#include "TSplashPicture.h"
#include "TUserOptions.h"
#include "TWindowGeometry.h"
#include "TframeHtmlEdit.h"
#include "TframeOptions.h"
#include "TElementPickers.h"
#include "TSiteTreeCommands.h"
#include "TframeSiteTree.h"
#include "TfrmPagePicker.h"
#include "TfrmAbout.h"
#include "TfrmDataWebRqst.h"
#include "TfrmHelp.h"
#include "TfrmUpgrade.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QMenu>
#include <QProgressBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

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

void TfrmMain::Connect(QAction* action, void (TfrmMain::*command)())
{
    connect(action, &QAction::triggered, this, [this, command] { RunCommand([&] { (this->*command)(); }); });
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
    FEditing = new TPageEditing(*this);
    FPublishing = new TPagePublishing(*this);
    InitServiceSettings();
    ConnectCommands();
    EnterLoggedOut();
    qApp->installEventFilter(this);
}

void TfrmMain::ConnectEditors()
{
    QList<TframeHtmlEdit*> frames{FTabs->htmlEditContent, FTabs->htmlEditLeftContent, FTabs->htmlEditRightContent};
    for (TframeHtmlEdit* f : FTabs->frameOptions->Editors())
        frames << f;
    for (TframeHtmlEdit* frame : frames) {
        FEditMenu->Attach(*frame);
        // Every edit leaves a copy behind in case the program dies.
        connect(frame, &TframeHtmlEdit::Changed, this, [this, frame] {
            if (FCurrentEditor->Frame() == frame)
                FCurrentEditor->SaveBackup();
            FEditMenu->UpdateUndoRedo();
        });
    }
    connect(FMenus->EditMenu, &QMenu::aboutToShow, FEditMenu, &TEditMenu::UpdateUndoRedo);
}

TfrmMain::~TfrmMain()
{
    qApp->removeEventFilter(this);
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
    resize(1024, 720);
}

void TfrmMain::ConnectCommands()
{
    TMainMenus& m = *FMenus;
    connect(m.Login, &QAction::triggered, this, [this] { RunCommand([&] { Login(false); }); });
    Connect(m.LoginAs, &TfrmMain::LoginAs);
    Connect(m.Logout, &TfrmMain::Logout);
    Connect(m.RefreshSites, &TfrmMain::RefreshSitesList);
    auto page = [this](QAction* action, auto command) {
        connect(action, &QAction::triggered, this, [this, command] { RunCommand([&] { command(); }); });
    };
    for (QAction* a : {m.Save, m.BtnSave})
        page(a, [this] { FEditing->Save(); });
    for (QAction* a : {m.Cancel, m.BtnCancel})
        page(a, [this] { FEditing->Cancel(); });
    page(m.Refresh, [this] { FEditing->Refresh(); });
    for (QAction* a : {m.Publish, m.BtnPublish})
        page(a, [this] { FPublishing->Publish(); });
    for (QAction* a : {m.Preview, m.BtnPreview})
        page(a, [this] { FPublishing->Preview(); });
    connect(FSiteTree, &TframeSiteTree::SelectionChanging, this, &TfrmMain::TreeSelectionChanging);
    connect(FSiteTree, &TframeSiteTree::SelectionChanged, this,
            [this](TPageProps* p) { RunCommand([&] { FEditing->SelectionChanged(p); }); });
    connect(m.Exit, &QAction::triggered, this, &QWidget::close);
    connect(m.EditContent, &QAction::triggered, this, [this] {
        FTabs->setCurrentWidget(FTabs->TabContent);
        FTabs->htmlEditContent->setFocus();
    });
    Connect(m.UpgradeInfo, &TfrmMain::UpgradeInformation);
    Connect(m.About, &TfrmMain::About);
    connect(m.Manual, &QAction::triggered, this, [this] { ShowHelp(QStringLiteral("/manual/")); });
    connect(m.Tutorial, &QAction::triggered, this, [this] { ShowHelp(QStringLiteral("/tutorial/")); });
    connect(m.CheatSheet, &QAction::triggered, this, [this] { ShowHelp(QStringLiteral("/cheatsheet/")); });

    connect(btnSelectSite, &QToolButton::clicked, this, &TfrmMain::ShowWebsiteList);
    connect(lstSites, &QListWidget::itemEntered, this, [this](QListWidgetItem* item) {
        lstSites->setCurrentItem(item);
        lstSites->setToolTip(item->text());
    });
    connect(lstSites, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int id = item->data(Qt::UserRole).toInt();
        HideWebsiteList();
        RunCommand([&] { ChooseWebsite(id); });
    });
    connect(lblSite, &QLabel::customContextMenuRequested, this, [this](const QPoint& pos) {
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("pmSite"));
        QAction* copy = menu.addAction(QStringLiteral("Copy Website URL"));
        copy->setObjectName(QStringLiteral("mnuCopyWebsiteUrl"));
        copy->setEnabled(FHostId > 0);
        connect(copy, &QAction::triggered, this, &TfrmMain::CopyWebsiteUrl);
        menu.exec(lblSite->mapToGlobal(pos));
    });

    // What the later parts of the program bring stays off until then.
    // The file manager for the website's pictures and its other files.
    connect(m.Images, &QAction::triggered, this, [this] {
        LaunchFileManager(FHostId, 1, FUser.Rights.EnableSysfileAccess, FWebsiteName);
    });
    connect(m.Resources, &QAction::triggered, this, [this] {
        LaunchFileManager(FHostId, 2, FUser.Rights.EnableSysfileAccess, FWebsiteName);
    });
    // The layout options' sources come from the website's files.
    auto browse = [this](const char* button, const char* edit, int kind) {
        auto* b = FTabs->frameOptions->findChild<QPushButton*>(QString::fromLatin1(button));
        auto* e = FTabs->frameOptions->findChild<QLineEdit*>(QString::fromLatin1(edit));
        if (!b || !e)
            return;
        b->setEnabled(true);
        connect(b, &QPushButton::clicked, this, [this, e, kind] {
            RunCommand([&] {
                if (const auto picked = PickWebsiteFile(this, FHostId, kind))
                    e->setText(*picked);
            });
        });
    };
    browse("btnFlashSource", "edtFlashSource", 2);
    browse("btnBannerSource", "edtBannerSource", 1);

    // The page commands of the tree, also on its pop-up menu.
    page(m.AddPage, [this] { FTreeCommands->AddNewPage(); });
    page(m.AddChildPage, [this] { FTreeCommands->AddNewChildPage(); });
    page(m.EditUrl, [this] { FTreeCommands->EditUrl(); });
    page(m.DeletePage, [this] { FTreeCommands->DeletePage(); });
    page(m.BtnFind, [this] { FTreeCommands->FindWebsite(); });
    auto* popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("pmSiteTree"));
    popup->addActions({m.AddPage, m.AddChildPage, m.DeletePage});
    popup->addSeparator();
    popup->addActions({m.Preview, m.Publish, m.EditUrl});
    popup->addSeparator();
    popup->addActions(m.ClassItems());
    FSiteTree->SetPopupMenu(popup);
    connect(FSiteTree, &TframeSiteTree::DropStarting, this, [this](TPageProps* dragged, bool* allow) {
        try {
            *allow = dragged && FTreeCommands->AllowDrop(*dragged);
        } catch (const std::exception& e) {
            *allow = false;
            CommandFailed(e);
        }
    });
    connect(FSiteTree, &TframeSiteTree::TreeDropped, this, [this](bool changed) {
        if (changed)
            FEditing->MarkTreeChanged(true);
        else
            FEditing->TreeOrderChanged = true;
    });

    QList<QAction*> later{m.Products, m.Backup,       m.WebsiteOptions, m.WebsiteCss, m.Passwording,
                          m.Analytics,   m.ShoppingCart, m.SiteSearch,  m.Options};
    later += m.ClassItems();
    // The settings submenus, all the way down.
    std::function<void(QMenu*)> collect = [&](QMenu* menu) {
        for (QAction* a : menu->actions())
            if (a->menu())
                collect(a->menu());
            else
                later << a;
    };
    for (QMenu* sub : {m.WidgetForms, m.ArticlesMenu, m.ProductsMenu})
        collect(sub);
    for (QAction* a : later) {
        if (a->menu())
            continue;
        a->setEnabled(false);
        a->setProperty("later", true);
        connect(a, &QAction::changed, a, [a] {
            if (a->isEnabled())
                a->setEnabled(false);
        });
    }
}

void TfrmMain::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (Shown)
        return;
    Shown = true;
    RestoreWindow(*this);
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

    TMainMenus& m = *FMenus;
    for (QMenu* menu : {m.EditMenu, m.PageMenu, m.SettingsMenu, m.WindowsMenu})
        menu->setEnabled(false);
    for (QAction* a : {m.Images, m.Resources, m.Refresh, m.RefreshSites, m.Publish, m.Logout, m.LoginAs})
        a->setEnabled(false);
    m.Login->setEnabled(true);
    m.LoginAs->setEnabled(true);
    for (QAction* a : m.ModuleItems())
        a->setVisible(false);
    m.UpgradeInfo->setEnabled(false);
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
    case TLoginOutcome::Cancelled: EnterLoggedOut(); return;
    case TLoginOutcome::TooManyFails: CloseProgram(); return;
    case TLoginOutcome::LoggedIn: break;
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
    SetCurrentWebsite(*chosen);
    Status->Step();
    Status->Finish();
    OpenWebsite(options.DefaultPageId);
    m.Login->setEnabled(false);
    m.Images->setEnabled(true);
    m.Resources->setEnabled(true);
    FEditing->LoadSelectedPage();
}

void TfrmMain::FillWebsiteList()
{
    lstSites->clear();
    for (const auto& s : Sites) {
        auto* item = new QListWidgetItem(s.Text, lstSites);
        item->setData(Qt::UserRole, s.Id);
    }
}

void TfrmMain::SetCurrentWebsite(const TWebsiteEntry& entry)
{
    FHostId = entry.Id;
    FWebsiteName = entry.Name();
    lblSite->setText(entry.Text);
    lblSite->setToolTip(FWebsiteName);
    SelectListById(*lstSites, entry.Id);
}

void TfrmMain::ShowWebsiteList()
{
    if (Sites.empty())
        return;
    const QPoint below = lblSite->mapToGlobal(QPoint(0, lblSite->height()));
    const int width = btnSelectSite->geometry().right() - lblSite->geometry().left();
    lstSites->setGeometry(below.x(), below.y(), width, std::min(150, 13 * static_cast<int>(Sites.size()) + 4));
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
    // The settings and module windows ask here once they exist.
    return true;
}

void TfrmMain::ChooseWebsite(int websiteId)
{
    if (!CloseChildWindows())
        return;
    for (const auto& s : Sites)
        if (s.Id == websiteId) {
            SetCurrentWebsite(s);
            FTabs->ResetToFirstPages();
            OpenWebsite(0);
            if (FHostId > 0)
                FEditing->LoadSelectedPage();
            return;
        }
}

bool TfrmMain::OpenWebsite(int pageIdToSelect)
{
    try {
        Locking.Reset(FHostId);
        FCurrentEditor->BackupId = FHostId;
        FEditing->PageChanged = FEditing->TreeChanged = FEditing->TreeOrderChanged = false;
        Status->Start(QStringLiteral("Loading Site Data"), 5);
        Config.Load(FHostId);
        FStyleMacros.Clear();
        for (const auto& macro : Config.StyleMacros)
            FStyleMacros.Add({macro.MacroName, macro.OpenText, macro.CloseText, macro.MultiLine});
        {
            const bool wasLoading = FEditing->Loading;
            FEditing->Loading = true;
            FTabs->cboPageClass->clear();
            FTabs->cboPageClass->addItems(Config.ClassNames());
            FEditing->Loading = wasLoading;
        }
        Status->Step();
        ApplyFavicon();
        Status->Step();
        FTabs->chklstAccessGroups->clear();
        if (Config.Passwording) {
            TfrmDataWebRqst rq;
            rq.ServiceUrl = DataServiceUrl;
            rq.HostId = FHostId;
            rq.Execute(QStringLiteral("getMembersGroupList"));
            for (TRemoteDataSet& r = rq.Results(); !r.Eof(); r.Next()) {
                auto* item = new QListWidgetItem(r.AsString(QStringLiteral("groupName")), FTabs->chklstAccessGroups);
                item->setData(Qt::UserRole, r.AsInteger(QStringLiteral("members_groupsId")));
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
            }
        }
        Status->Step();
        Locking.Remember(LockArea::SiteTree, 0);
        bool found;
        {
            TframeSiteTree::TLoading loading(*FSiteTree);
            found = FSiteTree->Load(FHostId, FUser.UserId, pageIdToSelect);
        }
        Status->Step();
        if (FSiteTree->Pages().IsEmpty()) {
            Status->Clear();
            EnterLoggedOut();
            throw std::runtime_error("FATAL ERROR: There are no pages for this Website Brisko Updating will now logout");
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
        ApplyVisibility();
        setWindowTitle(QStringLiteral("Brisko Updating-") + FWebsiteName);
        lblWebsiteId->setText(QStringLiteral("Website ID: ") + QString::number(FHostId));
        return found;
    } catch (...) {
        Status->Clear();
        throw;
    }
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
        const QString path = QDir(BesideProgram(QStringLiteral("temp"), true)).filePath(QStringLiteral("favicon.tmp"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(Config.Favicon) == Config.Favicon.size()) {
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
    if (Sites.empty()) {
        EnterLoggedOut();
        return;
    }
    SetCurrentWebsite(Sites.front());
    FTabs->ResetToFirstPages();
    OpenWebsite(0);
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
    if (SettleUnsavedChanges("000185a", "000188a"))
        EnterLoggedOut();
}

void TfrmMain::LoginAs()
{
    if (LoggedIn && !SettleUnsavedChanges("000189a", "000192a"))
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
        if (answer == MsgYes) {
            Status->Start(QStringLiteral("Saving"), 1);
            RunCommand([this] { FEditing->Save(); });
        }
        if (answer == MsgCancel || HasUnsavedChanges()) {
            e->ignore();
            return;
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
    if (Help)
        Help->close();
    e->accept();
}

bool TfrmMain::HandleKey(int key, Qt::KeyboardModifiers mods)
{
    TMainMenus& m = *FMenus;
    const bool none = mods == Qt::NoModifier || mods == Qt::KeypadModifier;
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && none && Stack->currentWidget() == FSplash) {
        if (!LoginStarted)
            m.Login->trigger();
        return true;
    }
    struct TKey
    {
        int Key;
        Qt::KeyboardModifiers Mods;
        QAction* Action;
    };
    const TKey keys[] = {
        {Qt::Key_S, Qt::ControlModifier, m.Save},
        {Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, m.Publish},
        {Qt::Key_Escape, Qt::NoModifier, m.Cancel},
        {Qt::Key_F5, Qt::NoModifier, m.Refresh},
        {Qt::Key_F5, Qt::ShiftModifier, m.RefreshSites},
        {Qt::Key_F2, Qt::NoModifier, m.EditContent},
        {Qt::Key_F9, Qt::NoModifier, m.WebsiteOptions},
        {Qt::Key_F10, Qt::NoModifier, m.WebsiteCss},
        {Qt::Key_F11, Qt::NoModifier, m.Images},
        {Qt::Key_F12, Qt::NoModifier, m.Resources},
        {Qt::Key_F4, Qt::NoModifier, m.BtnFind},
    };
    for (const auto& k : keys)
        if (k.Key == key && k.Mods == (mods & ~Qt::KeypadModifier))
            return ClickIfAvailable(*k.Action);
    return false;
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == lstSites && e->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Escape) {
            HideWebsiteList();
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && lstSites->currentItem()) {
            const int id = lstSites->currentItem()->data(Qt::UserRole).toInt();
            HideWebsiteList();
            RunCommand([&] { ChooseWebsite(id); });
            return true;
        }
        return false;
    }
    // The window's keys while it has the keyboard: not while a dialog or a
    // pop-up list is up (checked without asking for the active window, which
    // a desktop without a window manager never names).
    if (e->type() == QEvent::KeyPress && !QApplication::activePopupWidget() && !QApplication::activeModalWidget()) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && w->window() == this) {
            const auto* key = static_cast<QKeyEvent*>(e);
            if (HandleKey(key->key(), key->modifiers()))
                return true;
        }
    }
    return QMainWindow::eventFilter(watched, e);
}
