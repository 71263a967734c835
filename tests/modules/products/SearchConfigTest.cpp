// The product search set-up against the reference service: the demo search
// with its form's fields, the choosers, inserting fields into the formula,
// the checks in list order, adding and removing, saving and another user's
// save.

#include "TFormsMessages.h"
#include "TModalScript.h"
#include "TProductsFixture.h"
#include "TWidgetFinder.h"
#include "TfrmDataWebRqst.h"
#include "TfrmShopSearchConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Drives the product search set-up window against the reference service and compares what it shows
// with what the service stores. Open starts the application, opens the window from its menu
// command, keeps it in W and activates it. Named, Save and the tests dereference W, so each test
// calls Open first. Pick builds a modal step that checks a pick-one dialog's caption, chooses a
// line and presses OK, and queued steps are consumed in the order their dialogs appear.
// StoredNames reads the saved searches straight from the service, bypassing the window.
class SearchConfig : public TProductsFixture
{
protected:
    // Stays null until Open succeeds.
    TfrmShopSearchConfig* W = nullptr;

    void Open()
    {
        Start();
        Command("mnuProductsSearchSetUp");
        W = TopLevel<TfrmShopSearchConfig>("frmShopSearchConfig");
        ASSERT_TRUE(W);
        Activate(W);
    }
    template <class T> T* Named(const char* name) { return FindNamed<T>(W, QLatin1String(name)); }
    // A step that picks the line with that text in a pick-one dialog.
    static TModalStep Pick(const QString& caption, const QString& text)
    {
        // Caption and text are captured by value because the step runs later, when its dialog
        // opens.
        return TModalScript::Do([caption, text](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), caption);
            FindNamed<QComboBox>(&d, QStringLiteral("cboItems"))->setCurrentText(text);
            TModalScript::ClickButton(d, QStringLiteral("btnOK"));
        });
    }
    QStringList StoredNames()
    {
        // A fresh request on each call, so the result reflects the current stored state, including
        // saves made outside the window.
        TfrmDataWebRqst rq(Window->HostId());
        rq.Execute(QStringLiteral("piShopGetSearchConfig"));
        QStringList names;
        for (TRemoteDataSet& r = rq.Results(); !r.Eof(); r.Next())
            names << r.AsString(QStringLiteral("searchName"));
        return names;
    }
    void Save()
    {
        Activate(W);
        // Asserting the action is enabled makes an unavailable save fail the test instead of doing
        // nothing.
        ASSERT_TRUE(W->SaveAction()->isEnabled());
        W->SaveAction()->trigger();
    }
};

TEST_F(SearchConfig, OpensOnTheDemoSearchWithItsFormsFields)
{
    Open();
    EXPECT_EQ(W->windowTitle(), QStringLiteral("Products Search Set Up - ") + Window->WebsiteName());
    ASSERT_EQ(Named<QListWidget>("lstSearch")->count(), 1);
    EXPECT_EQ(Named<QLineEdit>("edtSearchName")->text(), QStringLiteral("Plant Finder"));
    EXPECT_EQ(Named<QLineEdit>("edtFormDesc")->text(), QStringLiteral("Plant Finder"));
    EXPECT_EQ(Named<QLineEdit>("edtListPage")->text(), QStringLiteral("products"));
    EXPECT_TRUE(Named<QCheckBox>("chkSticky")->isChecked());
    EXPECT_EQ(W->FormFields(), (QStringList{QStringLiteral("&colour"), QStringLiteral("&height"),
                                            QStringLiteral("&organic")}));
    EXPECT_EQ(W->DatabaseFields().mid(0, 3),
              (QStringList{QStringLiteral("productName"), QStringLiteral("productCode"),
                           QStringLiteral("txtField1 (Latin Name)")}));
    EXPECT_FALSE(W->Modified());

    // Fields go into the formula at the caret.
    Named<QPlainTextEdit>("memQry")->setPlainText(QStringLiteral("a b"));
    // With the text "a b", caret position 2 lies between "a " and "b".
    QTextCursor caret = Named<QPlainTextEdit>("memQry")->textCursor();
    caret.setPosition(2);
    Named<QPlainTextEdit>("memQry")->setTextCursor(caret);
    // The first step answers InsertField(false), which picks a database field, and the second
    // answers InsertField(true), which picks a form field.
    TModalScript dialogs;
    dialogs
        .Then(TModalScript::Do([](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Select - Database Field"));
            EXPECT_EQ(d.width(), 600);
            auto* items = FindNamed<QComboBox>(&d, QStringLiteral("cboItems"));
            EXPECT_EQ(items->currentIndex(), 0) << "the first entry preselected";
            items->setCurrentText(QStringLiteral("optField1 (Colour)"));
            TModalScript::ClickButton(d, QStringLiteral("btnOK"));
        }))
        .Then(Pick(QStringLiteral("Select - Form Field"), QStringLiteral("&height")));
    W->InsertField(false);
    W->InsertField(true);
    // Only "optField1" of "optField1 (Colour)" is inserted at the caret, giving "a optField1b"
    // with the caret after it. "&height" then follows, giving "a optField1&heightb".
    EXPECT_EQ(Named<QPlainTextEdit>("memQry")->toPlainText(), QStringLiteral("a optField1&heightb"));
    EXPECT_TRUE(W->Modified());
}

TEST_F(SearchConfig, ChecksStopTheSaveInListOrderAndFocusTheirControl)
{
    Open();
    // The new search becomes row 1 and is selected.
    W->AddNew();
    EXPECT_EQ(Named<QLineEdit>("edtSearchName")->text(), QStringLiteral("New Search"));
    EXPECT_EQ(Named<QListWidget>("lstSearch")->currentRow(), 1);
    Answers.Clear();
    Save();
    EXPECT_EQ(Answers.Texts(), QStringList{QStringLiteral("Please select a Search Form")});
    // A failed check moves focus to the control that fixes it.
    EXPECT_EQ(QApplication::focusWidget(), Named<QPushButton>("btnSelectForm"));

    TModalScript dialogs;
    // SelectForm consumes the first step and SelectListPage the second. Choosing a form replaces
    // the form fields with those of the new form.
    dialogs.Then(Pick(QStringLiteral("Select Form"), QStringLiteral("Newsletter Signup")))
        .Then(Pick(QStringLiteral("Select List Page"), QStringLiteral("products/seeds")));
    W->SelectForm();
    W->SelectListPage();
    EXPECT_EQ(Named<QLineEdit>("edtListPage")->text(), QStringLiteral("products/seeds"));
    EXPECT_EQ(W->FormFields(), (QStringList{QStringLiteral("&email"), QStringLiteral("&name")}));
    // The list line mirrors the edit text exactly, spaces and case included.
    Named<QLineEdit>("edtSearchName")->setText(QStringLiteral(" plant FINDER "));
    EXPECT_EQ(Named<QListWidget>("lstSearch")->item(1)->text(), QStringLiteral(" plant FINDER "));
    // Row 0 is selected before saving so the next check shows that the clash check reselects the
    // offending row 1.
    Named<QListWidget>("lstSearch")->setCurrentRow(0);
    Answers.Clear();
    Save();
    // " plant FINDER " clashes with "Plant Finder", so the expected message treats the names as
    // equal apart from case and surrounding spaces.
    EXPECT_EQ(Answers.Texts(), QStringList{QStringLiteral("A Search of Name plant FINDERalready exists.")});
    EXPECT_EQ(Named<QListWidget>("lstSearch")->currentRow(), 1);
    EXPECT_EQ(QApplication::focusWidget(), Named<QLineEdit>("edtSearchName"));

    Named<QLineEdit>("edtSearchName")->setText(QStringLiteral("Newsletter"));
    Named<QCheckBox>("chkSticky")->setChecked(true);
    Save();
    EXPECT_FALSE(W->Modified());
    // Searches are stored in list order.
    EXPECT_EQ(StoredNames(), (QStringList{QStringLiteral("Plant Finder"), QStringLiteral("Newsletter")}));

    // Removing the last line selects the new last; the only line, none.
    for (int i = 0; i < 2; ++i) {
        Answers.Answer(MsgYes);
        W->Remove();
    }
    EXPECT_EQ(Named<QListWidget>("lstSearch")->count(), 0);
    EXPECT_FALSE(Named<QPushButton>("btnRemove")->isEnabled());
    EXPECT_FALSE(Named<QLineEdit>("edtSearchName")->isEnabled());
    // Saving an empty list clears what is stored.
    Save();
    EXPECT_TRUE(StoredNames().isEmpty());
}

TEST_F(SearchConfig, AnotherUsersSaveAndAChangedSetUp)
{
    Open();
    Named<QPlainTextEdit>("memQry")->setPlainText(QStringLiteral("mine"));
    // Saving an empty data set directly through the service stands for another user's save, made
    // after the window loaded.
    TfrmDataWebRqst rq(Window->HostId());
    rq.AddDataSetParam(QStringLiteral("dsSearchConfig"), TRemoteDataSet());
    rq.Execute(QStringLiteral("piShopSaveSearchConfig"));
    // Declining the overwrite leaves the other user's empty save in place and keeps the window's
    // changes marked as modified.
    Answers.Answer(MsgNo);
    Save();
    EXPECT_EQ(Answers.Last().Text,
              QStringLiteral("Changes have been made to the Product Search Config by another "
                             "user. Do you want to overwrite those changes?"));
    EXPECT_TRUE(StoredNames().isEmpty());
    EXPECT_TRUE(W->Modified());
    Answers.Answer(MsgYes);
    Save();
    EXPECT_EQ(StoredNames(), QStringList{QStringLiteral("Plant Finder")});

    // Another user renames database field 3 to Shelf. The posted message announces it, and
    // switching the active window back to W is expected to refresh the field list with "txtField3
    // (Shelf)".
    SaveConfigAsAnotherUser(QStringLiteral("txtFieldName3"), QStringLiteral("Shelf"));
    Window->Host().Messages().Post(TFormMessage::ProductConfigSaved, QStringLiteral("saved"));
    QApplication::setActiveWindow(Window.get());
    QApplication::setActiveWindow(W);
    EXPECT_TRUE(W->DatabaseFields().contains(QStringLiteral("txtField3 (Shelf)")));
}

} // namespace
