// The main window's commands: what its menus, buttons, keys and editors
// are connected to.

#include "TfrmMain.h"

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
#include "TPageDocument.h"
#include "TPageProps.h"
#include "TPageTabs.h"
#include "TProcessStart.h"
#include "TProgramFolders.h"
#include "TSiteTreeCommands.h"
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
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <stdexcept>

// Collects every HTML editor of the window: the three content tabs plus each editor the options
// frame lists. Each one gets the shared Edit menu and a Changed handler. That handler saves a
// backup only when the changed frame is the current editor's frame, but refreshes Undo/Redo for
// any of them.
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
            if (FCurrentEditor->Frame() == frame)
                FCurrentEditor->SaveBackup();
            FEditMenu->UpdateUndoRedo();
        });
    }
    // Undo/Redo are also recomputed each time the Edit menu opens, so their state is brought up to
    // date when the user can see them, not only after an edit.
    connect(FMenus->EditMenu, &QMenu::aboutToShow, FEditMenu, &TEditMenu::UpdateUndoRedo);
}

void TfrmMain::ConnectCommands()
{
    TMainMenus& m = *FMenus;
    Connect(m.Login, [this] { Login(false); });
    Connect(m.LoginAs, [this] { LoginAs(); });
    Connect(m.Logout, [this] { Logout(); });
    Connect(m.RefreshSites, [this] { RefreshSitesList(); });
    // Each menu item and its toolbar button get the same handler, so both run the one FEditing
    // command.
    for (QAction* a : {m.Save, m.BtnSave})
        Connect(a, [this] { FEditing->Save(); });
    for (QAction* a : {m.Cancel, m.BtnCancel})
        Connect(a, [this] { FEditing->Cancel(); });
    Connect(m.Refresh, [this] { FEditing->Refresh(); });
    for (QAction* a : {m.Publish, m.BtnPublish})
        Connect(a, [this] { FEditing->Publish(); });
    for (QAction* a : {m.Preview, m.BtnPreview})
        Connect(a, [this] { FEditing->Preview(); });
    // SelectionChanging goes to TreeSelectionChanging before the tree moves. The later
    // SelectionChanged passes the new page to FEditing through RunCommand, as the other commands
    // that may fail do.
    connect(FSiteTree, &TframeSiteTree::SelectionChanging, this, &TfrmMain::TreeSelectionChanging);
    connect(FSiteTree, &TframeSiteTree::SelectionChanged, this,
            [this](TPageProps* p) { RunCommand([&] { FEditing->SelectionChanged(p); }); });
    connect(m.Exit, &QAction::triggered, this, &QWidget::close);
    connect(m.EditContent, &QAction::triggered, this, [this] {
        FTabs->setCurrentWidget(FTabs->TabContent);
        FTabs->htmlEditContent->setFocus();
    });
    Connect(m.UpgradeInfo, [this] { UpgradeInformation(); });
    Connect(m.About, [this] { About(); });
    connect(m.Manual, &QAction::triggered, this, [this] { ShowHelp(QStringLiteral("/manual/")); });
    connect(m.Tutorial, &QAction::triggered, this, [this] { ShowHelp(QStringLiteral("/tutorial/")); });
    connect(m.CheatSheet, &QAction::triggered, this, [this] { ShowHelp(QStringLiteral("/cheatsheet/")); });

    connect(btnSelectSite, &QToolButton::clicked, this, &TfrmMain::ShowWebsiteList);
    // Hovering over a site makes it the current item and shows its full name as the tooltip, so
    // Enter in eventFilter picks the site under the mouse.
    connect(lstSites, &QListWidget::itemEntered, this, [this](QListWidgetItem* item) {
        lstSites->setCurrentItem(item);
        lstSites->setToolTip(item->text());
    });
    connect(lstSites, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // The website id is kept in the item's UserRole data. It is copied into a local before the
        // list is hidden and the choice runs.
        const int id = item->data(Qt::UserRole).toInt();
        HideWebsiteList();
        RunCommand([&] { ChooseWebsite(id); });
    });
    connect(lblSite, &QLabel::customContextMenuRequested, this, [this](const QPoint& pos) {
        // The menu is built afresh on each request and lives only while exec runs; Copy Website
        // URL is enabled only once a website is chosen, FHostId > 0.
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("pmSite"));
        QAction* copy = menu.addAction(QStringLiteral("Copy Website URL"));
        copy->setObjectName(QStringLiteral("mnuCopyWebsiteUrl"));
        copy->setEnabled(FHostId > 0);
        connect(copy, &QAction::triggered, this, &TfrmMain::CopyWebsiteUrl);
        menu.exec(lblSite->mapToGlobal(pos));
    });

    // The file manager for the website's pictures and its other files.
    connect(m.Images, &QAction::triggered, this,
            [this] { LaunchFileManager(FHostId, 1, FUser.Rights.EnableSysfileAccess, FWebsiteName); });
    // Images and Resources differ only in the kind number passed, 1 and 2. The same numbers go to
    // PickWebsiteFile below: 1 for the banner source, 2 for the Flash source.
    connect(m.Resources, &QAction::triggered, this,
            [this] { LaunchFileManager(FHostId, 2, FUser.Rights.EnableSysfileAccess, FWebsiteName); });
    // The layout options' sources come from the website's files.
    auto browse = [this](const char* button, const char* edit, int kind) {
        // The button and the edit are looked up by object name in the options frame. If either is
        // missing, nothing is connected and the button's enabled state is left as it was.
        auto* b = FTabs->frameOptions->findChild<QPushButton*>(QString::fromLatin1(button));
        auto* e = FTabs->frameOptions->findChild<QLineEdit*>(QString::fromLatin1(edit));
        if (!b || !e)
            return;
        b->setEnabled(true);
        connect(b, &QPushButton::clicked, this, [this, e, kind] {
            RunCommand([&] {
                // The edit's text is replaced only when the picker returns a value, so closing the
                // picker without a choice leaves the text as it was.
                if (const auto picked = PickWebsiteFile(this, FHostId, kind))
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
            // Each copy takes the item's caption through CaptionCommand and its objectName plus
            // "Popup". follow copies enabled and visible state now and again on every changed
            // signal. Triggering the copy triggers the original item, so the page commands are
            // connected only once.
            auto* a = popup->addAction(CaptionCommand(item->text()));
            a->setObjectName(item->objectName() + QStringLiteral("Popup"));
            auto follow = [a, item] {
                a->setEnabled(item->isEnabled());
                a->setVisible(item->isVisible());
            };
            follow();
            connect(item, &QAction::changed, a, follow);
            connect(a, &QAction::triggered, item, &QAction::trigger);
        }
    };
    mirror({m.AddPage, m.AddChildPage, m.DeletePage});
    popup->addSeparator();
    mirror({m.Preview, m.Publish, m.EditUrl});
    popup->addSeparator();
    mirror(m.ClassItems());
    FSiteTree->SetPopupMenu(popup);
    // allow is written on every path: a null page refuses the drop. So does an exception from
    // AllowDrop, which is also reported through CommandFailed.
    connect(FSiteTree, &TframeSiteTree::DropStarting, this, [this](TPageProps* dragged, bool* allow) {
        try {
            *allow = dragged && FTreeCommands->AllowDrop(*dragged);
        } catch (const std::exception& e) {
            *allow = false;
            CommandFailed(e);
        }
    });
    connect(FSiteTree, &TframeSiteTree::TreeDropped, this, [this](bool changed) {
        // A drop that changed the tree marks it changed through MarkTreeChanged; otherwise only
        // TreeOrderChanged is set.
        if (changed)
            FEditing->MarkTreeChanged(true);
        else
            FEditing->TreeOrderChanged = true;
    });

    // A module item runs its module's command; one without stays off, even
    // when a visibility rule shows it.
    for (QAction* a : m.ModuleCommandItems()) {
        // Module items start disabled, and UpdateModuleCommands enables them later. A trigger runs
        // the command only when one is registered for this action and the item is enabled at that
        // moment.
        a->setEnabled(false);
        connect(a, &QAction::triggered, this, [this, a] {
            const auto command = ModuleCommands.constFind(a);
            if (command != ModuleCommands.cend() && a->isEnabled())
                RunCommand(command->Run);
        });
    }
}

bool TfrmMain::HandleKey(int key, Qt::KeyboardModifiers mods)
{
    TMainMenus& m = *FMenus;
    const bool none = mods == Qt::NoModifier || mods == Qt::KeypadModifier;
    // On the splash screen, Return or Enter with no modifier (keypad Enter counts as none) starts
    // the login unless it has already started. The key is consumed either way.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && none && Stack->currentWidget() == FSplash) {
        if (!LoginStarted)
            m.Login->trigger();
        return true;
    }
    // The keypad flag is stripped before comparing, so keypad Enter matches an entry for Key_Enter
    // with no modifiers. The first matching entry decides, and its result is what ClickIfAvailable
    // returns.
    for (const TMainMenus::TKey& k : m.Keys())
        if (k.Key == key && k.Mods == (mods & ~Qt::KeypadModifier))
            return ClickIfAvailable(*k.Action);
    return false;
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* e)
{
    // Keys in the site list are handled here and never reach HandleKey. Escape hides the list, and
    // Return or Enter chooses the current item. Any other key is left to the list itself.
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
    // The window's keys whichever of its controls has the focus.
    if (const QKeyEvent* key = WindowKeyPress(watched, e, *this))
        if (HandleKey(key->key(), key->modifiers()))
            return true;
    return QMainWindow::eventFilter(watched, e);
}
