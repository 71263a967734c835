// The current editor behind the Edit menus: find, find again and replace with
// their dialog and questions, editing keys, backups and their file names,
// the Edit menu following the focus, and the "Edit as HTML" dialog.

#include "TCurrentEditor.h"

#include "TEditMenu.h"
#include "TModalScript.h"
#include "TProgramFolders.h"
#include "TScriptedResponder.h"
#include "TSourceEdit.h"
#include "TTempSettings.h"
#include "TWidgetFinder.h"
#include "TframeHtmlEdit.h"
#include "TfrmHtmlEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {
// A window with one HTML frame and one plain editor, the frame current.
class CurrentEditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The object name is set on the window, the frame and the memo, but not on the line edit.
        Window = std::make_unique<QWidget>();
        Window->setObjectName(QStringLiteral("frmTest"));
        auto* layout = new QVBoxLayout(Window.get());
        MenuBar = new QMenuBar(Window.get());
        layout->setMenuBar(MenuBar);
        Frame = new TframeHtmlEdit(Window.get());
        Frame->setObjectName(QStringLiteral("htmlEditTest"));
        Memo = new TSourceEdit(Window.get());
        Memo->setObjectName(QStringLiteral("memTest"));
        Other = new QLineEdit(Window.get());
        layout->addWidget(Frame);
        layout->addWidget(Memo);
        layout->addWidget(Other);
        // Focus decides the current editor. The line edit is never attached, so focusing it leaves
        // no current editor, which several tests use.
        Current = std::make_unique<TCurrentEditor>(Window.get());
        Menu = new TEditMenu(*MenuBar, *Current, Window.get());
        // Attaching ties the frame and the memo to the menu. The tests below show the menu's
        // enabled state and key handling following whichever attached editor has focus.
        Menu->Attach(*Frame);
        Menu->Attach(*Memo);
        Window->resize(600, 500);
        Window->show();
        Window->activateWindow();
        // Focus changes in an inactive window would not update the current editor, so the setup
        // waits for activation.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
        Frame->Editor()->setFocus();
        // Every test starts with the HTML frame as the current editor.
        ASSERT_EQ(Current->Kind(), TCurrentEditor::HtmlFrame);
    }

    void TearDown() override
    {
        // Backup files written during a test are deleted after it so they cannot affect later
        // tests.
        for (const QString& file : Written)
            QFile::remove(file);
    }

    void Load(const QString& text)
    {
        // The caret goes back to character 0 so that searches and replaces start at the beginning
        // of the new text.
        Frame->SetText(text);
        Frame->Editor()->SetCaretChar(0);
    }

    QString Selected() const { return Frame->Editor()->selectedText(); }
    int SelectionStart() const { return Frame->Editor()->SelectionStartChar(); }

    void Remember(const QString& file) { Written.append(file); }

    TTempSettings Settings;
    std::unique_ptr<QWidget> Window;
    QMenuBar* MenuBar = nullptr;
    TframeHtmlEdit* Frame = nullptr;
    TSourceEdit* Memo = nullptr;
    QLineEdit* Other = nullptr;
    std::unique_ptr<TCurrentEditor> Current;
    TEditMenu* Menu = nullptr;
    QStringList Written;
};
} // namespace

TEST_F(CurrentEditorTest, FindAndFindAgainStopAtTheEnd)
{
    TScriptedResponder responder;
    TModalScript modal;
    modal.Then(
        TModalScript::TypeAndClick(QStringLiteral("edtFind"), QStringLiteral("ab"), QStringLiteral("btnOK")));
    Load(QStringLiteral("ab ab"));
    // ShowFindDialog(false) opens the Find dialog. It returns true when OK gave a search word,
    // which is stored for the FindNext calls that follow.
    EXPECT_TRUE(Current->ShowFindDialog(false));
    EXPECT_EQ(modal.Shown().at(0).Title, QStringLiteral("Find"));
    EXPECT_TRUE(Current->FindNext());
    EXPECT_EQ(SelectionStart(), 0);
    // The match stays selected, and the caret ends after it, so the next FindNext starts past it.
    EXPECT_EQ(Frame->Editor()->CaretChar(), 2); // caret at the end of the match
    EXPECT_TRUE(Current->FindNext());
    EXPECT_EQ(SelectionStart(), 3);
    // "ab ab" holds only two matches. The third call does not wrap around; it fails and reports
    // once.
    EXPECT_FALSE(Current->FindNext());
    ASSERT_EQ(responder.Count(), 1);
    EXPECT_EQ(responder.Last().Kind, TMsgKind::Error);
    EXPECT_EQ(responder.Last().Text, QStringLiteral("\"ab\" not found"));
}

TEST_F(CurrentEditorTest, FindDialogRefusesAnEmptySearchAndKeepsItsValues)
{
    TScriptedResponder responder;
    TModalScript modal;
    modal.Then(TModalScript::Do([&](QDialog& dialog) {
        // OK with an empty search word keeps the dialog open, puts focus back in the search field
        // and shows one message.
        TModalScript::ClickButton(dialog, QStringLiteral("btnOK"));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(FindNamed<QLineEdit>(&dialog, QStringLiteral("edtFind"))->hasFocus());
        // In the Find-only dialog the replace field is hidden.
        EXPECT_FALSE(FindNamed<QLineEdit>(&dialog, QStringLiteral("edtReplace"))->isVisible());
        FindNamed<QLineEdit>(&dialog, QStringLiteral("edtFind"))->setText(QStringLiteral("x"));
        FindNamed<QCheckBox>(&dialog, QStringLiteral("chkCase"))->setChecked(true);
        TModalScript::ClickButton(dialog, QStringLiteral("btnOK"));
    }));
    modal.Then(TModalScript::Do([&](QDialog& dialog) {
        // The next dialog starts from the last values; Cancel changes nothing.
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Find and Replace"));
        EXPECT_EQ(FindNamed<QLineEdit>(&dialog, QStringLiteral("edtFind"))->text(), QStringLiteral("x"));
        EXPECT_TRUE(FindNamed<QCheckBox>(&dialog, QStringLiteral("chkCase"))->isChecked());
        EXPECT_TRUE(FindNamed<QLineEdit>(&dialog, QStringLiteral("edtReplace"))->isVisible());
        FindNamed<QLineEdit>(&dialog, QStringLiteral("edtFind"))->setText(QStringLiteral("y"));
        TModalScript::ClickButton(dialog, QStringLiteral("btnCancel"));
    }));
    // The second scripted step belongs to the ShowFindDialog(true) call below.
    EXPECT_TRUE(Current->ShowFindDialog(false));
    EXPECT_EQ(responder.Texts(), QStringList{QStringLiteral("Please enter a search word")});
    EXPECT_EQ(Current->FindText, QStringLiteral("x"));
    EXPECT_TRUE(Current->MatchCase);
    // Cancel returns false and keeps the stored values, so "y" typed before Cancel is dropped.
    EXPECT_FALSE(Current->ShowFindDialog(true));
    EXPECT_EQ(Current->FindText, QStringLiteral("x"));
}

TEST_F(CurrentEditorTest, CaseAndWholeWordsFollowTheWordSeparators)
{
    const struct
    {
        const char* Text;
        const char* Find;
        bool MatchCase, Whole;
        int Start; // -1: not found
    } cases[] = {
        {"xAb ab", "ab", false, false, 1}, {"xAb ab", "ab", true, false, 4},
        {"abc ab", "ab", false, true, 4},  {"x.ab/y", "ab", false, true, 2},
        {"a_ab ab", "ab", false, true, 5}, {"<ab>", "ab", false, true, 1},
        {"$ab%", "ab", false, true, 1},    {"\u00e9ab ab", "ab", false, true, 4},
        {"abab", "ab", false, true, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Text) + " / " + c.Find);
        Load(QString::fromUtf8(c.Text));
        Current->FindText = QString::fromUtf8(c.Find);
        Current->MatchCase = c.MatchCase;
        Current->WholeWords = c.Whole;
        // Turned off so the cases that find nothing do not show a message.
        Current->ShowNotFound = false;
        EXPECT_EQ(Current->FindNext(), c.Start >= 0);
        if (c.Start >= 0) {
            EXPECT_EQ(SelectionStart(), c.Start);
        }
    }
}

TEST_F(CurrentEditorTest, ReplaceAllWithoutPromptsEndsSilently)
{
    TScriptedResponder responder;
    TModalScript modal;
    modal.Then(TModalScript::Do([](QDialog& dialog) {
        FindNamed<QLineEdit>(&dialog, QStringLiteral("edtFind"))->setText(QStringLiteral("a"));
        FindNamed<QLineEdit>(&dialog, QStringLiteral("edtReplace"))->setText(QStringLiteral("aa"));
        FindNamed<QCheckBox>(&dialog, QStringLiteral("chkReplaceAll"))->setChecked(true);
        TModalScript::ClickButton(dialog, QStringLiteral("btnOK"));
    }));
    // Set up before Load, so the load's own Changed signals also count toward the single one
    // expected below.
    QSignalSpy changed(Frame, &TframeHtmlEdit::Changed);
    Load(QStringLiteral("a a"));
    ASSERT_TRUE(Current->ShowFindDialog(true));
    // Choosing Replace All in the dialog turns the not-found message off, so the run ends without
    // a message.
    EXPECT_FALSE(Current->ShowNotFound);
    Current->Replace();
    // The search resumes after each inserted "aa". Otherwise the run would keep matching the a's
    // it had just written and never end.
    EXPECT_EQ(Frame->Text(), QStringLiteral("aa aa"));
    EXPECT_EQ(responder.Count(), 0);
    // One undo step also covers the whole run, so a single undo restores "a a".
    EXPECT_EQ(changed.count(), 1); // one notification, so one backup, for the whole run
    Frame->Editor()->undo();
    EXPECT_EQ(Frame->Text(), QStringLiteral("a a"));
}

TEST_F(CurrentEditorTest, ReplaceAllFromTheCaret)
{
    const struct
    {
        const char* Text;
        int Caret;
        const char* Find;
        const char* Replace;
        bool MatchCase, Whole;
        const char* Expected;
        const char* LastSelected;
    } cases[] = {
        {"ab ab ab", 3, "ab", "x", false, false, "ab x x", "x"},
        {"Ab ab aB", 0, "ab", "cd", true, false, "Ab cd aB", "cd"},
        {"ab abc ab.ab", 0, "ab", "[\t]", false, true, "[  ] abc [  ].[  ]", "[  ]"},
        {"a-a-a", 0, "a", "", false, false, "--", ""},
        {"x\u00e9x\u00e9", 0, "\u00e9", "e\r\n", false, false, "xe\r\nxe\r\n", "e\r\n"},
        {"none here", 0, "ab", "x", false, false, "none here", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        // SetText and SetCaretChar are used directly, not Load, so the search can start at the
        // case's own caret.
        Frame->SetText(QString::fromUtf8(c.Text));
        Frame->Editor()->SetCaretChar(c.Caret);
        Current->FindText = QString::fromUtf8(c.Find);
        Current->ReplaceText = QString::fromUtf8(c.Replace);
        Current->MatchCase = c.MatchCase;
        Current->WholeWords = c.Whole;
        Current->ReplaceAll = true;
        Current->PromptOnReplace = false;
        Current->ShowNotFound = false;
        Current->Replace();
        EXPECT_EQ(Frame->Text(), QString::fromUtf8(c.Expected));
        EXPECT_EQ(Selected(), QString::fromUtf8(c.LastSelected));
    }
}

TEST_F(CurrentEditorTest, ReplaceAllWithPromptsSkipsAndCancels)
{
    TScriptedResponder responder;
    // Answers are used in order. "No" skips the first "a", and "Cancel" at the second ends the run
    // before anything changes.
    responder.QueueAnswers({MsgNo, MsgCancel});
    Load(QStringLiteral("a b a"));
    Current->FindText = QStringLiteral("a");
    Current->ReplaceText = QStringLiteral("c");
    Current->ReplaceAll = true;
    Current->PromptOnReplace = true;
    Current->ShowNotFound = false;
    Current->Replace();
    EXPECT_EQ(Frame->Text(), QStringLiteral("a b a"));
    ASSERT_EQ(responder.Count(), 2);
    const TMsgPrompt asked = responder.Prompts().at(0);
    EXPECT_EQ(asked.Kind, TMsgKind::Confirm);
    EXPECT_EQ(asked.Text, QStringLiteral("Replace a with c ?"));
    // Replace All asks with three buttons, with "Replace" as the default.
    EXPECT_EQ(asked.Buttons, (QStringList{QStringLiteral("Replace"), QStringLiteral("Do Not Replace"),
                                          QStringLiteral("Cancel Replace All")}));
    EXPECT_EQ(asked.DefaultButton, 0);

    responder.Clear();
    responder.QueueAnswers({MsgNo, MsgYes});
    // The first run moved the caret, and the next run searches only from the caret onward, so it
    // is put back at the start.
    Frame->Editor()->SetCaretChar(0);
    Current->Replace();
    // "No" keeps the first "a" and "Yes" replaces the second.
    EXPECT_EQ(Frame->Text(), QStringLiteral("a b c"));
}

TEST_F(CurrentEditorTest, SingleReplace)
{
    TScriptedResponder responder;
    Current->FindText = QStringLiteral("b");
    Current->ReplaceAll = false;

    // An empty replacement deletes the match.
    Load(QStringLiteral("abc b"));
    Current->Replace();
    EXPECT_EQ(Frame->Text(), QStringLiteral("ac b"));

    // With prompting: the two-button question; "Do Not Replace" leaves the text.
    Current->ReplaceText = QStringLiteral("x");
    Current->PromptOnReplace = true;
    // The "Yes" stays queued for the second Replace call below.
    responder.QueueAnswers({MsgNo, MsgYes});
    Current->Replace();
    EXPECT_EQ(Frame->Text(), QStringLiteral("ac b"));
    EXPECT_EQ(responder.Last().Text, QStringLiteral("Replace b with x ?"));
    EXPECT_EQ(responder.Last().Buttons,
              (QStringList{QStringLiteral("Replace"), QStringLiteral("Do Not Replace")}));
    // Back at the start, the same remaining "b" is met again, and this time the answer is "Yes".
    Frame->Editor()->SetCaretChar(0);
    Current->Replace();
    EXPECT_EQ(Frame->Text(), QStringLiteral("ac x"));

    // Nothing further: the not-found message.
    responder.Clear();
    // "ac x" has no "b" left, so the call reports not found.
    Current->Replace();
    EXPECT_EQ(responder.Texts(), QStringList{QStringLiteral("\"b\" not found")});
}

TEST_F(CurrentEditorTest, EditingKeys)
{
    Load(QStringLiteral("abc"));
    Frame->Editor()->selectAll();
    // HandleKey takes shift, control and the key code, and returns true when it handled the key.
    // Shift+Del wraps the selection in del tags.
    EXPECT_TRUE(Current->HandleKey(true, false, 46)); // Shift+Del: the strike-through hot key
    EXPECT_EQ(Frame->Text(), QStringLiteral("<del>abc</del>"));
    // Shift+Ctrl+B is not handled.
    EXPECT_FALSE(Current->HandleKey(true, true, 'B'));

    EXPECT_TRUE(Current->HandleKey(false, true, 'A'));
    EXPECT_EQ(Selected(), QStringLiteral("<del>abc</del>"));
    // Only Ctrl+A selects all; with Shift added, the key is not handled.
    EXPECT_FALSE(Current->HandleKey(true, true, 'A'));
    EXPECT_FALSE(Current->HandleKey(false, true, 'Z')); // left to the editor itself

    Frame->Editor()->undo();
    ASSERT_TRUE(Current->CanRedo());
    // Undo left a redo pending. Focus moves to the unattached line edit, so no editor is current.
    Other->setFocus(); // the window clears the current editor, Ctrl+Y does nothing
    EXPECT_EQ(Current->Kind(), TCurrentEditor::NoEditor);
    EXPECT_FALSE(Current->HandleKey(false, true, 'Y'));
    Current->SetFrame(Frame); // current, but without the focus
    // Redo needs the frame to be current and also to have focus.
    EXPECT_FALSE(Current->HandleKey(false, true, 'Y'));
    EXPECT_EQ(Frame->Text(), QStringLiteral("abc"));
    Frame->Editor()->setFocus();
    EXPECT_TRUE(Current->HandleKey(false, true, 'Y'));
    EXPECT_EQ(Frame->Text(), QStringLiteral("<del>abc</del>"));

    // F3 finds again from the caret.
    Load(QStringLiteral("x x"));
    Current->FindText = QStringLiteral("x");
    // Twice from the caret at 0: the first call matches "x" at 0 and the second moves on to 2.
    EXPECT_TRUE(Current->HandleKey(false, false, 114));
    EXPECT_TRUE(Current->HandleKey(false, false, 114));
    EXPECT_EQ(SelectionStart(), 2);

    // F7 checks the spelling from the caret; in a plain editor it is no key.
    Load(QStringLiteral("speling"));
    {
        TModalScript dialogs;
        dialogs.Then(TModalScript::Reject());
        EXPECT_TRUE(Current->HandleKey(false, false, 118));
        // F7 opens one dialog of class TfrmSpelling, which the script rejects.
        EXPECT_EQ(dialogs.ClassNames(), QStringList{QStringLiteral("TfrmSpelling")});
    }
    Memo->setFocus();
    EXPECT_FALSE(Current->HandleKey(false, false, 118));
}

TEST_F(CurrentEditorTest, KeysPressedInTheEditorGoThroughTheWindow)
{
    int ownKeys = 0;
    // OwnKeys lets the window claim a key before the editor sees it. Ctrl+S is claimed here and
    // counted.
    Menu->OwnKeys = [&](QKeyEvent& key) {
        if (key.key() == Qt::Key_S && key.modifiers() == Qt::ControlModifier) {
            ++ownKeys;
            return true;
        }
        return false;
    };
    Load(QStringLiteral("abc"));
    Frame->Editor()->selectAll();
    QTest::keyClick(Frame->Editor(), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(Frame->Text(), QStringLiteral("<del>abc</del>"));
    QTest::keyClick(Frame->Editor(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ownKeys, 1);
    // The claimed Ctrl+S never reaches the editor, so the text is unchanged.
    EXPECT_EQ(Frame->Text(), QStringLiteral("<del>abc</del>"));
    // Ctrl+Space is the editor control's own completion key; the hot key wins.
    QTest::keyClick(Frame->Editor(), Qt::Key_Space, Qt::ControlModifier);
    // The frame's hot key inserts &nbsp; after the text.
    EXPECT_EQ(Frame->Text(), QStringLiteral("<del>abc</del>&nbsp;"));

    Memo->setFocus();
    EXPECT_EQ(Current->Kind(), TCurrentEditor::PlainEditor);
    // Keys typed into the plain editor reach it, and Ctrl+A there selects what was typed.
    QTest::keyClicks(Memo, QStringLiteral("xy"));
    QTest::keyClick(Memo, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Memo->selectedText(), QStringLiteral("xy"));
}

TEST_F(CurrentEditorTest, EditMenuFollowsTheFocus)
{
    // Empty captions are separators. The key names are spaces and text inside each caption.
    const QStringList captions = {QStringLiteral("Undo         Ctrl+Z"),
                                  QStringLiteral("Redo         Ctrl+Y"),
                                  QString(),
                                  QStringLiteral("Cut            Ctrl+X"),
                                  QStringLiteral("Copy          Ctrl+C"),
                                  QStringLiteral("Paste         Ctrl+V"),
                                  QString(),
                                  QStringLiteral("Select All    Ctrl+A"),
                                  QString(),
                                  QStringLiteral("Find                           Ctrl+F"),
                                  QStringLiteral("Find Again                 F3"),
                                  QStringLiteral("Find and Replace      Ctrl+H"),
                                  QStringLiteral("Check Spelling...     F7"),
                                  QString(),
                                  QStringLiteral("Restore")};
    QStringList shown;
    for (QAction* action : Menu->Menu()->actions()) {
        shown.append(action->text());
        // No action carries a shortcut of its own; the keys come through the key handling tested
        // above.
        EXPECT_TRUE(action->shortcut().isEmpty());
    }
    EXPECT_EQ(shown, captions);

    // Any earlier backup file is removed so that Restore starts disabled.
    QFile::remove(Current->BackupFileName());
    Other->setFocus();
    // With no current editor the whole Edit menu is disabled.
    EXPECT_FALSE(Menu->Menu()->isEnabled());
    EXPECT_FALSE(Menu->Item(QStringLiteral("mnuEditCopy"))->isEnabled());
    Frame->Editor()->setFocus();
    EXPECT_TRUE(Menu->Item(QStringLiteral("mnuEditCopy"))->isEnabled());
    EXPECT_FALSE(Menu->Item(QStringLiteral("mnuEditRestore"))->isEnabled());
    // Spell checking is offered only in the HTML frame.
    EXPECT_TRUE(Menu->Item(QStringLiteral("mnuEditSpelling"))->isEnabled());
    // Style sheets and code are no reader's text: no spelling there.
    Memo->setFocus();
    EXPECT_TRUE(Menu->Item(QStringLiteral("mnuEditCopy"))->isEnabled());
    EXPECT_FALSE(Menu->Item(QStringLiteral("mnuEditSpelling"))->isEnabled());
    Frame->Editor()->setFocus();

    Load(QStringLiteral("saved"));
    Remember(Current->BackupFileName());
    ASSERT_TRUE(Current->SaveBackup());
    // Focus leaves and returns so the menu refreshes and now sees the backup.
    Other->setFocus();
    Frame->Editor()->setFocus();
    EXPECT_TRUE(Menu->Item(QStringLiteral("mnuEditRestore"))->isEnabled());

    // Paste types the clipboard's text: each carriage return a line.
    Load(QString());
    // "a\r\nb\rc" has a lone CR. It becomes CR+LF while the existing CR+LF stays single, giving
    // "a\r\nb\r\nc".
    QApplication::clipboard()->setText(QStringLiteral("a\r\nb\rc"));
    EXPECT_TRUE(TriggerAction(Menu->Item(QStringLiteral("mnuEditPaste"))));
    EXPECT_EQ(Frame->Text(), QStringLiteral("a\r\nb\r\nc"));
    // Restore brings back the "saved" text written by SaveBackup above.
    EXPECT_TRUE(TriggerAction(Menu->Item(QStringLiteral("mnuEditRestore"))));
    EXPECT_EQ(Frame->Text(), QStringLiteral("saved"));
}

TEST(BackupNames, TenDigitIdAndHexName)
{
    // The id is padded to ten digits and an underscore follows. For these ASCII names each
    // character becomes two hex digits, as 'A' gives "41", and ".bak" closes the name.
    EXPECT_EQ(BackupFileNameFor(QStringLiteral("/p/bak"), 42, QStringLiteral("htmlEditContent")),
              QStringLiteral("/p/bak/0000000042_68746d6c45646974436f6e74656e74.bak"));
    const QString left = BackupFileNameFor(QStringLiteral("bak"), 7, QStringLiteral("htmlEditLeftContent"));
    EXPECT_TRUE(left.startsWith(QStringLiteral("bak/0000000007_")));
    EXPECT_TRUE(left.endsWith(QStringLiteral(".bak")));
    EXPECT_EQ(BackupFileNameFor(QStringLiteral("b"), 0, QStringLiteral("memCssStyle")),
              QStringLiteral("b/0000000000_6d656d4373735374796c65.bak"));
    // 2147483647, the largest 32-bit int, fills exactly ten digits with no padding.
    EXPECT_EQ(BackupFileNameFor(QStringLiteral("b"), 2147483647, QStringLiteral("A")),
              QStringLiteral("b/2147483647_41.bak"));
}

TEST_F(CurrentEditorTest, BackupRestoresTheTextExactly)
{
    // Set before BackupFileName is read, since the id is part of the name.
    Current->BackupId = 7;
    const QString path = Current->BackupFileName();
    Remember(path);
    // Backups go in a "bak" folder beside the program.
    EXPECT_EQ(QFileInfo(path).absolutePath(),
              QFileInfo(BesideProgram(QStringLiteral("bak"))).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("0000000007_")));

    const QString text = QStringLiteral("Gr\u00fc\u00dfe \u65e5\u672c \U0001F600\r\nline two\r\n");
    Load(text);
    ASSERT_TRUE(Current->SaveBackup());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file holds exactly the UTF-8 bytes of the text, including the four-byte emoji.
    EXPECT_EQ(file.readAll(), text.toUtf8()); // lines ended by CR+LF
    file.close();

    Load(QStringLiteral("something else"));
    QSignalSpy changed(Frame, &TframeHtmlEdit::Changed);
    Frame->Editor()->SetCaretChar(5);
    Current->RestoreBackup();
    EXPECT_EQ(Frame->Text(), text);
    // Restoring puts the caret at 0, raises one Changed and is undone in one step.
    EXPECT_EQ(Frame->Editor()->CaretChar(), 0);
    EXPECT_EQ(changed.count(), 1); // the window counts it as a change
    Frame->Editor()->undo();
    EXPECT_EQ(Frame->Text(), QStringLiteral("something else"));

    // The plain editor has its own file.
    Memo->setFocus();
    // The backup name includes the control's name, and memTest differs from htmlEditTest, so the
    // memo writes its own file.
    EXPECT_NE(Current->BackupFileName(), path);
}

TEST_F(CurrentEditorTest, BackupFailuresShowTheFileErrorOnceAndKeepTheEdit)
{
    TScriptedResponder responder;
    Current->BackupId = 99;
    const QString path = Current->BackupFileName();
    QFile::remove(path);
    // A folder in the way of the file makes every write fail.
    ASSERT_TRUE(QDir().mkpath(path));
    Load(QStringLiteral("x"));
    // The caret is at 0 after Load, so typing gives "abx".
    QTest::keyClicks(Frame->Editor(), QStringLiteral("ab"));
    EXPECT_FALSE(Current->SaveBackup());
    EXPECT_FALSE(Current->SaveBackup());
    // The two failed saves in a row show a single error, which names the file.
    ASSERT_EQ(responder.Count(), 1);
    EXPECT_EQ(responder.Last().Kind, TMsgKind::Error);
    EXPECT_TRUE(responder.Last().Text.contains(QFileInfo(path).fileName()));
    EXPECT_EQ(Frame->Text(), QStringLiteral("abx"));

    // The folder is removed and the path remembered, so the backup written next is deleted by
    // TearDown.
    ASSERT_TRUE(QDir(path).removeRecursively());
    Remember(path);
    EXPECT_TRUE(Current->SaveBackup());
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkpath(path));
    // After a success the next failure is reported again, making two errors in all.
    EXPECT_FALSE(Current->SaveBackup()); // failing again after a success is shown again
    EXPECT_EQ(responder.Count(), 2);
    QDir(path).removeRecursively();

    // A backup that disappeared: the error, and the text stays.
    responder.Clear();
    // The path has just been removed, so no backup exists to restore.
    Current->RestoreBackup();
    EXPECT_EQ(responder.Count(), 1);
    EXPECT_EQ(Frame->Text(), QStringLiteral("abx"));
}

TEST_F(CurrentEditorTest, WithoutAnEditorNothingHappens)
{
    Other->setFocus();
    ASSERT_EQ(Current->Kind(), TCurrentEditor::NoEditor);
    EXPECT_FALSE(Current->CanUndo());
    EXPECT_FALSE(Current->CanRedo());
    EXPECT_FALSE(Current->HandleKey(false, true, 'A'));
    EXPECT_FALSE(Current->BackupExists());
    EXPECT_FALSE(Current->SaveBackup());
    Current->Paste(QStringLiteral("x"));
    Current->Undo();
    Current->SelectAll();
    // The fixture never loaded text into the frame, so it is still empty after all these calls.
    EXPECT_EQ(Frame->Text(), QString());
}

TEST(EditAsHtml, OkCopiesTheTextBackCancelDoesNot)
{
    TTempSettings settings;
    TModalScript modal;
    modal.Then(TModalScript::Do([](QDialog& dialog) {
        // The first step has the Text and HostId set below already in the frame. InsertText at 0
        // puts "new" in front of the old text.
        auto& html = static_cast<TfrmHtmlEdit&>(dialog);
        EXPECT_EQ(html.Frame()->Text(), QStringLiteral("<p>old</p>"));
        EXPECT_EQ(html.Frame()->HostId(), 5);
        html.Frame()->InsertText(QStringLiteral("new"), 0);
        TModalScript::ClickButton(dialog, QStringLiteral("btnOK"));
    }));
    modal.Then(TModalScript::Do([](QDialog& dialog) {
        static_cast<TfrmHtmlEdit&>(dialog).Frame()->InsertText(QStringLiteral("lost"), 0);
        TModalScript::ClickButton(dialog, QStringLiteral("btnCancel"));
    }));
    TfrmHtmlEdit dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit as HTML"));
    dialog.HostId = 5;
    dialog.Text = QStringLiteral("<p>old</p>");
    ASSERT_EQ(ShowModal(dialog), QDialog::Accepted);
    // OK copies the frame's text back into Text.
    EXPECT_EQ(dialog.Text, QStringLiteral("new<p>old</p>"));

    TfrmHtmlEdit second;
    second.Text = QStringLiteral("kept");
    // The second scripted step types "lost" and cancels, so Text keeps its value.
    EXPECT_EQ(ShowModal(second), QDialog::Rejected);
    EXPECT_EQ(second.Text, QStringLiteral("kept"));
}
