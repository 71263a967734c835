#pragma once
// The Edit menu of a window that holds editors, and the window's handling of
// editing keys: the menu follows the focus (enabled while an editor has it,
// "Restore" only when that editor has a backup), its items call the window's
// current editor, and every key pressed in an attached editor goes first to
// the window's own shortcuts, then to the current editor.

#include <QObject>

#include <functional>

class QAction;
class QKeyEvent;
class QMenu;
class QMenuBar;
class TCurrentEditor;
class TframeHtmlEdit;
class TSourceEdit;

class TEditMenu : public QObject
{
    Q_OBJECT
public:
    TEditMenu(QMenuBar& menuBar, TCurrentEditor& current, QObject* parent = nullptr);

    QMenu* Menu() const { return mnuEdit; }
    QAction* Item(const QString& name) const;

    void Attach(TframeHtmlEdit& frame);
    void Attach(TSourceEdit& memo);

    // The window's own keys (save, cancel, ...), tested before the editor's;
    // true when the key was used.
    std::function<bool(QKeyEvent&)> OwnKeys;

    // Undo and Redo enabled from what the current editor can do.
    void UpdateUndoRedo();
    // The menu as it is while an editor has the focus, or while none has.
    void EditorEntered();
    void EditorLeft();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* AddItem(const char* name, const QString& caption, void (TEditMenu::*command)());
    void SetItemsEnabled(bool enabled);
    void CmdUndo();
    void CmdRedo();
    void CmdCut();
    void CmdCopy();
    void CmdPaste();
    void CmdSelectAll();
    void CmdFind();
    void CmdFindAgain();
    void CmdReplace();
    void CmdRestore();
    void CmdSpelling();

    TCurrentEditor& Current;
    QMenu* mnuEdit = nullptr;
};
