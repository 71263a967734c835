// Every box and question reaches the one responder with the kind, text,
// buttons and focused button its caller asked for, and its answer comes back.

#include "TMessages.h"
#include "TScriptedResponder.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace {

// A two-button question whose Yes and No texts are expected back, in that order, as the prompt's
// buttons.
const TBrMsgYn kYn{QStringLiteral("Delete page: Home?"), QStringLiteral("Delete"),
                   QStringLiteral("Do Not Delete")};
// The three-button question: its Cancel text is expected as the third button.
const TBrMsgYnc kYnc{
    QStringLiteral("There are unsaved changes to this Website. Do you want to save these changes?"),
    QStringLiteral("Save Changes"), QStringLiteral("Do Not Save Changes"), QStringLiteral("Cancel Close")};

// ShowError and ShowInfo cut the text to at most 255 UTF-16 units. They never split a surrogate
// pair: with 254 'z' plus one emoji, units 255 and 256 hold the pair, so the whole character and
// the tail are dropped and 254 units remain.
TEST(Boxes, TextIsCutTo255Characters)
{
    struct
    {
        QString Text;
        QString Shown;
    } const cases[] = {
        {QString(300, QLatin1Char('x')), QString(255, QLatin1Char('x'))},
        {QString(255, QLatin1Char('y')), QString(255, QLatin1Char('y'))},
        {QStringLiteral("short"), QStringLiteral("short")},
        // A character outside the basic plane straddling the cut goes whole.
        {QString(254, QLatin1Char('z')) + QStringLiteral(u"\U0001F600") + QStringLiteral("tail"),
         QString(254, QLatin1Char('z'))},
    };
    for (const auto& c : cases) {
        // A fresh responder for each case, so Prompts()[0] and [1] are this case's error box and
        // info box.
        TScriptedResponder responder;
        ShowError(c.Text);
        ShowInfo(c.Text);
        // Stops the case before indexing if either box never reached the responder.
        ASSERT_EQ(responder.Count(), 2);
        EXPECT_EQ(responder.Prompts()[0].Text, c.Shown);
        EXPECT_EQ(responder.Prompts()[1].Text, c.Shown);
    }
}

TEST(Boxes, KindsAndNoButtons)
{
    TScriptedResponder responder;
    ShowError(QStringLiteral("Please enter a Page URL"));
    ShowInfo(QStringLiteral("Insert Completed"));
    // The what() bytes are read as UTF-8: the two bytes after "Caf" must come back as the single
    // character U+00E9.
    ShowException(std::runtime_error("Caf\xc3\xa9 server error"));
    ASSERT_EQ(responder.Count(), 3);
    EXPECT_EQ(responder.Prompts()[0].Kind, TMsgKind::Error);
    EXPECT_EQ(responder.Prompts()[1].Kind, TMsgKind::Info);
    EXPECT_EQ(responder.Prompts()[2].Kind, TMsgKind::Error);
    EXPECT_EQ(responder.Prompts()[2].Text, QStringLiteral(u"Caf\u00e9 server error"));
    // Boxes only inform, so unlike questions they carry an empty button list.
    for (const TMsgPrompt& prompt : responder.Prompts())
        EXPECT_TRUE(prompt.Buttons.isEmpty());
}

TEST(Questions, LookButtonsAndFocusedButton)
{
    // Kind, button count and the index of the focused button for each way of asking. AskYesNo's
    // flag moves the focus to the second button. AlertYesNo always focuses the second.
    // AskYesNoCancel takes 0 to 2, and its 5 falls back to 0.
    struct
    {
        const char* Name;
        std::function<void()> Ask;
        TMsgKind Kind;
        // Either 2 or 3; it picks which question's text and buttons the prompt is compared with.
        int Buttons;
        int Default;
    } const cases[] = {
        {"AskYesNo first", [] { AskYesNo(kYn, false); }, TMsgKind::Confirm, 2, 0},
        {"AskYesNo second", [] { AskYesNo(kYn, true); }, TMsgKind::Confirm, 2, 1},
        {"AlertYesNo", [] { AlertYesNo(kYn); }, TMsgKind::Alert, 2, 1},
        {"AskYesNoCancel 0", [] { AskYesNoCancel(kYnc, 0); }, TMsgKind::Confirm, 3, 0},
        {"AskYesNoCancel 1", [] { AskYesNoCancel(kYnc, 1); }, TMsgKind::Confirm, 3, 1},
        {"AskYesNoCancel 2", [] { AskYesNoCancel(kYnc, 2); }, TMsgKind::Confirm, 3, 2},
        {"AskYesNoCancel out of range", [] { AskYesNoCancel(kYnc, 5); }, TMsgKind::Confirm, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TScriptedResponder responder;
        // MsgNo is a valid reply to both two- and three-button questions, so no case fails as an
        // unexpected or wrong answer.
        responder.Answer(MsgNo);
        c.Ask();
        const TMsgPrompt prompt = responder.Last();
        EXPECT_EQ(prompt.Kind, c.Kind);
        EXPECT_EQ(prompt.DefaultButton, c.Default);
        if (c.Buttons == 2) {
            EXPECT_EQ(prompt.Text, kYn.Text);
            EXPECT_EQ(prompt.Buttons, (QStringList{kYn.Yes, kYn.No}));
        } else {
            EXPECT_EQ(prompt.Text, kYnc.Text);
            EXPECT_EQ(prompt.Buttons, (QStringList{kYnc.Yes, kYnc.No, kYnc.Cancel}));
        }
    }
}

// Queued answers are used one per question in order. A two-button question turns MsgYes into true
// and MsgNo into false, and AskYesNoCancel hands the code back as it is.
TEST(Questions, AnswersComeBack)
{
    TScriptedResponder responder;
    responder.QueueAnswers({MsgYes, MsgNo, MsgYes, MsgNo, MsgYes, MsgNo, MsgCancel});
    EXPECT_TRUE(AskYesNo(kYn, false));
    EXPECT_FALSE(AskYesNo(kYn, false));
    EXPECT_TRUE(AlertYesNo(kYn));
    EXPECT_FALSE(AlertYesNo(kYn));
    EXPECT_EQ(AskYesNoCancel(kYnc, 0), MsgYes);
    EXPECT_EQ(AskYesNoCancel(kYnc, 0), MsgNo);
    EXPECT_EQ(AskYesNoCancel(kYnc, 0), MsgCancel);
    // Pins the numeric values of the answer codes, so a change to any of them fails here.
    EXPECT_EQ(MsgYes, 6);
    EXPECT_EQ(MsgNo, 7);
    EXPECT_EQ(MsgCancel, 2);
}

// AlertYesNoOrShow adds the look text as a third button. Answering it runs the callback and asks
// the same question again: two MsgCancel answers mean two calls and three prompts before MsgYes
// ends the loop. The MsgNo stays queued for the second call.
TEST(Questions, AThirdButtonShowsThenTheSameQuestionComesAgain)
{
    TScriptedResponder responder;
    responder.QueueAnswers({MsgCancel, MsgCancel, MsgYes, MsgNo});
    int shown = 0;
    const QString look = QStringLiteral("Compare...");
    EXPECT_TRUE(AlertYesNoOrShow(kYn, look, [&] { ++shown; }));
    EXPECT_EQ(shown, 2);
    ASSERT_EQ(responder.Count(), 3);
    for (const TMsgPrompt& prompt : responder.Prompts()) {
        EXPECT_EQ(prompt.Kind, TMsgKind::Alert);
        EXPECT_EQ(prompt.Text, kYn.Text);
        EXPECT_EQ(prompt.Buttons, (QStringList{kYn.Yes, kYn.No, look}));
        // The focus stays on the second button on every repeat, not on the added one.
        EXPECT_EQ(prompt.DefaultButton, 1);
    }
    // Answered at once, nothing is shown.
    EXPECT_FALSE(AlertYesNoOrShow(kYn, look, [&] { ++shown; }));
    // Still 2: the queued MsgNo ended the second call before the callback could run.
    EXPECT_EQ(shown, 2);
}

// A responder that answers with whatever it is given, also nonsense.
class TFixedResponder : public TMsgResponder
{
public:
    // Returns the same stored value for every prompt, whatever its buttons.
    explicit TFixedResponder(int answer) : m_answer(answer) {}
    int Answer(const TMsgPrompt&) override { return m_answer; }

private:
    int m_answer;
};

// 0 is none of the answer codes. Each question treats it as its least harmful choice: Cancel for
// three buttons, false for the others, and no endless repeat for the one that shows.
TEST(Questions, AnOddAnswerActsAsTheHarmlessOne)
{
    TFixedResponder odd(0);
    // Installed directly rather than through a scripted responder, so the old responder must be
    // put back by hand. Getting &odd back proves it was the one asked.
    TMsgResponder* previous = SetMsgResponder(&odd);
    EXPECT_EQ(AskYesNoCancel(kYnc, 0), MsgCancel);
    EXPECT_FALSE(AskYesNo(kYn, false));
    EXPECT_FALSE(AlertYesNo(kYn));
    EXPECT_FALSE(AlertYesNoOrShow(kYn, QStringLiteral("Compare..."), [] {}));
    EXPECT_EQ(SetMsgResponder(previous), &odd);
}

// The expected string comes from the build. The formatter joins four numbers with dots and pads
// none of them.
TEST(ProgramVersion, FourNumbers)
{
    EXPECT_EQ(ProgramVersion(), QStringLiteral(EXPECTED_PROGRAM_VERSION));
    EXPECT_EQ(FormatProgramVersion(1, 1, 12, 4), QStringLiteral("1.1.12.4"));
}

} // namespace
