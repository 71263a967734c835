// The placement question after a drop: its caption and choices, the width
// that long menu titles give it, its place over the main window and its
// three answers.

#include "TModalScript.h"
#include "TWidgetFinder.h"
#include "TfrmPlaceDrop.h"

#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

// The constructor takes the question's two texts and a parent. Before any click the first choice,
// move, is checked and Choice reports Move.
TEST(PlaceDrop, ShowsBothChoicesTheFirstSelected)
{
    TfrmPlaceDrop dialog({QStringLiteral("Move a to  below b"), QStringLiteral("Make a a child of b")},
                         nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Confirm"));
    auto* move = FindNamed<QRadioButton>(&dialog, QStringLiteral("rbMove"));
    auto* child = FindNamed<QRadioButton>(&dialog, QStringLiteral("rbChild"));
    ASSERT_TRUE(move && child);
    EXPECT_EQ(move->text(), QStringLiteral("Move a to  below b"));
    EXPECT_EQ(child->text(), QStringLiteral("Make a a child of b"));
    EXPECT_TRUE(move->isChecked());
    EXPECT_EQ(dialog.Choice(), TPlacement::Move);
    EXPECT_NE(FindNamed<QWidget>(&dialog, QStringLiteral("rgPlacement")), nullptr);
}

// Menu titles are user text and may hold an ampersand. The radio buttons must show it literally
// and take no keyboard shortcut from it.
TEST(PlaceDrop, AnAmpersandInAMenuTitleShowsAsTyped)
{
    TfrmPlaceDrop dialog({QStringLiteral("Move Spring Offers & Deals to  above Contact Us"),
                          QStringLiteral("Make Spring Offers & Deals a child of Contact Us")},
                         nullptr);
    for (const char* name : {"rbMove", "rbChild"}) {
        auto* choice = FindNamed<QRadioButton>(&dialog, QLatin1String(name));
        ASSERT_TRUE(choice);
        // Read as a key mark, "& D" would hide the "&" and make Alt+Space a key.
        EXPECT_TRUE(choice->shortcut().isEmpty()) << name;
        // Qt button text shows a doubled ampersand as one literal "&", so the stored text must
        // hold "&&" wherever the title has one.
        EXPECT_TRUE(choice->text().contains(QStringLiteral("Offers && Deals"))) << name;
    }
}

// Width is the larger of DesignedWidth and the widest choice text plus 75. Short texts keep the
// designed width. A 60-character title of W, at the start or at the end of the texts, widens the
// dialog to that text's advance plus 75.
TEST(PlaceDrop, IsAsWideAsTheLongestChoicePlus75AtLeastItsDesignedWidth)
{
    const QString longTitle(60, QLatin1Char('W'));
    const struct
    {
        TPlacementQuestion Question;
        bool Designed;
    } cases[] = {
        {{QStringLiteral("Move a to  below b"), QStringLiteral("Make a a child of b")}, true},
        {{QStringLiteral("Move ") + longTitle + QStringLiteral(" to  above b"),
          QStringLiteral("Make ") + longTitle + QStringLiteral(" a child of b")},
         false},
        {{QStringLiteral("Move a to  above ") + longTitle, QStringLiteral("Make a a child of ") + longTitle},
         false},
    };
    for (const auto& c : cases) {
        TfrmPlaceDrop dialog(c.Question, nullptr);
        // The texts are measured with rbMove's own font metrics, so the test sees the same advance
        // the dialog used.
        const QFontMetrics metrics =
            FindNamed<QRadioButton>(&dialog, QStringLiteral("rbMove"))->fontMetrics();
        const int longest = std::max(metrics.horizontalAdvance(c.Question.MoveText),
                                     metrics.horizontalAdvance(c.Question.ChildText));
        if (c.Designed) {
            // This guards the row itself: if these texts plus ChoiceMargin reached DesignedWidth,
            // the row would not test the designed case.
            ASSERT_LT(longest + TfrmPlaceDrop::ChoiceMargin, TfrmPlaceDrop::DesignedWidth);
            EXPECT_EQ(dialog.width(), TfrmPlaceDrop::DesignedWidth);
        } else {
            EXPECT_EQ(dialog.width(), longest + 75);
        }
        // Showing lays the dialog out again, and the width set in the constructor must survive
        // that.
        TModalScript::Show(dialog);
        EXPECT_EQ(dialog.width(), std::max(TfrmPlaceDrop::DesignedWidth, longest + 75)) << "kept when shown";
    }
}

// The parent passed is a child of the main window, not the window itself. The dialog must still
// centre on the top-level frame, at most 2 pixels off by Manhattan distance. The dialog is never
// shown here, so its position is set when it is built.
TEST(PlaceDrop, IsCentredOnTheMainWindow)
{
    QWidget main;
    main.setGeometry(100, 80, 900, 700);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    QWidget inner(&main);
    TfrmPlaceDrop dialog({QStringLiteral("Move a to  below b"), QStringLiteral("Make a a child of b")},
                         &inner);
    const QPoint centre = dialog.pos() + QPoint(dialog.width() / 2, dialog.height() / 2);
    EXPECT_LE((centre - main.frameGeometry().center()).manhattanLength(), 2);
}

// The script's steps answer the next modal dialogs in turn, one step per Ask. The first clicks OK
// with the default still checked, giving Move. The second picks the child choice and clicks OK.
// The third picks child but cancels, and Cancel wins over the changed choice.
TEST(PlaceDrop, AnswersMoveChildOrCancel)
{
    const TPlacementQuestion question{QStringLiteral("Move a to  below b"),
                                      QStringLiteral("Make a a child of b")};
    TModalScript script;
    script.Then(TModalScript::Click(QStringLiteral("btnOK")))
        .Then(TModalScript::Do([](QDialog& d) {
            FindNamed<QRadioButton>(&d, QStringLiteral("rbChild"))->click();
            TModalScript::ClickButton(d, QStringLiteral("btnOK"));
        }))
        .Then(TModalScript::Do([](QDialog& d) {
            FindNamed<QRadioButton>(&d, QStringLiteral("rbChild"))->click();
            TModalScript::ClickButton(d, QStringLiteral("btnCancel"));
        }));
    EXPECT_EQ(TfrmPlaceDrop(question, nullptr).Ask(), TPlacement::Move);
    EXPECT_EQ(TfrmPlaceDrop(question, nullptr).Ask(), TPlacement::Child);
    EXPECT_EQ(TfrmPlaceDrop(question, nullptr).Ask(), TPlacement::Cancel);
}
