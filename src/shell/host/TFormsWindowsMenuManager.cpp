/*
 * Maintains the Windows menus from events. The event filter turns Show, Hide and title changes
 * into Shown, Hidden and CaptionChanged, and a destroyed handler prunes windows that are gone.
 * Listed holds each shown child window with its creation key as text, in the order shown, and
 * every menu is built from it. Each change rebuilds the main window's menu and those of the listed
 * windows. Every menu lists the main window first, then the listed windows except its owner, and
 * its items hold guarded pointers so that choosing a destroyed window does nothing.
 */
#include "TFormsWindowsMenuManager.h"

#include "TFormInstance.h"
#include "TTextUtils.h"

#include <QEvent>
#include <QMenu>
#include <QWidget>

#include <algorithm>

TFormsWindowsMenuManager::TFormsWindowsMenuManager(QWidget* mainWindow)
    : QObject(mainWindow), MainWindow(mainWindow)
{
}

QMenu* TFormsWindowsMenuManager::WindowsMenuOf(const QWidget* window)
{
    return window ? window->findChild<QMenu*>(QStringLiteral("mnuWindows")) : nullptr;
}

void TFormsWindowsMenuManager::Track(QWidget* window)
{
    if (!window)
        return;
    window->installEventFilter(this);
    // A window destroyed while listed must not stay in the menus. A widget
    // reports its destruction before its guards are cleared.
    connect(window, &QObject::destroyed, this, [this](QObject* gone) {
        // The main window's destruction only clears MainWindow, so later rebuilds skip its menu.
        if (gone == static_cast<QObject*>(MainWindow.data())) {
            MainWindow = nullptr;
            return;
        }
        Listed.removeIf([gone](const auto& entry) {
            return entry.second.isNull() || static_cast<QObject*>(entry.second.data()) == gone;
        });
        RebuildMenus();
    });
    // A window that is already shown when tracked gets no Show event, so it is listed now. A
    // hidden one only gets its own menu filled.
    if (window->isVisible())
        Shown(window);
    else
        RebuildMenu(window);
}

bool TFormsWindowsMenuManager::Shown(QWidget* window)
{
    const TFormInstance* instance = TFormInstance::Of(window);
    bool added = false;
    if (instance && IndexOf(window) < 0) {
        const QString key = QString::number(instance->CreationKey());
        const bool keyTaken = std::any_of(Listed.cbegin(), Listed.cend(),
                                          [&key](const auto& entry) { return entry.first == key; });
        // Keys are compared as text. A second window with the same creation key is refused, and
        // the first keeps its entry.
        if (!keyTaken) {
            Listed.append({key, window});
            added = true;
        }
    }
    RebuildMenus();
    // A shown window that is not listed (the main window, a refused key)
    // still gets its own menu.
    if (IndexOf(window) < 0)
        RebuildMenu(window);
    return added;
}

void TFormsWindowsMenuManager::Hidden(QWidget* window)
{
    const int index = IndexOf(window);
    if (index >= 0)
        Listed.removeAt(index);
    RebuildMenus();
}

void TFormsWindowsMenuManager::CaptionChanged(QWidget* window)
{
    if (window == MainWindow || IndexOf(window) >= 0)
        RebuildMenus();
}

void TFormsWindowsMenuManager::Activate(QWidget* window)
{
    QWidget* target = window ? window : MainWindow.data();
    if (!target)
        return;
    if (target->isMinimized())
        target->showNormal();
    target->show();
    target->raise();
    target->activateWindow();
}

QList<QWidget*> TFormsWindowsMenuManager::ListedWindows() const
{
    QList<QWidget*> windows;
    for (const auto& entry : Listed)
        if (entry.second)
            windows.append(entry.second.data());
    return windows;
}

void TFormsWindowsMenuManager::RebuildMenus()
{
    // Hidden windows are rebuilt when they are shown again, so the menus of
    // the main window and of the shown windows are the ones to keep right.
    RebuildMenu(MainWindow);
    for (QWidget* window : ListedWindows())
        RebuildMenu(window);
}

bool TFormsWindowsMenuManager::eventFilter(QObject* watched, QEvent* event)
{
    auto* window = qobject_cast<QWidget*>(watched);
    if (window && window->isWindow()) {
        switch (event->type()) {
        case QEvent::Show:
            Shown(window);
            break;
        case QEvent::Hide:
            // A minimized window is still open: it stays listed.
            if (!window->isMinimized())
                Hidden(window);
            break;
        case QEvent::WindowTitleChange:
            CaptionChanged(window);
            break;
        default:
            break;
        }
    }
    // The event is passed on and never swallowed.
    return QObject::eventFilter(watched, event);
}

void TFormsWindowsMenuManager::RebuildMenu(QWidget* owner)
{
    QMenu* menu = WindowsMenuOf(owner);
    if (!menu)
        return;
    menu->clear();
    // The main window is offered only in the other windows' menus, and not at all once it is
    // destroyed.
    if (owner != MainWindow && MainWindow)
        AddItem(*menu, MainWindow);
    for (QWidget* window : ListedWindows())
        if (window != owner)
            AddItem(*menu, window);
    // An empty menu is greyed together with its menu-bar entry, as with the main window when no
    // child window is shown.
    const bool hasItems = !menu->actions().isEmpty();
    menu->setEnabled(hasItems);
    menu->menuAction()->setEnabled(hasItems);
}

int TFormsWindowsMenuManager::IndexOf(const QWidget* window) const
{
    for (int i = 0; i < Listed.size(); ++i)
        if (Listed[i].second == window)
            return i;
    return -1;
}

void TFormsWindowsMenuManager::AddItem(QMenu& menu, QWidget* window)
{
    QPointer<QWidget> target(window);
    // The caption is read at rebuild time, which is why a caption change triggers a rebuild.
    menu.addAction(CaptionOf(window->windowTitle()), this, [this, target] {
        if (target)
            Activate(target);
    });
}
