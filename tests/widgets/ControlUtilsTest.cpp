// Lists, combo boxes, menu items, typing into editors, template functions,
// the key filter on a field and starting programs.

#include "TControlUtils.h"
#include "TEditorAccess.h"
#include "TNumberKeyFilter.h"

#include <QApplication>
#include <QClipboard>
#include "TScriptedResponder.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// Combo entries get the id as item data through addItem, and list entries get it as Qt::UserRole
// data. if constexpr compiles only the branch for the given widget, so the else branch assumes a
// QListWidget.
template <typename TWidget>
void AddEntries(TWidget& widget, std::initializer_list<std::pair<const char*, int>> entries)
{
    for (const auto& [text, id] : entries) {
        if constexpr (std::is_same_v<TWidget, QComboBox>) {
            widget.addItem(QLatin1String(text), id);
        } else {
            auto* item = new QListWidgetItem(QLatin1String(text), &widget);
            item->setData(Qt::UserRole, id);
        }
    }
}
} // namespace

TEST(ListsAndCombos, SelectByIdPicksTheLastMatchOrNothing)
{
    QListWidget list;
    QComboBox combo;
    // Id 2 appears at rows 1 and 2, so the same entries test which match wins.
    AddEntries(list, {{"one", 1}, {"two", 2}, {"two again", 2}, {"three", 3}});
    AddEntries(combo, {{"one", 1}, {"two", 2}, {"two again", 2}, {"three", 3}});
    EXPECT_FALSE(HasSelection(list));
    EXPECT_EQ(SelectedId(list), 0);

    SelectListById(list, 2);
    SelectComboById(combo, 2);
    // Row 2, not row 1: with duplicate ids the last match is selected.
    EXPECT_EQ(list.currentRow(), 2);
    EXPECT_EQ(combo.currentIndex(), 2);
    EXPECT_TRUE(HasSelection(list));
    EXPECT_EQ(SelectedId(list), 2);
    EXPECT_EQ(SelectedId(combo), 2);

    // An id with no match clears the selection instead of keeping the old one. SelectedId then
    // gives 0, and the combo index is -1.
    SelectListById(list, 9);
    SelectComboById(combo, 9);
    EXPECT_FALSE(HasSelection(list));
    EXPECT_EQ(SelectedId(list), 0);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(SelectedId(combo), 0);
}

TEST(ListsAndCombos, SelectComboByExactText)
{
    QComboBox combo;
    AddEntries(combo, {{"Arial", 1}, {"arial", 2}, {"Arial Black", 3}});
    // Matching is exact and case-sensitive: "arial" picks index 1 over "Arial", and the prefix
    // "Arial Bl" matches nothing, which clears the selection.
    SelectComboByText(combo, QStringLiteral("arial"));
    EXPECT_EQ(combo.currentIndex(), 1);
    SelectComboByText(combo, QStringLiteral("Arial Bl"));
    EXPECT_EQ(combo.currentIndex(), -1);
}

TEST(ListsAndCombos, EmptyListHasNoSelection)
{
    QListWidget list;
    // Id 0, the value SelectedId returns for no selection, still selects nothing in an empty list.
    SelectListById(list, 0);
    EXPECT_FALSE(HasSelection(list));
    EXPECT_EQ(SelectedId(list), 0);
}

TEST(ClickIfAvailable, TriggersOnlyVisibleEnabledActions)
{
    struct Case
    {
        bool Visible, Enabled, Triggered;
    };
    // All four combinations are tried. Only a visible and enabled action triggers, and the return
    // value says whether it did.
    for (const Case& c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false},
                          Case{false, false, false}}) {
        QAction action;
        action.setVisible(c.Visible);
        action.setEnabled(c.Enabled);
        QSignalSpy triggered(&action, &QAction::triggered);
        EXPECT_EQ(ClickIfAvailable(action), c.Triggered);
        EXPECT_EQ(triggered.count(), c.Triggered ? 1 : 0);
    }
}

TEST(TypeIntoEditor, TypesCharactersAndSkipsLineFeeds)
{
    QPlainTextEdit editor;
    // The input has CR LF and the result keeps one newline, so one of the pair is not typed, while
    // the tab and Ä are.
    TypeIntoEditor(editor, QString::fromUtf8("<p>\r\nÄ\tb</p>"));
    EXPECT_EQ(editor.toPlainText(), QString::fromUtf8("<p>\nÄ\tb</p>"));
}

TEST(TypeIntoEditor, GoesThroughTheEditorsKeyHandling)
{
    // A read-only editor ignores typing: the text is not set behind its back.
    QPlainTextEdit editor;
    editor.setReadOnly(true);
    TypeIntoEditor(editor, QStringLiteral("abc"));
    EXPECT_EQ(editor.toPlainText(), QString());
}

TEST(TemplateFunction, WrapsTheSelectionOrLeavesTheCaretInside)
{
    struct Case
    {
        const char* Name;
        int SelectFrom, SelectTo; // -1: no selection, caret at SelectTo
        const char* Function;
        const char* Text;
        int Caret;
    };
    // Editor text: "Hello World"
    const Case cases[] = {
        {"selection", 6, 11, "upper", "Hello {upper(World)}", 20},
        {"no selection", -1, 6, "datetime", "Hello {datetime()}World", 16},
        {"at the start", -1, 0, "lower", "{lower()}Hello World", 7},
    };
    // With a selection, the function wraps it and the caret ends after the closing brace: "Hello "
    // plus "{upper(World)}" is 6 + 14 = 20. Without one, the caret lands between the parentheses:
    // 6 + len("{datetime(") = 16, and 0 + len("{lower(") = 7.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QPlainTextEdit editor(QStringLiteral("Hello World"));
        QTextCursor cursor = editor.textCursor();
        // With no selection, the caret alone goes to SelectTo. Otherwise the anchor sits at
        // SelectFrom and the cursor moves to SelectTo, keeping the anchor.
        cursor.setPosition(c.SelectFrom < 0 ? c.SelectTo : c.SelectFrom);
        if (c.SelectFrom >= 0)
            cursor.setPosition(c.SelectTo, QTextCursor::KeepAnchor);
        editor.setTextCursor(cursor);

        TPlainTextEditorAccess access(editor);
        InsertTemplateFunction(access, QLatin1String(c.Function));
        EXPECT_EQ(editor.toPlainText(), QLatin1String(c.Text));
        EXPECT_EQ(editor.textCursor().position(), c.Caret);
        EXPECT_FALSE(editor.textCursor().hasSelection());
    }
    // The names come in this fixed order.
    EXPECT_EQ(TemplateFunctionNames(), QStringList({QStringLiteral("upper"), QStringLiteral("lower"),
                                                    QStringLiteral("capitals"), QStringLiteral("datetime")}));
}

TEST(NumberKeyFilter, FiltersTypedCharactersOnly)
{
    QLineEdit field;
    TNumberKeyFilter::Decimal(&field, false);
    // With false the minus is refused here, as are the letters; digits and the point pass.
    QTest::keyClicks(&field, QStringLiteral("-1a2.5x"));
    EXPECT_EQ(field.text(), QStringLiteral("12.5"));
    // Left puts the caret before the 5. Backspace then removes the point and Delete the 5, so
    // editing keys pass the filter.
    QTest::keyClick(&field, Qt::Key_Left);
    QTest::keyClick(&field, Qt::Key_Backspace);
    QTest::keyClick(&field, Qt::Key_Delete);
    EXPECT_EQ(field.text(), QStringLiteral("12"));

    QLineEdit hex;
    TNumberKeyFilter::Hexadecimal(&hex);
    // The lower-case a and the g are dropped, while F passes.
    QTest::keyClicks(&hex, QStringLiteral("0aF9g"));
    EXPECT_EQ(hex.text(), QStringLiteral("0F9"));

    QLineEdit integer;
    TNumberKeyFilter::Integer(&integer, true);
    // With true the minus passes, and the point is refused.
    QTest::keyClicks(&integer, QStringLiteral("-3.5"));
    EXPECT_EQ(integer.text(), QStringLiteral("-35"));
}

TEST(NumberKeyFilter, PastedTextKeepsOnlyWhatCouldBeTyped)
{
    QLineEdit field;
    TNumberKeyFilter::Integer(&field, false);
    field.setText(QStringLiteral("1"));
    field.end(false);
    QApplication::clipboard()->setText(QStringLiteral("2a 3-\t4"));
    // Pasted text is filtered as if typed: "234" is inserted after "1" and the caret ends at 4.
    field.paste();
    EXPECT_EQ(field.text(), QStringLiteral("1234"));
    EXPECT_EQ(field.cursorPosition(), 4);
    // Text a program puts there is its own business.
    field.setText(QStringLiteral("x"));
    EXPECT_EQ(field.text(), QStringLiteral("x"));
}

TEST(LaunchProgram, ShowsTheSystemsTextWhenTheProgramCannotStart)
{
    // Collects the prompts shown while it lives; they are read through Count and Last.
    TScriptedResponder prompts;
    // A missing program returns false and shows one error prompt carrying the system's text.
    EXPECT_FALSE(LaunchProgram(QStringLiteral("/nonexistent/sitefiles"), {QStringLiteral("1")}));
    ASSERT_EQ(prompts.Count(), 1);
    EXPECT_EQ(prompts.Last().Kind, TMsgKind::Error);
    EXPECT_TRUE(prompts.Last().Text.contains(QStringLiteral("No such file")))
        << prompts.Last().Text.toStdString();

    // A program that starts returns true and adds no prompt.
    EXPECT_TRUE(LaunchProgram(QStringLiteral("/bin/true"), {}));
    EXPECT_EQ(prompts.Count(), 1);
}
