// The website finder: results filtered by the find text in any letter case,
// OK only with a selected result, the keys and focus moves into the list,
// and a double click choosing.

#include "TModalScript.h"
#include "TWidgetFinder.h"
#include "TfrmFindSite.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A finder over four websites, each a text with its id, shown before each test.
class FindSite : public ::testing::Test
{
protected:
    TfrmFindSite Dialog{{{QStringLiteral("demogarden.example (1)"), 1},
                         {QStringLiteral("harbour-cafe.example (2)"), 2},
                         {QStringLiteral("bigshop.example (3)"), 3},
                         {QStringLiteral("Shopfront.example (4)"), 4}}};

    void SetUp() override { TModalScript::Show(Dialog); }

    // The current result texts in list order.
    QStringList Results() const
    {
        QStringList texts;
        for (int i = 0; i < Dialog.lstResults->count(); ++i)
            texts.append(Dialog.lstResults->item(i)->text());
        return texts;
    }
};

} // namespace

TEST_F(FindSite, ListsTheEntriesThatContainTheTextInAnyCase)
{
    EXPECT_EQ(Dialog.windowTitle(), QStringLiteral("Find Website"));
    EXPECT_EQ(Results().size(), 4);
    // "SHOP" matches both bigshop and Shopfront whatever the case, and the results keep the
    // entries' order.
    QTest::keyClicks(Dialog.edtFind, QStringLiteral("SHOP"));
    EXPECT_EQ(Results(),
              (QStringList{QStringLiteral("bigshop.example (3)"), QStringLiteral("Shopfront.example (4)")}));
    Dialog.edtFind->setText(QStringLiteral("nothing like it"));
    EXPECT_TRUE(Results().isEmpty());
    Dialog.edtFind->clear();
    EXPECT_EQ(Results().size(), 4) << "the empty text lists every website";
}

TEST_F(FindSite, OkNeedsASelectedResult)
{
    EXPECT_FALSE(Dialog.btnOK->isEnabled());
    // An id of 0 stands for no selected result.
    EXPECT_EQ(Dialog.SelectedId(), 0);
    Dialog.lstResults->setCurrentRow(1);
    EXPECT_TRUE(Dialog.btnOK->isEnabled());
    // Row 1 of the unfiltered list is harbour-cafe, id 2.
    EXPECT_EQ(Dialog.SelectedId(), 2);
    // Any typed text refilters the list, which drops the selection even though every entry still
    // matches "e".
    QTest::keyClicks(Dialog.edtFind, QStringLiteral("e"));
    EXPECT_FALSE(Dialog.btnOK->isEnabled()) << "new results, nothing selected";
    EXPECT_EQ(Dialog.SelectedId(), 0);
}

TEST_F(FindSite, DownMovesIntoTheListAndLeavingTheFieldSelectsTheFirstResult)
{
    Dialog.edtFind->setFocus();
    QTest::keyClicks(Dialog.edtFind, QStringLiteral("shop"));
    QTest::keyClick(Dialog.edtFind, Qt::Key_Down);
    EXPECT_TRUE(Dialog.lstResults->hasFocus());
    // Down moves focus into the list and selects the first result, bigshop with id 3.
    EXPECT_EQ(Dialog.SelectedId(), 3);
    EXPECT_TRUE(Dialog.btnOK->isEnabled());

    // A selection made already stays.
    Dialog.lstResults->setCurrentRow(1);
    // Focus goes into the field and out again; the row already chosen, Shopfront with id 4, is not
    // replaced by the first result.
    Dialog.edtFind->setFocus();
    Dialog.btnCancel->setFocus();
    EXPECT_EQ(Dialog.SelectedId(), 4);
}

TEST_F(FindSite, ADoubleClickOnAResultActsAsOk)
{
    QListWidgetItem* item = Dialog.lstResults->item(2);
    const QRect rect = Dialog.lstResults->visualItemRect(item);
    // The single click selects item 2, bigshop with id 3, before the double click accepts it.
    QTest::mouseClick(Dialog.lstResults->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(Dialog.lstResults->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_FALSE(Dialog.isVisible());
    EXPECT_EQ(Dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Dialog.SelectedId(), 3);
}
