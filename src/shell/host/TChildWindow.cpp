#include "TChildWindow.h"

#include "TControlUtils.h"
#include "TCurrentEditor.h"
#include "TEditMenu.h"
#include "TFormsWindowsMenuManager.h"
#include "TModuleHost.h"
#include "TSourceEdit.h"
#include "TWindowGeometry.h"
#include "TframeHtmlEdit.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QWindow>

TChildWindow::TChildWindow(TModuleHost& host, const QString& name) : FHost(host)
{
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose, false);
    // A window the main window owns (see StayAboveMainWindow): window systems
    // keep such windows above their owner only for this type; it keeps the
    // buttons of an ordinary window and is modal to nothing.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    qApp->installEventFilter(this);
}

TChildWindow::~TChildWindow()
{
    qApp->removeEventFilter(this);
}

void TChildWindow::BuildMenus(bool withEditMenu, const TMenuCaptions& captions)
{
    QMenuBar* bar = menuBar();
    FFileMenu = bar->addMenu(QStringLiteral("&File"));
    FFileMenu->setObjectName(QStringLiteral("mnuFile"));
    auto item = [this](QMenu* menu, const char* name, const QString& caption) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    FSave = item(FFileMenu, "mnuFileSave", captions.Save);
    FCancel = item(FFileMenu, "mnuFileCancel", captions.Cancel);
    FFileMenu->addSeparator();
    FExit = item(FFileMenu, "mnuFileExit", captions.Exit);
    connect(FSave, &QAction::triggered, this, [this] { Run([this] { SaveChanges(); }); });
    connect(FCancel, &QAction::triggered, this, [this] { Run([this] { CancelChanges(); }); });
    connect(FExit, &QAction::triggered, this, &QWidget::close);

    if (withEditMenu) {
        FEditMenu = new TEditMenu(*bar, FHost.CurrentEditor(), this);
        connect(FEditMenu->Menu(), &QMenu::aboutToShow, FEditMenu, &TEditMenu::UpdateUndoRedo);
    }

    FWindowsMenu = bar->addMenu(QStringLiteral("&Windows"));
    FWindowsMenu->setObjectName(QStringLiteral("mnuWindows"));
    FHelpMenu = bar->addMenu(QStringLiteral("&Help"));
    FHelpMenu->setObjectName(QStringLiteral("mnuHelp"));
    const struct
    {
        const char* Name;
        const char* Caption;
        const char* Path;
    } help[] = {{"mnuHelpManual", "On Line Manual", "/manual/"},
                {"mnuHelpTutorial", "Tutorial", "/tutorial/"},
                {"mnuHelpCheatSheet", "Cheat Sheet", "/cheatsheet/"}};
    for (const auto& h : help) {
        const QString path = QLatin1String(h.Path);
        connect(item(FHelpMenu, h.Name, QLatin1String(h.Caption)), &QAction::triggered, this,
                [this, path] { Run([&] { FHost.ShowHelp(path); }); });
    }
    SetModified(false);
    FHost.WindowsMenus().Track(this);
}

QMenu* TChildWindow::InsertMenu(const QString& name, const QString& caption)
{
    auto* menu = new QMenu(caption, this);
    menu->setObjectName(name);
    menuBar()->insertMenu(FWindowsMenu ? FWindowsMenu->menuAction() : nullptr, menu);
    return menu;
}

void TChildWindow::AttachEditor(TframeHtmlEdit& frame)
{
    if (FEditMenu)
        FEditMenu->Attach(frame);
    connect(&frame, &TframeHtmlEdit::Changed, this, [this, &frame] {
        if (Loading())
            return;
        // Every edit leaves a copy behind in case the program dies.
        if (FHost.CurrentEditor().Frame() == &frame)
            FHost.CurrentEditor().SaveBackup();
        if (FEditMenu)
            FEditMenu->UpdateUndoRedo();
        Edited();
    });
}

void TChildWindow::AttachEditor(TSourceEdit& memo)
{
    if (FEditMenu)
        FEditMenu->Attach(memo);
    connect(&memo, &TSourceEdit::textChanged, this, [this, &memo] {
        if (Loading())
            return;
        if (FHost.CurrentEditor().Editor() == &memo)
            FHost.CurrentEditor().SaveBackup();
        if (FEditMenu)
            FEditMenu->UpdateUndoRedo();
        Edited();
    });
}

QHBoxLayout* TChildWindow::SaveCancelRow(QWidget* parent, const QString& saveHint, const QString& cancelHint)
{
    const auto button = [parent](const char* name, const char* caption, const QString& hint) {
        auto* b = new QPushButton(QLatin1String(caption), parent);
        b->setObjectName(QLatin1String(name));
        if (!hint.isEmpty())
            b->setToolTip(hint);
        return b;
    };
    auto* row = new QHBoxLayout;
    QPushButton* save = button("btnSave", "Save", saveHint);
    QPushButton* cancel = button("btnCancel", "Cancel", cancelHint);
    row->addWidget(save);
    row->addWidget(cancel);
    AttachSaveCancel(save, cancel);
    return row;
}

void TChildWindow::AttachSaveCancel(QPushButton* save, QPushButton* cancel)
{
    FSaveButton = save;
    FCancelButton = cancel;
    // Through the actions, so a button never saves what the menu would not.
    connect(save, &QPushButton::clicked, this, [this] {
        if (FSave)
            FSave->trigger();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (FCancel)
            FCancel->trigger();
    });
    save->setEnabled(FModified);
    cancel->setEnabled(FModified);
}

void TChildWindow::SetModified(bool modified)
{
    FModified = modified;
    for (QAction* a : {FSave, FCancel})
        if (a)
            a->setEnabled(modified);
    for (QPushButton* b : {FSaveButton, FCancelButton})
        if (b)
            b->setEnabled(modified);
    ModifiedChanged();
}

void TChildWindow::Edited()
{
    if (!Loading())
        SetModified(true);
}

bool TChildWindow::CloseQuery()
{
    if (!FModified)
        return true;
    switch (AskYesNoCancel(CloseQuestion(), 0)) {
    case MsgYes:
        try {
            return SaveChanges() && !FModified;
        } catch (const std::exception& e) {
            ShowException(e);
            return false;
        }
    case MsgNo:
        DropChanges();
        SetModified(false);
        return true;
    default:
        return false;
    }
}

void TChildWindow::BringToFront()
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void TChildWindow::Run(const std::function<void()>& command)
{
    try {
        command();
    } catch (const std::exception& e) {
        ShowException(e);
    }
}

bool TChildWindow::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        ReceiveMessages();
    return QMainWindow::event(e);
}

void TChildWindow::showEvent(QShowEvent* e)
{
    if (!e->spontaneous()) {
        PlaceWindow(*this, FHost.MainWindow());
        StayAboveMainWindow();
    }
    QMainWindow::showEvent(e);
    // A window shown without being activated (no window manager, or one that
    // keeps the focus where it is) still catches up with the board.
    ReceiveMessages();
}

void TChildWindow::StayAboveMainWindow()
{
    // Owned by the main window, as the window system knows it: a click on the
    // main window (its menu, a maximized main window) leaves this one above
    // it, and it goes and comes back with the main window. Ownership stays
    // with the collections, so only the window system's link is made here.
    QWidget* main = FHost.MainWindow();
    if (!main || main == this || !windowHandle())
        return;
    main->winId(); // makes the main window's native window if it has none yet
    if (main->windowHandle())
        windowHandle()->setTransientParent(main->windowHandle());
}

void TChildWindow::closeEvent(QCloseEvent* e)
{
    if (!CloseQuery()) {
        e->ignore();
        return;
    }
    SaveWindow(*this);
    e->accept();
}

bool TChildWindow::HandleKey(int key, Qt::KeyboardModifiers mods)
{
    mods &= ~Qt::KeypadModifier;
    if (key == Qt::Key_Escape && mods == Qt::NoModifier && FCancel)
        return ClickIfAvailable(*FCancel);
    if (key == Qt::Key_S && mods == Qt::ControlModifier && FSave)
        return ClickIfAvailable(*FSave);
    return false;
}

bool TChildWindow::eventFilter(QObject* watched, QEvent* e)
{
    // The window's keys whichever of its controls has the focus.
    if (const QKeyEvent* key = WindowKeyPress(watched, e, *this))
        if (HandleKey(key->key(), key->modifiers()))
            return true;
    return QMainWindow::eventFilter(watched, e);
}
