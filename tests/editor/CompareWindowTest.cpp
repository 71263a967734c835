// The comparison window: what its panes mark, moving from change to change
// with the count, scrolling in step, copying, Esc and its kept place.

#include "TModalScript.h"
#include "TSourceEdit.h"
#include "TTempSettings.h"
#include "TWidgetFinder.h"
#include "TfrmCompare.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A pane as text: a mark before each line from its markers (" " none, "-"
// deleted, "+" inserted, "~" changed), the highlighted words in brackets,
// lines joined by "|".
QString Render(TSourceEdit& pane)
{
    // The indicator is read by byte offset, so the walk runs over the UTF-8 bytes rather than over
    // QChars. The four-byte and Cyrillic cases pass only if the window's character columns were
    // turned into these same byte offsets.
    const QByteArray bytes = pane.text().toUtf8();
    QByteArray marked;
    bool on = false;
    // The loop runs one step past the last byte. That extra step closes a highlight still open at
    // the end of the text, so "a [b] c [d]" gets its final ']'.
    for (int i = 0; i <= bytes.size(); ++i) {
        // A nonzero value of the words indicator at byte i means that byte is highlighted. Past
        // the end there is no byte, so the state is forced to off.
        const bool here =
            i < bytes.size() && pane.SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT,
                                                   static_cast<unsigned long>(TfrmCompare::IndicatorWords),
                                                   static_cast<long>(i)) != 0;
        // A bracket is written only where the state flips. A run of highlighted bytes therefore
        // gets one pair however long it is.
        if (here != on)
            marked += here ? '[' : ']';
        on = here;
        // On the extra past-the-end step only a closing bracket may be added, never a byte.
        if (i < bytes.size())
            marked += bytes[i];
    }
    // Brackets hold no line breaks, so splitting after marking keeps the list index equal to the
    // pane's line number. The several-line expectations hold only if the panes end their lines
    // with CR+LF, even when the input used "\n".
    QStringList lines = QString::fromUtf8(marked).split(QStringLiteral("\r\n"));
    for (int line = 0; line < lines.size(); ++line) {
        // The result is a bit mask with bit n set when marker n sits on the line.
        const unsigned mask = pane.markersAtLine(line);
        // Changed is tested first, then deleted, then inserted. A line carrying more than one of
        // these shows the first that matches.
        const char mark = mask & (1u << TfrmCompare::MarkerChanged)    ? '~'
                          : mask & (1u << TfrmCompare::MarkerDeleted)  ? '-'
                          : mask & (1u << TfrmCompare::MarkerInserted) ? '+'
                                                                       : ' ';
        lines[line].prepend(QLatin1Char(mark));
    }
    return lines.join(QLatin1Char('|'));
}

// Wraps a single pair of texts as the one-field list that Setup takes.
std::vector<TCompareField> OneField(const QString& left, const QString& right)
{
    std::vector<TCompareField> fields;
    fields.push_back({QStringLiteral("Content"), TTextCompare(left, right)});
    return fields;
}

QString Lines(int from, int count, const QString& word)
{
    QStringList lines;
    for (int i = from; i < from + count; ++i)
        lines << word + QString::number(i);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// Each case gives both raw sides and the rendering expected of each pane, so marks and word
// highlights are checked together.
TEST(CompareWindow, PanesMarkLinesAndWords)
{
    const struct
    {
        const char* Name;
        const char* Left;
        const char* Right;
        const char* ShownLeft;
        const char* ShownRight;
    } cases[] = {
        {"a word and a line", "<p>one two</p>\nkeep\ngone", "<p>one three</p>\nkeep",
         "~<p>one [two]</p>| keep|-gone", "~<p>one [three]</p>| keep"},
        {"two ranges in a line", "a b c d", "a x c y", "~a [b] c [d]", "~a [x] c [y]"},
        // Columns count UTF-16 units, the panes bytes: both must meet.
        {"Cyrillic before the change", "Привет мир друг", "Привет всем друг", "~Привет [мир] друг",
         "~Привет [всем] друг"},
        {"characters of four bytes", "😀 a 😀 b", "😀 a 😀 c", "~😀 a 😀 [b]", "~😀 a 😀 [c]"},
        {"empty left", "", "new", " ", "+new"},
    };
    // A fresh window for each case keeps markers and indicators from one case out of the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TfrmCompare window;
        window.Setup(QStringLiteral("left"), QStringLiteral("right"),
                     OneField(QString::fromUtf8(c.Left), QString::fromUtf8(c.Right)));
        EXPECT_EQ(Render(*window.LeftPane()), QString::fromUtf8(c.ShownLeft));
        EXPECT_EQ(Render(*window.RightPane()), QString::fromUtf8(c.ShownRight));
        // Both panes must refuse edits whatever the input, including the empty left side, which
        // still renders as one unmarked line " ".
        EXPECT_TRUE(window.LeftPane()->isReadOnly());
        EXPECT_TRUE(window.RightPane()->isReadOnly());
    }
}

TEST(CompareWindow, MovesFromChangeToChangeAcrossFields)
{
    TTempSettings settings;
    TfrmCompare window;
    std::vector<TCompareField> fields;
    // Content differs on lines b and d and Page Heading is identical, while Menu Title differs.
    // That gives 2 + 0 + 1 = 3 changes in all, and the counter numbers them across fields.
    fields.push_back({QStringLiteral("Content"),
                      TTextCompare(QStringLiteral("a\nb\nc\nd"), QStringLiteral("a\nB\nc\nD"))});
    fields.push_back(
        {QStringLiteral("Page Heading"), TTextCompare(QStringLiteral("t"), QStringLiteral("t"))});
    fields.push_back({QStringLiteral("Menu Title"), TTextCompare(QStringLiteral("x"), QStringLiteral("y"))});
    window.Setup(QStringLiteral("Version 001"), QStringLiteral("The text on screen"), std::move(fields));
    window.show();
    // Without this, the F8 key clicks below would not reach the window.
    QApplication::setActiveWindow(&window); // keys reach the active window only

    auto* list = FindNamed<QListWidget>(&window, QStringLiteral("lstFields"));
    auto* count = FindNamed<QLabel>(&window, QStringLiteral("lblChanges"));
    auto* next = FindNamed<QPushButton>(&window, QStringLiteral("btnNextChange"));
    auto* previous = FindNamed<QPushButton>(&window, QStringLiteral("btnPrevChange"));
    ASSERT_TRUE(list && count && next && previous);
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Content (2 changes)"));
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("Page Heading (same)"));
    EXPECT_EQ(list->item(2)->text(), QStringLiteral("Menu Title (1 change)"));
    EXPECT_EQ(FindNamed<QLabel>(&window, QStringLiteral("lblLeft"))->text(), QStringLiteral("Version 001"));
    EXPECT_EQ(FindNamed<QLabel>(&window, QStringLiteral("lblRight"))->text(),
              QStringLiteral("The text on screen"));

    // It opens on the first change.
    EXPECT_EQ(window.CurrentChange(), 0);
    // CurrentChange is zero-based while the label counts from 1.
    EXPECT_EQ(count->text(), QStringLiteral("Change 1 of 3"));
    EXPECT_FALSE(previous->isEnabled());
    EXPECT_EQ(window.LeftPane()->SendScintilla(
                  QsciScintillaBase::SCI_LINEFROMPOSITION,
                  window.LeftPane()->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS)),
              1);

    next->click();
    EXPECT_EQ(count->text(), QStringLiteral("Change 2 of 3"));
    EXPECT_EQ(window.CurrentField(), 0);
    // F8 from the last change of Content skips Page Heading, which has none, and lands in Menu
    // Title. The field list row follows.
    QTest::keyClick(window.LeftPane(), Qt::Key_F8);
    EXPECT_EQ(count->text(), QStringLiteral("Change 3 of 3"));
    EXPECT_EQ(window.CurrentField(), 2);
    EXPECT_EQ(list->currentRow(), 2);
    // The panes now hold the Menu Title texts, not Content.
    EXPECT_EQ(window.LeftPane()->text(), QStringLiteral("x"));
    // At the last change there is no next, so the button is disabled.
    EXPECT_FALSE(next->isEnabled());
    // Shift+F8 steps back across fields to Content's second change.
    QTest::keyClick(window.LeftPane(), Qt::Key_F8, Qt::ShiftModifier);
    EXPECT_EQ(count->text(), QStringLiteral("Change 2 of 3"));
    EXPECT_EQ(window.CurrentField(), 0);

    // A field without changes shows as it is, with the count of them all.
    list->setCurrentRow(1);
    EXPECT_EQ(window.CurrentField(), 1);
    EXPECT_EQ(window.RightPane()->text(), QStringLiteral("t"));
    EXPECT_EQ(count->text(), QStringLiteral("3 changes"));
    // From the unchanged field, Next lands on "Change 1 of 3", the first change overall, not the
    // Menu Title change after this row.
    next->click();
    EXPECT_EQ(count->text(), QStringLiteral("Change 1 of 3"));
}

TEST(CompareWindow, NothingChanged)
{
    TfrmCompare window;
    window.Setup(QStringLiteral("a"), QStringLiteral("b"),
                 OneField(QStringLiteral("same"), QStringLiteral("same")));
    EXPECT_EQ(window.CurrentField(), 0);
    // With no change at all, CurrentChange is -1 and field 0 stays selected.
    EXPECT_EQ(window.CurrentChange(), -1);
    EXPECT_EQ(FindNamed<QLabel>(&window, QStringLiteral("lblChanges"))->text(), QStringLiteral("No changes"));
    EXPECT_FALSE(FindNamed<QPushButton>(&window, QStringLiteral("btnNextChange"))->isEnabled());
    EXPECT_FALSE(FindNamed<QPushButton>(&window, QStringLiteral("btnPrevChange"))->isEnabled());
}

TEST(CompareWindow, ThePanesScrollInStep)
{
    TfrmCompare window;
    // Forty lines inserted at the top of the right side.
    const QString common = Lines(0, 200, QStringLiteral("line "));
    window.Setup(QStringLiteral("a"), QStringLiteral("b"),
                 OneField(common, Lines(0, 40, QStringLiteral("new ")) + QLatin1Char('\n') + common));
    // Sized so that 200 lines cannot fit and the panes must really scroll.
    window.resize(900, 500);
    window.show();
    // Gives the zero-based first visible line of a pane.
    auto first = [](TSourceEdit* pane) {
        return pane->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
    };
    window.LeftPane()->verticalScrollBar()->setValue(100);
    EXPECT_EQ(first(window.LeftPane()), 100);
    EXPECT_EQ(first(window.RightPane()), 140);
    window.RightPane()->verticalScrollBar()->setValue(60);
    EXPECT_EQ(first(window.LeftPane()), 20);
    // Inside the inserted lines the left side waits at their place.
    window.RightPane()->verticalScrollBar()->setValue(10);
    EXPECT_EQ(first(window.LeftPane()), 0);
}

TEST(CompareWindow, AChangeFarAlongALineIsScrolledIntoView)
{
    TfrmCompare window;
    // "<p>" plus 400 'x' and a space puts the changed word at column 404, far past what a
    // 900-pixel pane shows.
    const QString start = QStringLiteral("<p>") + QString(400, QLatin1Char('x')) + QLatin1Char(' ');
    // Set up before it shows, as its callers do.
    window.Setup(QStringLiteral("a"), QStringLiteral("b"),
                 OneField(start + QStringLiteral("old</p>"), start + QStringLiteral("new</p>")));
    window.resize(900, 500);
    window.show();
    // A positive X offset means the pane scrolled sideways to the change, and the right pane must
    // match it in step.
    const long offset = window.LeftPane()->SendScintilla(QsciScintillaBase::SCI_GETXOFFSET);
    EXPECT_GT(offset, 0);
    EXPECT_EQ(window.RightPane()->SendScintilla(QsciScintillaBase::SCI_GETXOFFSET), offset);
}

TEST(CompareWindow, OpensWithTheLineStartOfTheFirstChangeInView)
{
    const QString longTail = QString(300, QLatin1Char('y'));
    const QString farStart = QStringLiteral("<p>") + QString(200, QLatin1Char('x'));
    const struct
    {
        const char* Name;
        QString Left;
        QString Right;
    } cases[] = {
        {"a changed word near the start of a long line", QStringLiteral("<p>one two ") + longTail,
         QStringLiteral("<p>one three ") + longTail},
        {"an added long line", QStringLiteral("keep"), QStringLiteral("keep\n<p>added ") + longTail},
        // A line typed at the end of the last one: the break is a changed
        // word far along, and the added line must not look empty.
        {"a word added far along and a short line after it", farStart + QStringLiteral("</p>"),
         farStart + QStringLiteral("</p><br />\n<p>added line</p>")},
        {"a removed line", QStringLiteral("keep\n<p>gone ") + longTail, QStringLiteral("keep")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TfrmCompare window;
        window.Setup(QStringLiteral("a"), QStringLiteral("b"), OneField(c.Left, c.Right));
        window.resize(900, 500);
        window.show();
        // Each change starts near its line's start, or is a whole line, so no sideways scroll is
        // needed even though the line runs long.
        EXPECT_EQ(window.LeftPane()->SendScintilla(QsciScintillaBase::SCI_GETXOFFSET), 0);
        EXPECT_EQ(window.RightPane()->SendScintilla(QsciScintillaBase::SCI_GETXOFFSET), 0);
    }
}

TEST(CompareWindow, AChangeAfterOneFarAlongALineShowsItsLineStart)
{
    TfrmCompare window;
    const QString start = QStringLiteral("<p>") + QString(400, QLatin1Char('x')) + QLatin1Char(' ');
    QStringList left{start + QStringLiteral("old</p>")};
    QStringList right{start + QStringLiteral("new</p>")};
    // The comma operator appends to both lists in one statement. The 20 shared lines push the
    // second change, an added line, well below the first.
    for (int i = 0; i < 20; ++i)
        left << QStringLiteral("same %1").arg(i), right << QStringLiteral("same %1").arg(i);
    right << QStringLiteral("<p>added line</p>");
    window.Setup(QStringLiteral("a"), QStringLiteral("b"),
                 OneField(left.join(QLatin1Char('\n')), right.join(QLatin1Char('\n'))));
    window.resize(900, 500);
    window.show();
    // Precondition: the first change at column 404 has scrolled the view sideways.
    ASSERT_GT(window.RightPane()->SendScintilla(QsciScintillaBase::SCI_GETXOFFSET), 0);
    // Moving to the short added line must reset both offsets to 0, not keep the earlier sideways
    // scroll.
    window.NextChange();
    EXPECT_EQ(window.CurrentChange(), 1);
    EXPECT_EQ(window.LeftPane()->SendScintilla(QsciScintillaBase::SCI_GETXOFFSET), 0);
    EXPECT_EQ(window.RightPane()->SendScintilla(QsciScintillaBase::SCI_GETXOFFSET), 0);
}

TEST(CompareWindow, TheFieldListFitsItsEntries)
{
    TfrmCompare window;
    std::vector<TCompareField> fields;
    fields.push_back({QStringLiteral("Content"), TTextCompare(QStringLiteral("a"), QStringLiteral("b"))});
    fields.push_back(
        {QStringLiteral("Custom Template File"), TTextCompare(QStringLiteral("x"), QStringLiteral("x"))});
    fields.push_back({QStringLiteral("Meta Description of the page"),
                      TTextCompare(QStringLiteral("a\nb\nc"), QStringLiteral("1\n2\n3"))});
    window.Setup(QStringLiteral("a"), QStringLiteral("b"), std::move(fields));
    window.resize(1000, 600);
    window.show();
    auto* list = FindNamed<QListWidget>(&window, QStringLiteral("lstFields"));
    ASSERT_TRUE(list);
    for (int row = 0; row < list->count(); ++row) {
        const QString text = list->item(row)->text();
        SCOPED_TRACE(text.toStdString());
        // An entry fits when its left edge plus its text width stays inside the viewport, so no
        // label is clipped.
        EXPECT_LE(list->visualItemRect(list->item(row)).left() + list->fontMetrics().horizontalAdvance(text),
                  list->viewport()->width());
    }
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("Custom Template File (same)"));
    // The panes share the rest.
    EXPECT_GT(window.LeftPane()->width(), 300);
    // The two panes split the remaining width, differing by at most one pixel for an odd
    // remainder.
    EXPECT_LE(std::abs(window.LeftPane()->width() - window.RightPane()->width()), 1);
}

TEST(CompareWindow, EditMenuCopiesFromThePane)
{
    TfrmCompare window;
    window.Setup(QStringLiteral("a"), QStringLiteral("b"),
                 OneField(QStringLiteral("left text\nsecond"), QStringLiteral("right text")));
    window.show();
    // Focus decides which pane the Edit actions act on. With the right pane focused, only "right
    // text" may reach the clipboard, not the two-line left text.
    window.RightPane()->setFocus();
    QApplication::setActiveWindow(&window);
    auto* selectAll = FindNamed<QAction>(&window, QStringLiteral("mnuEditSelectAll"));
    auto* copy = FindNamed<QAction>(&window, QStringLiteral("mnuEditCopy"));
    ASSERT_TRUE(selectAll && copy);
    // Clearing first keeps earlier clipboard contents from passing the check.
    QApplication::clipboard()->clear();
    selectAll->trigger();
    copy->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("right text"));
}

TEST(CompareWindow, EscClosesAndThePlaceIsKept)
{
    TTempSettings settings;
    const QRect place(120, 90, 760, 480);
    {
        TfrmCompare window;
        window.Setup(QStringLiteral("a"), QStringLiteral("b"),
                     OneField(QStringLiteral("x"), QStringLiteral("y")));
        TModalScript script;
        // This runs while the window is shown modally. It moves the window to the chosen place and
        // then sends Esc to the focused widget, or to the dialog if nothing has focus.
        script.Then(TModalScript::Do([&](QDialog& dialog) {
            dialog.setGeometry(place);
            QTest::keyClick(dialog.focusWidget() ? dialog.focusWidget() : &dialog, Qt::Key_Escape);
            EXPECT_FALSE(dialog.isVisible());
        }));
        // Esc ends the modal run as a rejection.
        EXPECT_EQ(ShowModal(window), QDialog::Rejected);
    }
    TfrmCompare again;
    again.Setup(QStringLiteral("a"), QStringLiteral("b"), OneField(QStringLiteral("x"), QStringLiteral("y")));
    again.show();
    // The new window reopens at the geometry the closed one had when Esc was pressed.
    EXPECT_EQ(again.geometry().size(), place.size());
    EXPECT_EQ(again.geometry().topLeft(), place.topLeft());
}
