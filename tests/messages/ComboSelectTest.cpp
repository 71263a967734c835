// The pick-one dialog: OK needs a chosen item, and the caller reads the
// chosen text and id.

#include "TMessages.h"
#include "TModal.h"
#include "TModalScript.h"
#include "TScriptedResponder.h"
#include "TWidgetFinder.h"
#include "TfrmComboSelect.h"

#include <QComboBox>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

// Each test gets the same dialog with a label, a required-item message and two items: Contact form
// with id 17 and Order form with id 42.
class ComboSelect : public ::testing::Test
{
protected:
    ComboSelect()
    {
        dialog.setWindowTitle(QStringLiteral("Select Form"));
        dialog.SetLabel(QStringLiteral("Form Description:"));
        dialog.SetRequiredMessage(QStringLiteral("Please select a Form"));
        dialog.AddItem(QStringLiteral("Contact form"), 17);
        dialog.AddItem(QStringLiteral("Order form"), 42);
    }
    TfrmComboSelect dialog;
    // Records the messages the dialog raises; tests read Count and Last.
    TScriptedResponder responder;
};

TEST_F(ComboSelect, OkWithoutAChoiceAsksForOneAndStaysOpen)
{
    TModalScript script;
    // Runs once the dialog is modal. OK with no choice must raise the required message as an
    // error, keep the dialog open and move focus to the list. After index 1 is chosen, OK accepts.
    script.Then(TModalScript::Do([](QDialog& d) {
        auto* list = FindNamed<QComboBox>(&d, QStringLiteral("cboItems"));
        EXPECT_EQ(list->currentIndex(), -1) << "nothing is chosen until the user chooses";
        EXPECT_FALSE(list->isEditable());
        TModalScript::ClickButton(d, QStringLiteral("btnOK"));
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.focusWidget(), list);
        list->setCurrentIndex(1);
        TModalScript::ClickButton(d, QStringLiteral("btnOK"));
    }));
    EXPECT_EQ(ShowModal(dialog), int(QDialog::Accepted));
    EXPECT_EQ(FindNamed<QLabel>(&dialog, QStringLiteral("lblItemName"))->text(),
              QStringLiteral("Form Description:"));
    ASSERT_EQ(responder.Count(), 1);
    EXPECT_EQ(responder.Last().Kind, TMsgKind::Error);
    EXPECT_EQ(responder.Last().Text, QStringLiteral("Please select a Form"));
    EXPECT_EQ(dialog.SelectedText(), QStringLiteral("Order form"));
    EXPECT_EQ(dialog.SelectedId(), 42);
}

TEST_F(ComboSelect, CancelRejects)
{
    TModalScript script;
    script.Then(TModalScript::Click(QStringLiteral("btnCancel")));
    EXPECT_EQ(ShowModal(dialog), int(QDialog::Rejected));
    EXPECT_EQ(responder.Count(), 0);
    // Cancel leaves no selection, and SelectedId then gives -1.
    EXPECT_FALSE(dialog.HasSelection());
    EXPECT_EQ(dialog.SelectedId(), -1);
}

TEST_F(ComboSelect, ChosenIdSurvivesAddingMoreItems)
{
    // Choosing by id before another item is added keeps Contact form chosen, so OK accepts without
    // a message.
    dialog.SelectId(17);
    dialog.AddItem(QStringLiteral("Survey"), 99);
    TModalScript script;
    script.Then(TModalScript::Click(QStringLiteral("btnOK")));
    EXPECT_EQ(ShowModal(dialog), int(QDialog::Accepted));
    EXPECT_EQ(dialog.SelectedText(), QStringLiteral("Contact form"));
    EXPECT_EQ(dialog.SelectedId(), 17);
    EXPECT_EQ(responder.Count(), 0);
}

} // namespace
