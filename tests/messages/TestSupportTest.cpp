// The scripted responder and the modal script are what every window test
// relies on: they must fail a test that meets a prompt or dialog it did not
// expect, or expects one that never comes.

#include "TMessages.h"
#include "TModal.h"
#include "TModalScript.h"
#include "TScriptedResponder.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

const TBrMsgYn kYn{QStringLiteral("Replace  with  ?"), QStringLiteral("Replace"),
                   QStringLiteral("Do Not Replace")};

// Each scripted responder installs itself while it lives. The inner one's end hands prompts back
// to the outer, and the outer's end restores whatever came before.
TEST(ScriptedResponder, RestoresThePreviousResponder)
{
    // Reads the current responder without changing it: SetMsgResponder returns the one it
    // replaces, so swapping nullptr in and back yields it.
    TMsgResponder* before = SetMsgResponder(nullptr);
    SetMsgResponder(before);
    {
        TScriptedResponder outer;
        {
            TScriptedResponder inner;
            ShowInfo(QStringLiteral("to the inner one"));
            EXPECT_EQ(inner.Count(), 1);
        }
        ShowInfo(QStringLiteral("to the outer one"));
        // Only the second text: the first box went to the inner responder while it lived.
        EXPECT_EQ(outer.Texts(), QStringList{QStringLiteral("to the outer one")});
        outer.Clear();
        EXPECT_EQ(outer.Count(), 0);
    }
    // Getting before back shows the outer responder restored it on destruction.
    EXPECT_EQ(SetMsgResponder(before), before);
}

// The responder lives inside the block, so its failure is reported there, and the message must
// name the prompt's text.
TEST(ScriptedResponder, UnexpectedQuestionFailsAndCancels)
{
    int result = 0;
    EXPECT_NONFATAL_FAILURE(
        {
            TScriptedResponder responder;
            result = AskYesNoCancel({QStringLiteral("Save first?"), QStringLiteral("Save Changes"),
                                     QStringLiteral("Do Not Save Changes"), QStringLiteral("Cancel Close")},
                                    0);
        },
        "Save first?");
    // With no answer queued, a three-button question gets MsgCancel, the answer that changes
    // nothing.
    EXPECT_EQ(result, MsgCancel);
}

// An alert's third button asks again: falling back on it would never end.
TEST(ScriptedResponder, UnexpectedAlertFailsAndAnswersTheSecondButton)
{
    // Starts true, so a false result shows the alert really returned the No answer.
    bool overwrite = true;
    EXPECT_NONFATAL_FAILURE(
        {
            TScriptedResponder responder;
            overwrite = AlertYesNoOrShow(kYn, QStringLiteral("Compare..."), [] {});
        },
        "answering MsgNo");
    EXPECT_FALSE(overwrite);
}

// Two answers are queued and one is used; the responder's destruction at the block's end reports
// the leftover count.
TEST(ScriptedResponder, UnusedAnswerFails)
{
    EXPECT_NONFATAL_FAILURE(
        {
            TScriptedResponder responder;
            responder.QueueAnswers({MsgYes, MsgNo});
            AskYesNo(kYn, false);
        },
        "1 queued answer(s) were not used");
}

// A two-button question has no Cancel, so a queued MsgCancel is reported as the wrong kind of
// answer.
TEST(ScriptedResponder, CancelForATwoButtonQuestionFails)
{
    EXPECT_NONFATAL_FAILURE(
        {
            TScriptedResponder responder;
            responder.Answer(MsgCancel);
            AlertYesNo(kYn);
        },
        "two-button question");
}

// A small dialog with a line edit that OK accepts only when it is filled.
class TNameDialog : public QDialog
{
public:
    // The object names are how script steps find the edit and the button.
    TNameDialog()
    {
        setWindowTitle(QStringLiteral("Name"));
        auto* layout = new QVBoxLayout(this);
        edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("edtName"));
        auto* ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setObjectName(QStringLiteral("btnOK"));
        layout->addWidget(edit);
        layout->addWidget(ok);
        connect(ok, &QPushButton::clicked, this, [this] {
            // An empty edit leaves the dialog open; the test of a click that leaves a dialog open
            // relies on this.
            if (!edit->text().isEmpty())
                accept();
        });
    }
    QLineEdit* edit;
};

// Each ShowModal takes the next step in order. The first dialog gets its edit filled and OK
// clicked, so it accepts; the second is rejected. Shown records each dialog met, with its title.
TEST(ModalScript, StepsDriveDialogsInOrderAndRecordThem)
{
    TModalScript script;
    script
        .Then(TModalScript::TypeAndClick(QStringLiteral("edtName"), QStringLiteral("Home"),
                                         QStringLiteral("btnOK")))
        .Then(TModalScript::Reject());
    TNameDialog first;
    EXPECT_EQ(ShowModal(first), int(QDialog::Accepted));
    EXPECT_EQ(first.edit->text(), QStringLiteral("Home"));
    TNameDialog second;
    EXPECT_EQ(ShowModal(second), int(QDialog::Rejected));
    ASSERT_EQ(script.Shown().size(), 2u);
    EXPECT_EQ(script.Shown()[0].Title, QStringLiteral("Name"));
    // Zero pending means both steps were used, so the script's destruction reports nothing.
    EXPECT_EQ(script.Pending(), 0);
}

// OK on an empty edit leaves the dialog open. The script reports this, then closes the dialog as
// rejected so the test does not hang.
TEST(ModalScript, ClickThatLeavesTheDialogOpenFails)
{
    TNameDialog dialog;
    int result = -1;
    EXPECT_NONFATAL_FAILURE(
        {
            TModalScript script;
            script.Then(TModalScript::Click(QStringLiteral("btnOK")));
            result = ShowModal(dialog);
        },
        "left");
    EXPECT_EQ(result, int(QDialog::Rejected));
    EXPECT_FALSE(dialog.isVisible());
}

// A script with no steps treats any dialog as unexpected, reports it and rejects it.
TEST(ModalScript, UnexpectedDialogFailsAndRejects)
{
    TNameDialog dialog;
    int result = -1;
    EXPECT_NONFATAL_FAILURE(
        {
            TModalScript script;
            result = ShowModal(dialog);
        },
        "unexpected dialog");
    EXPECT_EQ(result, int(QDialog::Rejected));
}

// A step never used is reported when the script is destroyed.
TEST(ModalScript, UnusedStepFails)
{
    EXPECT_NONFATAL_FAILURE(
        {
            TModalScript script;
            script.Then(TModalScript::Accept());
        },
        "not used");
}

// With no script installed, ShowModal runs the dialog's own loop.
TEST(ShowModal, WithoutAHookRunsTheDialog)
{
    TNameDialog dialog;
    // Queued, so it runs inside the dialog's own event loop.
    QMetaObject::invokeMethod(&dialog, "accept", Qt::QueuedConnection);
    EXPECT_EQ(ShowModal(dialog), int(QDialog::Accepted));
}

} // namespace
