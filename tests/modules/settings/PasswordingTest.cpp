// Members and groups against the reference service: the lists, and a name
// of megabytes from the service.

#include "TSettingsFixture.h"

#include "TTextUtils.h"
#include "TWidgetFinder.h"
#include "TfrmPasswording.h"

#include <QListWidget>
#include <QPushButton>

namespace {

class Passwording : public TSettingsFixture
{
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

} // namespace
