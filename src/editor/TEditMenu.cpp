/*
 * Builds the Edit menu and passes its commands and the editors' keys to a TCurrentEditor. Attach
 * connects an editor's focus signals, which set or clear the current editor and enable or disable
 * the items, and installs this object as the editor's key filter. The menu items are found again
 * by their object names, so those names and the Item lookups must agree.
 */
#include "TEditMenu.h"

#include "TCurrentEditor.h"
#include "THotKeysConfig.h"
#include "TSourceEdit.h"
#include "TframeHtmlEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

TEditMenu::TEditMenu(QMenuBar& menuBar, TCurrentEditor& current, QObject* parent)
    : QObject(parent), Current(current)
{
    mnuEdit = menuBar.addMenu(QStringLiteral("Edit"));
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    // The key names are part of the captions: the keys themselves reach the
    // editor through the window's key handling, not through shortcuts.
    AddItem("mnuEditUndo", QStringLiteral("Undo         Ctrl+Z"), &TEditMenu::CmdUndo);
    AddItem("mnuEditRedo", QStringLiteral("Redo         Ctrl+Y"), &TEditMenu::CmdRedo);
    mnuEdit->addSeparator();
    AddItem("mnuEditCut", QStringLiteral("Cut            Ctrl+X"), &TEditMenu::CmdCut);
    AddItem("mnuEditCopy", QStringLiteral("Copy          Ctrl+C"), &TEditMenu::CmdCopy);
    AddItem("mnuEditPaste", QStringLiteral("Paste         Ctrl+V"), &TEditMenu::CmdPaste);
    mnuEdit->addSeparator();
    AddItem("mnuEditSelectAll", QStringLiteral("Select All    Ctrl+A"), &TEditMenu::CmdSelectAll);
    mnuEdit->addSeparator();
    AddItem("mnuEditFind", QStringLiteral("Find                           Ctrl+F"), &TEditMenu::CmdFind);
    AddItem("mnuEditFindAgain", QStringLiteral("Find Again                 F3"), &TEditMenu::CmdFindAgain);
    AddItem("mnuEditReplace", QStringLiteral("Find and Replace      Ctrl+H"), &TEditMenu::CmdReplace);
    AddItem("mnuEditSpelling", QStringLiteral("Check Spelling...     F7"), &TEditMenu::CmdSpelling);
    mnuEdit->addSeparator();
    AddItem("mnuEditRestore", QStringLiteral("Restore"), &TEditMenu::CmdRestore);
    // The items start disabled until an editor takes the focus.
    EditorLeft();
}

// The object name set here is what Item looks up later; the action is created as a child of the
// menu.
QAction* TEditMenu::AddItem(const char* name, const QString& caption, void (TEditMenu::*command)())
{
    QAction* action = mnuEdit->addAction(caption);
    action->setObjectName(QLatin1String(name));
    connect(action, &QAction::triggered, this, command);
    return action;
}

// Returns null for an unknown name, and the callers use the result without checking it.
QAction* TEditMenu::Item(const QString& name) const
{
    return mnuEdit->findChild<QAction*>(name);
}

// Both the menu and each action are switched, separators excepted.
void TEditMenu::SetItemsEnabled(bool enabled)
{
    mnuEdit->setEnabled(enabled);
    for (QAction* action : mnuEdit->actions())
        if (!action->isSeparator())
            action->setEnabled(enabled);
}

// Everything is enabled first; then Restore needs an existing backup and Spelling needs an HTML
// frame.
void TEditMenu::EditorEntered()
{
    SetItemsEnabled(true);
    Item(QStringLiteral("mnuEditRestore"))->setEnabled(Current.BackupExists());
    Item(QStringLiteral("mnuEditSpelling"))->setEnabled(Current.Kind() == TCurrentEditor::HtmlFrame);
}

void TEditMenu::EditorLeft()
{
    SetItemsEnabled(false);
}

// With no current editor both items are disabled, since CanUndo and CanRedo return false.
void TEditMenu::UpdateUndoRedo()
{
    Item(QStringLiteral("mnuEditUndo"))->setEnabled(Current.CanUndo());
    Item(QStringLiteral("mnuEditRedo"))->setEnabled(Current.CanRedo());
}

void TEditMenu::Attach(TframeHtmlEdit& frame)
{
    // The frame signals a null pointer when its editor loses the focus.
    connect(&frame, &TframeHtmlEdit::EditorFocus, this, [this](TframeHtmlEdit* focused) {
        if (focused) {
            Current.SetFrame(focused);
            EditorEntered();
        } else {
            Current.Clear();
            EditorLeft();
        }
    });
    // The filter sits on the frame's inner editor, where the key presses arrive.
    frame.Editor()->installEventFilter(this);
}

void TEditMenu::Attach(TSourceEdit& memo)
{
    // The memo is captured by reference, so it must outlive this object's connection to it.
    connect(&memo, &TSourceEdit::FocusEntered, this, [this, &memo] {
        Current.SetMemo(&memo);
        EditorEntered();
    });
    connect(&memo, &TSourceEdit::FocusLeft, this, [this] {
        Current.Clear();
        EditorLeft();
    });
    memo.installEventFilter(this);
}

// Other events pass through untouched. The OwnKeys hook gets the first refusal, keys without a
// virtual-key code are never consumed, and HandleKey's answer decides whether the editor sees the
// key.
bool TEditMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto& key = static_cast<QKeyEvent&>(*event);
    if (OwnKeys && OwnKeys(key))
        return true;
    const int virtualKey = VirtualKeyOf(key.key());
    if (virtualKey == 0)
        return false;
    return Current.HandleKey(key.modifiers() & Qt::ShiftModifier, key.modifiers() & Qt::ControlModifier,
                             virtualKey);
}

void TEditMenu::CmdUndo()
{
    Current.Undo();
}

void TEditMenu::CmdRedo()
{
    Current.Redo();
}

void TEditMenu::CmdCut()
{
    Current.Cut();
}

void TEditMenu::CmdCopy()
{
    Current.Copy();
}

void TEditMenu::CmdPaste()
{
    // Pictures on the clipboard take precedence; text is pasted only when the editor did not
    // handle pictures.
    if (TSourceEdit* editor = Current.Editor(); editor && editor->PastePictures())
        return;
    Current.Paste(QApplication::clipboard()->text());
}

void TEditMenu::CmdSelectAll()
{
    Current.SelectAll();
}

void TEditMenu::CmdFind()
{
    // A cancelled dialog does not search.
    if (Current.ShowFindDialog(false))
        Current.FindNext();
}

void TEditMenu::CmdFindAgain()
{
    Current.FindNext();
}

void TEditMenu::CmdReplace()
{
    if (Current.ShowFindDialog(true))
        Current.Replace();
}

void TEditMenu::CmdRestore()
{
    Current.RestoreBackup();
}

void TEditMenu::CmdSpelling()
{
    Current.CheckSpelling();
}
