#pragma once
// Keeps a "Windows" menu in every window listing all the other shown windows,
// the main window first. A window's Windows menu is its child QMenu with the
// objectName "mnuWindows"; a window without one is listed but gets no menu.
//
// Track(window) does the bookkeeping by itself (show, hide, close, caption
// changes); Shown, Hidden and CaptionChanged are there for callers that
// report those themselves.

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>

class QMenu;
class QWidget;

class TFormsWindowsMenuManager : public QObject
{
    Q_OBJECT
public:
    explicit TFormsWindowsMenuManager(QWidget* mainWindow);

    // The Windows menu of a window; nullptr when it has none.
    static QMenu* WindowsMenuOf(const QWidget* window);

    // Follows the window's show, hide and caption changes from now on; a
    // window already on screen is listed at once.
    void Track(QWidget* window);

    // Lists a shown child window (it needs a TFormInstance, whose creation key
    // is its key) and rebuilds every Windows menu. A key already listed is
    // refused: false.
    bool Shown(QWidget* window);
    // Takes a hidden or closed window off the list and rebuilds.
    void Hidden(QWidget* window);
    // Rebuilds when the window is listed, so every menu shows its new caption.
    void CaptionChanged(QWidget* window);
    // Brings the window to the front, restored if minimized; with none, the
    // main window.
    void Activate(QWidget* window);

    // The listed windows in the order they were shown.
    QList<QWidget*> ListedWindows() const;

    void RebuildMenus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RebuildMenu(QWidget* owner);
    int IndexOf(const QWidget* window) const;
    void AddItem(QMenu& menu, QWidget* window);

    QPointer<QWidget> MainWindow;
    QList<QPair<QString, QPointer<QWidget>>> Listed; // creation key as decimal text, window
};
