/*
 * Routes the Edit commands to whichever editor is current, either a frame's inner editor or a lone
 * memo, never both. Focus handlers call SetFrame, SetMemo or Clear, and every command then goes
 * through Editor(), doing nothing when that is null. Find and replace share the dialog values kept
 * in the public fields. Backups are keyed by BackupId plus the editor's backup name and written
 * atomically to the "bak" folder.
 */
#include "TCurrentEditor.h"

#include "THotKeysConfig.h"
#include "TMessages.h"
#include "TModal.h"
#include "TProgramFolders.h"
#include "TSourceEdit.h"
#include "TframeHtmlEdit.h"
#include "TfrmSpelling.h"
#include "TfrmFind.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSaveFile>

TCurrentEditor::TCurrentEditor(QWidget* owner) : Owner(owner) {}

// Setting one source clears the other, so Kind and Editor never see two editors at once.
void TCurrentEditor::SetFrame(TframeHtmlEdit* frame)
{
    FFrame = frame;
    FMemo = nullptr;
}

void TCurrentEditor::SetMemo(TSourceEdit* memo)
{
    FMemo = memo;
    FFrame = nullptr;
}

void TCurrentEditor::Clear()
{
    FFrame = nullptr;
    FMemo = nullptr;
}

int TCurrentEditor::Kind() const
{
    if (FFrame)
        return HtmlFrame;
    return FMemo ? PlainEditor : NoEditor;
}

// For a frame the editor is asked of the frame each time rather than stored.
TSourceEdit* TCurrentEditor::Editor() const
{
    if (FFrame)
        return FFrame->Editor();
    return FMemo;
}

TframeHtmlEdit* TCurrentEditor::Frame() const
{
    return FFrame;
}

// The frame's own hot keys are tried first, before the focus check; the keys below act only while
// the editor itself has the focus.
bool TCurrentEditor::HandleKey(bool shift, bool ctrl, int keyCode)
{
    TSourceEdit* editor = Editor();
    if (!editor)
        return false;
    if (FFrame && FFrame->HandleHotKey(shift, ctrl, keyCode))
        return true;
    if (!editor->hasFocus())
        return false;
    // Ctrl+A counts only without Shift, while Ctrl+Y, Ctrl+F and Ctrl+H accept Shift too.
    if (ctrl && !shift && keyCode == 'A') {
        SelectAll();
        return true;
    }
    if (ctrl && keyCode == 'Y') {
        Redo();
        return true;
    }
    // The key is consumed even when the dialog is cancelled.
    if (ctrl && keyCode == 'F') {
        if (ShowFindDialog(false))
            FindNext();
        return true;
    }
    if (!shift && !ctrl && keyCode == TVirtualKey::F3) {
        FindNext();
        return true;
    }
    // Without a frame, F7 falls through and the key reaches the editor.
    if (!shift && !ctrl && keyCode == TVirtualKey::F7 && FFrame) {
        CheckSpelling();
        return true;
    }
    if (ctrl && keyCode == 'H') {
        if (ShowFindDialog(true))
            Replace();
        return true;
    }
    return false;
}

void TCurrentEditor::Undo()
{
    if (TSourceEdit* editor = Editor())
        editor->undo();
}

void TCurrentEditor::Redo()
{
    if (TSourceEdit* editor = Editor())
        editor->redo();
}

bool TCurrentEditor::CanUndo() const
{
    TSourceEdit* editor = Editor();
    return editor && editor->isUndoAvailable();
}

bool TCurrentEditor::CanRedo() const
{
    TSourceEdit* editor = Editor();
    return editor && editor->isRedoAvailable();
}

void TCurrentEditor::Cut()
{
    if (TSourceEdit* editor = Editor())
        editor->cut();
}

void TCurrentEditor::Copy()
{
    if (TSourceEdit* editor = Editor())
        editor->copy();
}

void TCurrentEditor::Paste(const QString& text)
{
    if (TSourceEdit* editor = Editor())
        editor->TypeText(text);
}

void TCurrentEditor::SelectAll()
{
    if (TSourceEdit* editor = Editor())
        editor->selectAll();
}

bool TCurrentEditor::ShowFindDialog(bool replaceMode)
{
    // Each dialog starts with the not-found message switched on; only an accepted replace-all run
    // turns it off.
    ShowNotFound = true;
    TfrmFind dialog(replaceMode, Owner);
    dialog.edtFind->setText(FindText);
    dialog.chkCase->setChecked(MatchCase);
    dialog.chkWhole->setChecked(WholeWords);
    if (replaceMode) {
        dialog.edtReplace->setText(ReplaceText);
        dialog.chkReplaceAll->setChecked(ReplaceAll);
        dialog.chkPrompt->setChecked(PromptOnReplace);
    }
    if (ShowModal(dialog) != QDialog::Accepted)
        return false;
    FindText = dialog.edtFind->text();
    MatchCase = dialog.chkCase->isChecked();
    WholeWords = dialog.chkWhole->isChecked();
    if (replaceMode) {
        ReplaceText = dialog.edtReplace->text();
        ReplaceAll = dialog.chkReplaceAll->isChecked();
        PromptOnReplace = dialog.chkPrompt->isChecked();
        // During a replace-all run the search runs until nothing is found, so the final miss stays
        // silent.
        ShowNotFound = !ReplaceAll;
    }
    return true;
}

bool TCurrentEditor::FindNext()
{
    TSourceEdit* editor = Editor();
    // An empty search text never searches and shows nothing.
    if (!editor || FindText.isEmpty())
        return false;
    if (editor->FindForward(FindText, MatchCase, WholeWords))
        return true;
    if (ShowNotFound)
        ShowError(MessageText(QStringLiteral("000009a")) + FindText + MessageText(QStringLiteral("000009b")));
    return false;
}

// An empty replacement deletes the selected match; in a frame's editor the text goes through the
// frame's InsertText, elsewhere it is typed.
void TCurrentEditor::ReplaceMatch(TSourceEdit& editor)
{
    if (ReplaceText.isEmpty())
        editor.removeSelectedText();
    else if (FFrame && FFrame->Editor() == &editor)
        FFrame->InsertText(ReplaceText, 0);
    else
        editor.TypeText(ReplaceText);
}

void TCurrentEditor::CheckSpelling()
{
    if (FFrame && FFrame->Spelling())
        TfrmSpelling::Walk(*FFrame->Editor(), *FFrame->Spelling(), Owner);
}

// Three paths: a single replacement with an optional yes/no question, a silent replace-all in one
// call, or a loop that asks about each match.
void TCurrentEditor::Replace()
{
    // The editor is held for the whole run: the questions take the focus
    // away from it.
    QPointer<TSourceEdit> editor = Editor();
    if (!editor)
        return;
    // Each question is three message pieces with the matched text and the replacement between
    // them.
    const auto question = [this](const char* a, const char* b, const char* c, const QString& matched) {
        return MessageText(QLatin1String(a)) + matched + MessageText(QLatin1String(b)) + ReplaceText +
               MessageText(QLatin1String(c));
    };
    if (!ReplaceAll) {
        if (!FindNext())
            return;
        const QString matched = editor->selectedText();
        if (PromptOnReplace &&
            !AskYesNo({question("000006a", "000006b", "000006c", matched),
                       MessageText(QStringLiteral("000007a")), MessageText(QStringLiteral("000008a"))},
                      false))
            return;
        ReplaceMatch(*editor);
        return;
    }
    if (!PromptOnReplace) {
        editor->ReplaceAllForward(FindText, MatchCase, WholeWords, ReplaceText);
        return;
    }
    // One undo step and one change notification for the whole run.
    TSourceEdit::TBatch batch(*editor);
    editor->beginUndoAction();
    // The QPointer is checked on every round because the editor can be destroyed while a question
    // is open.
    while (editor && FindNext()) {
        const QString matched = editor->selectedText();
        const int answer = AskYesNoCancel(
            {question("000002a", "000002b", "000002c", matched), MessageText(QStringLiteral("000003a")),
             MessageText(QStringLiteral("000004a")), MessageText(QStringLiteral("000005a"))},
            0);
        // Cancel ends the run; an answer other than Yes leaves that match as it is and searches
        // on.
        if (answer == MsgCancel)
            break;
        if (answer == MsgYes)
            ReplaceMatch(*editor);
    }
    // The undo group is closed only if the editor still exists.
    if (editor)
        editor->endUndoAction();
}

// The sign is written apart and the absolute value is taken in 64 bits, so the lowest qint32 still
// fits the ten digits; folder "/b", id -5 and name "memo" give "/b/-0000000005_6d656d6f.bak".
QString BackupFileNameFor(const QString& folder, qint32 backupId, const QString& editorName)
{
    const QString digits =
        QString::number(qAbs(static_cast<qint64>(backupId))).rightJustified(10, QLatin1Char('0'));
    return folder + QLatin1Char('/') + (backupId < 0 ? QStringLiteral("-") : QString()) + digits +
           QLatin1Char('_') + QString::fromLatin1(editorName.toUtf8().toHex()) + QStringLiteral(".bak");
}

namespace {
// The dynamic property that SetBackupName sets on an editor widget.
constexpr const char* kBackupName = "backupName";
} // namespace

void SetBackupName(QWidget& editor, const QString& name)
{
    editor.setProperty(kBackupName, name);
}

QString BackupNameOf(const QWidget& editor)
{
    // An editor without the property falls back to its objectName, so unnamed editors of one
    // window share a file.
    const QVariant name = editor.property(kBackupName);
    return name.isValid() ? name.toString() : editor.objectName();
}

QString TCurrentEditor::EditorName() const
{
    if (FFrame)
        return BackupNameOf(*FFrame);
    return FMemo ? BackupNameOf(*FMemo) : QString();
}

QString TCurrentEditor::BackupFileName() const
{
    // The "bak" folder is created on every call, even when only the existence of the file is asked
    // about.
    return BackupFileNameFor(BesideProgram(QStringLiteral("bak"), true), BackupId, EditorName());
}

bool TCurrentEditor::SaveBackup()
{
    TSourceEdit* editor = Editor();
    if (!editor)
        return false;
    const QString path = BackupFileName();
    QSaveFile file(path);
    // Written aside and renamed, so that a crash while writing leaves the
    // previous backup whole.
    const bool written =
        file.open(QIODevice::WriteOnly) && file.write(editor->Text().toUtf8()) >= 0 && file.commit();
    if (written) {
        if (FailedBackup == path)
            FailedBackup.clear();
        return true;
    }
    // Only the first failure for a given path is reported, so repeated automatic saves do not keep
    // raising the same error.
    if (FailedBackup != path) {
        FailedBackup = path;
        ShowError(QStringLiteral("Cannot create file \"%1\". %2")
                      .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
    return false;
}

bool TCurrentEditor::BackupExists() const
{
    return Editor() && QFileInfo::exists(BackupFileName());
}

void TCurrentEditor::RestoreBackup()
{
    TSourceEdit* editor = Editor();
    if (!editor)
        return;
    const QString path = BackupFileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowError(QStringLiteral("Cannot open file \"%1\". %2")
                      .arg(QDir::toNativeSeparators(path), file.errorString()));
        return;
    }
    // The file is read as UTF-8, the same encoding SaveBackup writes.
    editor->ReplaceWholeText(QString::fromUtf8(file.readAll()));
}
