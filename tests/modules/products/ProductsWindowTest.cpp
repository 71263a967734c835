// The products window against the reference service: opening, paging and
// finding, the editor built from the set-up, saving with its checks and
// duplicate answers, the unsaved-changes question, deleting, another user's
// save, the set-up changing underneath, and the service stopping mid-save.

#include "TElementPickers.h"
#include "TProductEditor.h"
#include "TProductFieldsBox.h"
#include "TProductsFixture.h"
#include "TWidgetFinder.h"
#include "TfrmProducts.h"

#include "TFormsMessages.h"
#include "TModalScript.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <algorithm>

namespace {

// Each test opens the products window on the reference service through Open, or through Start and
// OpenProducts when data must change first.
class ProductsWindow : public TProductsFixture
{
protected:
    TfrmProducts* P = nullptr;

    // Start must run before OpenProducts. Activate makes the window the active one, as it is for a
    // user.
    void Open()
    {
        Start();
        P = OpenProducts();
        ASSERT_TRUE(P);
        Activate(P);
    }
    QLineEdit* Box(const char* name) { return FindNamed<QLineEdit>(P, QLatin1String(name)); }
    // Looks a field control up by its column name, which the controls use as their object name.
    template <class W> W* Field(const char* column) { return FindNamed<W>(P, QLatin1String(column)); }
    QString Line(int row) { return P->List().item(row)->text(); }
    // "Find..." with the code, its one result chosen.
    void FindCode(const QString& code)
    {
        // The script is queued before the Find action, and find lives until this method returns,
        // past the modal dialog.
        TModalScript find;
        find.Then(TModalScript::Do([code](QDialog& d) {
            FindNamed<QLineEdit>(&d, QStringLiteral("edtFind"))->setText(code);
            TModalScript::ClickButton(d, QStringLiteral("btnFind"));
            TModalScript::ClickButton(d, QStringLiteral("btnOK"));
        }));
        TriggerAction(P->FindAction());
    }
    // Types into a box as the user does, after giving it the focus.
    static void Type(QLineEdit* box, const QString& text)
    {
        // The box gets the focus first, then QTest sends the text key by key, as typing does.
        box->setFocus();
        QTest::keyClicks(box, text);
    }
    // The window becomes the active one again, as when the user comes back
    // to it.
    void Reactivate()
    {
        // Switching to the main window and back gives the products window a fresh activation.
        QApplication::setActiveWindow(Window.get());
        QApplication::setActiveWindow(P);
    }
    void Save()
    {
        Activate(P);
        // Asserting that Save is enabled makes a save with nothing to save fail the test rather
        // than do nothing.
        ASSERT_TRUE(P->SaveAction()->isEnabled());
        P->SaveAction()->trigger();
    }
    // The line of a product on the current page, or -1 when it is not listed there.
    int Row(int productId)
    {
        for (int i = 0; i < P->List().count(); ++i)
            if (P->List().item(i)->data(Qt::UserRole).toInt() == productId)
                return i;
        return -1;
    }
};

TEST_F(ProductsWindow, OpensOnThePagedListWithAnEditorBuiltFromTheSetUp)
{
    Open();
    EXPECT_EQ(P->windowTitle(), QStringLiteral("Products - ") + Window->WebsiteName());
    // 25 lines a page; the label below counts 200 pages.
    ASSERT_EQ(P->List().count(), 25);
    EXPECT_TRUE(Line(0).startsWith(QStringLiteral("GC")));
    EXPECT_TRUE(Line(0).contains(QStringLiteral(" - ")));
    EXPECT_EQ(FindNamed<QLabel>(P, QStringLiteral("lblPageOf"))->text(), QStringLiteral("of 200"));
    EXPECT_FALSE(FindNamed<QPushButton>(P, QStringLiteral("btnPrevPage"))->isEnabled());
    EXPECT_EQ(P->List().currentRow(), 0);
    EXPECT_EQ(P->CurrentId(), P->List().item(0)->data(Qt::UserRole).toInt());
    EXPECT_FALSE(P->Modified());
    EXPECT_EQ(FindNamed<QLabel>(P, QStringLiteral("lblPrice"))->text(), QStringLiteral("Retail"));
    EXPECT_FALSE(FindNamed<QTabWidget>(P, QStringLiteral("pgcProduct"))->isTabVisible(2))
        << "freight is hidden";

    // One control per field of the set-up, by kind.
    const struct
    {
        const char* Column;
        const char* Class;
        int Width; // a date box is at least this wide: as wide as its dates need
    } controls[] = {{"txtField1", "QLineEdit", 275},     {"optField1", "QComboBox", 225},
                    {"optField2", "QComboBox", 225},     {"boolField1", "QCheckBox", -1},
                    {"numField1", "QLineEdit", 95},      {"dateField1", "QDateEdit", 95},
                    {"imgField1", "QLineEdit", 225},     {"resField1", "QLineEdit", 225},
                    {"txtField2", "QPlainTextEdit", 275}};
    ASSERT_EQ(P->Editor().Fields().size(), 9);
    int top = 0;
    for (const auto& c : controls) {
        SCOPED_TRACE(c.Column);
        QWidget* w = P->Editor().FieldsBox().Control(QLatin1String(c.Column));
        ASSERT_TRUE(w);
        EXPECT_STREQ(w->metaObject()->className(), c.Class);
        // Every field control stands at x 160, in one column.
        EXPECT_EQ(w->x(), 160);
        EXPECT_GT(w->y(), top) << "in display order";
        top = w->y();
        // Date boxes get a lower bound because their width follows their text. The check box, with
        // -1, skips the width check.
        if (qobject_cast<QDateEdit*>(w)) {
            EXPECT_GE(w->width(), c.Width);
        } else if (c.Width > 0) {
            EXPECT_EQ(w->width(), c.Width);
        }
    }
    EXPECT_TRUE(FindNamed<QPushButton>(P, QStringLiteral("imgField1Browse")));
    auto* colour = Field<QComboBox>("optField1");
    QStringList colours;
    for (int i = 0; i < colour->count(); ++i)
        colours << colour->itemText(i);
    // Index 0 is the blank entry, followed by the offered colours in order.
    EXPECT_EQ(colours,
              (QStringList{QString(), QStringLiteral("White"), QStringLiteral("Pink"), QStringLiteral("Red"),
                           QStringLiteral("Purple"), QStringLiteral("Blue"), QStringLiteral("Yellow")}))
        << "the withdrawn Orange is not offered";
}

TEST_F(ProductsWindow, PagesFindsAndSavesAProductsPriceAndColour)
{
    Open();
    auto* pages = FindNamed<QComboBox>(P, QStringLiteral("cboPage"));
    P->NextPage();
    EXPECT_EQ(P->CurrentPage(), 2);
    EXPECT_TRUE(FindNamed<QPushButton>(P, QStringLiteral("btnPrevPage"))->isEnabled());
    // Index 199 is page 200, the last.
    pages->setCurrentIndex(199);
    EXPECT_EQ(P->CurrentPage(), 200);
    EXPECT_FALSE(FindNamed<QPushButton>(P, QStringLiteral("btnNextPage"))->isEnabled());
    P->NextPage(); // past the last: nothing
    EXPECT_EQ(P->CurrentPage(), 200);

    const int spade = ProductId(QStringLiteral("Digging Spade"));
    TModalScript dialogs;
    dialogs.Then(TModalScript::Do([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Find"));
        EXPECT_EQ(FindNamed<QLabel>(&d, QStringLiteral("lblFind"))->text(), QStringLiteral("Product Code:"));
        auto* ok = FindNamed<QPushButton>(&d, QStringLiteral("btnOK"));
        // Find stays disabled until there is text to search for.
        EXPECT_FALSE(FindNamed<QPushButton>(&d, QStringLiteral("btnFind"))->isEnabled());
        // A lower-case code still finds the single GC00001.
        FindNamed<QLineEdit>(&d, QStringLiteral("edtFind"))->setText(QStringLiteral("gc00001"));
        TModalScript::ClickButton(d, QStringLiteral("btnFind"));
        EXPECT_EQ(FindNamed<QListWidget>(&d, QStringLiteral("lstResults"))->count(), 1);
        EXPECT_TRUE(ok->isEnabled());
        TModalScript::ClickButton(d, QStringLiteral("btnOK"));
    }));
    QTest::keyClick(&P->List(), Qt::Key_F, Qt::ControlModifier);
    // No pending script left shows the dialog opened and the script ran.
    EXPECT_EQ(dialogs.Pending(), 0);
    EXPECT_EQ(P->CurrentId(), spade);
    EXPECT_EQ(P->List().currentItem()->data(Qt::UserRole).toInt(), spade);
    EXPECT_EQ(Box("edtProductName")->text(), QStringLiteral("Digging Spade"));

    Retype(Box("edtPrice"), QStringLiteral("19.9"));
    EXPECT_EQ(Box("edtPrice1a")->text(), QStringLiteral("19.9")) << "mirrored into the price matrix";
    Field<QComboBox>("optField1")->setCurrentIndex(3); // Red, option 3
    EXPECT_TRUE(P->Modified());
    Save();
    // On failure, every question text the save raised is printed, joined by "|".
    EXPECT_FALSE(P->Modified()) << Answers.Texts().join(QLatin1Char('|')).toStdString();
    const QMap<QString, QString> saved = ServerProduct(spade);
    EXPECT_EQ(saved.value(QStringLiteral("price1a")), QStringLiteral("19.9"));
    EXPECT_EQ(saved.value(QStringLiteral("optField1")), QStringLiteral("3"));
    EXPECT_EQ(saved.value(QStringLiteral("productName")), QStringLiteral("Digging Spade"));
}

TEST_F(ProductsWindow, AutomaticCopiesSlugsMirrorsAndCounters)
{
    Open();
    TriggerAction(P->AddNewAction());
    EXPECT_EQ(P->CurrentId(), 0);
    EXPECT_EQ(Box("edtProductName")->text(), QStringLiteral("New Product"));
    EXPECT_EQ(Box("edtUnits")->text(), QStringLiteral("Each"));
    EXPECT_EQ(Box("edtPrice")->text(), QStringLiteral("0.00"));
    EXPECT_TRUE(P->Modified()) << "a new product is not saved yet";
    // 1752-09-14 is QDateEdit's default minimum date, shown with blank text here as "no date".
    EXPECT_EQ(Field<QDateEdit>("dateField1")->date(), QDate(1752, 9, 14)) << "a new product has no date";
    EXPECT_EQ(Field<QDateEdit>("dateField1")->text().trimmed(), QString());
    EXPECT_EQ(Field<QComboBox>("optField1")->currentIndex(), 0);

    Retype(Box("edtProductName"), QStringLiteral("Copper Trowel"));
    // The URL follows the name: lower case, with a hyphen for the space.
    EXPECT_EQ(Box("edtProductUrl")->text(), QStringLiteral("copper-trowel"));
    EXPECT_EQ(Box("edtSeoTitle")->text(), QStringLiteral("Copper Trowel"));
    EXPECT_EQ(Box("edtSortCode")->text(), QString()) << "with codes in use the code fills the sort code";
    Type(Box("edtProductCode"), QStringLiteral("CT 1"));
    // With codes in use, the sort code follows the code the same way: "CT 1" becomes "ct-1".
    EXPECT_EQ(Box("edtSortCode")->text(), QStringLiteral("ct-1"));
    Retype(Box("edtProductUrl"), QStringLiteral("My  URL!"));
    // "My  URL!" becomes "my-url": the run of two spaces gives one hyphen and the "!" is dropped.
    EXPECT_EQ(Box("edtProductUrl")->text(), QStringLiteral("my-url"));
    Retype(Box("edtProductName"), QStringLiteral("Copper Trowel Two"));
    EXPECT_EQ(Box("edtProductUrl")->text(), QStringLiteral("my-url"))
        << "no longer empty when the name was entered";

    Retype(Box("edtUnits"), QStringLiteral("Box"));
    EXPECT_EQ(Box("edtPriceDesc1")->text(), QStringLiteral("Box"));
    // Price boxes: digits, one "." and backspace typed; letters pasted go.
    QLineEdit* price = Box("edtPrice2b");
    // "1x2.3.4" loses the x and the second ".", giving "12.34".
    Retype(price, QStringLiteral("1x2.3.4"));
    EXPECT_EQ(price->text(), QStringLiteral("12.34"));
    QTest::keyClick(price, Qt::Key_Backspace);
    EXPECT_EQ(price->text(), QStringLiteral("12.3"));
    QApplication::clipboard()->setText(QStringLiteral("a5b"));
    price->selectAll();
    price->paste();
    // The paste replaces the whole selection, and its letters are dropped: "a5b" gives "5".
    EXPECT_EQ(price->text(), QStringLiteral("5"));
    Box("edtProductName")->setFocus();
    EXPECT_EQ(price->text(), QStringLiteral("5.00")) << "written as a price when left";
    QApplication::clipboard()->setText(QStringLiteral("12kg"));
    Field<QLineEdit>("numField1")->setFocus();
    Field<QLineEdit>("numField1")->selectAll();
    Field<QLineEdit>("numField1")->paste();
    // A number field drops the letters of a paste as well: "12kg" gives "12".
    EXPECT_EQ(Field<QLineEdit>("numField1")->text(), QStringLiteral("12"));

    auto* count = FindNamed<QLabel>(P, QStringLiteral("lblSeoTitleCount"));
    // 70 minus the 13 characters of "Copper Trowel" leaves 57, so the title kept the first name
    // after the rename.
    EXPECT_EQ(count->text(), QStringLiteral("57 chars to go (max of 70)"));
    Retype(Box("edtSeoTitle"), QString(71, QLatin1Char('x')));
    // 71 characters give 70 − 71 = −1: the count goes negative and the box takes the extra
    // character.
    EXPECT_EQ(count->text(), QStringLiteral("-1 chars to go (max of 70)"));
}

TEST_F(ProductsWindow, AddNewFromTheNameBoxCopiesTheNewNameAsTyped)
{
    Open();
    // In the name box of a product whose URL is set, then Ctrl+I: the box
    // keeps the focus, and the copies follow the new product's empty boxes.
    Box("edtProductName")->setFocus();
    QTest::keyClick(Box("edtProductName"), Qt::Key_I, Qt::ControlModifier);
    ASSERT_EQ(P->CurrentId(), 0);
    ASSERT_EQ(QApplication::focusWidget(), Box("edtProductName"));
    Box("edtProductName")->selectAll();
    QTest::keyClicks(Box("edtProductName"), QStringLiteral("Brass Hoe"));
    EXPECT_EQ(Box("edtProductUrl")->text(), QStringLiteral("brass-hoe"));
    EXPECT_EQ(Box("edtSeoTitle")->text(), QStringLiteral("Brass Hoe"));
}

TEST_F(ProductsWindow, SavingChecksTheFieldsAndNamesDuplicates)
{
    Open();
    const int first = P->CurrentId();
    const QString otherName =
        ServerProduct(P->List().item(1)->data(Qt::UserRole).toInt()).value(QStringLiteral("productName"));
    const QString otherCode =
        ServerProduct(P->List().item(1)->data(Qt::UserRole).toInt()).value(QStringLiteral("productCode"));
    const QString ownName = Box("edtProductName")->text();
    const struct
    {
        const char* What;
        const char* Box;
        QString Value;
        QString Message;
        const char* Focus;
    } cases[] = {
        {"blank name", "edtProductName", QStringLiteral("   "), QStringLiteral("Please enter a Product Name"),
         "edtProductName"},
        {"no URL", "edtProductUrl", QString(), QStringLiteral("Please enter a Product URL"), "edtProductUrl"},
        {"no code", "edtProductCode", QStringLiteral(" "), QStringLiteral("Please enter a Product Code"),
         "edtProductCode"},
        {"another's name", "edtProductName", otherName,
         QStringLiteral("A product named ") + otherName + QStringLiteral(" already exists"),
         "edtProductName"},
        {"another's code", "edtProductCode", otherCode,
         QStringLiteral("A product with a Code of ") + otherCode + QStringLiteral(" already exists"),
         "edtProductCode"},
        {"Digging Spade's URL", "edtProductUrl", QStringLiteral("digging-spade"),
         QStringLiteral("A product with a URL of digging-spade already exists"), "edtProductUrl"},
    };
    // Each case breaks one box, saves, checks the single message and where the focus went, then
    // restores the box.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        QLineEdit* box = Box(c.Box);
        const QString before = box->text();
        Retype(box, c.Value);
        // Cleared just before the save, so only this save's messages are compared.
        Answers.Clear();
        Save();
        EXPECT_EQ(Answers.Texts(), QStringList{c.Message});
        EXPECT_TRUE(P->Modified()) << "the edits stay";
        // The focus lands on the box the message is about.
        EXPECT_EQ(QApplication::focusWidget(), Box(c.Focus));
        EXPECT_EQ(P->CurrentId(), first);
        // Restored, so the next case fails only on its own box.
        Retype(box, before);
    }
    // No case may have stored anything, so the product still has its old name.
    EXPECT_EQ(ServerProduct(first).value(QStringLiteral("productName")), ownName) << "nothing was stored";

    // A stored option number that is withdrawn shows no choice and must be
    // chosen again.
    Sql(QStringLiteral("UPDATE products SET optField1 = 4 WHERE id = %1").arg(first).toUtf8().constData());
    // The loop left the window modified, so moving asks and No drops the edits. Moving away and
    // back reloads the product with the withdrawn option number.
    Answers.Answer(MsgNo);
    P->List().setCurrentRow(1);
    P->List().setCurrentRow(0);
    ASSERT_EQ(P->CurrentId(), first);
    // An option number with no choice shows index -1.
    EXPECT_EQ(Field<QComboBox>("optField1")->currentIndex(), -1);
    Retype(Box("edtSeoTitle"), QStringLiteral("changed"));
    Answers.Clear();
    Save();
    EXPECT_EQ(Answers.Texts(), QStringList{QStringLiteral("Please select a Colour value")});
}

TEST_F(ProductsWindow, TheUnsavedChangesQuestionGuardsEveryWayOut)
{
    Open();
    const int first = P->CurrentId();
    const int second = P->List().item(1)->data(Qt::UserRole).toInt();
    using TAction = std::function<void()>;
    using TMoved = std::function<bool()>;
    // Each way gives its cancel button text, the action that leaves the product, and a test of
    // whether the window moved.
    const struct
    {
        const char* What;
        QString Cancel;
        TAction Act;
        TMoved Moved;
    } ways[] = {
        {"moving to another line", QStringLiteral("Cancel Move"), [&] { P->List().setCurrentRow(1); },
         [&] { return P->CurrentId() == second; }},
        {"Add New", QStringLiteral("Cancel Add New"), [&] { TriggerAction(P->AddNewAction()); },
         [&] { return P->CurrentId() == 0; }},
        {"another page", QStringLiteral("Cancel Page Change"), [&] { P->NextPage(); },
         [&] { return P->CurrentPage() == 2; }},
        {"closing", QStringLiteral("Cancel Close"), [&] { P->close(); }, [&] { return !P->isVisible(); }},
    };
    // Yes saves and moves, No moves without saving, and Cancel stays with the edits.
    const struct
    {
        int Answer;
        bool Moves;
        bool Saved;
    } answers[] = {{MsgYes, true, true}, {MsgNo, true, false}, {MsgCancel, false, false}};
    // 4 ways by 3 answers make 12 cases, each starting from the first product on page 1.
    for (const auto& way : ways)
        for (const auto& a : answers) {
            SCOPED_TRACE(std::string(way.What) + " answered " + std::to_string(a.Answer));
            // A Yes or No to closing leaves the window closed, so it is opened again.
            if (!P->isVisible())
                P = OpenProducts();
            Activate(P);
            // The No is queued for whichever move below asks first.
            if (P->Modified())
                Answers.Answer(MsgNo); // a new product left by Add New
            if (P->CurrentPage() != 1)
                FindNamed<QComboBox>(P, QStringLiteral("cboPage"))->setCurrentIndex(0);
            P->List().setCurrentRow(1);
            P->List().setCurrentRow(0);
            ASSERT_EQ(P->CurrentId(), first);
            // The title names the way and the answer, so a title saved by an earlier case cannot
            // pass for this one.
            const QString title = QStringLiteral("Title %1 %2").arg(QLatin1String(way.What)).arg(a.Answer);
            Retype(Box("edtSeoTitle"), title);
            Answers.Clear();
            Answers.Answer(a.Answer);
            way.Act();
            // Exactly one question, whichever way out was taken.
            ASSERT_EQ(Answers.Count(), 1);
            EXPECT_EQ(Answers.Last().Buttons,
                      (QStringList{QStringLiteral("Save Changes"), QStringLiteral("Do Not Save Changes"),
                                   way.Cancel}));
            // The stored title equals this case's title only when the answer saved.
            EXPECT_EQ(ServerProduct(first).value(QStringLiteral("seoTitle")) == title, a.Saved);
            EXPECT_EQ(way.Moved(), a.Moves);
            if (!a.Moves) {
                EXPECT_EQ(P->CurrentId(), first);
                EXPECT_EQ(P->List().currentRow(), 0);
                EXPECT_EQ(P->CurrentPage(), 1);
                EXPECT_EQ(Box("edtSeoTitle")->text(), title);
                EXPECT_TRUE(P->Modified());
                Answers.Answer(MsgNo); // leave it clean for the next case
                // The queued No answers this move's question, so the next case starts clean.
                P->List().setCurrentRow(1);
            }
        }
}

TEST_F(ProductsWindow, DeletingAskedTwiceWaysAndAProductInUseIsKept)
{
    Open();
    const int spade = ProductId(QStringLiteral("Digging Spade"));
    // Finds the spade by its code, which may be on another page than page 1.
    FindCode(QStringLiteral("GC00001"));
    ASSERT_EQ(P->CurrentId(), spade);
    Retype(Box("edtSeoTitle"), QStringLiteral("kept title"));
    const QString line = P->List().currentItem()->text();

    Answers.Answer(MsgNo); // Do Not Delete Product
    TriggerAction(P->DeleteAction());
    EXPECT_EQ(Answers.Last().Text,
              QStringLiteral("Are you sure you want to delete Product ") + line + QStringLiteral("?"));
    // The default button is 1, which the test checks alongside the question text.
    EXPECT_EQ(Answers.Last().DefaultButton, 1);
    EXPECT_EQ(Box("edtSeoTitle")->text(), QStringLiteral("kept title"));
    EXPECT_TRUE(P->Modified());

    Answers.Answer(MsgYes); // on Garden Tools: refused
    TriggerAction(P->DeleteAction());
    EXPECT_EQ(Answers.Last().Text, QStringLiteral("Product ") + line +
                                       QStringLiteral(" is in use on a page and can not be deleted"));
    EXPECT_EQ(Box("edtSeoTitle")->text(), QStringLiteral("kept title"));
    // A refused product stays both on the list and at the service.
    EXPECT_NE(Row(spade), -1);
    EXPECT_EQ(ServerProduct(spade).value(QStringLiteral("productId")), QString::number(spade));

    Answers.Answer(MsgNo);                                                  // drop the edits of the spade
    FindNamed<QComboBox>(P, QStringLiteral("cboPage"))->setCurrentIndex(0); // plants, on no page
    // The first product of page 1, on no page, so the delete is not refused.
    const int free = P->CurrentId();
    Answers.Answer(MsgYes);
    TriggerAction(P->DeleteAction());
    // The deleted line is gone, and the window shows the first line.
    EXPECT_EQ(Row(free), -1);
    EXPECT_EQ(P->CurrentId(), P->List().item(0)->data(Qt::UserRole).toInt());
}

TEST_F(ProductsWindow, AnotherUsersSaveAsksBeforeOverwriting)
{
    Open();
    const int id = P->CurrentId();
    Retype(Box("edtSeoTitle"), QStringLiteral("mine"));
    // Another user's save changes the stored title while the window holds an unsaved one.
    SaveAsAnotherUser(id, QStringLiteral("seoTitle"), QStringLiteral("theirs"));
    Answers.Answer(MsgNo); // Do Not Overwrite
    Save();
    // An overwrite is asked as an alert with two buttons.
    EXPECT_EQ(Answers.Last().Kind, TMsgKind::Alert);
    EXPECT_EQ(Answers.Last().Buttons,
              (QStringList{QStringLiteral("Overwrite"), QStringLiteral("Do Not Overwrite")}));
    // No keeps the other user's title stored and the window's edit on screen.
    EXPECT_EQ(ServerProduct(id).value(QStringLiteral("seoTitle")), QStringLiteral("theirs"));
    EXPECT_EQ(Box("edtSeoTitle")->text(), QStringLiteral("mine"));
    EXPECT_TRUE(P->Modified());
    Answers.Answer(MsgYes);
    Save();
    EXPECT_EQ(ServerProduct(id).value(QStringLiteral("seoTitle")), QStringLiteral("mine"));
    Answers.Clear();
    Retype(Box("edtSeoTitle"), QStringLiteral("mine again"));
    Save();
    // After this window's own save, its next save raises no overwrite question.
    EXPECT_EQ(Answers.Count(), 0) << "its own save is no other user's";
}

TEST_F(ProductsWindow, AChangedSetUpRebuildsTheEditorOnActivationOnce)
{
    Open();
    // Another user adds a second number field to the set-up, before the window hears of it.
    SaveConfigAsAnotherUser(QStringLiteral("numFieldName2"), QStringLiteral("Spread (cm)"));
    Window->Host().Messages().Post(TFormMessage::ProductConfigSaved, QStringLiteral("set-up saved"));
    // With changes: "Do Not Save Changes" keeps everything and the message.
    Retype(Box("edtSeoTitle"), QStringLiteral("edited"));
    // No here is "Do Not Save Changes", which keeps the edits and the old editor.
    Answers.Answer(MsgNo);
    Reactivate();
    EXPECT_EQ(Answers.Count(), 1);
    EXPECT_TRUE(
        Answers.Last().Text.startsWith(QStringLiteral("The Product Set Up has been changed and this")));
    // Still 9 fields: no rebuild while the edits stay.
    EXPECT_EQ(P->Editor().Fields().size(), 9);
    EXPECT_EQ(Box("edtSeoTitle")->text(), QStringLiteral("edited"));
    // Without changes it rebuilds, once.
    Answers.Answer(MsgNo);
    // No answers the move's question and drops the edit, so the next activation can rebuild.
    P->List().setCurrentRow(1);
    Reactivate();
    // The added numField2 makes 10 fields.
    EXPECT_EQ(P->Editor().Fields().size(), 10);
    EXPECT_TRUE(P->Editor().FieldsBox().Control(QStringLiteral("numField2")));
    EXPECT_EQ(P->List().currentRow(), 1) << "the product stays shown";
    Answers.Clear();
    // A third activation asks nothing, so the message was acted on once.
    Reactivate();
    EXPECT_EQ(Answers.Count(), 0);
}

TEST_F(ProductsWindow, AStoppedServiceKeepsTheEditsAndTheNextSaveWorks)
{
    Open();
    const int id = P->CurrentId();
    Retype(Box("edtSeoTitle"), QStringLiteral("while stopped"));
    // The service stops after the edit, so only the save's call fails.
    StopService();
    Save();
    EXPECT_EQ(Answers.Count(), 1);
    EXPECT_EQ(Answers.Last().Kind, TMsgKind::Error);
    EXPECT_EQ(Box("edtSeoTitle")->text(), QStringLiteral("while stopped"));
    // Save stays enabled, so the edits can be saved again.
    EXPECT_TRUE(P->SaveAction()->isEnabled());
    ResumeService();
    // Once the service is back, the same edits save without being typed again.
    Save();
    EXPECT_FALSE(P->Modified());
    EXPECT_EQ(ServerProduct(id).value(QStringLiteral("seoTitle")), QStringLiteral("while stopped"));
}

// An empty date stays empty when the product's other fields are saved: the
// picker shows blank and the zero date goes back.
TEST_F(ProductsWindow, DatesLoadWhateverTheStoredTextAndSaveAsDays)
{
    Open();
    const int id = P->CurrentId();
    const struct
    {
        const char* Stored;
        QDate Shown;
        const char* Saved;
    } dates[] = {
        {"2025-03-04 10:11:12", QDate(2025, 3, 4), "2025-03-04 00:00:00"},
        {"0000-00-00 00:00:00", QDate(1752, 9, 14), "0000-00-00 00:00:00"},
        {"", QDate(1752, 9, 14), "0000-00-00 00:00:00"},
        {"2025-02-30 00:00:00", QDate(1752, 9, 14), "0000-00-00 00:00:00"}, // no such day: blank
    };
    // Each stored text is written with SQL, reloaded, saved through an unrelated edit, then read
    // back.
    for (const auto& d : dates) {
        SCOPED_TRACE(d.Stored);
        Sql(QStringLiteral("UPDATE products SET dateField1 = '%1' WHERE id = %2")
                .arg(QLatin1String(d.Stored))
                .arg(id)
                .toUtf8()
                .constData());
        P->List().setCurrentRow(1);
        P->List().setCurrentRow(0);
        ASSERT_EQ(P->CurrentId(), id);
        EXPECT_FALSE(P->Loading()) << "the loading guard is cleared";
        EXPECT_EQ(Field<QDateEdit>("dateField1")->date(), d.Shown);
        Retype(Box("edtSeoTitle"), QStringLiteral("date ") + QLatin1String(d.Stored));
        Save();
        const QString saved = ServerProduct(id).value(QStringLiteral("dateField1"));
        // A real day is saved at midnight; every blank or impossible date goes back as the zero
        // date.
        EXPECT_EQ(saved, QLatin1String(d.Saved));
    }
}

} // namespace

namespace {

// Enter in the search box finds; Enter on the results takes the first line;
// the lines come in name order (then code), not in the list's order.
TEST_F(ProductsWindow, FindAnswersEnterAndListsTheResultsInNameOrder)
{
    Open();
    int first = 0;
    TModalScript find;
    find.Then(TModalScript::Do([&](QDialog& d) {
        auto* edit = FindNamed<QLineEdit>(&d, QStringLiteral("edtFind"));
        auto* results = FindNamed<QListWidget>(&d, QStringLiteral("lstResults"));
        edit->setFocus();
        // "gc0000" matches the nine codes GC00001 to GC00009.
        QTest::keyClicks(edit, QStringLiteral("gc0000"));
        QTest::keyClick(edit, Qt::Key_Return);
        ASSERT_EQ(results->count(), 9) << "the tools GC00001 to GC00009";
        QStringList lines;
        for (int i = 0; i < results->count(); ++i)
            lines << results->item(i)->text();
        // Compared without case, so "a" and "B" count as in order.
        EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end(), [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        })) << lines.join(QLatin1Char('|')).toStdString();
        first = results->item(0)->data(Qt::UserRole).toInt();
        // Enter on the results list acts as OK and closes the dialog.
        QTest::keyClick(results, Qt::Key_Return);
        EXPECT_FALSE(d.isVisible()) << "Enter on the results is OK";
    }));
    TriggerAction(P->FindAction());
    EXPECT_EQ(find.Pending(), 0);
    ASSERT_NE(first, 0);
    EXPECT_EQ(P->CurrentId(), first);
}

// Boxes that only mirror another value look it; the field controls are as
// wide as their text in the font on screen, right of the widest caption.
TEST_F(ProductsWindow, ReadOnlyBoxesLookReadOnlyAndFieldControlsShowTheirTextWhole)
{
    Open();
    const struct
    {
        const char* Name;
        bool Mirror; // of the General tab's units or price
    } boxes[] = {
        {"edtPriceDesc1", true}, {"edtPrice1a", true}, {"edtPriceDesc2", false}, {"edtPrice2a", false}};
    for (const auto& [name, mirror] : boxes) {
        SCOPED_TRACE(name);
        QLineEdit* box = Box(name);
        // Only the mirror boxes are read-only.
        EXPECT_EQ(box->isReadOnly(), mirror);
        // A read-only box's base colour is its window colour, so it looks read-only.
        EXPECT_EQ(box->palette().color(QPalette::Base) == box->palette().color(QPalette::Window), mirror);
        EXPECT_EQ(bool(box->focusPolicy() & Qt::TabFocus), !mirror) << "Tab passes a read-only box";
    }

    auto* date = Field<QDateEdit>("dateField1");
    // The minimum date is the blank value, whose calendar opens on the current month.
    date->setDate(date->minimumDate()); // blank: its calendar opens on this month
    // Clicks 6 pixels inside the right edge at mid height, where the drop-down arrow is.
    QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(date->width() - 6, date->height() / 2)); // the arrow
    ASSERT_TRUE(date->calendarWidget()->isVisible());
    EXPECT_EQ(date->calendarWidget()->monthShown(), QDate::currentDate().month());
    EXPECT_EQ(date->calendarWidget()->yearShown(), QDate::currentDate().year());
    // The calendar popup is hidden before the date is changed.
    date->calendarWidget()->window()->hide();
    date->setDate(QDate(2025, 9, 30));
    EXPECT_GE(date->width(), date->sizeHint().width()) << date->text().toStdString();
    for (const char* column : {"imgField1", "resField1"}) {
        SCOPED_TRACE(column);
        QWidget* edit = Field<QLineEdit>(column);
        auto* browse = FindNamed<QPushButton>(P, QLatin1String(column) + QStringLiteral("Browse"));
        EXPECT_GE(browse->width(), browse->sizeHint().width());
        EXPECT_GE(browse->height(), browse->sizeHint().height());
        // Each browse button lies right of its box's last pixel, so it does not cover the box.
        EXPECT_GT(browse->x(), edit->geometry().right()) << "beside the box, not over it";
    }
    auto* box = FindNamed<TProductFieldsBox>(P, QStringLiteral("sbxFields"));
    const QList<QLabel*> captions = box->widget()->findChildren<QLabel*>();
    ASSERT_FALSE(captions.isEmpty());
    // Every caption's text ends left of the controls' column, taking txtField1's x as that column.
    for (const QLabel* caption : captions)
        EXPECT_LT(caption->x() + caption->sizeHint().width(), Field<QWidget>("txtField1")->x())
            << caption->text().toStdString();
}

TEST_F(ProductsWindow, TheHiddenFreightDataIsSavedAndBrowsePicksAWebsiteFile)
{
    // The window is not opened yet, so the SQL change is in place when it first loads.
    Start();
    const int spade = ProductId(QStringLiteral("Digging Spade"));
    Sql(QStringLiteral("UPDATE products SET units = 'crate', freightFactor2 = 2.5 WHERE id = %1")
            .arg(spade)
            .toUtf8()
            .constData());
    P = OpenProducts();
    ASSERT_TRUE(P);
    Activate(P);
    FindCode(QStringLiteral("GC00001"));
    ASSERT_EQ(P->CurrentId(), spade);
    EXPECT_EQ(Box("edtFreightFactor2")->text(), QStringLiteral("2.5"));

    // The picker hook is kept and put back after the clicks, so the stub does not reach later
    // tests.
    const auto picker = TElementPickers::PickFile;
    // The stub returns a photo for image picks and a text file for any other kind.
    TElementPickers::PickFile = [](QWidget*, int, TPickedFileKind kind) -> std::optional<QString> {
        return kind == TPickedFileKind::Images ? QStringLiteral("products/photo-3.jpg")
                                               : QStringLiteral("care.txt");
    };
    FindNamed<QPushButton>(P, QStringLiteral("imgField1Browse"))->click();
    FindNamed<QPushButton>(P, QStringLiteral("resField1Browse"))->click();
    TElementPickers::PickFile = picker;
    // The window adds images/ to an image's path and files/ to any other file's.
    EXPECT_EQ(Field<QLineEdit>("imgField1")->text(), QStringLiteral("images/products/photo-3.jpg"));
    EXPECT_EQ(Field<QLineEdit>("resField1")->text(), QStringLiteral("files/care.txt"));
    Save();
    const QMap<QString, QString> saved = ServerProduct(spade);
    EXPECT_EQ(saved.value(QStringLiteral("units")), QStringLiteral("crate"));
    EXPECT_EQ(saved.value(QStringLiteral("freightFactor2")), QStringLiteral("2.5"));
    // freightFactor1, which the SQL did not touch, is expected at 0.2 after the save.
    EXPECT_EQ(saved.value(QStringLiteral("freightFactor1")), QStringLiteral("0.2"));
    EXPECT_EQ(saved.value(QStringLiteral("imgField1")), QStringLiteral("images/products/photo-3.jpg"));
}

} // namespace
