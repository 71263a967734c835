// The editor frame as its hosts use it: inserting with the caret rule, the
// Tab and Enter keys, commands through the toolbar, change and focus
// notifications, hot keys and tooltips, style macros, user options.

#include "TframeHtmlEdit.h"

#include "TSourceEdit.h"
#include "TStyleMacros.h"
#include "TTempSettings.h"
#include "TEditorFont.h"
#include "TUserOptions.h"
#include "TWidgetFinder.h"

#include <QFontDatabase>
#include <Qsci/qscilexer.h>

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {
// Turns each CR and LF into a visible backslash escape, so the expected strings in the cases can
// spell line ends out and a failed comparison shows them; "a", CR, LF, "b" comes out as the six
// characters a\r\nb.
std::string Show(const QString& text)
{
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QStringLiteral("\\r")).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return shown.toStdString();
}

// Each test gets a freshly shown window holding a line edit and the frame, so focus can move
// between two widgets; Settings is declared first, so it is constructed before and destroyed after
// the window and the frame it owns.
class FrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tab size is saved before the frame exists; the insertion cases below expect a tab to
        // be typed as two blanks, which matches this value.
        TUserOptions options;
        options.HtmlEditTabSize = 2;
        options.Save();
        Window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(Window.get());
        Other = new QLineEdit(Window.get());
        Frame = new TframeHtmlEdit(Window.get());
        Frame->setObjectName(QStringLiteral("htmlEditContent"));
        layout->addWidget(Other);
        layout->addWidget(Frame);
        Window->resize(700, 400);
        // Key clicks and focus checks need an active window, so SetUp stops here if the window
        // never becomes active.
        Window->show();
        Window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
        // Memo is the frame's own editor; giving it focus makes it the target of typed keys and
        // inserted text.
        Memo = Frame->Editor();
        Memo->setFocus();
    }

    // Sets the text and selects from..to (character offsets).
    void Load(const QString& text, int from = -1, int to = -1)
    {
        Frame->SetText(text);
        // A negative from sets no selection; callers that need a known caret then place it
        // themselves, as the toolbar cases do with SetCaretChar(0).
        if (from >= 0) {
            Memo->SetCaretChar(from);
            // SetCaretChar takes a character offset while SCI_SETSEL takes editor positions, which
            // can differ once the text holds accented letters, so each end is placed as a caret
            // and its position read back.
            const long anchor = Memo->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
            Memo->SetCaretChar(to);
            const long caret = Memo->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
            // The anchor is from and the caret is to, so the caret ends at to even when to is
            // smaller.
            Memo->SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(anchor), caret);
        }
    }

    // click() emits the button's clicked signal, so the command runs as it does on a mouse press.
    void Click(const char* button) { FindNamed<QToolButton>(Frame, QLatin1String(button))->click(); }

    std::string Text() const { return Show(Frame->Text()); }

    TTempSettings Settings;
    std::unique_ptr<QWidget> Window;
    QLineEdit* Other = nullptr;
    TframeHtmlEdit* Frame = nullptr;
    TSourceEdit* Memo = nullptr;
};
} // namespace

TEST_F(FrameTest, InsertTextTypesLineEndsAndTabsAndPlacesTheCaret)
{
    const struct
    {
        const char* Name;
        const char* Text;
        int Offset;
        const char* Expected;
        int Caret;
    } cases[] = {
        {"CR and CR+LF each give one line break", "a\rb\r\nc", 0, "xa\\r\\nb\\r\\ncy", 8},
        {"line feeds alone are dropped", "a\nb", 0, "xaby", 3},
        {"tab typed as tab-size blanks", "\ta", 0, "x  ay", 4},
        {"offset counts the text as given", "<p>\r</p>", 4, "x<p>\\r\\n</p>y", 6},
        {"offset within accented text", "\u00e9<b></b>", 4, "x\u00e9<b></b>y", 5},
    };
    // InsertText's offset counts characters of the text as given, and 0 leaves the caret after the
    // whole insertion. In the fourth case offset 4 falls after "<p>" and its CR; that CR is typed
    // as CR+LF, so the caret lands at 1 for x plus 5, which is 6.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Every case starts from "xy" with the caret between the letters, so the insertion shows
        // up between x and y and each expected caret counts x as 1.
        Load(QStringLiteral("xy"), 1, 1);
        Frame->InsertText(QString::fromUtf8(c.Text), c.Offset);
        EXPECT_EQ(Text(), c.Expected);
        EXPECT_EQ(Memo->CaretChar(), c.Caret);
    }

    // With "one" selected, the inserted text replaces the selection instead of going in beside it.
    Load(QStringLiteral("one two"), 0, 3);
    Frame->InsertText(QStringLiteral("1"), 0);
    EXPECT_EQ(Text(), "1 two");

    // Overwrite mode (the Insert key) never lets a command eat the text after the caret.
    Load(QStringLiteral("abcdef"), 1, 1);
    QTest::keyClick(Memo, Qt::Key_Insert);
    ASSERT_TRUE(Memo->overwriteMode());
    Frame->InsertText(QStringLiteral("XY"), 0);
    EXPECT_EQ(Text(), "aXYbcdef");
}

TEST_F(FrameTest, TabAndEnterKeys)
{
    // SetTabSize overrides the size of 2 saved in SetUp; a typed Tab becomes that many blanks.
    Frame->SetTabSize(4);
    Load(QStringLiteral("ab"), 1, 1);
    QTest::keyClick(Memo, Qt::Key_Tab);
    EXPECT_EQ(Text(), "a    b");

    Load(QStringLiteral("ab"), 1, 1);
    // A plain Return types a br tag before the line end.
    QTest::keyClick(Memo, Qt::Key_Return);
    EXPECT_EQ(Text(), "a<br />\\r\\nb");
    // Shift+Return and Ctrl+Enter each add only CR+LF, and the caret stays after each break, so
    // all three breaks come before b.
    QTest::keyClick(Memo, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(Memo, Qt::Key_Enter, Qt::ControlModifier);
    EXPECT_EQ(Text(), "a<br />\\r\\n\\r\\n\\r\\nb");
}

TEST_F(FrameTest, ToolbarCommandsInTheEditor)
{
    // With nothing selected, or with a selection starting mid-line, the list commands begin with a
    // line break, while a range starting at a line start gets none; the numbered list turns the
    // empty line into an empty item, while the bulleted one drops it.
    const struct
    {
        const char* Button;
        const char* Text;
        int From, To;
        const char* Expected;
        int Caret;
    } cases[] = {
        {"btnBold", "", -1, -1, "<strong></strong>", 8},
        {"btnBold", "<strong>x</strong>", 0, 18, "<strong><strong>x</strong></strong>", 35},
        {"btnAlignCenter", "a\r\nb", 0, 4, "<p style=\"text-align: center\">\\r\\n  a\\r\\n  b\\r\\n</p>",
         46},
        {"btnAlignLeft", "", -1, -1, "<p style=\"text-align: left\">\\r\\n</p>", 30},
        {"btnUL", "", -1, -1, "\\r\\n<ul>\\r\\n</ul>", 8},
        {"btnUL", "a\r\n\r\nb", 0, 6, "<ul>\\r\\n  <li>a</li>\\r\\n  <li>b</li>\\r\\n</ul>", 39},
        {"btnOL", "x a\r\n\r\nb", 2, 8,
         "x \\r\\n<ol>\\r\\n  <li>a</li>\\r\\n  <li></li>\\r\\n  <li>b</li>\\r\\n</ol>", 56},
        {"btnRem", "", -1, -1, "<!--  -->", 5},
        {"btnNbsp", "a b", 1, 2, "a&nbsp;b", 7},
        {"btnH3", "T", 0, 1, "<h3>T</h3>", 10},
        {"btnStrike", "", -1, -1, "<del></del>", 5},
        {"btnPre", "", -1, -1, "<pre>\\r\\n</pre>", 7},
    };
    // With a selection the caret ends after the insertion, as in the nested bold case whose
    // 35-character result leaves it at 35; with none it goes to the command's own spot, such as 8
    // between the strong tags, or 30 at the start of the closing line of the left-aligned
    // paragraph, after its 28-character opening tag and CR+LF.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Button) + " on " + Show(QString::fromUtf8(c.Text)));
        Load(QString::fromUtf8(c.Text), c.From, c.To);
        // Without a range the caret is put at the start, so every expected caret counts from the
        // first character.
        if (c.From < 0)
            Memo->SetCaretChar(0);
        Click(c.Button);
        EXPECT_EQ(Text(), c.Expected);
        EXPECT_EQ(Memo->CaretChar(), c.Caret);
    }
}

TEST_F(FrameTest, ChangeNotifications)
{
    QSignalSpy changed(Frame, &TframeHtmlEdit::Changed);
    // Loading text is not an edit: it emits no Changed signal and leaves nothing to undo.
    Frame->SetText(QStringLiteral("loaded"));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(Memo->isUndoAvailable());

    Click("btnAlignCenter");
    // A toolbar command counts as one change, and each typed character counts as one more.
    EXPECT_EQ(changed.count(), 1);
    QTest::keyClicks(Memo, QStringLiteral("ab"));
    EXPECT_EQ(changed.count(), 3);
    // Init clears the text without emitting Changed.
    Frame->Init(1, nullptr);
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(Frame->Text(), QString());
}

TEST_F(FrameTest, FocusNotifications)
{
    // EditorFocus carries the frame whose editor gained focus, or nullptr when focus moves
    // elsewhere; takeFirst removes the signal it reads, so each count checks only the next focus
    // change.
    QSignalSpy focus(Frame, &TframeHtmlEdit::EditorFocus);
    Other->setFocus();
    ASSERT_EQ(focus.count(), 1);
    EXPECT_EQ(focus.takeFirst().at(0).value<TframeHtmlEdit*>(), nullptr);
    Memo->setFocus();
    ASSERT_EQ(focus.count(), 1);
    EXPECT_EQ(focus.takeFirst().at(0).value<TframeHtmlEdit*>(), Frame);
    // Focusing the frame puts the caret into its editor.
    Other->setFocus();
    Frame->setFocus();
    EXPECT_TRUE(Memo->hasFocus());
}

TEST_F(FrameTest, HotKeysClickButtonsAndNameThemInTooltips)
{
    // A tooltip is the button's description followed by its hot key in brackets, in the form
    // THotKeysConfig::HotKeyText builds.
    EXPECT_EQ(FindNamed<QToolButton>(Frame, QStringLiteral("btnPre"))->toolTip(),
              QStringLiteral("Insert Preformatted Text (Ctrl+P)"));
    EXPECT_EQ(FindNamed<QToolButton>(Frame, QStringLiteral("btnStrike"))->toolTip(),
              QStringLiteral("Format Stike-Through (Shift+Del)"));
    EXPECT_EQ(FindNamed<QToolButton>(Frame, QStringLiteral("btnH6"))->toolTip(),
              QStringLiteral("Heading 6 (Ctrl+6)"));
    // The plug-in button and the style box carry no tooltip.
    EXPECT_EQ(FindNamed<QToolButton>(Frame, QStringLiteral("btnPluginCustom"))->toolTip(), QString());
    EXPECT_EQ(FindNamed<QComboBox>(Frame, QStringLiteral("cboStyle"))->toolTip(), QString());
    int described = 0;
    for (QToolButton* button : Frame->findChildren<QToolButton*>())
        described += button->toolTip().isEmpty() ? 0 : 1;
    EXPECT_EQ(described, 29); // every button but the plug-in button

    Load(QStringLiteral("x"), 0, 1);
    // HandleHotKey takes shift, control and a key code; 46 is the code of Delete, so Shift+Del
    // runs the strike command on the selected x and returns true.
    EXPECT_TRUE(Frame->HandleHotKey(true, false, 46));
    EXPECT_EQ(Text(), "<del>x</del>");
    // Shift+Ctrl+B matches nothing and changes nothing; Ctrl+B then adds empty bold tags where the
    // strike command left the caret, after its closing tag.
    EXPECT_FALSE(Frame->HandleHotKey(true, true, 'B'));
    EXPECT_TRUE(Frame->HandleHotKey(false, true, 'B'));
    EXPECT_EQ(Text(), "<del>x</del><strong></strong>");
}

TEST_F(FrameTest, DivCommandCanBeSwitchedOff)
{
    // With the div command switched off, Ctrl+8 still returns true, so the key is taken, but no
    // text goes in.
    Frame->DisableDivCommand();
    Load(QString());
    EXPECT_TRUE(Frame->HandleHotKey(false, true, '8'));
    EXPECT_EQ(Frame->Text(), QString());
}

TEST_F(FrameTest, StyleMacrosAndPluginButton)
{
    auto* styles = FindNamed<QComboBox>(Frame, QStringLiteral("cboStyle"));
    auto* plugin = FindNamed<QToolButton>(Frame, QStringLiteral("btnPluginCustom"));
    TStyleMacros empty;
    // Init takes a host id and a macro list; without a third argument the plug-in button stays
    // hidden, and an empty list leaves the style box empty.
    Frame->Init(7, &empty);
    EXPECT_EQ(styles->count(), 0);
    EXPECT_EQ(Frame->HostId(), 7);
    EXPECT_TRUE(plugin->isHidden());

    TStyleMacros macros;
    macros.Add(
        {QStringLiteral("Red"), QStringLiteral("<span class=\"red\">"), QStringLiteral("</span>"), false});
    macros.Add(
        {QStringLiteral("Box"), QStringLiteral("<div class=\"box\">"), QStringLiteral("</div>"), true});
    // A third argument of true shows the plug-in button; the box lists the macros in the order
    // added and selects the first.
    Frame->Init(7, &macros, true);
    EXPECT_FALSE(plugin->isHidden());
    ASSERT_EQ(styles->count(), 2);
    EXPECT_EQ(styles->currentIndex(), 0);
    EXPECT_EQ(styles->itemText(1), QStringLiteral("Box"));

    QSignalSpy pluginClicks(Frame, &TframeHtmlEdit::PluginCustomClick);
    // The plug-in button only emits PluginCustomClick and leaves the text alone.
    plugin->click();
    ASSERT_EQ(pluginClicks.count(), 1);
    EXPECT_EQ(Frame->Text(), QString());

    Load(QString());
    // Emitting activated runs the same handler as picking an entry in the box; the inline macro
    // goes in with the caret after its 18-character opening tag.
    emit styles->activated(0);
    EXPECT_EQ(Text(), "<span class=\"red\"></span>");
    EXPECT_EQ(Memo->CaretChar(), 18);

    Load(QStringLiteral("a\r\nb"), 0, 4);
    // The multi-line macro indents each selected line, its line ends are typed as CR+LF, and focus
    // goes back to the editor.
    emit styles->activated(1);
    EXPECT_EQ(Text(), "<div class=\"box\">\\r\\n  a\\r\\n  b\\r\\n</div>");
    EXPECT_TRUE(Memo->hasFocus());
}

// The prefix is a lone CR unless a selection starts at the beginning of a line; it matches the
// prefix argument the list and division commands put in front of their text, so that text starts
// on a line of its own.
TEST_F(FrameTest, LineStartPrefix)
{
    const struct
    {
        int From, To;
        const char* Prefix;
    } cases[] = {
        {-1, -1, "\r"}, // nothing selected, even at the start of a line
        {0, 5, ""},     // whole line selected
        {0, 3, ""},     // from the start of a line
        {2, 5, "\r"},   // from the middle of a line
    };
    for (const auto& c : cases) {
        // Every case reloads the text, so no selection carries over from the case before.
        Load(QStringLiteral("ab cd\r\nef"), c.From, c.To);
        EXPECT_EQ(Frame->LineStartPrefix().toStdString(), c.Prefix) << c.From << ".." << c.To;
    }
}

TEST_F(FrameTest, UserOptionsApply)
{
    TUserOptions options;
    options.HtmlEditTabSize = 3;
    options.HtmlEditWordWrap = false;
    options.HtmlEditBkgColor = QColor(255, 255, 224);
    // The first installed family is used so that the font exists and is applied under its own
    // name.
    const QString installed = QFontDatabase::families().value(0);
    options.HtmlEditFontName = installed;
    options.HtmlEditFontSize = 7;
    options.Save();
    // ApplyUserOptions takes no arguments and picks up the saved options, so each change is saved
    // first.
    Frame->ApplyUserOptions();
    EXPECT_EQ(Frame->TabSize(), 3);
    EXPECT_EQ(Memo->wrapMode(), QsciScintilla::WrapNone);
    // Paper and font are checked on lexer style 0, and style 1 only for its italics.
    EXPECT_EQ(Memo->lexer()->paper(0), QColor(255, 255, 224));
    EXPECT_EQ(Memo->lexer()->font(0).family(), installed);
    EXPECT_EQ(Memo->lexer()->font(0).pointSize(), 7);
    EXPECT_TRUE(Memo->lexer()->font(1).italic()); // tags keep their italics

    // A font this computer does not have: the system's fixed-width font, at a
    // size that can be read; the stored name stays as it was.
    const QString fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    // For a missing font the size is raised to at least kSmallestStandInPoints, so a size below
    // that constant goes up while a larger one stays; the name kept in the saved options is not
    // replaced.
    for (const int size : {8, 14}) {
        options.HtmlEditFontName = QStringLiteral("Lucida Console No Such Font");
        options.HtmlEditFontSize = size;
        options.Save();
        Frame->ApplyUserOptions();
        EXPECT_EQ(Memo->lexer()->font(0).family(), fixed) << size;
        EXPECT_EQ(Memo->lexer()->font(0).pointSize(), std::max(size, kSmallestStandInPoints)) << size;
        TUserOptions stored;
        stored.Load();
        EXPECT_EQ(stored.HtmlEditFontName, QStringLiteral("Lucida Console No Such Font"));
    }

    options.HtmlEditWordWrap = true;
    options.Save();
    Frame->ApplyUserOptions();
    EXPECT_EQ(Memo->wrapMode(), QsciScintilla::WrapWord);
    // A page load (which puts its text in unwrapped, for speed) keeps it.
    Frame->SetText(QStringLiteral("<p>loaded</p>"));
    EXPECT_EQ(Memo->wrapMode(), QsciScintilla::WrapWord);
}
