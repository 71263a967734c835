// Members and groups against the reference service from the main window:
// the group and member dialogs with their checks and refusals, deleting, and
// the main window's access list afterwards.

#include "TSettingsMainFixture.h"

#include "TMemberCalls.h"
#include "TPageDocument.h"
#include "TPageTabs.h"
#include "TWidgetFinder.h"
#include "TfrmPasswordGroupProps.h"
#include "TfrmPasswordUserProps.h"
#include "TfrmPasswording.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// Adds nothing to the fixture.
class Passwording : public TSettingsMainFixture
{
};

TEST_F(Passwording, AGroupAndAMemberAddedTheDuplicateRefusedTheLockOutReset)
{
    Start();
    SelectPage(QStringLiteral("about"));
    // Inside the callback, each modal dialog is handled by the script queued with Dialogs.Then
    // before the click that opens it.
    InMembersWindow([&](TfrmPasswording& w) {
        // A new group; the service's refusal of a taken name keeps the dialog.
        Dialogs.Then(TModalScript::Do([&](QDialog& d) {
            // The cast holds only because this script is used by the Add Group dialog that the
            // click on btnAddGroup opens.
            auto& g = static_cast<TfrmPasswordGroupProps&>(d);
            EXPECT_EQ(g.windowTitle(), QStringLiteral("Add User Group"));
            g.edtGroup->setText(QStringLiteral("Trade Customers"));
            TModalScript::ClickButton(g, QStringLiteral("btnOK"));
            // After a refusal the dialog stays open, so this one script goes on editing the same
            // dialog.
            EXPECT_TRUE(g.isVisible());
            EXPECT_EQ(Answers.Last().Text,
                      QStringLiteral("A Group named \"Trade Customers\" already exists"));
            // Capitals alone do not make another group.
            g.edtGroup->setText(QStringLiteral("trade CUSTOMERS"));
            // Only the case differs from the taken name, and the name is still refused.
            TModalScript::ClickButton(g, QStringLiteral("btnOK"));
            EXPECT_TRUE(g.isVisible());
            EXPECT_EQ(Answers.Last().Text,
                      QStringLiteral("A Group named \"trade CUSTOMERS\" already exists"));
            g.edtGroup->setText(QStringLiteral("Friends of the Garden"));
            TModalScript::ClickButton(g, QStringLiteral("btnOK"));
        }));
        // The click returns once the dialog has closed, so the checks below see the group the
        // service saved.
        Click(w.btnAddGroup);
        EXPECT_EQ(w.lstGroups->currentItem()->text(), QStringLiteral("Friends of the Garden"));
        EXPECT_TRUE(w.GroupsChanged());

        // A member of it; an address taken in other letters keeps the dialog.
        Dialogs.Then(TModalScript::Do([&](QDialog& d) {
            auto& m = static_cast<TfrmPasswordUserProps&>(d);
            EXPECT_EQ(m.windowTitle(), QStringLiteral("Add User"));
            // The new member's group defaults to the group selected in the list, which is the one
            // just added.
            EXPECT_EQ(m.cboGroup->currentText(), QStringLiteral("Friends of the Garden"));
            EXPECT_EQ(m.lblLockedOut->text(), QStringLiteral("No"));
            // A new member has no failed logins, so there is nothing to reset and the button is
            // hidden.
            EXPECT_TRUE(m.btnResetLockedOut->isHidden());
            m.edtName->setText(QStringLiteral("Fern Gully"));
            // This address differs from an existing member's address only in case, and the service
            // refuses it as a duplicate.
            m.edtEmail->setText(QStringLiteral("ALICE.green@example.org"));
            TModalScript::ClickButton(m, QStringLiteral("btnOK"));
            EXPECT_TRUE(m.isVisible());
            EXPECT_EQ(Answers.Last().Text,
                      QStringLiteral("A user with the Email Address ALICE.green@example.org already exists"));
            // After the duplicate-address refusal, the focus is expected on the name field, not on
            // the email field.
            EXPECT_EQ(QApplication::focusWidget(), m.edtName);
            m.edtEmail->setText(QStringLiteral("fern@example.org"));
            m.edtPassword->setText(QStringLiteral("pw1"));
            m.edtPasswordConfirm->setText(QStringLiteral("pw2"));
            TModalScript::ClickButton(m, QStringLiteral("btnOK"));
            // The confirmation differs, so the client check fails with the same message that
            // CheckMember gives for a differing confirmation.
            EXPECT_EQ(Answers.Last().Text, MessageText(QStringLiteral("000098a")));
            m.edtPasswordConfirm->setText(QStringLiteral("pw1"));
            TModalScript::ClickButton(m, QStringLiteral("btnOK"));
        }));
        Click(w.btnAddUser);
        EXPECT_EQ(Texts(*w.lstUsers), QStringList{QStringLiteral("Fern Gully")});

        // The locked-out member: reset, and the service gets 0.
        Select(*w.lstGroups, QStringLiteral("Garden Club Members"));
        // Marked in the list until the reset is saved.
        EXPECT_EQ(Texts(*w.lstUsers).filter(QStringLiteral("(locked out)")),
                  QStringList{QStringLiteral("Dan Fern (locked out)")});
        // The list line carries the mark, so the member must be selected by the marked text.
        Select(*w.lstUsers, QStringLiteral("Dan Fern (locked out)"));
        Dialogs.Then(TModalScript::Do([&](QDialog& d) {
            auto& m = static_cast<TfrmPasswordUserProps&>(d);
            EXPECT_EQ(m.windowTitle(), QStringLiteral("Edit User"));
            EXPECT_EQ(m.edtEmail->text(), QStringLiteral("dan.fern@example.org"));
            EXPECT_TRUE(m.edtPassword->text().isEmpty());
            EXPECT_EQ(m.lblLockedOut->text(), QStringLiteral("Yes"));
            EXPECT_FALSE(m.btnResetLockedOut->isHidden());
            // The reset only changes the label; nothing is sent unless OK follows, as the label
            // text says.
            TModalScript::ClickButton(m, QStringLiteral("btnResetLockedOut"));
            EXPECT_EQ(m.lblLockedOut->text(),
                      QStringLiteral("No, once you press OK (Cancel keeps the user locked out)"));
            TModalScript::ClickButton(m, QStringLiteral("btnOK"));
        }));
        Click(w.btnEditUser);
        // Once saved, the line loses its " (locked out)" mark.
        EXPECT_EQ(w.lstUsers->currentItem()->text(), QStringLiteral("Dan Fern"));
        Click(w.btnClose);
    });
    // Looks up Dan Fern's id in the service's member list for the group; the result is 0 when no
    // member has that name.
    const int dan = [&] {
        for (const auto& m :
             TMemberCalls::Members(Window->HostId(), GroupId(QStringLiteral("Garden Club Members"))))
            if (m.Name == QLatin1String("Dan Fern"))
                return m.Id;
        return 0;
    }();
    // The reset saved a login count of 0, below the count of 13 at which MemberListLine marks a
    // member.
    EXPECT_EQ(TMemberCalls::Member(Window->HostId(), dan).LoginCount, 0);

    // The page's access list has the new group, unticked, and the page has
    // not changed.
    EXPECT_TRUE(Texts(*Window->Tabs().chklstAccessGroups).contains(QStringLiteral("Friends of the Garden")));
    // Member and group changes do not mark the selected page as edited.
    EXPECT_FALSE(Window->Editing().HasUnsavedChanges());
}

TEST_F(Passwording, AGroupWithMembersIsKeptAndTheAccessTicksFollowThePage)
{
    Start();
    SelectPage(QStringLiteral("members"));
    // Collects the names of the ticked groups in the main window's access list.
    const auto ticked = [&] {
        QStringList names;
        const QListWidget& list = *Window->Tabs().chklstAccessGroups;
        for (int i = 0; i < list.count(); ++i)
            if (list.item(i)->checkState() == Qt::Checked)
                names << list.item(i)->text();
        return names;
    };
    // On the members page, this is the only ticked group before the window is opened.
    ASSERT_EQ(ticked(), QStringList{QStringLiteral("Garden Club Members")});
    InMembersWindow([&](TfrmPasswording& w) {
        // The answer is queued before the click that asks the question.
        Answers.Answer(MsgYes); // Delete
        Click(w.btnDeleteGroup);
        // The first prompt is the delete confirmation; the last message is the refusal that
        // follows a Yes for a group that still has members.
        EXPECT_EQ(Answers.Prompts().at(0).Text,
                  QStringLiteral("Are you sure you want to delete the Group Garden Club Members?"));
        EXPECT_EQ(Answers.Last().Text,
                  QStringLiteral("Group Garden Club Members still has users in it and cannot be deleted"));
        // The refused delete leaves all three groups.
        EXPECT_EQ(w.lstGroups->count(), 3);
        Select(*w.lstGroups, QStringLiteral("Volunteers"));
        // No declines the delete, so nothing is removed.
        Answers.Answer(MsgNo); // Do Not Delete
        Click(w.btnDeleteGroup);
        EXPECT_EQ(w.lstGroups->count(), 3);
        Answers.Answer(MsgYes);
        Click(w.btnDeleteGroup);
        EXPECT_EQ(w.lstGroups->count(), 2);
        // After a delete, the selection moves to the first row.
        EXPECT_EQ(w.lstGroups->currentRow(), 0);

        Select(*w.lstUsers, QStringLiteral("Carol Reed"));
        Answers.Answer(MsgYes);
        Click(w.btnDeleteUser);
        EXPECT_EQ(Answers.Last().Text, QStringLiteral("Are you sure you want to delete user Carol Reed?"));
        // One member fewer remains in the selected group.
        EXPECT_EQ(w.lstUsers->count(), 4);
        Click(w.btnClose);
    });
    // The deleted group Volunteers is gone from the access list, and the list still holds the
    // other groups.
    EXPECT_EQ(Texts(*Window->Tabs().chklstAccessGroups),
              (QStringList{QStringLiteral("Garden Club Members"), QStringLiteral("Trade Customers")}));
    EXPECT_EQ(ticked(), QStringList{QStringLiteral("Garden Club Members")}) << "the page's ticks are back";
    EXPECT_FALSE(Window->Editing().HasUnsavedChanges());
}

} // namespace
