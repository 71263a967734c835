// Members and groups against the reference service: the lists, the group
// and member dialogs with their checks and refusals, deleting, and the main
// window's access list afterwards.

#include "TSettingsFixture.h"

#include "TMemberCalls.h"
#include "TPageDocument.h"
#include "TPageTabs.h"
#include "TTextUtils.h"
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

QStringList Texts(const QListWidget& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    return texts;
}

class Passwording : public TSettingsFixture
{
protected:
    // Opens the members window from the Settings menu and runs the actions
    // on it; dialogs they open take the steps queued meanwhile.
    void InMembersWindow(const std::function<void(TfrmPasswording&)>& actions)
    {
        Dialogs.Then(TModalScript::Do([&](QDialog& d) { actions(static_cast<TfrmPasswording&>(d)); }));
        ASSERT_TRUE(Choose("mnuSettingsPasswording"));
    }
    static void Click(QPushButton* button)
    {
        ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        button->click();
    }
    static void Select(QListWidget& list, const QString& text)
    {
        for (int i = 0; i < list.count(); ++i)
            if (list.item(i)->text() == text) {
                list.setCurrentRow(i);
                return;
            }
        ADD_FAILURE() << "no entry " << text.toStdString();
    }
    QList<TMemberListItem> Groups() { return TMemberCalls::Groups(Window->HostId()); }
    int GroupId(const QString& name)
    {
        for (const auto& g : Groups())
            if (g.Name == name)
                return g.Id;
        return 0;
    }
};

TEST_F(Passwording, ListsGroupsAndTheMembersOfTheChosenOne)
{
    Start();
    InMembersWindow([&](TfrmPasswording& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Passwording"));
        EXPECT_EQ(Texts(*w.lstGroups),
                  (QStringList{QStringLiteral("Garden Club Members"), QStringLiteral("Trade Customers"),
                               QStringLiteral("Volunteers")}));
        EXPECT_EQ(w.lstGroups->currentRow(), 0);
        EXPECT_EQ(w.lstUsers->count(), 5);
        EXPECT_EQ(w.lstUsers->currentRow(), 0);
        Select(*w.lstGroups, QStringLiteral("Volunteers"));
        EXPECT_EQ(w.lstUsers->count(), 0);
        EXPECT_FALSE(w.btnEditUser->isEnabled());
        EXPECT_FALSE(w.btnDeleteUser->isEnabled());
        EXPECT_TRUE(w.btnEditGroup->isEnabled());
        Select(*w.lstGroups, QStringLiteral("Trade Customers"));
        EXPECT_EQ(Texts(*w.lstUsers), (QStringList{QStringLiteral("Greenway Landscapes"),
                                                   QStringLiteral("Oak and Ash Builders")}));
        Click(w.btnClose);
    });
    EXPECT_FALSE(Dialogs.Pending());
}

// A broken or hostile reply with a name of megabytes: the list line takes a
// bounded part of it, so the window stays usable.
TEST_F(Passwording, AHugeNameFromTheServiceIsShownBounded)
{
    Start();
    Sql("UPDATE member_groups SET group_name = CAST(hex(zeroblob(1000000)) AS BLOB) "
        "WHERE group_name = CAST('Volunteers' AS BLOB)");
    InMembersWindow([&](TfrmPasswording& w) {
        ASSERT_EQ(w.lstGroups->count(), 3);
        for (int i = 0; i < w.lstGroups->count(); ++i)
            EXPECT_LE(w.lstGroups->item(i)->text().size(), MaxLineText);
        EXPECT_TRUE(w.lstGroups->item(0)->text().startsWith(QStringLiteral("0000")))
            << "listed first by its name";
        Click(w.btnClose);
    });
}

TEST_F(Passwording, AGroupAndAMemberAddedTheDuplicateRefusedTheLockOutReset)
{
    Start();
    SelectPage(QStringLiteral("about"));
    InMembersWindow([&](TfrmPasswording& w) {
        // A new group; the service's refusal of a taken name keeps the dialog.
        Dialogs.Then(TModalScript::Do([&](QDialog& d) {
            auto& g = static_cast<TfrmPasswordGroupProps&>(d);
            EXPECT_EQ(g.windowTitle(), QStringLiteral("Add User Group"));
            g.edtGroup->setText(QStringLiteral("Trade Customers"));
            TModalScript::ClickButton(g, QStringLiteral("btnOK"));
            EXPECT_TRUE(g.isVisible());
            EXPECT_EQ(Answers.Last().Text,
                      QStringLiteral("A Group named \"Trade Customers\" already exists"));
            // Capitals alone do not make another group.
            g.edtGroup->setText(QStringLiteral("trade CUSTOMERS"));
            TModalScript::ClickButton(g, QStringLiteral("btnOK"));
            EXPECT_TRUE(g.isVisible());
            EXPECT_EQ(Answers.Last().Text,
                      QStringLiteral("A Group named \"trade CUSTOMERS\" already exists"));
            g.edtGroup->setText(QStringLiteral("Friends of the Garden"));
            TModalScript::ClickButton(g, QStringLiteral("btnOK"));
        }));
        Click(w.btnAddGroup);
        EXPECT_EQ(w.lstGroups->currentItem()->text(), QStringLiteral("Friends of the Garden"));
        EXPECT_TRUE(w.GroupsChanged());

        // A member of it; an address taken in other letters keeps the dialog.
        Dialogs.Then(TModalScript::Do([&](QDialog& d) {
            auto& m = static_cast<TfrmPasswordUserProps&>(d);
            EXPECT_EQ(m.windowTitle(), QStringLiteral("Add User"));
            EXPECT_EQ(m.cboGroup->currentText(), QStringLiteral("Friends of the Garden"));
            EXPECT_EQ(m.lblLockedOut->text(), QStringLiteral("No"));
            EXPECT_TRUE(m.btnResetLockedOut->isHidden());
            m.edtName->setText(QStringLiteral("Fern Gully"));
            m.edtEmail->setText(QStringLiteral("ALICE.green@example.org"));
            TModalScript::ClickButton(m, QStringLiteral("btnOK"));
            EXPECT_TRUE(m.isVisible());
            EXPECT_EQ(Answers.Last().Text,
                      QStringLiteral("A user with the Email Address ALICE.green@example.org already exists"));
            EXPECT_EQ(QApplication::focusWidget(), m.edtName);
            m.edtEmail->setText(QStringLiteral("fern@example.org"));
            m.edtPassword->setText(QStringLiteral("pw1"));
            m.edtPasswordConfirm->setText(QStringLiteral("pw2"));
            TModalScript::ClickButton(m, QStringLiteral("btnOK"));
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
        Select(*w.lstUsers, QStringLiteral("Dan Fern (locked out)"));
        Dialogs.Then(TModalScript::Do([&](QDialog& d) {
            auto& m = static_cast<TfrmPasswordUserProps&>(d);
            EXPECT_EQ(m.windowTitle(), QStringLiteral("Edit User"));
            EXPECT_EQ(m.edtEmail->text(), QStringLiteral("dan.fern@example.org"));
            EXPECT_TRUE(m.edtPassword->text().isEmpty());
            EXPECT_EQ(m.lblLockedOut->text(), QStringLiteral("Yes"));
            EXPECT_FALSE(m.btnResetLockedOut->isHidden());
            TModalScript::ClickButton(m, QStringLiteral("btnResetLockedOut"));
            EXPECT_EQ(m.lblLockedOut->text(),
                      QStringLiteral("No, once you press OK (Cancel keeps the user locked out)"));
            TModalScript::ClickButton(m, QStringLiteral("btnOK"));
        }));
        Click(w.btnEditUser);
        EXPECT_EQ(w.lstUsers->currentItem()->text(), QStringLiteral("Dan Fern"));
        Click(w.btnClose);
    });
    const int dan = [&] {
        for (const auto& m :
             TMemberCalls::Members(Window->HostId(), GroupId(QStringLiteral("Garden Club Members"))))
            if (m.Name == QLatin1String("Dan Fern"))
                return m.Id;
        return 0;
    }();
    EXPECT_EQ(TMemberCalls::Member(Window->HostId(), dan).LoginCount, 0);

    // The page's access list has the new group, unticked, and the page has
    // not changed.
    EXPECT_TRUE(Texts(*Window->Tabs().chklstAccessGroups).contains(QStringLiteral("Friends of the Garden")));
    EXPECT_FALSE(Window->Editing().HasUnsavedChanges());
}

TEST_F(Passwording, AGroupWithMembersIsKeptAndTheAccessTicksFollowThePage)
{
    Start();
    SelectPage(QStringLiteral("members"));
    const auto ticked = [&] {
        QStringList names;
        const QListWidget& list = *Window->Tabs().chklstAccessGroups;
        for (int i = 0; i < list.count(); ++i)
            if (list.item(i)->checkState() == Qt::Checked)
                names << list.item(i)->text();
        return names;
    };
    ASSERT_EQ(ticked(), QStringList{QStringLiteral("Garden Club Members")});
    InMembersWindow([&](TfrmPasswording& w) {
        Answers.Answer(MsgYes); // Delete
        Click(w.btnDeleteGroup);
        EXPECT_EQ(Answers.Prompts().at(0).Text,
                  QStringLiteral("Are you sure you want to delete the Group Garden Club Members?"));
        EXPECT_EQ(Answers.Last().Text,
                  QStringLiteral("Group Garden Club Members still has users in it and cannot be deleted"));
        EXPECT_EQ(w.lstGroups->count(), 3);
        Select(*w.lstGroups, QStringLiteral("Volunteers"));
        Answers.Answer(MsgNo); // Do Not Delete
        Click(w.btnDeleteGroup);
        EXPECT_EQ(w.lstGroups->count(), 3);
        Answers.Answer(MsgYes);
        Click(w.btnDeleteGroup);
        EXPECT_EQ(w.lstGroups->count(), 2);
        EXPECT_EQ(w.lstGroups->currentRow(), 0);

        Select(*w.lstUsers, QStringLiteral("Carol Reed"));
        Answers.Answer(MsgYes);
        Click(w.btnDeleteUser);
        EXPECT_EQ(Answers.Last().Text, QStringLiteral("Are you sure you want to delete user Carol Reed?"));
        EXPECT_EQ(w.lstUsers->count(), 4);
        Click(w.btnClose);
    });
    EXPECT_EQ(Texts(*Window->Tabs().chklstAccessGroups),
              (QStringList{QStringLiteral("Garden Club Members"), QStringLiteral("Trade Customers")}));
    EXPECT_EQ(ticked(), QStringList{QStringLiteral("Garden Club Members")}) << "the page's ticks are back";
    EXPECT_FALSE(Window->Editing().HasUnsavedChanges());
}

} // namespace
