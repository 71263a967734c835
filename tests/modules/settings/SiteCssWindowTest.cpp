// The website CSS window against the reference service: opening on the
// main sheet, Tab as blanks, writing only the changed sheets, a sheet that
// cannot be read or written, and closing.

#include "TSettingsMainFixture.h"

#include "TSettingsCalls.h"
#include "TSourceEdit.h"
#include "TEditorFont.h"
#include "TUserOptions.h"
#include "TWidgetFinder.h"
#include "TfrmSiteCss.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTest>

namespace {

// Test fixture that adds helpers for the CSS window on top of the settings main fixture. The file
// helpers read and write sheets in the service's data directory directly, without going through
// the window, so a test can change or inspect what is stored.
class SiteCssWindow : public TSettingsMainFixture
{
protected:
    TfrmSiteCss& Win() { return CssWindow(); }
    QString SheetPath(const char* name) const
    {
        // Builds the on-disk path of a sheet of website 1. Every file helper below goes through
        // this path.
        return Server->DataDir() + QStringLiteral("/sites/1/css/") + QLatin1String(name);
    }
    QByteArray OnDisk(const char* name) const
    {
        QFile f(SheetPath(name));
        // If the file cannot be opened this returns the text "(missing)" rather than an empty
        // array, so a failed comparison still prints a readable value.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }
    void PutOnDisk(const char* name, const QByteArray& bytes) const
    {
        QFile f(SheetPath(name));
        // The file is truncated so it holds exactly the given bytes afterwards. A failed ASSERT
        // here returns only from this helper, not from the calling test.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // A folder where the sheet should be: the service can neither read nor
    // replace it.
    void Break(const char* name) const
    {
        // Removing the file first frees its path so that a directory can take the sheet's name.
        QFile::remove(SheetPath(name));
        ASSERT_TRUE(QDir().mkpath(SheetPath(name)));
    }
    // Deletes the folder left by Break, so the path then holds neither a folder nor a file.
    void Mend(const char* name) const { ASSERT_TRUE(QDir(SheetPath(name)).removeRecursively()); }
    void Open()
    {
        // F10 on the main window opens the CSS window. If the window stays hidden, the recorded
        // message texts are printed, joined by '|', to show why.
        Key(Window.get(), Qt::Key_F10);
        ASSERT_TRUE(Win().isVisible()) << Answers.Texts().join(QLatin1Char('|')).toStdString();
    }
    void Type(int index, const QString& text)
    {
        TSourceEdit* memo = Win().Editor(index);
        // Puts the caret at the end of the text, so typing appends and the start of the sheet
        // stays intact for later startsWith checks.
        memo->SetCaretChar(static_cast<int>(memo->Text().size()));
        memo->TypeText(text);
    }
    // Ctrl+S is sent to the CSS window itself, not to the main window.
    void SaveKey() { Key(&Win(), Qt::Key_S, Qt::ControlModifier); }
};

TEST_F(SiteCssWindow, F10OpensOnTheStyleSheetWithTheEditorSettings)
{
    Start();
    // The editor options are stored before F10 so that the window reads them when it opens.
    TUserOptions o;
    o.Load();
    o.CssEditTabSize = 3;
    o.CssEditFontSize = 0; // unusable: the default size instead
    o.CssEditWordWrap = true;
    o.Save();
    Open();
    EXPECT_EQ(Win().windowTitle(), QStringLiteral("Website CSS - demo-garden.example"));
    // Index 0 is the main sheet, which the window must show first. The other two sheets are
    // Editor(1) and Editor(2).
    EXPECT_EQ(Win().PageControl()->currentIndex(), 0);
    EXPECT_EQ(Win().PageControl()->tabText(1), QStringLiteral("IE6"));
    EXPECT_EQ(Win().focusWidget(), Win().Editor(0));
    EXPECT_EQ(Win().Editor(0)->objectName(), QStringLiteral("memCssStyle"));
    EXPECT_TRUE(Win().Editor(0)->Text().contains(QStringLiteral(".menu")));
    EXPECT_TRUE(Win().Editor(2)->Text().contains(QStringLiteral("Internet Explorer 7")));
    EXPECT_GT(Win().Editor(0)->marginWidth(0), 0) << "no line numbers";
    // The default size, through the stand-in rule when the font is missing.
    EXPECT_EQ(Win().Editor(0)->font().pointSize(), EditorFont(o.CssEditFontName, 8).pointSize());
    EXPECT_EQ(Win().Editor(0)->wrapMode(), QsciScintilla::WrapWord);
    EXPECT_FALSE(Win().Modified());

    TSourceEdit* memo = Win().Editor(0);
    memo->SetCaretChar(0);
    // With the stored tab size of 3, Tab at position 0 must insert three blanks. Only sheet 0 then
    // counts as changed.
    QTest::keyClick(memo, Qt::Key_Tab);
    EXPECT_TRUE(memo->Text().startsWith(QStringLiteral("   /*"))) << memo->Text().left(10).toStdString();
    EXPECT_TRUE(Win().Modified());
    EXPECT_TRUE(Win().Sheets().IsChanged(0));
    EXPECT_FALSE(Win().Sheets().IsChanged(1));
}

TEST_F(SiteCssWindow, OnlyChangedSheetsAreWritten)
{
    Start();
    Open();
    // Changed on the server behind the window's back: a write of this sheet
    // would undo it.
    PutOnDisk("style.css", "/* changed directly */\r\n");
    // Appends a line to sheet 2 only. Here '\r' acts as Enter, and the written file ends in CR LF
    // after the text.
    Type(2, QStringLiteral("\rp { margin: 0; }"));
    SaveKey();
    // No message may appear at all, not even a warning about style.css, because that sheet is not
    // written.
    EXPECT_EQ(Answers.Count(), 0) << Answers.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(Win().Modified());
    // style.css still holds the bytes put there directly, which proves that the unchanged sheet
    // was not written.
    EXPECT_EQ(OnDisk("style.css"), QByteArray("/* changed directly */\r\n"));
    EXPECT_TRUE(OnDisk("ie7.css").endsWith("p { margin: 0; }\r\n")) << OnDisk("ie7.css").toStdString();
    EXPECT_TRUE(OnDisk("ie7.css").startsWith("/* Internet Explorer 7"));
}

TEST_F(SiteCssWindow, ASheetThatCannotBeReadIsNamedAndNothingIsFilled)
{
    Start();
    Break("ie6.css");
    // F10 is pressed directly rather than through Open(), because Open asserts that the window
    // becomes visible and here it must stay hidden.
    Key(Window.get(), Qt::Key_F10);
    ASSERT_EQ(Answers.Count(), 1);
    EXPECT_EQ(Answers.Last().Text, QStringLiteral("A file read error occured while trying to opnen ie6.css"));
    EXPECT_FALSE(Win().isVisible());
    // Sheet 0 is read before ie6.css fails, yet its editor must stay empty: editors are filled
    // only after every sheet has been read.
    EXPECT_TRUE(Win().Editor(0)->Text().isEmpty()) << "the sheet read before the failure was filled in";
    EXPECT_FALSE(Win().Loading()) << "the loading guard stayed on";
    Mend("ie6.css");
    Open();
    EXPECT_TRUE(Win().Editor(0)->Text().contains(QStringLiteral(".menu")));
    Type(1, QStringLiteral("x"));
    EXPECT_TRUE(Win().Modified()) << "edits after a failed load must count";
}

TEST_F(SiteCssWindow, AFailedWriteLeavesTheRestForTheNextSave)
{
    Start();
    Open();
    Type(0, QStringLiteral("\r/* mine */"));
    Type(2, QStringLiteral("\r/* mine too */"));
    // Breaking ie7.css after both edits makes only that write fail, while sheet 0 is still
    // written, so the save ends half done.
    Break("ie7.css");
    SaveKey();
    ASSERT_EQ(Answers.Count(), 1);
    EXPECT_TRUE(Answers.Last().Text.contains(QStringLiteral("css/ie7.css cannot be written")))
        << Answers.Last().Text.toStdString();
    EXPECT_TRUE(OnDisk("style.css").endsWith("/* mine */\r\n"));
    // Sheet 0 counts as saved and sheet 2 stays changed, which keeps the window modified and Save
    // enabled.
    EXPECT_FALSE(Win().Sheets().IsChanged(0));
    EXPECT_TRUE(Win().Sheets().IsChanged(2));
    EXPECT_TRUE(Win().Modified());
    EXPECT_TRUE(Win().SaveAction()->isEnabled());

    // style.css is altered after its successful write. The second save must leave it untouched and
    // raise no message, because only sheet 2 is still changed.
    PutOnDisk("style.css", "/* meanwhile */\r\n");
    Mend("ie7.css");
    // Cleared so that the count below reflects only the second save.
    Answers.Clear();
    SaveKey();
    EXPECT_EQ(Answers.Count(), 0) << "our own first write is no other user's change";
    EXPECT_FALSE(Win().Modified());
    EXPECT_EQ(OnDisk("style.css"), QByteArray("/* meanwhile */\r\n")) << "written twice";
    EXPECT_TRUE(OnDisk("ie7.css").endsWith("/* mine too */\r\n"));
}

TEST_F(SiteCssWindow, CancelReloadsAllThreeAndClosingAsks)
{
    Start();
    Open();
    // The main sheet as loaded, compared after the cancel to show that it was read again.
    const QString style = Win().Editor(0)->Text();
    Type(0, QStringLiteral("x"));
    Type(1, QStringLiteral("y"));
    // The queued answer is taken by the close prompt. Cancel keeps the window open with both
    // edits.
    Answers.Answer(MsgCancel); // Do Not Close
    Win().close();
    EXPECT_EQ(Answers.Last().Text,
              MessageText(QStringLiteral("000280a")) + MessageText(QStringLiteral("000280b")));
    EXPECT_TRUE(Win().isVisible());
    EXPECT_TRUE(Win().Editor(1)->Text().endsWith(QLatin1Char('y')));

    // Escape cancels. Answering Yes abandons the changes and reloads every sheet, so both typed
    // characters disappear and no sheet remains changed.
    Answers.Answer(MsgYes); // Abandon Changes
    Key(&Win(), Qt::Key_Escape);
    EXPECT_EQ(Answers.Last().Text, MessageText(QStringLiteral("000287a")));
    EXPECT_EQ(Win().Editor(0)->Text(), style);
    EXPECT_FALSE(Win().Editor(1)->Text().endsWith(QLatin1Char('y')));
    EXPECT_FALSE(Win().Modified());
    EXPECT_FALSE(Win().Sheets().AnyChanged());
}

} // namespace
