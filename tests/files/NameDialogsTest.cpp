// The rename and new-folder dialogs, driven as the file manager opens them.

#include "TModalScript.h"
#include "TScriptedResponder.h"
#include "TWidgetFinder.h"
#include "TfrmDlgRenameFile.h"
#include "TfrmNewDir.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// Stands in for the user: types into the edit box, presses OK once and
// reports what the dialog returned; what the box showed goes to Typed.
class NameDialogs : public ::testing::Test
{
protected:
    // Queues one scripted step that runs once the dialog is shown modally, because ShowModal
    // blocks until the dialog closes. The step clears the box and types key by key, so the
    // dialog's cleaning runs on every keystroke. Typed is read before OK is pressed, so it holds
    // what the box showed even when OK is refused and the dialog stays open.
    int TypeAndPressOk(QDialog& dialog, const QString& typed)
    {
        TModalScript script;
        script.Then(TModalScript::Do([&](QDialog& shown) {
            auto* edit = FindNamed<QLineEdit>(&shown, QStringLiteral("edtName"));
            edit->clear();
            QTest::keyClicks(edit, typed);
            Typed = edit->text();
            TModalScript::ClickButton(shown, QStringLiteral("btnOk"));
        }));
        // The result is the dialog's modal result: Accepted only when OK passed the dialog's
        // checks.
        return ShowModal(dialog);
    }

    // Collects the message boxes the dialogs raise; the tests read them through Count, Texts and
    // Last, and clear it between runs.
    TScriptedResponder Errors;
    // Overwritten by each TypeAndPressOk call, so it holds only the latest run.
    QString Typed;
};

// Builds the refusal text expected for an image extension; an empty ext gives a pair of empty
// quotes, as for "photo". The \r inside the text is part of the expected message and marks its
// line break.
QString ExtensionMessage(const QString& ext)
{
    return QStringLiteral("\"") + ext +
           QStringLiteral(
               "\" is not a valid file extension. Brisko Updating can accept only following image file "
               "extensions: \r .jpg .gif .png .ico");
}
} // namespace

// Checks the fixed captions, the 255-character limit of the edit box and that OK is the default
// button.
TEST_F(NameDialogs, DialogsLookAsExpected)
{
    TfrmDlgRenameFile dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Rename"));
    EXPECT_EQ(FindNamed<QLabel>(&dialog, QStringLiteral("lblName"))->text(), QStringLiteral("Rename to:"));
    EXPECT_EQ(FindNamed<QLineEdit>(&dialog, QStringLiteral("edtName"))->maxLength(), 255);
    EXPECT_TRUE(FindNamed<QPushButton>(&dialog, QStringLiteral("btnOk"))->isDefault());
    EXPECT_EQ(FindNamed<QPushButton>(&dialog, QStringLiteral("btnCancel"))->text(), QStringLiteral("Cancel"));

    TfrmNewDir newDir;
    EXPECT_EQ(newDir.windowTitle(), QStringLiteral("New Directory"));
    EXPECT_EQ(FindNamed<QLabel>(&newDir, QStringLiteral("lblName"))->text(),
              QStringLiteral("Directory Name:"));
}

// The file rule lowers letters, keeps dots and underscores and turns a run of blanks and hyphens
// into one hyphen ("a   -  b" becomes "a-b"). The folder rule also drops dots and underscores.
TEST_F(NameDialogs, TypingIsCleanedAsItGoes)
{
    struct Case
    {
        const char* Name;
        bool IsDir;
        const char* Typed;
        const char* Shown;
    };
    const Case cases[] = {
        {"file", false, "My Photo", "my-photo"},
        {"file keeps dots", false, "My_File.Final.JPG", "my_file.final.jpg"},
        {"runs of blanks", false, "a   -  b", "a-b"},
        {"folder", true, "My_File.Final", "myfilefinal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TfrmDlgRenameFile dialog;
        dialog.SetIsDir(c.IsDir);
        // Kind 2 is used so that OK never checks an image extension; that way "My Photo", which
        // has no extension, is still accepted.
        dialog.SetFileKind(2);
        EXPECT_EQ(TypeAndPressOk(dialog, QString::fromUtf8(c.Typed)), QDialog::Accepted);
        EXPECT_EQ(Typed, QLatin1String(c.Shown));
        // Name() gives the same text the box showed, so nothing is cleaned a second time on OK.
        EXPECT_EQ(dialog.Name(), QLatin1String(c.Shown));
    }
    EXPECT_EQ(Errors.Count(), 0);
}

// "Old Name.png" is cleaned as soon as it is set. The caret sits after "old" (3). Typing "A!B"
// keeps "a" and "b" in lower case and drops "!", so the text becomes "oldab-name.png" and the
// caret moves on by the two kept characters, from 3 to 5.
TEST_F(NameDialogs, CurrentNameIsCleanedAndTheCaretStaysWhereTheUserTypes)
{
    TfrmDlgRenameFile dialog;
    dialog.SetName(QStringLiteral("Old Name.png"));
    auto* edit = FindNamed<QLineEdit>(&dialog, QStringLiteral("edtName"));
    EXPECT_EQ(edit->text(), QStringLiteral("old-name.png"));
    edit->setCursorPosition(3);
    QTest::keyClicks(edit, QStringLiteral("A!B"));
    EXPECT_EQ(edit->text(), QStringLiteral("oldab-name.png"));
    EXPECT_EQ(edit->cursorPosition(), 5);

    // A folder name set before IsDir is cleaned again by the folder rule.
    dialog.SetIsDir(true);
    // The folder rule drops the dot, so "oldab-name.png" becomes "oldab-namepng".
    EXPECT_EQ(edit->text(), QStringLiteral("oldab-namepng"));
}

// The empty check comes first, for files and folders alike. The extension check applies only to
// files of kind 1. "photo" has no dot, so its extension is empty and the message quotes nothing.
TEST_F(NameDialogs, RenameChecksOnOk)
{
    struct Case
    {
        const char* Name;
        bool IsDir;
        int FileKind;
        const char* Typed;
        bool Accepted;
        QString Error;
    };
    const Case cases[] = {
        {"empty", false, 1, "", false, QStringLiteral("Please enter a value to Rename to")},
        {"empty folder", true, 1, "", false, QStringLiteral("Please enter a value to Rename to")},
        {"image without a dot", false, 1, "photo", false, ExtensionMessage(QString())},
        {"image of a refused type", false, 1, "photo.jpeg", false, ExtensionMessage(QStringLiteral(".jpeg"))},
        {"image", false, 1, "photo.png", true, QString()},
        {"folder never checks the extension", true, 1, "photos", true, QString()},
        {"resource file never checks it", false, 2, "notes", true, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Errors belongs to the fixture and lives across the whole loop, so each case clears it to
        // count only its own boxes.
        Errors.Clear();
        TfrmDlgRenameFile dialog;
        dialog.SetIsDir(c.IsDir);
        dialog.SetFileKind(c.FileKind);
        const int result = TypeAndPressOk(dialog, QLatin1String(c.Typed));
        EXPECT_EQ(result == QDialog::Accepted, c.Accepted);
        if (c.Accepted) {
            EXPECT_EQ(Errors.Count(), 0);
        } else {
            // Comparing against a one-item list also proves that exactly one box was shown.
            EXPECT_EQ(Errors.Texts(), QStringList{c.Error});
            EXPECT_EQ(Errors.Last().Kind, TMsgKind::Error);
        }
    }
}

// An empty name is refused with the dialog's own message, not the rename one.
TEST_F(NameDialogs, NewDirectoryChecksOnOk)
{
    TfrmNewDir dialog;
    EXPECT_NE(TypeAndPressOk(dialog, QString()), QDialog::Accepted);
    EXPECT_EQ(Errors.Texts(), QStringList{QStringLiteral("Please enter Directory Name")});

    // The same dialog is shown a second time, so the error from the first run is cleared before it
    // is counted again.
    Errors.Clear();
    EXPECT_EQ(TypeAndPressOk(dialog, QStringLiteral("My Folder.Old")), QDialog::Accepted);
    // Folder cleaning drops the dot: "My Folder.Old" becomes "my-folderold".
    EXPECT_EQ(dialog.Name(), QStringLiteral("my-folderold"));
    EXPECT_EQ(Errors.Count(), 0);
}
