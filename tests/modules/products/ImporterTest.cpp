// The importer against the reference service: pasting ticks the column,
// the counts under the box, the URL conversion, the row-count check,
// malformed pastes, the service's refusal shown, the double question before
// the database is cleared, and the service stopping mid-import.

#include "TModalScript.h"
#include "TProductsFixture.h"
#include "TWidgetFinder.h"
#include "TfrmDataWebRqst.h"
#include "TfrmProductsImport.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

// Run opens the importer through its menu command and hands the dialog to the actions while it is
// on screen. Count asks the service directly, independent of the dialog.
class Importer : public TProductsFixture
{
protected:
    // Runs the importer; actions get the dialog while it is on screen.
    void Run(const std::function<void(TfrmProductsImport&)>& actions)
    {
        TModalScript dialogs;
        // The actions are captured by reference; that holds because Command returns only after the
        // step has run, which the Pending check confirms.
        dialogs.Then(TModalScript::Do([&](QDialog& d) { actions(static_cast<TfrmProductsImport&>(d)); }));
        Command("mnuProductsImporter");
        EXPECT_EQ(dialogs.Pending(), 0);
    }
    // Pastes text into the column of the entry, as the user does.
    static void Paste(TfrmProductsImport& d, int entry, const QString& text)
    {
        // Selecting the entry first makes DataBox show that column. selectAll makes the insert
        // replace it, and insertPlainText edits it as pasted text would.
        d.FieldMap()->setCurrentRow(entry);
        d.DataBox()->selectAll();
        d.DataBox()->insertPlainText(text);
    }
    int Count()
    {
        TfrmDataWebRqst rq(Window->HostId());
        rq.AddIntParam(QStringLiteral("maxRows"), 25);
        rq.AddStrParam(QStringLiteral("groupBy"), QString());
        rq.AddStrParam(QStringLiteral("orderBy"), QString());
        rq.Execute(QStringLiteral("piShopGetProductCount2"));
        // The number of records in the count call's result. Inserting three rows gives 5003 and
        // one row gives 5001, so the seeded data holds 5000.
        return rq.Results().RecordCount();
    }
    static int Entry(TfrmProductsImport& d, const QString& display)
    {
        for (int i = 0; i < d.FieldMap()->count(); ++i)
            if (d.FieldMap()->item(i)->text() == display)
                return i;
        // The failure is recorded without stopping the test; -1 is returned, and a caller
        // selecting row -1 selects no entry.
        ADD_FAILURE() << "no entry " << display.toStdString();
        return -1;
    }
};

// The field list is as wide as its longest entry: "Product Sort Code
// (productSortCode)" used to be cut.
TEST_F(Importer, EveryFieldOfTheMapShowsWhole)
{
    Start();
    Run([&](TfrmProductsImport& d) {
        QListWidget& map = *d.FieldMap();
        ASSERT_GT(map.count(), 0);
        // sizeHintForColumn(0) is the widest entry's width, so the viewport must be at least that
        // wide.
        EXPECT_GE(map.viewport()->width(), map.sizeHintForColumn(0));
        // Closing ends the dialog so that Run can return.
        d.close();
    });
}

TEST_F(Importer, PastedColumnsAreInsertedAsProducts)
{
    Start();
    Run([&](TfrmProductsImport& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Importer"));
        EXPECT_EQ(d.FieldMap()->item(0)->text(), QStringLiteral("Product Name (productName)"));
        EXPECT_EQ(d.FieldMap()->item(8)->text(), QStringLiteral("Latin Name (txtField1)"));
        EXPECT_EQ(d.FieldMap()->count(), 37);
        auto* convert = FindNamed<QPushButton>(&d, QStringLiteral("btnConvert"));
        EXPECT_FALSE(convert->isEnabled());

        // A spreadsheet's column: CR LF, quotes, a trailing line end.
        Paste(d, 0, QStringLiteral("\"Blue Pot\"\r\nRed Pot\r\nGreen Pot\r\n"));
        EXPECT_EQ(d.FieldMap()->item(0)->checkState(), Qt::Checked) << "pasting ticks the entry";
        EXPECT_EQ(FindNamed<QLabel>(&d, QStringLiteral("lblRowCount"))->text(),
                  QStringLiteral("Row Count: 3"));
        Paste(d, 1, QStringLiteral("BP1\nRP1\nGP1"));
        // Convert stays disabled until entry 3 is selected.
        d.FieldMap()->setCurrentRow(3);
        EXPECT_TRUE(convert->isEnabled());
        Paste(d, 3, QStringLiteral("Blue Pot!\nRED pot\ngreen  pot"));
        convert->click();
        // Lower-cased, "!" dropped, spaces made into hyphens: "green  pot" gives one hyphen,
        // "green-pot".
        EXPECT_EQ(d.DataBox()->toPlainText(), QStringLiteral("blue-pot\nred-pot\ngreen-pot"));
        const int colour = Entry(d, QStringLiteral("Colour (optField1)"));
        // The blank middle row leaves Red Pot's colour stored as "0".
        Paste(d, colour, QStringLiteral("1\n\n3"));
        QTextCursor caret = d.DataBox()->textCursor();
        // In "1\n\n3", position 3 is the '3', the start of the third line, so the label reads
        // column 0, row 2.
        caret.setPosition(3);
        d.DataBox()->setTextCursor(caret);
        EXPECT_EQ(FindNamed<QLabel>(&d, QStringLiteral("lblColRow"))->text(),
                  QStringLiteral("Col = 0 Row = 2"));

        // Each case pastes entries 0 and 1 into the same dialog; Paste replaces what the previous
        // case left there.
        FindNamed<QPushButton>(&d, QStringLiteral("btnInsert"))->click();
        EXPECT_EQ(Answers.Texts(), QStringList{QStringLiteral("Insert Completed")});
    });
    EXPECT_EQ(Count(), 5003);
    const QMap<QString, QString> blue = ServerProduct(ProductId(QStringLiteral("Blue Pot")));
    EXPECT_EQ(blue.value(QStringLiteral("productUrl")), QStringLiteral("blue-pot"));
    EXPECT_EQ(blue.value(QStringLiteral("productCode")), QStringLiteral("BP1"));
    EXPECT_EQ(blue.value(QStringLiteral("optField1")), QStringLiteral("1"));
    EXPECT_EQ(ServerProduct(ProductId(QStringLiteral("Red Pot"))).value(QStringLiteral("optField1")),
              QStringLiteral("0"));
}

TEST_F(Importer, MalformedPastesAreRefusedWithAClearMessageAndNothingStored)
{
    Start();
    Run([&](TfrmProductsImport& d) {
        auto* insert = FindNamed<QPushButton>(&d, QStringLiteral("btnInsert"));
        const QString mismatch =
            QStringLiteral("The number of rows in this column does not match the number of rows in "
                           "the first column");
        const struct
        {
            const char* What;
            QString Names, Codes;
            QString Message;
            // The entry the dialog is expected to select after the refusal.
            int Selected;
        } cases[] = {
            {"ten names, nine codes", QStringLiteral("a\nb\nc\nd\ne\nf\ng\nh\ni\nj"),
             QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9"), mismatch, 1},
            {"an emptied column", QStringLiteral("a\nb"), QString(), mismatch, 1},
            {"columns pasted side by side", QStringLiteral("a\tA\nb\tB"), QStringLiteral("1\n2"),
             QStringLiteral(
                 "Row 1 of Product Name (productName) holds a tab: paste one spreadsheet column at a time"),
             0},
            {"a name already in the database", QStringLiteral("Digging Spade"), QStringLiteral("NEW1"),
             QStringLiteral(
                 "Row 1, column Product Name: a product with the name \"Digging Spade\" already exists"),
             1},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.What);
            Paste(d, 0, c.Names);
            Paste(d, 1, c.Codes);
            Answers.Clear();
            insert->click();
            EXPECT_EQ(Answers.Texts(), QStringList{c.Message});
            EXPECT_EQ(d.FieldMap()->currentRow(), c.Selected);
        }
        // A value of 10,000 characters travels whole.
        const QString longName = QString(10000, QLatin1Char('x'));
        Paste(d, 0, longName);
        Paste(d, 1, QStringLiteral("LONG1"));
        Answers.Clear();
        insert->click();
        EXPECT_EQ(Answers.Texts(), QStringList{QStringLiteral("Insert Completed")});
    });
    // Only the long-name row is stored, one more than the 5000 seeded.
    EXPECT_EQ(Count(), 5001);
}

TEST_F(Importer, AStoppedServiceKeepsTheColumnsAndTheNextInsertWorks)
{
    Start();
    Run([&](TfrmProductsImport& d) {
        Paste(d, 0, QStringLiteral("Stopped One\nStopped Two"));
        Paste(d, 1, QStringLiteral("S1\nS2"));
        StopService();
        FindNamed<QPushButton>(&d, QStringLiteral("btnInsert"))->click();
        EXPECT_EQ(Answers.Last().Kind, TMsgKind::Error);
        // Selecting entry 0 again reloads its column into DataBox, so the check reads the kept
        // column rather than the codes shown last.
        d.FieldMap()->setCurrentRow(0);
        EXPECT_EQ(d.DataBox()->toPlainText(), QStringLiteral("Stopped One\nStopped Two"));
        ResumeService();
        FindNamed<QPushButton>(&d, QStringLiteral("btnInsert"))->click();
        EXPECT_EQ(Answers.Last().Text, QStringLiteral("Insert Completed"));
    });
    EXPECT_GT(ProductId(QStringLiteral("Stopped Two")), 0);
}

// Pasted columns live only in the window: Esc, "Close" or the title bar ask
// before they go, with the answer that keeps them focused; nothing pasted,
// or all of it inserted, closes without a question.
TEST_F(Importer, ClosingWithColumnsNotInsertedAsksFirst)
{
    Start();
    const auto closeKeys = [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); };
    const auto closeButton = [](QDialog& d) { TModalScript::ClickButton(d, QStringLiteral("btnClose")); };
    const auto titleBar = [](QDialog& d) { d.close(); };
    // Each lambda has its own type, so they are wrapped in std::function to share one initializer
    // list.
    for (const auto& close :
         {std::function<void(QDialog&)>(closeKeys), std::function<void(QDialog&)>(closeButton),
          std::function<void(QDialog&)>(titleBar)}) {
        Run([&](TfrmProductsImport& d) {
            close(d);
            EXPECT_FALSE(d.isVisible()) << "nothing pasted: closed at once";
        });
        // Closing with nothing pasted asks no question at all.
        EXPECT_EQ(Answers.Count(), 0);
        Run([&](TfrmProductsImport& d) {
            Paste(d, 0, QStringLiteral("Blue Pot\nRed Pot"));
            Answers.Answer(MsgNo);
            close(d);
            ASSERT_EQ(Answers.Count(), 1);
            EXPECT_EQ(Answers.Last().Text,
                      QStringLiteral("Are you sure you want to abandon the changes you have made?"));
            EXPECT_EQ(Answers.Last().Buttons, (QStringList{QStringLiteral("Abandon Changes"),
                                                           QStringLiteral("Do Not Abandon Changes")}));
            // The default button is index 1, "Do Not Abandon Changes".
            EXPECT_EQ(Answers.Last().DefaultButton, 1);
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.DataBox()->toPlainText(), QStringLiteral("Blue Pot\nRed Pot"));
            Answers.Answer(MsgYes);
            close(d);
            EXPECT_FALSE(d.isVisible());
        });
        // Cleared so the next way of closing counts its questions from zero.
        Answers.Clear();
    }
    Run([&](TfrmProductsImport& d) {
        Paste(d, 0, QStringLiteral("Zinc Pot"));
        Paste(d, 1, QStringLiteral("ZP1"));
        FindNamed<QPushButton>(&d, QStringLiteral("btnInsert"))->click();
        EXPECT_EQ(Answers.Last().Text, QStringLiteral("Insert Completed"));
        closeKeys(d);
        EXPECT_FALSE(d.isVisible()) << "all inserted: closed at once";
    });
    // The only message is "Insert Completed": closing after everything was inserted asks nothing.
    EXPECT_EQ(Answers.Count(), 1);
}

TEST_F(Importer, ClearingTheDatabaseAsksTwice)
{
    Start();
    Run([&](TfrmProductsImport& d) {
        auto* clear = FindNamed<QPushButton>(&d, QStringLiteral("btnClear"));
        // The first question is always answered Yes and the second No, then Yes. Only the Yes run
        // may empty the database.
        for (const int second : {MsgNo, MsgYes}) {
            Answers.Clear();
            Answers.QueueAnswers({MsgYes, second});
            clear->click();
            // A failing ASSERT returns from this lambda only.
            ASSERT_GE(Answers.Count(), 2);
            EXPECT_EQ(Answers.Prompts()[0].Kind, TMsgKind::Alert);
            EXPECT_EQ(Answers.Prompts()[0].Buttons,
                      (QStringList{QStringLiteral("Yes - Clear all the data"),
                                   QStringLiteral("No - Cancel this operation")}));
            EXPECT_EQ(Answers.Prompts()[1].Text,
                      QStringLiteral("Please confirm again that you do want to clear out all data"));
            EXPECT_EQ(Answers.Prompts()[1].DefaultButton, 1);
            // The count is 0 after the second Yes and not 0 after the No.
            EXPECT_EQ(Count() == 0, second == MsgYes);
        }
        // The message left by the Yes run.
        EXPECT_EQ(Answers.Last().Text, QStringLiteral("The database is cleared"));
    });
}

} // namespace
