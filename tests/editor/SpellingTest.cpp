// Spelling in the HTML editor frame: which words get the squiggle, the idle
// checks after typing, the context menu's choices, the user's dictionary
// across runs, the Check Spelling walk, and other languages.

#include "TframeHtmlEdit.h"

#include "TCurrentEditor.h"
#include "TModalScript.h"
#include "TScriptedResponder.h"
#include "TSourceEdit.h"
#include "TSpellChecker.h"
#include "TSpellMarker.h"
#include "TTempSettings.h"
#include "TUserOptions.h"
#include "TfrmSpelling.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {
// TSpelling is one instance shared by every frame, so SetUp points it at a personal file in a
// temporary folder and TearDown clears that again; each test also gets American English saved for
// website 7 and a fresh frame.
class SpellingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TSpelling::Instance().Languages().contains(QStringLiteral("en_US")))
            << "setup installs the American dictionary";
        WordsFile = Dir.filePath(QStringLiteral("words.txt"));
        TSpelling::Instance().SetPersonalFile(WordsFile);
        TUserOptions options;
        // Key 7 matches the website MakeFrame passes to Init; the frame takes its language from
        // this entry, as the test with checking off shows.
        options.SpellLanguages[7] = QStringLiteral("en_US");
        // Saved before MakeFrame so the new frame finds the language.
        options.Save();
        Frame = MakeFrame();
    }
    void TearDown() override { TSpelling::Instance().SetPersonalFile(QString()); }

    // Static so a test can open further frames, as for other pages, all sharing the one TSpelling.
    static std::unique_ptr<TframeHtmlEdit> MakeFrame()
    {
        auto frame = std::make_unique<TframeHtmlEdit>();
        frame->resize(600, 300);
        frame->Init(7, nullptr);
        frame->show();
        return frame;
    }

    // The marked words, as they stand in the source, first to last.
    static QStringList Marked(TframeHtmlEdit& frame)
    {
        QStringList marked;
        // NextMarked gives byte positions in the editor's text, so the text is cut as UTF-8 rather
        // than as characters.
        const QByteArray text = frame.Editor()->text().toUtf8();
        int from = 0;
        int start = 0;
        int end = 0;
        // Each search starts where the last word ended; the loop stops when NextMarked finds
        // nothing more.
        while (frame.Spelling()->NextMarked(from, start, end)) {
            marked << QString::fromUtf8(text.mid(start, end - start));
            from = end;
        }
        return marked;
    }

    static void WaitForChecks(TframeHtmlEdit& frame)
    {
        // The spy exists before any waiting so no Checked signal is missed; with nothing pending
        // there is nothing to wait for.
        QSignalSpy checked(frame.Spelling(), &TSpellMarker::Checked);
        if (frame.Spelling()->Pending())
            ASSERT_TRUE(checked.wait());
    }

    static int Position(TframeHtmlEdit& frame, const char* word)
    {
        // A byte offset, the same kind of position the editor uses, or -1 when the word is absent.
        return static_cast<int>(frame.Editor()->text().toUtf8().indexOf(word));
    }

    // Menu items are found by object name; nullptr when the menu has no such item.
    static QAction* Item(QMenu& menu, const QString& name)
    {
        for (QAction* action : menu.actions())
            if (action->objectName() == name)
                return action;
        return nullptr;
    }

    TTempSettings Settings;
    QTemporaryDir Dir;
    QString WordsFile;
    std::unique_ptr<TframeHtmlEdit> Frame;
};

TEST_F(SpellingTest, OnlyTheWordsAReaderSeesAreMarked)
{
    // Left unmarked: the class value, both URLs, the script, and it&rsquo;s; the alt text is read,
    // and &nbsp; splits dont from teh.
    Frame->SetText(QStringLiteral("<p class=\"wrnog\">A typo: speling <a href=\"http://exmaple.com/pg\">link</a>"
                                  " www.exmaple.org</p>\r\n<img src=\"pic.jpg\" alt=\"smal dog\">\r\n"
                                  "<script>var mispelt = 1;</script> it&rsquo;s dont&nbsp;teh"));
    // CheckAll checks at once instead of waiting for idle time.
    Frame->Spelling()->CheckAll();
    EXPECT_EQ(Marked(*Frame), (QStringList{QStringLiteral("speling"), QStringLiteral("smal"),
                                           QStringLiteral("dont"), QStringLiteral("teh")}));
}

TEST_F(SpellingTest, TypingLeavesTheCheckToIdleTimeAndRechecksOnlyTheChangedLines)
{
    Frame->SetText(QStringLiteral("Frist line\r\nsecond line\r\nthird line"));
    // SetText leaves the first check to idle time, hence the wait.
    WaitForChecks(*Frame);
    EXPECT_EQ(Marked(*Frame), QStringList{QStringLiteral("Frist")});
    // A line left alone keeps what its last check found: wiping its mark
    // shows whether an edit elsewhere checks it again.
    TSourceEdit& editor = *Frame->Editor();
    editor.SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, Frame->Spelling()->Indicator());
    // The range 0 to 5 covers exactly the five bytes of Frist.
    editor.SendScintilla(QsciScintillaBase::SCI_INDICATORCLEARRANGE, 0UL, 5L);

    editor.setCursorPosition(2, 5);
    Frame->InsertText(QStringLiteral(" wrods"), 0);
    EXPECT_TRUE(Frame->Spelling()->Pending()) << "the keystroke did not wait for the check";
    // Empty because Frist's mark was wiped and the edited line is not yet checked.
    EXPECT_TRUE(Marked(*Frame).isEmpty());
    WaitForChecks(*Frame);
    EXPECT_EQ(Marked(*Frame), QStringList{QStringLiteral("wrods")}) << "only the changed line was checked";

    // An edit that changes how later lines begin checks them again: a
    // comment opened above hides their words from the reader.
    editor.setCursorPosition(1, 0);
    Frame->InsertText(QStringLiteral("<!-- "), 0);
    WaitForChecks(*Frame);
    EXPECT_TRUE(Marked(*Frame).isEmpty());
    editor.setCursorPosition(1, 0);
    editor.SendScintilla(QsciScintillaBase::SCI_DELETERANGE, editor.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS), 5L);
    WaitForChecks(*Frame);
    EXPECT_EQ(Marked(*Frame), QStringList{QStringLiteral("wrods")});
}

TEST_F(SpellingTest, ASuggestionFromTheContextMenuReplacesTheWordAsAnEdit)
{
    Frame->SetText(QStringLiteral("<p>A speling mistake</p>"));
    Frame->Spelling()->CheckAll();
    QSignalSpy changed(Frame.get(), &TframeHtmlEdit::Changed);
    // Three bytes into the word, so a position inside a marked word, not only its start, opens the
    // spelling menu.
    std::unique_ptr<QMenu> menu = Frame->Spelling()->ContextMenu(Position(*Frame, "speling") + 3);
    QStringList suggestions;
    for (QAction* action : menu->actions())
        if (action->objectName() == QLatin1String("mnuSpellSuggestion"))
            suggestions << action->text();
    EXPECT_TRUE(suggestions.contains(QStringLiteral("spelling")));
    // At most eight suggestions are offered.
    EXPECT_LE(suggestions.size(), 8);
    ASSERT_NE(Item(*menu, QStringLiteral("mnuSpellAdd")), nullptr);
    ASSERT_NE(Item(*menu, QStringLiteral("mnuSpellIgnoreAll")), nullptr);
    // Besides the suggestions, Add and Ignore All, more items follow.
    EXPECT_GT(menu->actions().size(), suggestions.size() + 4) << "the usual items follow";

    for (QAction* action : menu->actions())
        if (action->text() == QLatin1String("spelling"))
            action->trigger();
    EXPECT_EQ(Frame->Text(), QStringLiteral("<p>A spelling mistake</p>"));
    // The replacement raises Changed exactly once.
    EXPECT_EQ(changed.count(), 1) << "the page counts as changed";
    Frame->Spelling()->CheckAll();
    EXPECT_TRUE(Marked(*Frame).isEmpty());

    // Away from a marked word the menu is the editor's usual one.
    menu = Frame->Spelling()->ContextMenu(Position(*Frame, "mistake"));
    EXPECT_EQ(Item(*menu, QStringLiteral("mnuSpellAdd")), nullptr);
}

TEST_F(SpellingTest, AnAddedWordStaysInTheUsersDictionaryAndAnIgnoredOneOnlyForTheSession)
{
    Frame->SetText(QStringLiteral("Brisko sites use Qorta and Zentrix"));
    Frame->Spelling()->CheckAll();
    ASSERT_EQ(Marked(*Frame), (QStringList{QStringLiteral("Brisko"), QStringLiteral("Qorta"),
                                           QStringLiteral("Zentrix")}));
    // Made before the word is added, to show that frames already open follow too.
    auto other = MakeFrame(); // another editor, as for another page
    other->SetText(QStringLiteral("Brisko Qorta"));
    other->Spelling()->CheckAll();

    // Add writes the word to the personal file; Ignore All keeps Qorta only in memory.
    Item(*Frame->Spelling()->ContextMenu(Position(*Frame, "Brisko")), QStringLiteral("mnuSpellAdd"))->trigger();
    Item(*Frame->Spelling()->ContextMenu(Position(*Frame, "Qorta")), QStringLiteral("mnuSpellIgnoreAll"))->trigger();
    Frame->Spelling()->CheckAll();
    other->Spelling()->CheckAll();
    EXPECT_EQ(Marked(*Frame), QStringList{QStringLiteral("Zentrix")});
    EXPECT_TRUE(Marked(*other).isEmpty()) << "every editor follows";

    QFile file(WordsFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Only the added word is written, one per line.
    EXPECT_EQ(file.readAll(), QByteArray("Brisko\n"));
    file.close();

    // The next run: the list is read again, the ignored word is forgotten.
    TSpelling::Instance().SetPersonalFile(WordsFile);
    auto later = MakeFrame();
    later->SetText(QStringLiteral("Brisko Qorta"));
    later->Spelling()->CheckAll();
    EXPECT_EQ(Marked(*later), QStringList{QStringLiteral("Qorta")});
}

TEST_F(SpellingTest, AListThatCannotBeWrittenIsSaidAndTheWordIsTakenForTheSession)
{
    // A plain file named file makes file/words.txt impossible to create, since its folder is a
    // file.
    QFile blocker(Dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TSpelling::Instance().SetPersonalFile(Dir.filePath(QStringLiteral("file/words.txt")));
    auto frame = MakeFrame();
    frame->SetText(QStringLiteral("Zentrix"));
    frame->Spelling()->CheckAll();
    TScriptedResponder answers;
    // Position 1 lies inside Zentrix.
    Item(*frame->Spelling()->ContextMenu(1), QStringLiteral("mnuSpellAdd"))->trigger();
    ASSERT_EQ(answers.Count(), 1);
    EXPECT_TRUE(answers.Last().Text.startsWith(MessageText(QStringLiteral("000827a"))));
    frame->Spelling()->CheckAll();
    // Although the file could not be written, the word is accepted for the session.
    EXPECT_TRUE(Marked(*frame).isEmpty());
}

TEST_F(SpellingTest, CheckSpellingWalksFromTheCaretToEachMisspelling)
{
    Frame->SetText(QStringLiteral("Frist here: secnd <b title=\"thrid\">fourht</b> fivth"));
    // The caret is placed before here, so Frist lies behind it and the walk does not ask about it.
    Frame->Editor()->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(Position(*Frame, "here")));
    TCurrentEditor current(Frame.get());
    current.SetFrame(Frame.get());
    TScriptedResponder answers;
    // Each queued step answers the next modal dialog, in order.
    TModalScript dialogs;
    QStringList asked;
    const auto word = [&asked](QDialog& d) { asked << d.findChild<QLabel*>(QStringLiteral("lblWord"))->text(); };
    dialogs.Then(TModalScript::Do([&](QDialog& d) {
        word(d);
        auto& dialog = static_cast<TfrmSpelling&>(d);
        // Picking a suggestion puts it into edtChangeTo.
        const auto found = dialog.lstSuggestions->findItems(QStringLiteral("second"), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        dialog.lstSuggestions->setCurrentItem(found[0]);
        EXPECT_EQ(dialog.edtChangeTo->text(), QStringLiteral("second"));
        TModalScript::ClickButton(d, QStringLiteral("btnChange"));
    }));
    dialogs.Then(TModalScript::Do([&](QDialog& d) {
        word(d);
        // Skip leaves thrid in the title attribute as it is.
        TModalScript::ClickButton(d, QStringLiteral("btnSkip"));
    }));
    dialogs.Then(TModalScript::Do([&](QDialog& d) {
        word(d);
        static_cast<TfrmSpelling&>(d).edtChangeTo->setText(QStringLiteral("fourth"));
        TModalScript::ClickButton(d, QStringLiteral("btnChange"));
    }));
    dialogs.Then(TModalScript::Do([&](QDialog& d) {
        word(d);
        TModalScript::ClickButton(d, QStringLiteral("btnIgnoreAll"));
    }));
    current.CheckSpelling();
    EXPECT_EQ(asked, (QStringList{QStringLiteral("secnd"), QStringLiteral("thrid"), QStringLiteral("fourht"),
                                  QStringLiteral("fivth")}));
    EXPECT_EQ(Frame->Text(), QStringLiteral("Frist here: second <b title=\"thrid\">fourth</b> fivth"));
    // One message closes a walk that reaches the end.
    EXPECT_EQ(answers.Texts(), QStringList{MessageText(QStringLiteral("000825a"))});

    // Close stops at once; the walk starts again from the caret.
    answers.Clear();
    Frame->Editor()->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 0UL);
    // With the caret at 0 the walk meets Frist first; Close ends it at once with no closing
    // message.
    dialogs.Then(TModalScript::Do([&](QDialog& d) {
        word(d);
        TModalScript::ClickButton(d, QStringLiteral("btnClose"));
    }));
    current.CheckSpelling();
    EXPECT_EQ(asked.last(), QStringLiteral("Frist"));
    EXPECT_EQ(answers.Count(), 0);
}

TEST_F(SpellingTest, AWebsiteWithCheckingOffHasNoMarksAndItsWalkSaysSo)
{
    TUserOptions options;
    options.Load();
    // Checking is turned off for website 7 only, and ApplyUserOptions makes the frame read the
    // options again.
    options.SpellLanguages[7] = TSpelling::Off();
    options.Save();
    Frame->ApplyUserOptions();
    Frame->SetText(QStringLiteral("speling"));
    Frame->Spelling()->CheckAll();
    EXPECT_TRUE(Marked(*Frame).isEmpty());
    TCurrentEditor current(Frame.get());
    current.SetFrame(Frame.get());
    TScriptedResponder answers;
    current.CheckSpelling();
    EXPECT_EQ(answers.Texts(), QStringList{MessageText(QStringLiteral("000826a"))});
}

TEST_F(SpellingTest, FrenchTextIsCheckedWithTheFrenchDictionary)
{
    if (!TSpelling::Instance().Languages().contains(QStringLiteral("fr_FR")))
        GTEST_SKIP() << "no French dictionary installed";
    const QString text =
        QStringLiteral("<p>Le caf&#233; est tr\u00e8s bon, l'\u00e9t\u00e9 aussi. Une erreur: maisson</p>");
    Frame->Spelling()->SetLanguage(QStringLiteral("fr_FR"));
    Frame->SetText(text);
    Frame->Spelling()->CheckAll();
    EXPECT_EQ(Marked(*Frame), QStringList{QStringLiteral("maisson")});
    Frame->Spelling()->SetLanguage(QStringLiteral("en_US"));
    Frame->Spelling()->CheckAll();
    // The same text under English marks très, so the language in use decides.
    EXPECT_TRUE(Marked(*Frame).contains(QStringLiteral("tr\u00e8s"))) << "the dictionary decides";
}
} // namespace
