// The templates and the products of a product page against the reference
// service: the current choice, saving it, the defaults, another user's save;
// the page's products added without repeats, removed, moved and saved in
// order, grouping and ordering, paging, and the close question.

#include "TModalScript.h"
#include "TProductsFixture.h"
#include "TWidgetFinder.h"
#include "TfrmDataWebRqst.h"
#include "TfrmShopPageProducts.h"
#include "TfrmShopPageTemplate.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

namespace {

// Helpers that read the service directly, so saved state is checked apart from the dialogs.
// PageTemplates returns the list template id and the detail template id, and ServerPageProducts
// returns names in stored order.
class PageDialogs : public TProductsFixture
{
protected:
    void OpenTools()
    {
        Start();
        SelectPage(QStringLiteral("products/tools"));
    }
    QPair<int, int> PageTemplates(int thread)
    {
        TfrmDataWebRqst rq(Window->HostId());
        rq.AddIntParam(QStringLiteral("pageThreadId"), thread);
        rq.Execute(QStringLiteral("piShopGetPageTemplateId"));
        return {rq.Results().AsInteger(QStringLiteral("listTemplateId")),
                rq.Results().AsInteger(QStringLiteral("detailTemplateId"))};
    }
    QStringList ServerPageProducts(int thread)
    {
        TfrmDataWebRqst rq(Window->HostId());
        rq.AddIntParam(QStringLiteral("pageThreadId"), thread);
        rq.Execute(QStringLiteral("piShopGetPageProducts"));
        QStringList names;
        // r refers to rq's results, and rq outlives the loop.
        for (TRemoteDataSet& r = rq.Results(); !r.Eof(); r.Next())
            names << r.AsString(QStringLiteral("productName"));
        return names;
    }
    static QStringList Items(const QListWidget* list)
    {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        return items;
    }
};

TEST_F(PageDialogs, PageTemplatesShowTheChoiceAndSaveAnother)
{
    OpenTools();
    const int tools = ThreadOf(QStringLiteral("products/tools"));
    const QPair<int, int> before = PageTemplates(tools);
    TModalScript dialogs;
    dialogs.Then(TModalScript::Do([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Page Templates - Garden Tools"));
        auto* lists = FindNamed<QListWidget>(&d, QStringLiteral("lstListTemplates"));
        auto* details = FindNamed<QListWidget>(&d, QStringLiteral("lstDetailTemplates"));
        // The list's current line carries the stored list template id in its Qt::UserRole data.
        EXPECT_EQ(lists->currentItem()->data(Qt::UserRole).toInt(), before.first);
        EXPECT_EQ(details->item(0)->text(), QStringLiteral("(None)"));
        // Choosing "(None)" saves a detail template of 0, as checked after the dialog.
        details->setCurrentRow(0);
        // findItems(...).value(0) is null when no line matches.
        lists->setCurrentItem(lists->findItems(QStringLiteral("Compact List"), Qt::MatchExactly).value(0));
        TModalScript::ClickButton(d, QStringLiteral("btnOK"));
    }));
    Command("mnuPageProductTemplates");
    const QPair<int, int> after = PageTemplates(tools);
    EXPECT_NE(after.first, before.first);
    EXPECT_EQ(after.second, 0);

    // A page whose list template is gone shows none chosen and no OK.
    Sql("UPDATE shop_page_templates SET list_template_id = 999999");
    dialogs.Then(TModalScript::Do([](QDialog& d) {
        auto* lists = FindNamed<QListWidget>(&d, QStringLiteral("lstListTemplates"));
        EXPECT_EQ(lists->selectedItems().size(), 0);
        EXPECT_FALSE(FindNamed<QPushButton>(&d, QStringLiteral("btnOK"))->isEnabled());
    }));
    Command("mnuPageProductTemplates");
}

TEST_F(PageDialogs, DefaultTemplatesAskBeforeOverwritingAnotherUsersSetUp)
{
    OpenTools();
    TModalScript dialogs;
    dialogs.Then(TModalScript::Do([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Default Templates - All Pages"));
        // Another user saves the set-up while the dialog is open, so OK asks before overwriting.
        // MsgNo keeps the dialog open and MsgYes saves, so two questions are asked.
        SaveConfigAsAnotherUser(QStringLiteral("pmxCol3Desc"), QStringLiteral("VIP"));
        Answers.Answer(MsgNo);
        TModalScript::ClickButton(d, QStringLiteral("btnOK"));
        EXPECT_TRUE(d.isVisible()) << "\"Do Not Overwrite\" keeps the dialog open";
        Answers.Answer(MsgYes);
        TModalScript::ClickButton(d, QStringLiteral("btnOK"));
    }));
    Command("mnuProductsDefaultTemplates");
    ASSERT_EQ(Answers.Count(), 2);
    EXPECT_EQ(Answers.Last().Text,
              QStringLiteral("Changes have been made to the Product Set Up by another user. "
                             "Do you want to overwrite those changes?"));
}

TEST_F(PageDialogs, PageProductsAreAddedOnceMovedRemovedAndSavedInOrder)
{
    Start();
    SelectPage(QStringLiteral("products/seeds"));
    const int seeds = ThreadOf(QStringLiteral("products/seeds"));
    const QStringList stored = ServerPageProducts(seeds);
    ASSERT_EQ(stored.size(), 12);
    TModalScript dialogs;
    dialogs.Then(TModalScript::Do([&](QDialog& dialog) {
        auto& d = static_cast<TfrmShopPageProducts&>(dialog);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Page Products - ") + Window->Host().SelectedMenuTitle());
        EXPECT_EQ(d.PageProducts()->count(), 12);
        EXPECT_FALSE(FindNamed<QPushButton>(&d, QStringLiteral("btnOK"))->isEnabled());
        EXPECT_EQ(d.GroupBy()->currentText(), QStringLiteral("None"));
        EXPECT_EQ(d.OrderBy()->currentText(), QStringLiteral("Product Sort Code"));
        EXPECT_EQ(FindNamed<QLabel>(&d, QStringLiteral("lblPageOf"))->text(), QStringLiteral("of 200"));
        // 25 products per page.
        EXPECT_EQ(d.Products()->count(), 25);
        EXPECT_EQ(d.Products()->currentRow(), 0);
        // Lines: code - name - sort code (the order's value).
        EXPECT_EQ(d.Products()->item(0)->text().count(QStringLiteral(" - ")), 2);

        // Two lines added, then one of them again: it is there already.
        d.Products()->item(0)->setSelected(true);
        d.Products()->item(1)->setSelected(true);
        d.AddSelected();
        EXPECT_EQ(d.PageProducts()->count(), 14);
        d.Products()->clearSelection();
        d.Products()->item(1)->setSelected(true);
        d.AddSelected();
        EXPECT_EQ(d.PageProducts()->count(), 14);
        // OK is enabled only once there is a change.
        EXPECT_TRUE(FindNamed<QPushButton>(&d, QStringLiteral("btnOK"))->isEnabled());

        // The last line up, the first one removed after the question.
        d.PageProducts()->setCurrentRow(13);
        // Row 13 is the last of 14; moving it up takes the selection to row 12.
        d.MoveLine(-1);
        EXPECT_EQ(d.PageProducts()->currentRow(), 12);
        d.PageProducts()->setCurrentRow(0);
        d.PageProducts()->clearSelection();
        d.PageProducts()->item(0)->setSelected(true);
        Answers.Answer(MsgYes);
        d.RemoveSelected();
        EXPECT_EQ(Answers.Last().Text,
                  QStringLiteral("Are you sure you want to remove this product from the page?"));
        EXPECT_EQ(d.PageProducts()->count(), 13);

        // Grouped by (freight) units, ordered by name: unit - code - name.
        d.GroupBy()->setCurrentText(QStringLiteral("Units"));
        d.OrderBy()->setCurrentText(QStringLiteral("Product Name"));
        // Changing grouping or ordering starts again at page 1.
        EXPECT_EQ(d.CurrentPage(), 1);
        EXPECT_TRUE(d.Products()->item(0)->text().startsWith(QStringLiteral("kg - GC")));
        d.NextPage();
        EXPECT_EQ(d.CurrentPage(), 2);
        EXPECT_EQ(d.PageProducts()->count(), 13) << "paging leaves the page's list alone";
        TModalScript::ClickButton(d, QStringLiteral("btnOK"));
    }));
    Command("mnuPageAssignProducts");
    const QStringList saved = ServerPageProducts(seeds);
    ASSERT_EQ(saved.size(), 13);
    // Stored s0..s11, then adding a and b, then moving b up gives s0..s11, b, a. Removing s0
    // leaves s1..s11, b, a, so the first 11 saved names equal stored.mid(1, 11).
    EXPECT_EQ(saved.mid(0, 11), stored.mid(1, 11));
}

// However small the dialog is made, both lists stay wide enough for their
// lines in the font on screen, as far as the screen has room for both: the
// test's screen is narrow, so the lines are measured in a smaller font too.
TEST_F(PageDialogs, PageProductLinesAreShownWholeInASmallDialog)
{
    Start();
    SelectPage(QStringLiteral("products/seeds"));
    TModalScript dialogs;
    dialogs.Then(TModalScript::Do([&](QDialog& dialog) {
        auto& d = static_cast<TfrmShopPageProducts&>(dialog);
        // The layout is activated before and after the resize, with events handled in between, so
        // the widths read afterwards are the ones the layout settled on.
        const auto shrink = [&d] {
            d.layout()->activate();
            d.resize(300, 200);
            QCoreApplication::processEvents();
            d.layout()->activate();
        };
        shrink();
        EXPECT_LE(d.width(), d.screen()->availableGeometry().width()) << "never wider than the screen";
        QFont small = d.font();
        // 60% of the current point size.
        small.setPointSizeF(small.pointSizeF() * 0.6);
        d.setFont(small);
        d.OrderBy()->setCurrentText(QStringLiteral("Product Name")); // the lists are filled again
        shrink();
        for (const QListWidget* list : {d.Products(), d.PageProducts()}) {
            SCOPED_TRACE(list->objectName().toStdString());
            ASSERT_GT(list->count(), 0);
            for (int i = 0; i < list->count(); ++i) {
                const QListWidgetItem* line = list->item(i);
                // Each line must fit the viewport in the list's own font, and its tooltip must
                // repeat its text.
                EXPECT_GE(list->viewport()->width(), list->fontMetrics().horizontalAdvance(line->text()))
                    << line->text().toStdString();
                EXPECT_EQ(line->toolTip(), line->text());
            }
        }
    }));
    Command("mnuPageAssignProducts");
    EXPECT_EQ(dialogs.Pending(), 0);
}

TEST_F(PageDialogs, ADeclinedOverwriteKeepsThePageProductsOpenAndClosingAsks)
{
    Start();
    SelectPage(QStringLiteral("products/tools"));
    const int tools = ThreadOf(QStringLiteral("products/tools"));
    TModalScript dialogs;
    dialogs.Then(TModalScript::Do([&](QDialog& dialog) {
        auto& d = static_cast<TfrmShopPageProducts&>(dialog);
        // Moving the first line down makes the dialog changed.
        d.PageProducts()->setCurrentRow(0);
        d.MoveLine(1);
        // Another user saves the page's products meanwhile.
        TRemoteDataSet ds;
        ds.AddRow();
        ds.AddField(QStringLiteral("productId"),
                    QString::number(d.PageProducts()->item(0)->data(Qt::UserRole).toInt()), 2);
        ds.AddField(QStringLiteral("sortOrder"), QStringLiteral("1"), 2);
        TfrmDataWebRqst rq(Window->HostId());
        rq.AddIntParam(QStringLiteral("pageThreadId"), tools);
        rq.AddDataSetParam(QStringLiteral("dsProductPages"), ds);
        rq.Execute(QStringLiteral("piShopSavePageProducts"));
        Answers.Answer(MsgNo); // Do Not Overwrite
        TModalScript::ClickButton(d, QStringLiteral("btnOK"));
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.Changed());
        // The declined overwrite leaves the other user's single product stored.
        EXPECT_EQ(ServerPageProducts(tools).size(), 1);
        // Cancel: "Cancel Close" stays, "Do Not Save Changes" closes.
        Answers.Answer(MsgCancel);
        d.reject();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(Answers.Last().Buttons,
                  (QStringList{QStringLiteral("Save Changes"), QStringLiteral("Do Not Save Changes"),
                               QStringLiteral("Cancel Close")}));
        Answers.Answer(MsgNo);
        d.reject();
    }));
    Command("mnuPageAssignProducts");
    // "Do Not Save Changes" closed the dialog without storing, so the other user's save remains.
    EXPECT_EQ(ServerPageProducts(tools).size(), 1);
}

} // namespace
