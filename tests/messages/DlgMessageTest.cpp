// The question dialog lays itself out by its rules, focuses the asked button,
// ends only through a button, and is what the real route shows.

#include "TMessages.h"
#include "TModalScript.h"
#include "TWidgetFinder.h"
#include "TfrmDlgMessage.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// Looks up the dialog's controls by object name, so renaming a widget in the dialog breaks these
// tests.
struct TDialogControls
{
    explicit TDialogControls(TfrmDlgMessage& dialog)
        : imgAlert(FindNamed<QLabel>(&dialog, QStringLiteral("imgAlert"))),
          imgConf(FindNamed<QLabel>(&dialog, QStringLiteral("imgConf"))),
          lblMsg(FindNamed<QLabel>(&dialog, QStringLiteral("lblMsg"))),
          btnYes(FindNamed<QPushButton>(&dialog, QStringLiteral("btnYes"))),
          btnNo(FindNamed<QPushButton>(&dialog, QStringLiteral("btnNo"))),
          btnCancel(FindNamed<QPushButton>(&dialog, QStringLiteral("btnCancel")))
    {
    }
    QLabel* imgAlert;
    QLabel* imgConf;
    QLabel* lblMsg;
    QPushButton* btnYes;
    QPushButton* btnNo;
    QPushButton* btnCancel;
};

// One layout case; Wraps says whether the label must be taller than one line.
struct TLayoutCase
{
    const char* Name;
    QString Text;
    QStringList Captions;
    bool Wraps; // the message takes more than one line
};

// Twelve copies of one sentence, wider than the dialog, so the label must wrap.
QString LongText()
{
    QString text;
    for (int i = 0; i < 12; ++i)
        text += QStringLiteral("There are unsaved changes to this Website. ");
    return text;
}

// Checks the layout rules against the dialog's own font. Button width w is the widest caption's
// advance plus 20, and the dialog width is the larger of 250 and 32 + 2w + 36 for two buttons or
// 32 + 3w + 42 for three. For a widest caption of 60 pixels, w is 80, giving 250 for two buttons
// and 314 for three.
TEST(DlgMessage, LayoutFollowsTheCaptionsAndTheMessage)
{
    const TLayoutCase cases[] = {
        {"one line, short captions",
         QStringLiteral("Delete page: Home?"),
         {QStringLiteral("Delete"), QStringLiteral("Do Not Delete")},
         false},
        {"one line, three short captions",
         QStringLiteral("Save?"),
         {QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Cancel")},
         false},
        {"three long captions",
         QStringLiteral("There are unsaved changes to page Home. Do you want to save these changes?"),
         {QStringLiteral("Save Changes to this Website Now"),
          QStringLiteral("Do Not Save Changes to this Website"), QStringLiteral("Cancel This Operation")},
         false},
        {"two long captions",
         QStringLiteral("A Form is already loaded."),
         {QStringLiteral("Replace Current Form with the Template"),
          QStringLiteral("Do Not Replace Current Form")},
         false},
        {"wrapped message",
         LongText(),
         {QStringLiteral("Overwrite"), QStringLiteral("Do Not Overwrite")},
         true},
    };
    for (const TLayoutCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TfrmDlgMessage dialog;
        // Setup takes the alert look, the message, the captions and the index of the default
        // button.
        dialog.Setup(false, c.Text, c.Captions, 0);
        TDialogControls controls(dialog);
        const bool three = c.Captions.size() == 3;

        const QFontMetrics metrics(dialog.font());
        int widest = 0;
        for (const QString& caption : c.Captions)
            widest = std::max(widest, metrics.horizontalAdvance(caption));
        const int w = widest + 20;
        const int formula = three ? 32 + 3 * w + 42 : 32 + 2 * w + 36;
        const int clientWidth = std::max(250, formula);
        EXPECT_EQ(dialog.width(), clientWidth);

        // The label starts at (44, 6), right of the 32-pixel icon, spans the width less 50, and is
        // as tall as its text needs at that width.
        EXPECT_EQ(controls.lblMsg->geometry(),
                  QRect(44, 6, clientWidth - 50, controls.lblMsg->heightForWidth(clientWidth - 50)));
        const int y = controls.lblMsg->y() + controls.lblMsg->height();
        // Buttons go 12 below the label once its bottom reaches 32, otherwise at 44. A one-line
        // label ends above 32, so only wrapped text moves the buttons down.
        const int top = y >= 32 ? y + 12 : 44;
        if (c.Wraps) {
            EXPECT_GE(y, 32) << "the message should wrap onto several lines";
        } else {
            EXPECT_EQ(top, 44);
        }

        // Buttons share width w and stand 6 pixels apart from x 44; for w 80 they start at 44, 130
        // and 216.
        EXPECT_EQ(controls.btnYes->geometry(), QRect(44, top, w, controls.btnYes->height()));
        EXPECT_EQ(controls.btnNo->geometry(), QRect(44 + w + 6, top, w, controls.btnYes->height()));
        if (three) {
            EXPECT_EQ(controls.btnCancel->geometry(),
                      QRect(44 + 2 * (w + 6), top, w, controls.btnYes->height()));
        }
        // The dialog ends 6 pixels below the buttons.
        EXPECT_EQ(dialog.height(), top + controls.btnYes->height() + 6);

        // Fixed size, no title-bar buttons.
        EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
        // Equal minimum and maximum sizes fix the size, and the window has no close, minimise or
        // maximise buttons.
        EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMinMaxButtonsHint);
    }
}

// Short captions give a formula below 250, so the floor of 250 applies and the buttons sit at the
// fixed 44.
TEST(DlgMessage, ShortOneLineQuestionIs250WideWithButtonsAt44)
{
    TfrmDlgMessage dialog;
    dialog.Setup(false, QStringLiteral("Delete?"), {QStringLiteral("Yes"), QStringLiteral("No")}, 0);
    EXPECT_EQ(dialog.width(), 250);
    EXPECT_EQ(FindNamed<QPushButton>(&dialog, QStringLiteral("btnYes"))->y(), 44);
    EXPECT_EQ(FindNamed<QPushButton>(&dialog, QStringLiteral("btnNo"))->y(), 44);
}

TEST(DlgMessage, LooksAndButtonsShown)
{
    // Alert picks the alert icon and title, otherwise the confirm ones; a third caption shows the
    // cancel button.
    struct
    {
        bool Alert;
        int Buttons;
        const char* Caption;
    } const cases[] = {{true, 2, "Alert"}, {false, 2, "Confirm"}, {false, 3, "Confirm"}};
    for (const auto& c : cases) {
        TfrmDlgMessage dialog;
        const QStringList captions =
            QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}.mid(0, c.Buttons);
        dialog.Setup(c.Alert, QStringLiteral("Text"), captions, 0);
        // Shown so that isVisible reflects what the dialog chose to display.
        TModalScript::Show(dialog);
        TDialogControls controls(dialog);
        EXPECT_EQ(dialog.windowTitle(), QString::fromLatin1(c.Caption));
        EXPECT_EQ(controls.imgAlert->isVisible(), c.Alert);
        EXPECT_EQ(controls.imgConf->isVisible(), !c.Alert);
        // Both icons share one place, whichever one is visible.
        EXPECT_EQ(controls.imgAlert->geometry(), QRect(6, 6, 32, 32));
        EXPECT_EQ(controls.imgConf->geometry(), QRect(6, 6, 32, 32));
        EXPECT_EQ(controls.btnCancel->isVisible(), c.Buttons == 3);
        EXPECT_EQ(controls.lblMsg->text(), QStringLiteral("Text"));
        EXPECT_EQ(controls.btnYes->text(), QStringLiteral("A"));
        EXPECT_EQ(controls.btnNo->text(), QStringLiteral("B"));
        // Answer so the dialog may close.
        controls.btnYes->click();
    }
}

TEST(DlgMessage, FocusedButtonIsTheAskedOneAndEnterPressesIt)
{
    // Button names and the answers they give, indexed by the default index passed to Setup.
    const char* const names[] = {"btnYes", "btnNo", "btnCancel"};
    const int results[] = {MsgYes, MsgNo, MsgCancel};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        TfrmDlgMessage dialog;
        dialog.Setup(false, QStringLiteral("Save?"),
                     {QStringLiteral("Save Changes"), QStringLiteral("Do Not Save Changes"),
                      QStringLiteral("Cancel Close")},
                     i);
        TModalScript::Show(dialog);
        auto* button = FindNamed<QPushButton>(&dialog, QString::fromLatin1(names[i]));
        // The button at the given index takes focus and is the default, so Return presses it and
        // ends the dialog with its answer.
        EXPECT_EQ(dialog.focusWidget(), button);
        EXPECT_TRUE(button->isDefault());
        QTest::keyClick(&dialog, Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), results[i]);
        EXPECT_EQ(dialog.Answer(), results[i]);
    }
}

// Only a button ends the dialog: close(), a close event, Escape, reject() and done() all leave it
// open.
TEST(DlgMessage, RefusesToCloseUntilAButtonIsPressed)
{
    TfrmDlgMessage dialog;
    dialog.Setup(true, QStringLiteral("Delete?"), {QStringLiteral("Delete"), QStringLiteral("Do Not Delete")},
                 1);
    TModalScript::Show(dialog);

    // close() returns false because the close event is refused.
    EXPECT_FALSE(dialog.close());
    EXPECT_TRUE(dialog.isVisible());

    QCloseEvent closeEvent; // what Alt+F4 sends
    QApplication::sendEvent(&dialog, &closeEvent);
    EXPECT_FALSE(closeEvent.isAccepted());
    EXPECT_TRUE(dialog.isVisible());

    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());

    dialog.reject();
    dialog.done(QDialog::Accepted);
    EXPECT_TRUE(dialog.isVisible());
    // Answer stays 0 while no button has been pressed.
    EXPECT_EQ(dialog.Answer(), 0);

    FindNamed<QPushButton>(&dialog, QStringLiteral("btnNo"))->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), MsgNo);
}

// Without a responder installed, questions show TfrmDlgMessage through
// ShowModal and boxes show a message box; the pressed button is the answer.
TEST(RealDialogs, QuestionsAnswerWithTheClickedButton)
{
    // Three captions for the yes, no and cancel question, and two for the yes/no ones.
    const TBrMsgYnc ync{
        QStringLiteral("There are unsaved changes to the current Form. Do you want to save these changes?"),
        QStringLiteral("Save Changes"), QStringLiteral("Do Not Save Changes"),
        QStringLiteral("Cancel Close")};
    const TBrMsgYn yn{QStringLiteral("Delete page: Home?"), QStringLiteral("Delete"),
                      QStringLiteral("Do Not Delete")};
    // Clicks go to the modal dialogs in the order they open: six dialogs, one click each.
    TModalScript script;
    script.Then(TModalScript::Click(QStringLiteral("btnYes")))
        .Then(TModalScript::Click(QStringLiteral("btnNo")))
        .Then(TModalScript::Click(QStringLiteral("btnCancel")))
        .Then(TModalScript::Click(QStringLiteral("btnYes")))
        .Then(TModalScript::Click(QStringLiteral("btnNo")))
        .Then(TModalScript::Click(QStringLiteral("btnYes")));
    EXPECT_EQ(AskYesNoCancel(ync, 0), MsgYes);
    EXPECT_EQ(AskYesNoCancel(ync, 0), MsgNo);
    EXPECT_EQ(AskYesNoCancel(ync, 0), MsgCancel);
    // AskYesNo is true only for btnYes.
    EXPECT_TRUE(AskYesNo(yn, true));
    EXPECT_FALSE(AskYesNo(yn, true));
    // AlertYesNo shows the alert look, so its dialog, the sixth, is titled Alert, while
    // AskYesNoCancel's first is titled Confirm.
    EXPECT_TRUE(AlertYesNo(yn));
    EXPECT_EQ(script.ClassNames(), QStringList(6, QStringLiteral("TfrmDlgMessage")));
    EXPECT_EQ(script.Shown()[5].Title, QStringLiteral("Alert"));
    EXPECT_EQ(script.Shown()[0].Title, QStringLiteral("Confirm"));
}

// ShowError and ShowInfo go to QMessageBox with the program's title, their own icon, OK only and
// plain text. The text is cut to 255 characters: 300 are given and 255 shown.
TEST(RealDialogs, BoxesAreSystemMessageBoxes)
{
    struct
    {
        std::function<void(const QString&)> Show;
        QMessageBox::Icon Icon;
    } const cases[] = {{ShowError, QMessageBox::Critical}, {ShowInfo, QMessageBox::Information}};
    for (const auto& c : cases) {
        TModalScript script;
        // Checks the box, then answers OK; returns 0 early when the dialog is not a message box.
        script.Then([&](QDialog& dialog) {
            auto* box = qobject_cast<QMessageBox*>(&dialog);
            EXPECT_TRUE(box);
            if (!box)
                return 0;
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Brisko Updating"));
            EXPECT_EQ(box->icon(), c.Icon);
            EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
            // Plain text keeps the < characters from being read as markup.
            EXPECT_EQ(box->text(), QString(255, QLatin1Char('<')));
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            return int(QMessageBox::Ok);
        });
        c.Show(QString(300, QLatin1Char('<')));
    }
}

} // namespace
