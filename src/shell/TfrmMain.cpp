/*
 * Builds and connects the main window. A stacked widget switches between the splash picture and
 * the working panel, which holds the website row and a splitter with the site tree and page tabs;
 * a status panel sits below, and the website list is a separate pop-up. Menu actions, tree signals
 * and keys reach the commands or the page document through RunCommand, so exceptions end in the
 * error box. An application-wide event filter gives the window its keys. Closing asks about
 * unsaved edits, then stores the website, page, geometry and splitter.
 */
#include "TfrmMain.h"

#include "TChildWindowSet.h"
#include "TControlUtils.h"
#include "TCurrentEditor.h"
#include "TEditMenu.h"
#include "TElementPickers.h"
#include "TFileManagerLaunch.h"
#include "TFilePicker.h"
#include "TLiveSplit.h"
#include "TMainMenus.h"
#include "TMessages.h"
#include "TPageDocument.h"
#include "TPageProps.h"
#include "TPageTabs.h"
#include "TProgramFolders.h"
#include "TServiceSettings.h"
#include "TShowStatus.h"
#include "TSiteTreeCommands.h"
#include "TSplashPicture.h"
#include "TTextUtils.h"
#include "TUserOptions.h"
#include "TWindowGeometry.h"
#include "TframeHtmlEdit.h"
#include "TframeOptions.h"
#include "TframeSiteTree.h"
#include "TfrmHelp.h"
#include "TfrmPagePicker.h"
#include "TfrmPreview.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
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
#include <optional>
#include <stdexcept>

// Handlers that must set an out-flag on failure catch their own exceptions instead of using
// RunCommand; this resets the status display and then shows the error box.
void TfrmMain::CommandFailed(const std::exception& e)
{
    Status->Clear();
    ShowException(e);
}

TfrmMain::TfrmMain()
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Brisko Updating"));
    FMenus = new TMainMenus(*this);
    FCurrentEditor = std::make_unique<TCurrentEditor>(this);
    FEditMenu = new TEditMenu(*menuBar(), *FCurrentEditor, this);
    FMenus->PlaceEditMenu(FEditMenu->Menu());
    BuildLayout();
    ConnectEditors();
    InstallFilePicker(this);
    // The hyperlink dialog picks pages of this website from a copy of the tree.
    TElementPickers::PickPage = [this](QWidget* parent, const QString& url) -> std::optional<QString> {
        if (const auto picked = TfrmPagePicker::Pick(parent, *FSiteTree, url))
            return picked->Url;
        return std::nullopt;
    };
    // Status wraps the progress bar and label that BuildLayout made, so it must come after it, and
    // before Parts is read below, which hands Status out.
    Status = std::make_unique<TShowStatus>(pbStatus, lblStatus);
    Children = std::make_unique<TChildWindowSet>(*this);
    // Parts is read here, so every member it reports must already be set; the commands, module
    // host and tree commands are built in dependency order.
    FCommands = std::make_unique<TMainCommands>(Parts());
    FHost = std::make_unique<TMainModuleHost>(Parts(), *FCommands);
    FTreeCommands = std::make_unique<TSiteTreeCommands>(*FCommands);
    InitServiceSettings();
    ConnectCommands();
    // The window starts in the logged-out state, showing the splash picture.
    FCommands->EnterLoggedOut();
    // A filter on the whole application lets eventFilter see key presses meant for any control of
    // this window.
    qApp->installEventFilter(this);
}

TfrmMain::~TfrmMain()
{
    // The filter goes first, so no event reaches eventFilter while members are being destroyed.
    qApp->removeEventFilter(this);
    // The child windows go while the window whose menus list them is whole.
    Children.reset();
}

TMainWindowParts TfrmMain::Parts() const
{
    TMainWindowParts p;
    // Parts is const, but its consumers act on the window, so the pointer is made mutable.
    p.Window = const_cast<TfrmMain*>(this);
    p.Stack = Stack;
    p.Splash = FSplash;
    p.pnlMain = pnlMain;
    p.pnlSite = pnlSite;
    p.lblSite = lblSite;
    p.btnSelectSite = btnSelectSite;
    p.lstSites = lstSites;
    p.pnlStatus = pnlStatus;
    p.lblStatus = lblStatus;
    p.lblLoggedInAs = lblLoggedInAs;
    p.lblWebsiteId = lblWebsiteId;
    p.Menus = FMenus;
    p.Tabs = FTabs;
    p.SiteTree = FSiteTree;
    p.Status = Status.get();
    p.CurrentEditor = FCurrentEditor.get();
    p.Children = Children.get();
    return p;
}

TPageHistory& TfrmMain::Publishing() const
{
    return Editing().History();
}

void TfrmMain::BuildLayout()
{
    Stack = new QStackedWidget(this);
    Stack->setObjectName(QStringLiteral("pnlBack"));
    setCentralWidget(Stack);

    // The splash is the stack's first page and pnlMain its second; HandleKey tests the current
    // page against FSplash.
    FSplash = new TSplashPicture(Stack);
    Stack->addWidget(FSplash);
    connect(FSplash, &TSplashPicture::LoginClicked, this,
            [this] { RunCommand([&] { FCommands->Login(false); }); });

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
    // The context menu itself is built on request in ConnectCommands.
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
    // A starting width only; showEvent later applies the width saved by closeEvent.
    treePanel->resize(240, treePanel->height());
    v->addWidget(Splitter, 1);
    Stack->addWidget(pnlMain);

    // The Popup flag makes the list its own window despite its parent; the filter lets it handle
    // Escape and Enter.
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
    // If the tab bar wants 900 pixels, the tabs need 940; with the tree's 240 and a 5-pixel handle
    // that is 1185, which beats the 1024 floor.
    resize(std::max(1024, treePanel->width() + Splitter->handleWidth() + tabsWidth), 720);
}

void TfrmMain::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // Placement and restoring run on the first show only; later shows, as after minimising, keep
    // the current geometry.
    if (Shown)
        return;
    Shown = true;
    PlaceWindow(*this, nullptr);
    // The frame is the window system's, known only once it is on screen.
    QTimer::singleShot(0, this, [this] { KeepFrameOnWorkArea(*this); });
    RestorePanel(*this, *Splitter->widget(0), 3);
    // The live preview as the user left it.
    FTabs->splContent->ApplyRemembered();
    // Editor backups go into "bak" beside the program.
    BesideProgram(QStringLiteral("bak"), true);
}

void TfrmMain::Connect(QAction* action, std::function<void()> command)
{
    // The std::function is copied into the lambda, so it lives as long as the connection.
    connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
}

void TfrmMain::ConnectEditors()
{
    QList<TframeHtmlEdit*> frames{FTabs->htmlEditContent, FTabs->htmlEditLeftContent,
                                  FTabs->htmlEditRightContent};
    for (TframeHtmlEdit* f : FTabs->frameOptions->Editors())
        frames << f;
    for (TframeHtmlEdit* frame : frames) {
        FEditMenu->Attach(*frame);
        // Every edit leaves a copy behind in case the program dies.
        connect(frame, &TframeHtmlEdit::Changed, this, [this, frame] {
            // Only the frame the current editor tracks is backed up; any frame's change refreshes
            // undo and redo.
            if (FCurrentEditor->Frame() == frame)
                FCurrentEditor->SaveBackup();
            FEditMenu->UpdateUndoRedo();
        });
    }
    // The Edit menu refreshes undo and redo each time it opens, in case the state changed without
    // a Changed signal.
    connect(FMenus->EditMenu, &QMenu::aboutToShow, FEditMenu, &TEditMenu::UpdateUndoRedo);
}

void TfrmMain::ConnectCommands()
{
    TMainMenus& m = *FMenus;
    Connect(m.Login, [this] { FCommands->Login(false); });
    Connect(m.LoginAs, [this] { FCommands->LoginAs(); });
    Connect(m.Logout, [this] { FCommands->Logout(); });
    Connect(m.RefreshSites, [this] { FCommands->RefreshSitesList(); });
    // The menu item and its toolbar button run the same command.
    for (QAction* a : {m.Save, m.BtnSave})
        Connect(a, [this] { Editing().Save(); });
    for (QAction* a : {m.Cancel, m.BtnCancel})
        Connect(a, [this] { Editing().Cancel(); });
    Connect(m.Refresh, [this] { Editing().Refresh(); });
    for (QAction* a : {m.Publish, m.BtnPublish})
        Connect(a, [this] { Editing().Publish(); });
    for (QAction* a : {m.Preview, m.BtnPreview})
        Connect(a, [this] { Editing().Preview(); });
    connect(m.BtnLivePreview, &QAction::toggled, this, [this](bool on) {
        FTabs->splContent->SetOn(on);
        // Turning live preview on also brings the content tab forward, where the preview split
        // lives.
        if (on)
            FTabs->setCurrentWidget(FTabs->TabContent);
    });
    // Toggles made by the split itself keep the toolbar button's check in step.
    connect(FTabs->splContent, &TLiveSplit::Toggled, m.BtnLivePreview, &QAction::setChecked);
    // Connected directly rather than through RunCommand, because a failure must also refuse the
    // selection change.
    connect(FSiteTree, &TframeSiteTree::SelectionChanging, this, &TfrmMain::TreeSelectionChanging);
    connect(FSiteTree, &TframeSiteTree::SelectionChanged, this,
            [this](TPageProps* p) { RunCommand([&] { Editing().SelectionChanged(p); }); });
    connect(m.Exit, &QAction::triggered, this, &QWidget::close);
    connect(m.EditContent, &QAction::triggered, this, [this] {
        FTabs->setCurrentWidget(FTabs->TabContent);
        FTabs->htmlEditContent->setFocus();
    });
    Connect(m.UpgradeInfo, [this] { FCommands->UpgradeInformation(); });
    Connect(m.About, [this] { FCommands->About(); });
    connect(m.Manual, &QAction::triggered, this, [this] { FCommands->ShowHelp(QStringLiteral("/manual/")); });
    connect(m.Tutorial, &QAction::triggered, this,
            [this] { FCommands->ShowHelp(QStringLiteral("/tutorial/")); });
    connect(m.CheatSheet, &QAction::triggered, this,
            [this] { FCommands->ShowHelp(QStringLiteral("/cheatsheet/")); });

    connect(btnSelectSite, &QToolButton::clicked, this, [this] { FCommands->ShowWebsiteList(); });
    // With mouse tracking on, hovering moves the current item, and the tooltip shows the full name
    // of an entry too wide for the list.
    connect(lstSites, &QListWidget::itemEntered, this, [this](QListWidgetItem* item) {
        lstSites->setCurrentItem(item);
        lstSites->setToolTip(item->text());
    });
    connect(lstSites, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // The website id is read from the item before the list is hidden, and the choice then runs
        // guarded.
        const int id = item->data(Qt::UserRole).toInt();
        FCommands->HideWebsiteList();
        RunCommand([&] { FCommands->ChooseWebsite(id); });
    });
    connect(lblSite, &QLabel::customContextMenuRequested, this, [this](const QPoint& pos) {
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("pmSite"));
        QAction* copy = menu.addAction(QStringLiteral("Copy Website URL"));
        copy->setObjectName(QStringLiteral("mnuCopyWebsiteUrl"));
        // Copying is offered only while a website is open, that is, while HostId is above zero.
        copy->setEnabled(FCommands->HostId() > 0);
        connect(copy, &QAction::triggered, this, [this] { FCommands->CopyWebsiteUrl(); });
        menu.exec(lblSite->mapToGlobal(pos));
    });

    // The file manager for the website's pictures and its other files.
    connect(m.Images, &QAction::triggered, this, [this] {
        LaunchFileManager(FCommands->HostId(), 1, FCommands->User().Rights.EnableSysfileAccess,
                          FCommands->WebsiteName());
    });
    connect(m.Resources, &QAction::triggered, this, [this] {
        LaunchFileManager(FCommands->HostId(), 2, FCommands->User().Rights.EnableSysfileAccess,
                          FCommands->WebsiteName());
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
                if (const auto picked = PickWebsiteFile(this, FCommands->HostId(), kind))
                    e->setText(*picked);
            });
        });
    };
    browse("btnFlashSource", "edtFlashSource", 2);
    browse("btnBannerSource", "edtBannerSource", 1);

    // The page commands of the tree, also on its pop-up menu.
    Connect(m.AddPage, [this] { FTreeCommands->AddNewPage(); });
    Connect(m.AddChildPage, [this] { FTreeCommands->AddNewChildPage(); });
    Connect(m.EditUrl, [this] { FTreeCommands->EditUrl(); });
    Connect(m.DeletePage, [this] { FTreeCommands->DeletePage(); });
    Connect(m.BtnFind, [this] { FTreeCommands->FindWebsite(); });
    auto* popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("pmSiteTree"));
    // The pop-up runs the Page menu's items under their names without the
    // key names the menu captions carry, and follows their state.
    auto mirror = [popup](const QList<QAction*>& items) {
        for (QAction* item : items) {
            auto* a = popup->addAction(CaptionCommand(item->text()));
            a->setObjectName(item->objectName() + QStringLiteral("Popup"));
            auto follow = [a, item] {
                a->setEnabled(item->isEnabled());
                a->setVisible(item->isVisible());
            };
            // follow runs once for the starting state, then again whenever the Page menu item
            // changes.
            follow();
            connect(item, &QAction::changed, a, follow);
            // Triggering a pop-up item triggers the menu item, so the command and its error
            // handling stay in one place.
            connect(a, &QAction::triggered, item, &QAction::trigger);
        }
    };
    mirror({m.AddPage, m.AddChildPage, m.DeletePage});
    popup->addSeparator();
    mirror({m.Preview, m.Publish, m.EditUrl});
    popup->addSeparator();
    mirror(m.ClassItems());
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
        // A drop that changed the tree marks it changed; otherwise only the order flag is set.
        if (changed)
            Editing().MarkTreeChanged(true);
        else
            Editing().TreeOrderChanged = true;
    });
}

void TfrmMain::TreeSelectionChanging(TPageProps* page, bool* allow)
{
    try {
        Editing().SelectionChanging(page, allow);
    } catch (const std::exception& e) {
        *allow = false; // the edits stay on screen
        CommandFailed(e);
    }
}

bool TfrmMain::HandleKey(int key, Qt::KeyboardModifiers mods)
{
    TMainMenus& m = *FMenus;
    // The keypad modifier is ignored, so the keypad's Enter counts as Enter, and a shortcut stored
    // as Ctrl matches Ctrl pressed with a keypad key.
    const bool none = mods == Qt::NoModifier || mods == Qt::KeypadModifier;
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && none && Stack->currentWidget() == FSplash) {
        // Enter is consumed on the splash even while a login is already under way, so it cannot
        // start a second one.
        if (!FCommands->LoginStarted())
            m.Login->trigger();
        return true;
    }
    for (const TMainMenus::TKey& k : m.Keys())
        if (k.Key == key && k.Mods == (mods & ~Qt::KeypadModifier))
            return ClickIfAvailable(*k.Action);
    return false;
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == lstSites && e->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Escape) {
            FCommands->HideWebsiteList();
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && lstSites->currentItem()) {
            const int id = lstSites->currentItem()->data(Qt::UserRole).toInt();
            FCommands->HideWebsiteList();
            RunCommand([&] { FCommands->ChooseWebsite(id); });
            return true;
        }
        // Other keys go on to the list, so the arrow keys still move through it.
        return false;
    }
    // The window's keys whichever of its controls has the focus.
    if (const QKeyEvent* key = WindowKeyPress(watched, e, *this))
        if (HandleKey(key->key(), key->modifiers()))
            return true;
    return QMainWindow::eventFilter(watched, e);
}

void TfrmMain::closeEvent(QCloseEvent* e)
{
    // A child window that refuses to close keeps the main window open too.
    if (!FCommands->CloseChildWindows()) {
        e->ignore();
        return;
    }
    if (Editing().HasUnsavedChanges()) {
        const TBrMsgYnc q{MessageText(QStringLiteral("000207a")), MessageText(QStringLiteral("000208a")),
                          MessageText(QStringLiteral("000209a")), MessageText(QStringLiteral("000210a"))};
        const int answer = AskYesNoCancel(q, 0);
        // Cancel keeps the window; any answer other than Yes or Cancel closes without saving.
        if (answer == MsgCancel) {
            e->ignore();
            return;
        }
        if (answer == MsgYes) {
            Status->Start(QStringLiteral("Saving"), 1);
            // RunCommand absorbs a failed save, so the unsaved state is checked again just after
            // it.
            RunCommand([this] { Editing().Save(); });
            // A save that failed or was refused keeps the window and the edits.
            if (Editing().HasUnsavedChanges()) {
                e->ignore();
                return;
            }
        }
    }
    // A logged-out close keeps the website and page to reopen next time.
    if (FCommands->HostId() > 0) {
        TUserOptions options;
        options.Load();
        options.DefaultSiteId = FCommands->HostId();
        // With no page selected, DefaultPageId keeps the value that Load read.
        if (const TPageProps* page = FSiteTree->SelectedPage())
            options.DefaultPageId = page->PageId;
        options.Save();
    }
    SaveWindow(*this);
    // Saved under the same number that showEvent passes to RestorePanel, so the tree's width comes
    // back next start.
    SavePanel(*this, *Splitter->widget(0), 3);
    // The program ends with this window: neither the help nor a preview may
    // keep it running unseen.
    if (TfrmHelp* help = FCommands->HelpWindow())
        help->close();
    if (QWidget* preview = Editing().History().PreviewWindow())
        preview->close();
    e->accept();
}
