// The product set-up window against the reference service: the General
// checks, the fields with their columns and properties, the option-list
// dialog, saving through the service and the products window following it.

#include "TFormsMessages.h"
#include "TModalScript.h"
#include "TProductEditor.h"
#include "TProductFieldsBox.h"
#include "TProductsFixture.h"
#include "TWidgetFinder.h"
#include "TfrmProducts.h"
#include "TfrmShopConfig.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

namespace {

// Opens the product set-up window through the products module's menu command and gives the tests
// short lookups of its named child widgets.
class ShopConfigWindow : public TProductsFixture
{
protected:
    // The set-up window under test; it stays nullptr until Open or OpenSetUp sets it, and the save
    // test replaces it when it reopens the window.
    TfrmShopConfig* W = nullptr;

    // Starts the host, opens the set-up window through its command and makes it active, so that
    // typed keys and focus checks go to it.
    void Open()
    {
        Start();
        W = OpenSetUp();
        ASSERT_TRUE(W);
        Activate(W);
    }
    // Looks up a child of W by objectName through FindNamed on each call, so no pointer is kept
    // from one call to the next.
    template <class T> T* Named(const char* name) { return FindNamed<T>(W, QLatin1String(name)); }
    QListWidget* Fields() { return Named<QListWidget>("lstMixedFields"); }
    QComboBox* MapsTo() { return Named<QComboBox>("cboMapsTo"); }
    // Returns the row whose text equals the name exactly, or -1 when no row matches; the tests use
    // -1 to show that a field has been removed.
    int FieldRow(const char* name)
    {
        for (int i = 0; i < Fields()->count(); ++i)
            if (Fields()->item(i)->text() == QLatin1String(name))
                return i;
        return -1;
    }
    // Activates the window and requires Save to be enabled before triggering it, so a test stops
    // here when the window holds no edit to save.
    void Save()
    {
        Activate(W);
        ASSERT_TRUE(W->SaveAction()->isEnabled());
        W->SaveAction()->trigger();
    }
};

TEST_F(ShopConfigWindow, OpensWithTheGeneralSettingsAndTheFieldsInDisplayOrder)
{
    Open();
    // The title is a fixed prefix followed by the website name.
    EXPECT_EQ(W->windowTitle(), QStringLiteral("Product Database Set Up - ") + Window->WebsiteName());
    EXPECT_TRUE(Named<QCheckBox>("chkUseProductCode")->isChecked());
    EXPECT_EQ(Named<QLineEdit>("edtPmxCol2Desc")->text(), QStringLiteral("Trade"));
    EXPECT_EQ(Named<QLineEdit>("edtPagingMaxRows")->text(), QStringLiteral("25"));
    EXPECT_TRUE(Named<QLineEdit>("edtCartUrl")->isEnabled()) << "the website has the shopping cart";
    EXPECT_FALSE(W->Modified());
    // The reference service supplies nine fields, listed in display order with Latin Name first
    // and Description last.
    ASSERT_EQ(Fields()->count(), 9);
    EXPECT_EQ(Fields()->item(0)->text(), QStringLiteral("Latin Name"));
    EXPECT_EQ(Fields()->item(8)->text(), QStringLiteral("Description"));
    // The Maps To combo lists used and free columns alike, and the first field's column txtField1
    // is selected.
    EXPECT_EQ(MapsTo()->count(), 65);
    EXPECT_EQ(MapsTo()->currentText(), QStringLiteral("txtField1"));
    // Used columns in black, free ones in green.
    EXPECT_EQ(MapsTo()->itemData(0, Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 0));
    EXPECT_EQ(MapsTo()->itemData(2, Qt::ForegroundRole).value<QColor>(), QColor(0, 128, 0));

    // Each kind's property control and hint.
    const struct
    {
        const char* Field;
        const char* Label;
        // objectName of the one property control a field of this kind shows, or nullptr when it
        // shows none of the three.
        const char* Control;
        // Prefix the hint must start with; the empty prefix of Photo and Organic matches any hint.
        const char* Hint;
    } kinds[] = {
        {"Latin Name", "Size:", "edtSize", "Size is the maximum number"},
        {"Colour", "Options:", "btnOpts", "Click ... button"},
        {"Weight (kg)", "Format:", "edtFormat", "Format options [,] [0-4]"},
        {"Available From", "Format:", "edtFormat", "Formats the date using linux/unix format strings"},
        {"Photo", "", nullptr, ""},
        {"Organic", "", nullptr, ""},
    };
    // Switches to the fields tab at index 1, because widgets on a tab that is not current report
    // isVisible false.
    Named<QTabWidget>("pgcConfig")->setCurrentIndex(1);
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.Field);
        Fields()->setCurrentRow(FieldRow(k.Field));
        // For each kind, exactly the named control is visible; for Photo and Organic none of the
        // three is.
        for (const char* control : {"edtSize", "btnOpts", "edtFormat"})
            EXPECT_EQ(Named<QWidget>(control)->isVisible(),
                      k.Control && QLatin1String(control) == QLatin1String(k.Control))
                << control;
        EXPECT_EQ(Named<QLabel>("lblProperty")->text(), QLatin1String(k.Label));
        EXPECT_TRUE(Named<QTextEdit>("memHint")->toPlainText().startsWith(QLatin1String(k.Hint)));
    }
    Fields()->setCurrentRow(FieldRow("Weight (kg)"));
    // Weight's stored format ,2 is loaded into the format box.
    EXPECT_EQ(Named<QLineEdit>("edtFormat")->text(), QStringLiteral(",2"));
    EXPECT_FALSE(W->Modified()) << "showing a field is no edit";
}

TEST_F(ShopConfigWindow, GeneralChecksComeFirstAndFocusTheirBox)
{
    Open();
    // Each case gives one General box a blank or invalid value and the one message the save must
    // show for it.
    const struct
    {
        const char* Box;
        QString Value;
        QString Message;
    } checks[] = {
        {"edtPmxCol1Desc", QStringLiteral("  "), QStringLiteral("Please enter a Price Column 1 Name")},
        {"edtBoolTrueSnippet", QString(), QStringLiteral("Please enter a Bool True Snippet")},
        {"edtBoolFalseSnippet", QStringLiteral(" "), QStringLiteral("Please enter a Bool False Snippet")},
        {"edtPagingMaxRows", QString(), QStringLiteral("Please enter a value for Max Rows Per Page")},
        {"edtPagingMaxRows", QStringLiteral("0"),
         QStringLiteral("Please enter a value for Max Rows Per Page")},
    };
    // Each case edits its box from the fields tab, saves, and expects exactly its message, the
    // General tab at index 0, focus on the box and the edit still pending. The box is then
    // restored, so each later case finds only its own box invalid.
    for (const auto& c : checks) {
        SCOPED_TRACE(c.Box);
        auto* box = Named<QLineEdit>(c.Box);
        const QString before = box->text();
        Named<QTabWidget>("pgcConfig")->setCurrentIndex(1);
        Retype(box, c.Value);
        // Cleared before each save, so Texts holds only what this save showed.
        Answers.Clear();
        Save();
        EXPECT_EQ(Answers.Texts(), QStringList{c.Message});
        EXPECT_EQ(Named<QTabWidget>("pgcConfig")->currentIndex(), 0);
        EXPECT_EQ(QApplication::focusWidget(), box);
        EXPECT_TRUE(W->Modified());
        Retype(box, before);
    }
    // Letters typed or pasted into the rows per page are dropped.
    Retype(Named<QLineEdit>("edtPagingMaxRows"), QStringLiteral("1a2"));
    // The keys 1, a and 2 go in one by one; the a is dropped and 12 is left.
    EXPECT_EQ(Named<QLineEdit>("edtPagingMaxRows")->text(), QStringLiteral("12"));
}

TEST_F(ShopConfigWindow, FieldsAreAddedRemovedMovedAndRefusedByValidation)
{
    Open();
    Named<QTabWidget>("pgcConfig")->setCurrentIndex(1);
    // Adding appends the new field as row 9 and selects it.
    Named<QPushButton>("btnAdd")->click();
    ASSERT_EQ(Fields()->count(), 10);
    EXPECT_EQ(Fields()->currentRow(), 9);
    EXPECT_EQ(Fields()->item(9)->text(), QStringLiteral("New Field"));
    EXPECT_EQ(MapsTo()->currentText(), QStringLiteral("txtField3")) << "the first free column";
    EXPECT_TRUE(Named<QLineEdit>("edtSize")->isVisible());
    // A new field on a txt column shows the size box, starting at 0.
    EXPECT_EQ(Named<QLineEdit>("edtSize")->text(), QStringLiteral("0"));
    // Only letters, digits and blanks make a name, typed or pasted.
    Retype(Named<QLineEdit>("edtFieldName"), QStringLiteral("Pot (cm)!"));
    // Pot (cm)! loses its brackets and the exclamation mark, which gives Pot cm.
    EXPECT_EQ(Fields()->item(9)->text(), QStringLiteral("Pot cm"));
    QApplication::clipboard()->setText(QStringLiteral("<b>Shelf</b>"));
    Named<QLineEdit>("edtFieldName")->selectAll();
    Named<QLineEdit>("edtFieldName")->paste();
    // Pasting <b>Shelf</b> over the selected name drops the angle brackets and slashes, which
    // gives bShelfb.
    EXPECT_EQ(Fields()->item(9)->text(), QStringLiteral("bShelfb"));

    // A new field changes its column without a question; one from the
    // service asks, and "Do not change" restores the column.
    MapsTo()->setCurrentIndex(MapsTo()->findText(QStringLiteral("numField2")));
    // A field that is still new asks no question when its column changes.
    EXPECT_EQ(Answers.Count(), 0);
    // The property label follows the column: the num column numField2 turns the new field's
    // property into Format.
    EXPECT_EQ(Named<QLabel>("lblProperty")->text(), QStringLiteral("Format:"));
    Fields()->setCurrentRow(FieldRow("Latin Name"));
    // The answer is queued before the change that asks the question.
    Answers.Answer(MsgNo);
    MapsTo()->setCurrentIndex(MapsTo()->findText(QStringLiteral("txtField4")));
    EXPECT_TRUE(Answers.Last().Text.startsWith(QStringLiteral("Changing Maps To may cause")));
    EXPECT_EQ(MapsTo()->currentText(), QStringLiteral("txtField1"));

    // A column used twice is refused at save, naming the later field.
    Answers.Answer(MsgYes);
    MapsTo()->setCurrentIndex(MapsTo()->findText(QStringLiteral("txtField2")));
    Answers.Clear();
    Save();
    EXPECT_EQ(Answers.Texts(), QStringList{QStringLiteral(
                                   "The \"Map To\" for Field Description is also used by another field")});
    // The refused save selects the field it names.
    EXPECT_EQ(Fields()->currentRow(), FieldRow("Description"));
    // Latin Name goes back to txtField1 so that no later step meets the duplicate column.
    Fields()->setCurrentRow(FieldRow("Latin Name"));
    Answers.Answer(MsgYes);
    MapsTo()->setCurrentIndex(MapsTo()->findText(QStringLiteral("txtField1")));

    // Moving keeps the field selected; removing asks and selects the one
    // before.
    const int shelf = FieldRow("bShelfb");
    Fields()->setCurrentRow(shelf);
    Named<QPushButton>("btnMoveUp")->click();
    EXPECT_EQ(FieldRow("bShelfb"), shelf - 1);
    EXPECT_EQ(Fields()->currentRow(), shelf - 1);
    Named<QPushButton>("btnMoveDown")->click();
    Named<QPushButton>("btnMoveDown")->click(); // past the end: stays
    EXPECT_EQ(FieldRow("bShelfb"), shelf);
    Answers.Answer(MsgYes);
    Named<QPushButton>("btnRemove")->click();
    EXPECT_EQ(Answers.Last().Text, QStringLiteral("Are you sure you want to remove field bShelfb?"));
    EXPECT_EQ(FieldRow("bShelfb"), -1);
    // With row 9 removed, the selection moves to row 8, the row before it.
    EXPECT_EQ(Fields()->currentRow(), shelf - 1);
}

TEST_F(ShopConfigWindow, NoFreeColumnLeftMeansNoNewField)
{
    Start();
    // In the service's store, every setting whose name matches max%Fields is set to 0 before the
    // window opens, so the window offers no column at all.
    Sql("UPDATE shop_settings SET value = CAST('0' AS BLOB) WHERE name LIKE 'max%Fields'");
    W = OpenSetUp();
    ASSERT_TRUE(W);
    // With no column to offer, the combo is empty and no stored field is listed.
    EXPECT_EQ(MapsTo()->count(), 0);
    EXPECT_EQ(Fields()->count(), 0);
    Named<QTabWidget>("pgcConfig")->setCurrentIndex(1);
    Named<QPushButton>("btnAdd")->click();
    EXPECT_EQ(Answers.Texts(), QStringList{QStringLiteral("There are no more available Fields")});
    // The refused add leaves the window unmodified.
    EXPECT_FALSE(W->Modified());
}

TEST_F(ShopConfigWindow, OptionsAreWithdrawnNeverRemovedAndNeverBlank)
{
    Open();
    Named<QTabWidget>("pgcConfig")->setCurrentIndex(1);
    Fields()->setCurrentRow(FieldRow("Colour"));
    // The first click on the options button runs the scripted edits, and the second click's dialog
    // is rejected.
    TModalScript dialogs;
    dialogs
        .Then(TModalScript::Do([](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Option Field Options"));
            auto* list = FindNamed<QListWidget>(&d, QStringLiteral("chklstOpts"));
            // The stored options give seven lines; Orange at row 3 is unchecked, meaning it is
            // withdrawn.
            ASSERT_EQ(list->count(), 7);
            EXPECT_EQ(list->item(3)->text(), QStringLiteral("Orange"));
            EXPECT_EQ(list->item(3)->checkState(), Qt::Unchecked);
            auto* edit = FindNamed<QLineEdit>(&d, QStringLiteral("edtOption"));
            EXPECT_EQ(edit->text(), QStringLiteral("White"));
            // Blank texts are refused, the last such line selected.
            list->setCurrentRow(0);
            edit->setText(QStringLiteral("  "));
            emit edit->textEdited(edit->text());
            list->setCurrentRow(2);
            edit->setText(QString());
            emit edit->textEdited(edit->text());
            // With row 0 blank and row 2 empty, OK is refused and the dialog stays open.
            TModalScript::ClickButton(d, QStringLiteral("btnOK"));
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(list->currentRow(), 2);
            // Row 2 becomes Scarlet, and the blanks around it are trimmed in what is stored.
            edit->setText(QStringLiteral(" Scarlet "));
            emit edit->textEdited(edit->text());
            list->setCurrentRow(0);
            edit->setText(QStringLiteral("Ivory"));
            emit edit->textEdited(edit->text());
            // Add appends a line that the edit box then fills with Black.
            TModalScript::ClickButton(d, QStringLiteral("btnAdd"));
            edit->setText(QStringLiteral("Black"));
            emit edit->textEdited(edit->text());
            // Unchecking row 1 withdraws Pink rather than removing it.
            list->item(1)->setCheckState(Qt::Unchecked);
            TModalScript::ClickButton(d, QStringLiteral("btnOK"));
        }))
        .Then(TModalScript::Reject());
    Named<QPushButton>("btnOpts")->click();
    // The accepted dialog leaves the window modified.
    EXPECT_TRUE(W->Modified());
    Named<QPushButton>("btnOpts")->click(); // cancelled: nothing changes
    const int colour = FieldRow("Colour");
    // One line per option, each led by 1 when offered or 0 when withdrawn and ended by CR LF.
    // White became Ivory, Pink is withdrawn, the blank line became Scarlet, Orange stays withdrawn
    // and Black is appended last.
    EXPECT_EQ(W->Fields()[colour].Options,
              QStringLiteral(
                  "1Ivory\r\n0Pink\r\n1Scarlet\r\n0Orange\r\n1Purple\r\n1Blue\r\n1Yellow\r\n1Black\r\n"));
}

TEST_F(ShopConfigWindow, ASavePostsTheSetUpAndTheProductsWindowShowsTheNewField)
{
    Open();
    // The products window is opened before the save, so that the save has a window to tell.
    TfrmProducts* products = OpenProducts();
    ASSERT_TRUE(products);
    Activate(W);
    Named<QTabWidget>("pgcConfig")->setCurrentIndex(1);
    Named<QPushButton>("btnAdd")->click();
    // The new field is mapped to numField2, so it takes a format; it is named Spread with format
    // ,1, and product codes are switched off in the same save.
    MapsTo()->setCurrentIndex(MapsTo()->findText(QStringLiteral("numField2")));
    Retype(Named<QLineEdit>("edtFieldName"), QStringLiteral("Spread"));
    Retype(Named<QLineEdit>("edtFormat"), QStringLiteral(",1"));
    Named<QCheckBox>("chkUseProductCode")->setChecked(false);
    Save();
    EXPECT_FALSE(W->Modified());
    // After a successful save, Modified is false and the Save button is disabled.
    EXPECT_FALSE(Named<QPushButton>("btnSave")->isEnabled());
    bool posted = false;
    // Scans the host's message queue for a ProductConfigSaved message pending for the products
    // window.
    for (int i = 0; i < Window->Host().Messages().Count(); ++i)
        posted = posted || Window->Host().Messages().Pending(i, products, TFormMessage::ProductConfigSaved);
    EXPECT_TRUE(posted);

    Activate(products);
    // The products window's editor now has a control for numField2, and its list no longer starts
    // its rows with codes.
    EXPECT_TRUE(products->Editor().FieldsBox().Control(QStringLiteral("numField2")));
    EXPECT_FALSE(products->List().item(0)->text().startsWith(QStringLiteral("GC"))) << "no codes any more";

    // Reopened, the window shows what the service stored; the field is no
    // longer new, so its column asks before it changes.
    W->close();
    // W now points at the reopened window, which is loaded from what the service stored.
    W = OpenSetUp();
    Named<QTabWidget>("pgcConfig")->setCurrentIndex(1);
    ASSERT_GE(FieldRow("Spread"), 0);
    Fields()->setCurrentRow(FieldRow("Spread"));
    EXPECT_EQ(Named<QLineEdit>("edtFormat")->text(), QStringLiteral(",1"));
    Answers.Answer(MsgNo);
    MapsTo()->setCurrentIndex(MapsTo()->findText(QStringLiteral("numField3")));
    // Exactly one question is asked, because Spread is now a stored field rather than a new one.
    EXPECT_EQ(Answers.Count(), 1);
    // The unchecked product-code setting was stored too.
    EXPECT_FALSE(Named<QCheckBox>("chkUseProductCode")->isChecked());
}

TEST_F(ShopConfigWindow, AnotherUsersSaveAndAStoppedServiceKeepTheEdits)
{
    Open();
    // The local edit is to column 3, while the other user changes column 2's name below.
    Retype(Named<QLineEdit>("edtPmxCol3Desc"), QStringLiteral("Members"));
    SaveConfigAsAnotherUser(QStringLiteral("pmxCol2Desc"), QStringLiteral("Wholesale"));
    // No picks Do Not Overwrite, so nothing is sent and both the edit and the modified state
    // remain.
    Answers.Answer(MsgNo);
    Save();
    EXPECT_EQ(Answers.Last().Buttons,
              (QStringList{QStringLiteral("Overwrite"), QStringLiteral("Do Not Overwrite")}));
    EXPECT_TRUE(W->Modified());
    EXPECT_EQ(Named<QLineEdit>("edtPmxCol3Desc")->text(), QStringLiteral("Members"));

    // With the service stopped, the save ends in an error, Save stays enabled and the typed text
    // is kept.
    StopService();
    Answers.Clear();
    Save();
    EXPECT_EQ(Answers.Last().Kind, TMsgKind::Error);
    EXPECT_TRUE(W->SaveAction()->isEnabled());
    EXPECT_EQ(Named<QLineEdit>("edtPmxCol3Desc")->text(), QStringLiteral("Members"));
    ResumeService();
    Answers.Answer(MsgYes); // still another user's save to overwrite
    Save();
    EXPECT_FALSE(W->Modified());

    // Closing with changes asks; "Cancel Close" keeps the window.
    Retype(Named<QLineEdit>("edtPmxCol3Desc"), QStringLiteral("Friends"));
    // The answer to closing with unsaved changes is Cancel Close, so the window stays open.
    Answers.Answer(MsgCancel);
    W->close();
    EXPECT_TRUE(W->isVisible());
    EXPECT_EQ(Answers.Last().Buttons,
              (QStringList{QStringLiteral("Save Changes"), QStringLiteral("Do Not Save Changes"),
                           QStringLiteral("Cancel Close")}));
}

} // namespace
