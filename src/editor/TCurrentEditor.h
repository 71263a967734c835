#pragma once
// The object behind a window's Edit menu and editing keys: knows which of the
// window's editors has the focus, forwards the menu commands and keys to it,
// runs find and replace with their questions, and keeps a crash-recovery
// copy of the editor's text in the "bak" folder.

#include <QPointer>
#include <QString>

class QWidget;
class TframeHtmlEdit;
class TSourceEdit;

class TCurrentEditor
{
public:
    enum TKind { NoEditor = 0, PlainEditor = 1, HtmlFrame = 2 };

    // The owner window is the find dialog's parent.
    explicit TCurrentEditor(QWidget* owner);

    void SetFrame(TframeHtmlEdit* frame);
    void SetMemo(TSourceEdit* memo);
    void Clear();
    int Kind() const;
    // The editor that the commands act on: the frame's memHtml or the memo.
    TSourceEdit* Editor() const;
    TframeHtmlEdit* Frame() const;

    // Keys of the host's shortcut handling (Windows key codes); true when
    // the key was used and the editor must not see it.
    bool HandleKey(bool shift, bool ctrl, int keyCode);

    void Undo();
    void Redo();
    bool CanUndo() const;
    bool CanRedo() const;
    void Cut();
    void Copy();
    // Types text into the editor like the frame's InsertText.
    void Paste(const QString& text);
    void SelectAll();

    // The find dialog; true on OK.
    bool ShowFindDialog(bool replaceMode);
    // The next match from the caret; false (and, with ShowNotFound, the
    // not-found message) at the end of the text.
    bool FindNext();
    void Replace();
    // "Check Spelling..." (F7) in an HTML editor frame: the walk from the
    // caret over the misspelt words. Plain editors hold style sheets and
    // code, never a reader's text: nothing happens there.
    void CheckSpelling();

    // "bak" beside the program + BackupId in ten digits + "_" + the editor's
    // backup name (BackupNameOf) in hexadecimal + ".bak".
    QString BackupFileName() const;
    // Writes the editor's text to its backup file. A failure shows the file
    // error once (until a write to that file succeeds again) and returns
    // false; the edit itself stays done.
    bool SaveBackup();
    bool BackupExists() const;
    // Replaces the editor's text with its backup as one edit; a missing file
    // shows the file error and leaves the text alone.
    void RestoreBackup();

    // The find dialog's last values, kept for Find Again and the next dialog.
    QString FindText;
    QString ReplaceText;
    bool MatchCase = false;
    bool WholeWords = false;
    bool ReplaceAll = false;
    bool PromptOnReplace = false;
    bool ShowNotFound = true;
    // Keys the backup files; the main window sets the website's host id.
    qint32 BackupId = 0;

private:
    QString EditorName() const;
    void ReplaceMatch(TSourceEdit& editor);

    QPointer<QWidget> Owner;
    QPointer<TframeHtmlEdit> FFrame;
    QPointer<TSourceEdit> FMemo;
    QString FailedBackup; // the file whose last write failed and was reported
};

// The name that keys an editor's backup file: its objectName, unless its
// window gave it another. Windows that share the main window's backup id
// and hold editors of the same name as another window's give theirs a name
// of their own, or the two would write over each other's backups.
void SetBackupName(QWidget& editor, const QString& name);
QString BackupNameOf(const QWidget& editor);

// The backup file name of an editor: folder + "/" + id in ten digits + "_" +
// the name as two lower-case hexadecimal digits per byte + ".bak".
QString BackupFileNameFor(const QString& folder, qint32 backupId, const QString& editorName);
