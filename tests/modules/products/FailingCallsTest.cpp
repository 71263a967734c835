// The product windows when a call fails or a reply is broken: the find
// dialog with nothing answering, a product or a page that cannot be read,
// Cancel Changes of a new product, values shown as stored until the user
// types, the option check that shows its field, and a field of megabytes.

#include "TCallFaults.h"
#include "TFormsMessages.h"
#include "TGuardedApplication.h"
#include "TModalScript.h"
#include "TProductEditor.h"
#include "TProductFieldsBox.h"
#include "TProductsFixture.h"
#include "TTextUtils.h"
#include "TWidgetFinder.h"
#include "TfrmProducts.h"
#include "TfrmShopConfig.h"
#include "TfrmShopPageProducts.h"
#include "TfrmShopSearchConfig.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Fixture for the failure tests. Open fills P, and IdOfRow dereferences P, so in every test here
// Start runs first, then Open, then the helpers.
class FailingCalls : public TProductsFixture
{
protected:
    // Stays null until Open sets it.
    TfrmProducts* P = nullptr;

    void Open()
    {
        P = OpenProducts();
        // A failing ASSERT_TRUE returns from Open only, not from the calling test.
        ASSERT_TRUE(P);
        Activate(P);
    }
    QLineEdit* Box(const char* name) { return FindNamed<QLineEdit>(P, QLatin1String(name)); }
    // The product id is read from the line's Qt::UserRole data; item(row) gives null for a row the
    // list does not hold, so callers pass only rows that are there.
    int IdOfRow(int row) { return P->List().item(row)->data(Qt::UserRole).toInt(); }

    // The find dialog's search with nothing answering, clicked as a user
    // clicks (through the event loop), then again with the service back;
    // its one result is chosen.
    TModalStep FindWhileStopped(const QString& text)
    {
        // The lambda keeps its own copy of text, so the step does not depend on the caller's
        // string after FindWhileStopped has returned.
        return TModalScript::Do([this, text](QDialog& d) {
            FindNamed<QLineEdit>(&d, QStringLiteral("edtFind"))->setText(text);
            auto* find = FindNamed<QPushButton>(&d, QStringLiteral("btnFind"));
            auto* results = FindNamed<QListWidget>(&d, QStringLiteral("lstResults"));
            // The count of failures caught by the guarded application is taken before the click,
            // so the later comparison shows the failed search raised nothing that left its slot.
            const int caught = TGuardedApplication::Caught();
            // Emptied so that the single message counted afterwards belongs to this click.
            Answers.Clear();
            // The service is down only for this first click and is back before the second one.
            StopService();
            QTest::mouseClick(find, Qt::LeftButton);
            ResumeService();
            EXPECT_EQ(TGuardedApplication::Caught(), caught) << "the search's failure left its slot";
            ASSERT_EQ(Answers.Count(), 1);
            EXPECT_EQ(Answers.Last().Kind, TMsgKind::Error);
            EXPECT_TRUE(d.isVisible()) << "the dialog stays for another try";
            EXPECT_EQ(results->count(), 0);
            // With no results there is nothing to choose, so OK stays disabled.
            EXPECT_FALSE(FindNamed<QPushButton>(&d, QStringLiteral("btnOK"))->isEnabled());
            // The same button clicked again, now with the service answering, must give exactly the
            // one match, which OK then takes.
            QTest::mouseClick(find, Qt::LeftButton);
            ASSERT_EQ(results->count(), 1);
            TModalScript::ClickButton(d, QStringLiteral("btnOK"));
        });
    }
};

// Ctrl+F on the list opens the find dialog scripted by FindWhileStopped. Pending() of 0 afterwards
// shows the step ran, and the shown product must then be the Digging Spade, the one result for
// GC00001.
TEST_F(FailingCalls, FindWithTheServiceDownShowsTheErrorAndTheDialogStays)
{
    Start();
    const int spade = ProductId(QStringLiteral("Digging Spade"));
    Open();
    {
        // The braces end this script before a second script, also named dialogs, is declared at
        // the test's own scope.
        TModalScript dialogs;
        dialogs.Then(FindWhileStopped(QStringLiteral("GC00001")));
        QTest::keyClick(&P->List(), Qt::Key_F, Qt::ControlModifier);
        EXPECT_EQ(dialogs.Pending(), 0);
    }
    EXPECT_EQ(P->CurrentId(), spade);
    EXPECT_EQ(Box("edtProductName")->text(), QStringLiteral("Digging Spade"));

    // The same dialog from "Page Products".
    SelectPage(QStringLiteral("products/seeds"));
    TModalScript dialogs;
    // Steps run in the order the dialogs appear: Page Products first, then, from its btnFind
    // click, the find dialog that the second step scripts. Once that nested dialog closes, the
    // chosen product must be the current line of the page dialog's product list.
    dialogs.Then(TModalScript::Do([spade](QDialog& d) {
        TModalScript::ClickButton(d, QStringLiteral("btnFind"));
        // The cast assumes the first dialog opened by mnuPageAssignProducts is the Page Products
        // one; nothing checks its type.
        auto& page = static_cast<TfrmShopPageProducts&>(d);
        ASSERT_TRUE(page.Products()->currentItem());
        EXPECT_EQ(page.Products()->currentItem()->data(Qt::UserRole).toInt(), spade);
        d.reject();
    }));
    dialogs.Then(FindWhileStopped(QStringLiteral("GC00001")));
    Command("mnuPageAssignProducts");
    EXPECT_EQ(dialogs.Pending(), 0);
}

// Moving to row 1 while one of its two reads fails must leave product a in the fields and row 0
// selected. A save made afterwards must write a and leave b's title and name as they were.
TEST_F(FailingCalls, AProductThatCannotBeReadLeavesTheOneShownAndASaveWritesIt)
{
    Start();
    Open();
    const int a = P->CurrentId();
    const QString aName = Box("edtProductName")->text();
    const int b = IdOfRow(1);
    const QString bTitle = ServerProduct(b).value(QStringLiteral("seoTitle"));
    // The product's change token, then the product itself.
    for (int call : {1, 2}) {
        SCOPED_TRACE(call);
        Answers.Clear();
        // Call 1 is the change token and call 2 the product, in the order the comment above gives
        // them.
        TCallFaults::FailCall(call, TCallFaults::TKind::ServerError);
        P->List().setCurrentRow(1);
        // Cleared straight after the row change, so the next pass and the save run without a
        // fault.
        TCallFaults::Clear();
        ASSERT_EQ(Answers.Count(), 1);
        EXPECT_EQ(Answers.Last().Kind, TMsgKind::Error);
        EXPECT_EQ(P->CurrentId(), a);
        // The selection goes back to row 0, so the list agrees with the product still in the
        // fields.
        EXPECT_EQ(P->List().currentRow(), 0) << "the line of the product shown";
        EXPECT_EQ(Box("edtProductName")->text(), aName);
    }
    // The edit is made after both failures. Finding it on a and not on b shows the failed reads
    // left the editor on a.
    Retype(Box("edtSeoTitle"), QStringLiteral("kept on the product shown"));
    P->SaveAction()->trigger();
    EXPECT_FALSE(P->Modified());
    EXPECT_EQ(ServerProduct(a).value(QStringLiteral("seoTitle")),
              QStringLiteral("kept on the product shown"));
    EXPECT_EQ(ServerProduct(b).value(QStringLiteral("seoTitle")), bTitle);
    // b must not have been overwritten with a's name.
    EXPECT_EQ(ServerProduct(b).value(QStringLiteral("productName")) == aName, false);
}

TEST_F(FailingCalls, AFailedPageChangeLeavesThePageBoxOnTheListShown)
{
    Start();
    Open();
    const int a = P->CurrentId();
    auto* pages = FindNamed<QComboBox>(P, QStringLiteral("cboPage"));
    auto* next = FindNamed<QPushButton>(P, QStringLiteral("btnNextPage"));
    // The page table, the page, the first product's change token and data.
    for (int call = 1; call <= 4; ++call) {
        SCOPED_TRACE(call);
        TCallFaults::FailCall(call, TCallFaults::TKind::Refused);
        next->click();
        TCallFaults::Clear();
        // CurrentPage counts from 1, while the combo's index counts from 0: page 1 is index 0 and
        // page 2 is index 1.
        EXPECT_EQ(P->CurrentPage(), 1);
        EXPECT_EQ(pages->currentIndex(), 0);
        EXPECT_EQ(P->CurrentId(), a);
        EXPECT_EQ(IdOfRow(0), a) << "the list still shows page 1";
        EXPECT_EQ(P->List().currentRow(), 0);
        // Still on page 1, so there is no previous page to go to.
        EXPECT_FALSE(FindNamed<QPushButton>(P, QStringLiteral("btnPrevPage"))->isEnabled());
    }
    // With faults cleared, the same button now moves to page 2 and shows a different product.
    next->click();
    EXPECT_EQ(P->CurrentPage(), 2);
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_NE(P->CurrentId(), a);

    // "Page Products": its page box and its keys likewise.
    SelectPage(QStringLiteral("products/tools"));
    TModalScript dialogs;
    dialogs.Then(TModalScript::Do([](QDialog& dialog) {
        auto& d = static_cast<TfrmShopPageProducts&>(dialog);
        auto* box = FindNamed<QComboBox>(&d, QStringLiteral("cboPage"));
        const QString first = d.Products()->item(0)->text();
        // Each change is wrapped in a std::function so one loop can run all three. The lambdas
        // capture d by reference, which holds while this step runs.
        const struct
        {
            const char* What;
            std::function<void()> Act;
        } changes[] = {
            {"next page", [&] { TModalScript::ClickButton(d, QStringLiteral("btnNextPage")); }},
            {"grouping", [&] { d.GroupBy()->setCurrentText(QStringLiteral("Units")); }},
            {"ordering", [&] { d.OrderBy()->setCurrentText(QStringLiteral("Product Name")); }},
        };
        // Three changes, each failing at call 1 and then at call 2, give six runs. Each run must
        // leave the dialog exactly as it opened, so the next run starts from the same state.
        for (const auto& change : changes)
            for (int call : {1, 2}) {
                SCOPED_TRACE(std::string(change.What) + " failing at " + std::to_string(call));
                TCallFaults::FailCall(call, TCallFaults::TKind::CutReply);
                change.Act();
                TCallFaults::Clear();
                EXPECT_EQ(d.CurrentPage(), 1);
                EXPECT_EQ(box->currentIndex(), 0);
                // A failed grouping or ordering change must put its box back on the value it had
                // when the dialog opened.
                EXPECT_EQ(d.GroupBy()->currentText(), QStringLiteral("None"));
                EXPECT_EQ(d.OrderBy()->currentText(), QStringLiteral("Product Sort Code"));
                EXPECT_EQ(d.Products()->item(0)->text(), first);
            }
        // The unfaulted page change proves the six failures left the dialog able to page.
        TModalScript::ClickButton(d, QStringLiteral("btnNextPage"));
        EXPECT_EQ(d.CurrentPage(), 2);
        EXPECT_EQ(box->currentIndex(), 1);
        d.reject();
    }));
    Command("mnuPageAssignProducts");
    EXPECT_EQ(dialogs.Pending(), 0);
}

// Call 3 of the save, the new change token, is refused after the set-up is already stored. The
// error is shown, yet the products window must still have a ProductConfigSaved message waiting for
// it.
TEST_F(FailingCalls, ASetUpStoredWithoutItsNewTokenStillTellsTheProductsWindow)
{
    Start();
    Open();
    TfrmShopConfig* setUp = OpenSetUp();
    ASSERT_TRUE(setUp);
    Activate(setUp);
    Retype(FindNamed<QLineEdit>(setUp, QStringLiteral("edtPmxCol1Desc")), QStringLiteral("Trade"));
    // The change check, the save, then the new change token fails.
    TCallFaults::FailCall(3, TCallFaults::TKind::Refused);
    FindNamed<QPushButton>(setUp, QStringLiteral("btnSave"))->click();
    TCallFaults::Clear();
    EXPECT_EQ(Answers.Last().Kind, TMsgKind::Error);
    EXPECT_FALSE(setUp->Modified()) << "stored";
    bool told = false;
    // Every queued message is scanned for one addressed to P of that kind, so its position in the
    // queue does not matter. Once told is true, the || skips the remaining Pending calls.
    for (int i = 0; i < Window->Host().Messages().Count(); ++i)
        told = told || Window->Host().Messages().Pending(i, P, TFormMessage::ProductConfigSaved);
    EXPECT_TRUE(told) << "the products window would go on with the old set-up";
}

TEST_F(FailingCalls, ASearchWhoseFormCannotBeReadLeavesTheOneShownSelected)
{
    Start();
    // Copies every search row at position + 1 under the name Second; with the one search seeded,
    // that gives the two lines asserted below.
    Sql("INSERT INTO shop_searches SELECT host_id, position + 1, CAST('Second' AS BLOB), formId, "
        "listPageThreadId, "
        "searchQuery, isSticky FROM shop_searches");
    Command("mnuProductsSearchSetUp");
    auto* w = TopLevel<TfrmShopSearchConfig>("frmShopSearchConfig");
    ASSERT_TRUE(w);
    auto* list = FindNamed<QListWidget>(w, QStringLiteral("lstSearch"));
    ASSERT_EQ(list->count(), 2);
    const QString first = FindNamed<QLineEdit>(w, QStringLiteral("edtSearchName"))->text();
    const QStringList fields = w->FormFields();
    ASSERT_FALSE(fields.isEmpty());
    // The failed call is the first one the row change makes, which reads the second search's form
    // fields.
    TCallFaults::FailCall(1, TCallFaults::TKind::ServerError); // the second search's form fields
    list->setCurrentRow(1);
    TCallFaults::Clear();
    EXPECT_EQ(Answers.Last().Kind, TMsgKind::Error);
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(FindNamed<QLineEdit>(w, QStringLiteral("edtSearchName"))->text(), first);
    // Typing goes to the search shown.
    Retype(FindNamed<QLineEdit>(w, QStringLiteral("edtSearchName")), QStringLiteral("Renamed"));
    EXPECT_EQ(w->Searches().value(0).SearchName, QStringLiteral("Renamed"));
    EXPECT_EQ(w->Searches().value(1).SearchName, QStringLiteral("Second"));
    list->setCurrentRow(1);
    EXPECT_EQ(FindNamed<QLineEdit>(w, QStringLiteral("edtSearchName"))->text(), QStringLiteral("Second"));
    // The copied row took the first row's formId, so both searches have the same form fields.
    EXPECT_EQ(w->FormFields(), fields) << "the same form";
}

TEST_F(FailingCalls, CancelChangesOfANewProductReturnsToTheProductShownBefore)
{
    Start();
    Open();
    P->List().setCurrentRow(2);
    const int shown = P->CurrentId();
    const QString name = Box("edtProductName")->text();
    TriggerAction(P->AddNewAction());
    // A new product has id 0 and no line selected in the list.
    ASSERT_EQ(P->CurrentId(), 0);
    EXPECT_EQ(P->List().currentRow(), -1);
    // Queued before the trigger, because the question is asked while CancelAction runs.
    Answers.Answer(MsgYes); // Abandon Changes
    TriggerAction(P->CancelAction());
    EXPECT_EQ(P->CurrentId(), shown);
    EXPECT_EQ(P->List().currentRow(), 2);
    EXPECT_EQ(Box("edtProductName")->text(), name);
    EXPECT_FALSE(P->Modified());
}

TEST_F(FailingCalls, StoredSlugsStayAsStoredUntilTheUserTypes)
{
    Start();
    const int spade = ProductId(QStringLiteral("Digging Spade"));
    // toUtf8().constData() points into a temporary QByteArray that lives until the end of the full
    // expression, so it stays valid through the Sql call.
    Sql(QStringLiteral("UPDATE products SET productSortCode = 'ZZ Upper Case', productUrl = 'Mixed Case URL' "
                       "WHERE id = %1")
            .arg(spade)
            .toUtf8()
            .constData());
    Open();
    P->List().setCurrentRow(0);
    ASSERT_EQ(P->CurrentId(), spade);
    EXPECT_EQ(Box("edtSortCode")->text(), QStringLiteral("ZZ Upper Case"));
    EXPECT_EQ(Box("edtProductUrl")->text(), QStringLiteral("Mixed Case URL"));
    // Values shown just as they are stored do not count as a change.
    EXPECT_FALSE(P->Modified());
    Retype(Box("edtSeoTitle"), QStringLiteral("an unrelated edit"));
    P->SaveAction()->trigger();
    EXPECT_FALSE(P->Modified());
    const QMap<QString, QString> saved = ServerProduct(spade);
    // An unrelated save writes the sort code back unchanged rather than reformatted.
    EXPECT_EQ(saved.value(QStringLiteral("productSortCode")), QStringLiteral("ZZ Upper Case"));
    // Typed, the rule applies.
    Retype(Box("edtProductUrl"), QStringLiteral("Typed URL"));
    // Typing applies the rule: "Typed URL" becomes "typed-url".
    EXPECT_EQ(Box("edtProductUrl")->text(), QStringLiteral("typed-url"));
}

TEST_F(FailingCalls, ABlankOptionChoiceShowsItsFieldOnTheCustomFieldsTab)
{
    Start();
    Open();
    // qobject_cast gives null if the control is not a QComboBox, and the ASSERT then stops the
    // test.
    auto* colour = qobject_cast<QComboBox*>(P->Editor().FieldsBox().Control(QStringLiteral("optField1")));
    ASSERT_TRUE(colour);
    colour->setCurrentIndex(0); // the blank line
    auto* tabs = FindNamed<QTabWidget>(P, QStringLiteral("pgcSupplementary"));
    // Both tab widgets are moved off the pages that hold the field, so the checks can show the
    // refused save brings them back and focuses the combo.
    tabs->setCurrentIndex(1);                                                   // Meta Tags
    FindNamed<QTabWidget>(P, QStringLiteral("pgcProduct"))->setCurrentIndex(1); // Pricing
    Answers.Clear();
    P->SaveAction()->trigger();
    EXPECT_EQ(Answers.Texts(), QStringList{QStringLiteral("Please select a Colour value")});
    EXPECT_EQ(FindNamed<QTabWidget>(P, QStringLiteral("pgcProduct"))->currentIndex(), 0);
    EXPECT_EQ(tabs->currentWidget(), &P->Editor().FieldsBox());
    EXPECT_EQ(QApplication::focusWidget(), colour);
    EXPECT_TRUE(P->Modified());
}

TEST_F(FailingCalls, AFieldOfMegabytesIsShownCutInListsCaptionsAndBoxes)
{
    Start();
    Open();
    // The first product gets a code of 2 MB after its own; the list is read
    // again by a page change there and back.
    const int first = IdOfRow(0);
    const QString code = Box("edtProductCode")->text();
    // hex(zeroblob(1000000)) is 2,000,000 '0' characters; replace turns them into X, so 2,000,000
    // X's are appended after the product's own code.
    Sql(QStringLiteral(
            "UPDATE products SET productCode = productCode || replace(hex(zeroblob(1000000)), '0', "
            "'X') WHERE id = %1")
            .arg(first)
            .toUtf8()
            .constData());
    // Going to the next page and back makes the list read the changed row again.
    FindNamed<QPushButton>(P, QStringLiteral("btnNextPage"))->click();
    FindNamed<QPushButton>(P, QStringLiteral("btnPrevPage"))->click();
    ASSERT_EQ(P->CurrentId(), first);
    // Each shown text must be at most MaxLineText long and longer than 100 characters: shortened,
    // not emptied.
    const auto cut = [](const QString& text) {
        EXPECT_LE(text.size(), MaxLineText);
        EXPECT_GT(text.size(), 100) << "cut, not dropped";
    };
    cut(P->List().item(0)->text());
    cut(Box("edtProductCode")->text());
    // Beginning with the old code followed by X shows the cut keeps the start of the value.
    EXPECT_TRUE(Box("edtProductCode")->text().startsWith(code + QLatin1Char('X')));
    // Another row is selected so that choosing the result in the find dialog has to move back to
    // the first product.
    P->List().setCurrentRow(1);
    TModalScript dialogs;
    dialogs.Then(TModalScript::Do([&](QDialog& d) {
        // The original code is a prefix of the stored value, and exactly one result is expected.
        FindNamed<QLineEdit>(&d, QStringLiteral("edtFind"))->setText(code);
        TModalScript::ClickButton(d, QStringLiteral("btnFind"));
        auto* results = FindNamed<QListWidget>(&d, QStringLiteral("lstResults"));
        ASSERT_EQ(results->count(), 1);
        cut(results->item(0)->text());
        TModalScript::ClickButton(d, QStringLiteral("btnOK"));
    }));
    TriggerAction(P->FindAction());
    EXPECT_EQ(P->CurrentId(), first);

    SelectPage(QStringLiteral("products/seeds"));
    // The same script is reused; a Pending() of 0 at the end shows this step ran too.
    dialogs.Then(TModalScript::Do([&](QDialog& dialog) {
        auto& d = static_cast<TfrmShopPageProducts&>(dialog);
        ASSERT_EQ(d.Products()->item(0)->data(Qt::UserRole).toInt(), first);
        cut(d.Products()->item(0)->text());
        d.Products()->item(0)->setSelected(true);
        d.AddSelected();
        // The added line goes to the end of the page's list and must be cut as well.
        cut(d.PageProducts()->item(d.PageProducts()->count() - 1)->text());
        // "Do Not Save Changes" answers the question asked on reject, so nothing is stored.
        Answers.Answer(MsgNo); // Do Not Save Changes
        d.reject();
    }));
    Command("mnuPageAssignProducts");
    EXPECT_EQ(dialogs.Pending(), 0);
}

} // namespace
