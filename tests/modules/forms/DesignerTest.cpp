// The form designer window on a page form: opening, the tabs and what they
// write, inserting tokens, the wizard and local templates.

#include "TDataDefsTab.h"
#include "TDesignTab.h"
#include "TFormConfigTab.h"
#include "TFormKindKeys.h"
#include "TFormTemplates.h"
#include "TFormsFixture.h"
#include "TSourceEdit.h"
#include "TWidgetFinder.h"
#include "TframeFormBuilder1.h"
#include "TframeHtmlEdit.h"
#include "TfrmFormBuilder.h"
#include "TfrmInsertField.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <functional>

namespace {

// Fixture for the designer tests, with a list reader and a close that drops edits.
class FormDesigner : public TFormsFixture
{
protected:
    // Texts of a list widget in row order, for comparing lists as joined strings.
    static QStringList Items(const QListWidget* list)
    {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        return items;
    }
    // Closes the window, dropping its changes if it asks.
    void CloseDropping(TfrmFormBuilder* d)
    {
        // The answer is queued before close, so the prompt close raises finds it.
        if (d->Modified())
            Answers.Answer(MsgNo);
        d->close();
        // Fails the test if the prompt kept the window open.
        ASSERT_FALSE(d->isVisible());
    }
};

// Opening loads the contact page form into a designer keyed by the page's thread; the command on a
// visible designer only raises it, and on a hidden one loads again from the service.
TEST_F(FormDesigner, OpensThePageFormUnderItsKeyAndLoadsAgainOnlyWhenHidden)
{
    Start();
    TfrmFormBuilder* d = OpenContactDesigner();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->windowTitle(),
              QStringLiteral("Form Designer - ") + Window->WebsiteName() + QStringLiteral(" - Contact Us"));
    EXPECT_FALSE(d->Modified());
    EXPECT_FALSE(d->SaveAction()->isEnabled());
    // Variables are listed sorted by name and the first one is shown in the edits.
    EXPECT_EQ(Items(d->Frame().DataDefs()->lstFields).join(QLatin1Char(',')),
              QStringLiteral("captcha,email,enquiry,name,phone"));
    EXPECT_EQ(d->Frame().Tabs()->currentIndex(), 0);
    EXPECT_EQ(d->Frame().DataDefs()->edtVarName->text(), QStringLiteral("captcha"));
    // Showing the first design tab must display the template the service holds, without counting
    // as an edit.
    d->Frame().Tabs()->setCurrentWidget(d->Frame().Design(0));
    EXPECT_FALSE(d->Modified()) << "showing a template is no edit";
    EXPECT_EQ(d->Frame().Design(0)->Editor()->Text(),
              ServerForm(ThreadOf(QStringLiteral("contact")), {}).Record.FormTemplate);

    d->Frame().Config()->edtVendEmailHeader->setText(QStringLiteral("Changed"));
    EXPECT_TRUE(d->Modified());
    Command("mnuPageFormDesigner"); // visible: only brought forward
    // The lookup by key finds the same window, and the unsaved text is still in it.
    EXPECT_EQ(Designer(TFormKind::PageFormDesigner(ThreadOf(QStringLiteral("contact")))), d);
    EXPECT_EQ(d->Frame().Config()->edtVendEmailHeader->text(), QStringLiteral("Changed"));

    CloseDropping(d);
    Command("mnuPageFormDesigner"); // hidden: loaded again
    // The load brings back the service's subject, which CloseDropping threw away.
    EXPECT_EQ(d->Frame().Config()->edtVendEmailHeader->text(), QStringLiteral("Website enquiry"));
    EXPECT_FALSE(d->Modified());
}

// Typing in the data definitions tab writes each field straight into the form's variable, with the
// names and classes cleaned as they are typed.
TEST_F(FormDesigner, TheDataDefinitionsWriteTheVariableAsTheUserTypes)
{
    Start();
    TfrmFormBuilder* d = OpenContactDesigner();
    ASSERT_TRUE(d);
    Activate(d);
    TDataDefsTab& tab = *d->Frame().DataDefs();

    // Add puts the new variable at row 0 and gives the label edit the focus.
    QTest::mouseClick(tab.btnAdd, Qt::LeftButton);
    EXPECT_EQ(tab.Current(), 0) << "a new variable sorts to the top";
    EXPECT_EQ(QApplication::focusWidget(), tab.edtVarLabel);
    QTest::keyClicks(tab.edtVarLabel, QStringLiteral("Your E-Mail"));
    EXPECT_EQ(tab.edtVarName->text(), QStringLiteral("your_email")) << "an empty name takes the label";
    EXPECT_EQ(d->Form().Defs[0].VarLabel, QStringLiteral("Your E-Mail"));
    tab.edtVarName->setFocus();
    tab.edtVarName->selectAll();
    // "1st Name" becomes "st_name": the leading digit is dropped and the space becomes an
    // underscore.
    QTest::keyClicks(tab.edtVarName, QStringLiteral("1st Name"));
    EXPECT_EQ(tab.edtVarName->text(), QStringLiteral("st_name"));
    QTest::keyClick(tab.edtVarName, Qt::Key_Tab); // leaving re-sorts
    EXPECT_EQ(tab.lstFields->currentItem()->text(), QStringLiteral("st_name"));
    EXPECT_EQ(d->Form().Defs[tab.Current()].VarName, QStringLiteral("st_name"));
    tab.edtVarLabel->setFocus();
    QTest::keyClicks(tab.edtVarLabel, QStringLiteral("x"));
    EXPECT_EQ(tab.edtVarName->text(), QStringLiteral("st_name")) << "a named variable keeps its name";

    tab.edtCssClass->setFocus();
    tab.edtCssClass->selectAll();
    // "Big Box!" becomes "big-box": lower case, space to hyphen, punctuation dropped.
    QTest::keyClicks(tab.edtCssClass, QStringLiteral("Big Box!"));
    EXPECT_EQ(tab.edtCssClass->text(), QStringLiteral("big-box"));

    tab.cboControlType->setCurrentIndex(tab.cboControlType->findText(QStringLiteral("Select")));
    // setCurrentIndex does not emit activated, so the test emits it as a user's pick would.
    emit tab.cboControlType->activated(tab.cboControlType->currentIndex());
    const TDataDef& def = d->Form().Defs[tab.Current()];
    // Choosing Select sets the class and relabels the parameters: Size in the first with 1 to
    // start, the second hidden, the options box shown.
    EXPECT_EQ(def.ControlClass, QStringLiteral("select"));
    EXPECT_EQ(tab.lblParam1->text(), QStringLiteral("Size"));
    EXPECT_FALSE(tab.edtParam2->isVisibleTo(d));
    EXPECT_TRUE(tab.memOptions->isVisibleTo(d));
    EXPECT_EQ(tab.edtParam1->text(), QStringLiteral("1"));
    tab.edtParam1->setFocus();
    tab.edtParam1->selectAll();
    // Pasting "1x2" keeps only digits, giving 12, which goes straight into the variable's size.
    QApplication::clipboard()->setText(QStringLiteral("1x2"));
    tab.edtParam1->paste();
    EXPECT_EQ(tab.edtParam1->text(), QStringLiteral("12"));
    EXPECT_EQ(d->Form().Defs[tab.Current()].ControlSize, 12) << "digits only, pasted too";

    // Leaving "Options:" empty: one error, the focus back, nothing more.
    tab.memOptions->setFocus();
    // Tabbing out of empty options raises one error and keeps the focus in the box.
    QTest::keyClick(tab.memOptions, Qt::Key_Tab);
    ASSERT_EQ(Answers.Count(), 1);
    EXPECT_EQ(Answers.Last().Text, MessageText(QStringLiteral("000322a")));
    EXPECT_EQ(QApplication::focusWidget(), tab.memOptions);
    QTest::keyClicks(tab.memOptions, QStringLiteral("Red"));
    // Return adds a line; the stored options join their lines with CRLF.
    QTest::keyClick(tab.memOptions, Qt::Key_Return);
    QTest::keyClicks(tab.memOptions, QStringLiteral("Blue"));
    EXPECT_EQ(def.ControlOptions, QStringLiteral("Red\r\nBlue"));
    // Cancel works from the options box, even an empty one.
    tab.memOptions->clear();
    tab.memOptions->setFocus();
    Answers.Clear();
    Answers.Answer(MsgNo); // Do Not Abandon Changes
    // Escape in the options box still reaches the window's cancel, which asks; No keeps the edits
    // and the modified state.
    QTest::keyClick(tab.memOptions, Qt::Key_Escape);
    ASSERT_EQ(Answers.Count(), 1);
    EXPECT_EQ(Answers.Last().Buttons,
              (QStringList{QStringLiteral("Abandon Changes"), QStringLiteral("Do Not Abandon Changes")}));
    EXPECT_TRUE(d->Modified());

    // Text areas edit their default in a dialog of their own.
    tab.SelectVariable(d->Form().IndexOf(QStringLiteral("enquiry")));
    EXPECT_TRUE(tab.btnEditDefault->isVisibleTo(d));
    EXPECT_TRUE(tab.edtDefaultValue->isReadOnly());
    TModalScript script;
    // The script is set up before the click, which opens the dialog modally.
    script.Then(TModalScript::Do([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit Default Value"));
        FindNamed<QPlainTextEdit>(&dialog, QStringLiteral("memDefaultValue"))
            ->setPlainText(QStringLiteral("a\nb"));
        TModalScript::ClickButton(dialog, QStringLiteral("btnOK"));
    }));
    QTest::mouseClick(tab.btnEditDefault, Qt::LeftButton);
    // The dialog's LF text is stored with CRLF line breaks.
    EXPECT_EQ(d->Form().Defs[tab.Current()].DefaultValue, QStringLiteral("a\r\nb"));
}

// Deleting a variable is refused while any template text begins a token with its name, and
// otherwise asks first.
TEST_F(FormDesigner, DeletingAVariableIsRefusedWhileATemplateUsesIt)
{
    Start();
    TfrmFormBuilder* d = OpenContactDesigner();
    ASSERT_TRUE(d);
    TDataDefsTab& tab = *d->Frame().DataDefs();
    tab.AddVariable();
    // setText does not emit textEdited, so it is emitted by hand for the tab to take the new name.
    tab.edtVarName->setText(QStringLiteral("nam"));
    emit tab.edtVarName->textEdited(QStringLiteral("nam"));
    // "nam" stands in no token of its own, but "{$name..." begins with it.
    QTest::mouseClick(tab.btnDelete, Qt::LeftButton);
    // The refusal puts the name between the two parts of the message, and the variable stays at
    // row 0.
    ASSERT_EQ(Answers.Count(), 1);
    EXPECT_EQ(Answers.Last().Text, MessageText(QStringLiteral("000318a")) + QStringLiteral("nam") +
                                       MessageText(QStringLiteral("000318b")));
    EXPECT_EQ(d->Form().IndexOf(QStringLiteral("nam")), 0);

    tab.edtVarName->setText(QStringLiteral("zz"));
    emit tab.edtVarName->textEdited(QStringLiteral("zz"));
    // "zz" is used nowhere: delete asks with keeping as the default; No keeps it, then Yes removes
    // it and the selection goes to row 0.
    Answers.Answer(MsgNo); // Do not delete Variable
    QTest::mouseClick(tab.btnDelete, Qt::LeftButton);
    EXPECT_EQ(Answers.Last().Buttons,
              (QStringList{QStringLiteral("Delete Variable"), QStringLiteral("Do not delete Variable")}));
    EXPECT_EQ(Answers.Last().DefaultButton, 1) << "the answer that keeps";
    EXPECT_GE(d->Form().IndexOf(QStringLiteral("zz")), 0);
    Answers.Answer(MsgYes);
    QTest::mouseClick(tab.btnDelete, Qt::LeftButton);
    EXPECT_EQ(d->Form().IndexOf(QStringLiteral("zz")), -1);
    EXPECT_EQ(tab.Current(), 0);
}

// The in-use check reads the design editors' current text, not the form as saved on the service.
TEST_F(FormDesigner, TheInUseCheckReadsTheTemplatesAsTheEditorsHoldThem)
{
    Start();
    TfrmFormBuilder* d = OpenContactDesigner();
    ASSERT_TRUE(d);
    TframeFormBuilder1& frame = d->Frame();
    TDataDefsTab& tab = *frame.DataDefs();
    // The user retypes a design: its whole text, as the function makes it.
    const auto retype = [&](int design, const std::function<QString(QString)>& edit) {
        frame.Tabs()->setCurrentWidget(frame.Design(design));
        TframeHtmlEdit* editor = frame.Design(design)->Editor();
        const QString text = editor->Text();
        editor->Editor()->selectAll();
        editor->InsertText(edit(text), 0);
    };
    // Returns whether the variable is gone after Delete; prompts are cleared first so Last comes
    // from this delete.
    const auto deleteVariable = [&](const QString& name) {
        frame.Tabs()->setCurrentWidget(&tab);
        tab.SelectVariable(d->Form().IndexOf(name));
        Answers.Clear();
        QTest::mouseClick(tab.btnDelete, Qt::LeftButton);
        return d->Form().IndexOf(name) < 0;
    };

    // Used only in an edit not yet saved: refused all the same.
    tab.AddVariable();
    tab.edtVarName->setText(QStringLiteral("zz"));
    emit tab.edtVarName->textEdited(QStringLiteral("zz"));
    // "zz" appears only in design 1's unsaved text.
    retype(1, [](const QString& text) { return text + QStringLiteral("{$zz.value}"); });
    ASSERT_TRUE(frame.Design(1)->Editor()->Text().contains(QStringLiteral("{$zz.value}")));
    EXPECT_FALSE(deleteVariable(QStringLiteral("zz")));
    EXPECT_EQ(Answers.Last().Text, MessageText(QStringLiteral("000318a")) + QStringLiteral("zz") +
                                       MessageText(QStringLiteral("000318b")));

    // Taken out of every design, though the saved ones still hold it: it goes.
    for (int design = 0; design < TFormDocument::TemplateCount; ++design)
        retype(design, [](QString text) {
            return text.replace(QStringLiteral("{$name"), QStringLiteral("{$someone"));
        });
    Answers.Answer(MsgYes);
    EXPECT_TRUE(deleteVariable(QStringLiteral("name")));
    EXPECT_TRUE(d->Modified());
}

// Design tabs list components then variables, and insert the chosen token at the caret, through
// the Insert Field and component dialogs.
TEST_F(FormDesigner, DesignTabsInsertTokensAtTheCaret)
{
    Start();
    // The website without the shopping cart, whose grid would lead the list.
    Sql("DELETE FROM site_config WHERE dat_desc = CAST('plugins' AS BLOB) AND dat1 = CAST('4' AS BLOB)");
    Restart(); // the website's configuration is read at the opening
    TfrmFormBuilder* d = OpenContactDesigner();
    ASSERT_TRUE(d);
    Activate(d);
    // Selecting email and emitting the row change by hand makes it the last chosen variable, which
    // the design tab preselects.
    d->Frame().DataDefs()->SelectVariable(d->Form().IndexOf(QStringLiteral("email")));
    emit d->Frame().DataDefs()->lstFields->currentRowChanged(d->Frame().DataDefs()->Current());
    TDesignTab& form = *d->Frame().Design(0);
    d->Frame().Tabs()->setCurrentWidget(&form);
    QStringList fields = Items(form.lstFields);
    // Components come first: the first three are submit, image submit and captcha image; item 0 is
    // red and item 3, a variable, is blue.
    EXPECT_EQ(fields.mid(0, 3).join(QLatin1Char(',')), QStringLiteral("submit,image_submit,captcha_image"));
    EXPECT_EQ(form.lstFields->item(0)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(form.lstFields->item(3)->foreground().color(), QColor(Qt::blue));
    ASSERT_TRUE(form.lstFields->currentItem());
    EXPECT_EQ(form.lstFields->currentItem()->text(), QStringLiteral("email")) << "the last variable chosen";

    form.Editor()->SetText(QString());
    // Two dialogs scripted in order: the variable inserted as a control, then the submit
    // component's properties.
    TModalScript script;
    script
        .Then(TModalScript::Do([](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Insert Field - email"));
            FindNamed<QRadioButton>(&dialog, QStringLiteral("rbControl"))->setChecked(true);
            TModalScript::ClickButton(dialog, QStringLiteral("btnOK"));
        }))
        .Then(TModalScript::Do([](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Submit Properties"));
            TModalScript::ClickButton(dialog, QStringLiteral("btnOK"));
        }));
    // The first insert uses the current variable, email; the second uses row 0, the submit
    // component.
    QTest::mouseClick(form.btnInsert, Qt::LeftButton);
    form.lstFields->setCurrentRow(0);
    QTest::mouseClick(form.btnInsert, Qt::LeftButton);
    // Both tokens land at the caret one after the other, and the focus goes back to the editor.
    EXPECT_EQ(form.Editor()->Text(),
              QStringLiteral("{$email.control}{$submit; name=submit; css_class=submit; caption=Submit}"));
    EXPECT_EQ(d->focusWidget(), form.Editor()->Editor());
    EXPECT_TRUE(d->Modified());

    TDesignTab& vendor = *d->Frame().Design(1);
    d->Frame().Tabs()->setCurrentWidget(&vendor);
    // The vendor design starts its list with the first variable, since no cart components are
    // there.
    EXPECT_EQ(Items(vendor.lstFields).first(), QStringLiteral("captcha")) << "no components without the cart";
    vendor.Editor()->SetText(QStringLiteral("Hello"));
    vendor.Editor()->Editor()->selectAll();
    // Double-clicking the first function wraps the selected text: "Hello" becomes
    // "{upper(Hello)}".
    vendor.lstFunctions->setCurrentRow(0);
    emit vendor.lstFunctions->itemDoubleClicked(vendor.lstFunctions->item(0));
    EXPECT_EQ(vendor.Editor()->Text(), QStringLiteral("{upper(Hello)}"));
    // In this design the insert dialog hides the control choice, and Cancel leaves the text as it
    // was.
    script.Then(TModalScript::Do([](QDialog& dialog) {
        EXPECT_FALSE(FindNamed<QRadioButton>(&dialog, QStringLiteral("rbControl"))->isVisible());
        TModalScript::ClickButton(dialog, QStringLiteral("btnCancel"));
    }));
    vendor.lstFields->setCurrentRow(0);
    QTest::mouseClick(vendor.btnInsert, Qt::LeftButton);
    EXPECT_EQ(vendor.Editor()->Text(), QStringLiteral("{upper(Hello)}"));
}

// The config tab's choosers show the form's variables and a stale stored choice, and its
// include-file chooser lists the hook files.
TEST_F(FormDesigner, FormConfigChoosersKeepAStaleChoiceAndListTheHooks)
{
    Start();
    TfrmFormBuilder* d = OpenContactDesigner();
    ASSERT_TRUE(d);
    TFormConfigTab& config = *d->Frame().Config();
    d->Frame().Tabs()->setCurrentWidget(&config);
    // The report email tab is hidden for this form.
    EXPECT_FALSE(config.tabsConfig->isTabVisible(config.tabsConfig->indexOf(config.tabReportEmail)));
    // Each from chooser starts with (none); the address chooser shows the stored email field.
    EXPECT_EQ(config.cboFromAddrField->itemText(0), QStringLiteral("(none)"));
    EXPECT_EQ(config.cboFromAddrField->currentText(), QStringLiteral("email"));
    QStringList names;
    for (int i = 0; i < config.cboFromNameField->count(); ++i)
        names << config.cboFromNameField->itemText(i);
    EXPECT_EQ(names.join(QLatin1Char(',')), QStringLiteral("(none),name,phone"));

    // A stored name not in the list shows as (none), yet the record keeps it until the user picks
    // another.
    d->Form().Record.VendEmailFromNameField = QStringLiteral("gone");
    config.RefreshFromChoosers();
    EXPECT_EQ(config.cboFromNameField->currentText(), QStringLiteral("(none)"));
    EXPECT_EQ(d->Form().Record.VendEmailFromNameField, QStringLiteral("gone")) << "kept until another choice";
    config.cboFromNameField->setCurrentIndex(1);
    emit config.cboFromNameField->activated(1);
    EXPECT_EQ(d->Form().Record.VendEmailFromNameField, QStringLiteral("name"));

    TModalScript script;
    // The include-file chooser is 600 wide, lists two files and preselects the first.
    script.Then(TModalScript::Do([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select - On Submit Action Include File"));
        EXPECT_EQ(dialog.width(), 600);
        auto* list = dialog.findChild<QComboBox*>();
        ASSERT_TRUE(list);
        EXPECT_EQ(list->count(), 2);
        EXPECT_EQ(list->currentText(), QStringLiteral("send_enquiry.php")) << "the first is preselected";
        TModalScript::ClickButton(dialog, QStringLiteral("btnOK"));
    }));
    // Its OK writes the file into the record and marks the designer modified.
    QTest::mouseClick(FindNamed<QPushButton>(d, QStringLiteral("btnOnSaveIncFile")), Qt::LeftButton);
    EXPECT_EQ(d->Form().Record.OnSaveIncFile, QStringLiteral("send_enquiry.php"));
    EXPECT_TRUE(d->Modified());
}

// A page form never saved opens the wizard on every opening, and each wizard path fills the form
// differently.
TEST_F(FormDesigner, AFormNeverSavedStartsWithTheWizardOnEachOpening)
{
    Start();
    // Deleting every page form leaves the contact form unsaved, so opening starts the wizard.
    Sql("DELETE FROM forms WHERE page_thread_id IS NOT NULL");
    const qint64 key = TFormKind::PageFormDesigner(ThreadOf(QStringLiteral("contact")));
    SelectPage(QStringLiteral("contact"));
    {
        // Scoped so this script is gone before the paths below make theirs.
        TModalScript script;
        script.Then(TModalScript::Reject());
        Command("mnuPageFormDesigner");
        TfrmFormBuilder* d = Designer(key);
        ASSERT_TRUE(d);
        EXPECT_FALSE(d->isVisible()) << "cancelling the wizard leaves the window closed";
    }
    struct TPath
    {
        const char* Choice;
        const char* Template;
        QStringList Vars;
        const char* FormDesign;
    };
    // Each path: the radio to choose, the template name or empty, the expected variables in order,
    // and the start of the form design.
    const TPath paths[] = {
        {"rbBasicEmail",
         "",
         {QStringLiteral("captcha"), QStringLiteral("email"), QStringLiteral("name")},
         "Form Design is yet to be configured."},
        {"rbUseTemplate",
         "Callback Request",
         {QStringLiteral("best_time"), QStringLiteral("email"), QStringLiteral("name"),
          QStringLiteral("phone")},
         "<p>{$name.label} {$name.control}</p>"},
        {"rbCustom", "", {}, ""},
    };
    for (const TPath& path : paths) {
        SCOPED_TRACE(path.Choice);
        Answers.Clear();
        TModalScript script;
        script.Then(TModalScript::Do([&](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Form Wizard"));
            FindNamed<QRadioButton>(&dialog, QLatin1String(path.Choice))->setChecked(true);
            auto* templates = FindNamed<QComboBox>(&dialog, QStringLiteral("cboTemplate"));
            // The template box is enabled only for the template choice and has no selection
            // otherwise.
            EXPECT_EQ(templates->isEnabled(), QLatin1String(path.Choice) == QLatin1String("rbUseTemplate"));
            if (*path.Template)
                templates->setCurrentText(QLatin1String(path.Template));
            else
                EXPECT_EQ(templates->currentIndex(), -1);
            FindNamed<QLineEdit>(&dialog, QStringLiteral("edtEmailSubject"))
                ->setText(QStringLiteral("Hello"));
            FindNamed<QLineEdit>(&dialog, QStringLiteral("edtEmailAddress"))
                ->setText(QStringLiteral("me@x.example"));
            TModalScript::ClickButton(dialog, QStringLiteral("btnOK"));
        }));
        Command("mnuPageFormDesigner");
        TfrmFormBuilder* d = Designer(key);
        ASSERT_TRUE(d);
        EXPECT_TRUE(d->isVisible());
        QStringList vars;
        for (const TDataDef& v : d->Form().Defs)
            vars << v.VarName;
        EXPECT_EQ(vars, path.Vars);
        // Only the expected prefix of the design is compared; the custom path's empty prefix
        // matches any design.
        EXPECT_EQ(d->Form().Record.FormTemplate.left(static_cast<int>(strlen(path.FormDesign))),
                  QLatin1String(path.FormDesign));
        EXPECT_EQ(d->Form().Record.VendEmailHeader, QStringLiteral("Hello"));
        EXPECT_EQ(d->Form().Record.VendEmailToAddr, QStringLiteral("me@x.example"));
        EXPECT_EQ(d->Frame().Config()->edtVendEmailToAddr->text(), QStringLiteral("me@x.example"));
        EXPECT_TRUE(d->Modified());
        EXPECT_EQ(Answers.Count(), 0) << "an empty form is replaced without asking";
        // The basic email path also sets both from fields and the vendor design, and makes its
        // three variables required.
        if (QLatin1String(path.Choice) == QLatin1String("rbBasicEmail")) {
            EXPECT_EQ(d->Form().Record.VendEmailFromNameField, QStringLiteral("name"));
            EXPECT_EQ(d->Form().Record.VendEmailFromAddrField, QStringLiteral("email"));
            EXPECT_EQ(d->Form().Record.VendEmailTemplate,
                      QStringLiteral("Vendor E-Mail Design is yet to be configured."));
            EXPECT_TRUE(d->Form().Defs[0].VarIsRequired && d->Form().Defs[1].VarIsRequired &&
                        d->Form().Defs[2].VarIsRequired);
        }
        // Its changes are dropped, so the next path opens the wizard again.
        CloseDropping(d);
    }
}

// A template deleted while the wizard is open is reported, and the designer keeps what was typed
// as unsaved edits.
TEST_F(FormDesigner, AWizardTemplateThatCannotBeReadKeepsWhatWasTypedAsUnsaved)
{
    Start();
    Sql("DELETE FROM forms WHERE page_thread_id IS NOT NULL");
    SelectPage(QStringLiteral("contact"));
    TModalScript script;
    script.Then(TModalScript::Do([](QDialog& dialog) {
        FindNamed<QRadioButton>(&dialog, QStringLiteral("rbUseTemplate"))->setChecked(true);
        FindNamed<QComboBox>(&dialog, QStringLiteral("cboTemplate"))
            ->setCurrentText(QStringLiteral("Callback Request"));
        FindNamed<QLineEdit>(&dialog, QStringLiteral("edtEmailSubject"))->setText(QStringLiteral("Hello"));
        FindNamed<QLineEdit>(&dialog, QStringLiteral("edtEmailAddress"))
            ->setText(QStringLiteral("me@x.example"));
        // Gone between the listing and OK.
        QFile::remove(TFormTemplates::Local().PathOf(QStringLiteral("Callback Request")));
        TModalScript::ClickButton(dialog, QStringLiteral("btnOK"));
    }));
    Command("mnuPageFormDesigner");
    TfrmFormBuilder* d = Designer(TFormKind::PageFormDesigner(ThreadOf(QStringLiteral("contact"))));
    ASSERT_TRUE(d);
    // The unreadable template is reported as an error; the designer opens with no variables but
    // with the typed subject and address.
    EXPECT_EQ(Answers.Last().Kind, TMsgKind::Error);
    EXPECT_TRUE(d->Form().Defs.isEmpty());
    EXPECT_EQ(d->Frame().Config()->edtVendEmailToAddr->text(), QStringLiteral("me@x.example"));
    EXPECT_EQ(d->Form().Record.VendEmailHeader, QStringLiteral("Hello"));
    EXPECT_TRUE(d->Modified()) << "closing asks before the typed values go";
}

// Save As writes the form as a local template file, and Create replaces the loaded form from a
// chosen template.
TEST_F(FormDesigner, LocalTemplatesAreSavedAsAndCreatedFrom)
{
    Start();
    TfrmFormBuilder* d = OpenContactDesigner();
    ASSERT_TRUE(d);
    auto* templates = FindNamed<QComboBox>(d, QStringLiteral("cboTemplates"));
    // The template list preselects Callback Request, and Create is enabled.
    EXPECT_EQ(templates->currentText(), QStringLiteral("Callback Request"));
    EXPECT_TRUE(FindNamed<QPushButton>(d, QStringLiteral("btnCreate"))->isEnabled());

    TModalScript script;
    // A refused name keeps the dialog open; then a good one is written.
    script.Then(TModalScript::Do([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Save As a Form Designer Template"));
        auto* name = FindNamed<QLineEdit>(&dialog, QStringLiteral("edtSaveAs"));
        EXPECT_EQ(name->maxLength(), 60);
        // Empty, parent-escaping and slashed names each keep the dialog open; three prompts are
        // recorded, the first with the given message.
        for (const char* bad : {"", "../outside", "a/b"}) {
            name->setText(QLatin1String(bad));
            TModalScript::ClickButton(dialog, QStringLiteral("btnOK"));
            EXPECT_TRUE(dialog.isVisible()) << bad;
        }
        name->setText(QStringLiteral("Enquiry Form"));
        TModalScript::ClickButton(dialog, QStringLiteral("btnOK"));
    }));
    QTest::mouseClick(FindNamed<QPushButton>(d, QStringLiteral("btnSaveAs")), Qt::LeftButton);
    ASSERT_EQ(Answers.Count(), 3);
    EXPECT_EQ(Answers.Prompts()[0].Text, MessageText(QStringLiteral("000174a")));
    const TFormTemplates local = TFormTemplates::Local();
    EXPECT_TRUE(QFile::exists(local.PathOf(QStringLiteral("Enquiry Form"))));
    // Nothing was written outside the templates folder.
    EXPECT_FALSE(QFile::exists(QDir(local.Folder()).filePath(QStringLiteral("../outside.bft"))));
    EXPECT_TRUE(templates->findText(QStringLiteral("Enquiry Form")) >= 0);
    EXPECT_FALSE(d->Modified()) << "Save As leaves the server form as it was";

    // The same name again: refusing the overwrite keeps the dialog open.
    Answers.Clear();
    // No to the first overwrite prompt keeps the dialog open; Yes to the second overwrites.
    Answers.QueueAnswers({MsgNo, MsgYes});
    script.Then(TModalScript::Do([](QDialog& dialog) {
        FindNamed<QLineEdit>(&dialog, QStringLiteral("edtSaveAs"))->setText(QStringLiteral("Enquiry Form"));
        TModalScript::ClickButton(dialog, QStringLiteral("btnOK"));
        EXPECT_TRUE(dialog.isVisible());
        TModalScript::ClickButton(dialog, QStringLiteral("btnOK"));
    }));
    QTest::mouseClick(FindNamed<QPushButton>(d, QStringLiteral("btnSaveAs")), Qt::LeftButton);
    EXPECT_EQ(Answers.Last().Buttons,
              (QStringList{QStringLiteral("Overwrite"), QStringLiteral("Do Not Overwrite")}));

    // Create asks before it replaces a loaded form.
    Answers.Clear();
    Answers.Answer(MsgNo);
    // Create over a loaded form asks, defaulting to keep; No leaves enquiry at row 2, then Yes
    // replaces it with the template's variables.
    templates->setCurrentText(QStringLiteral("Callback Request"));
    QTest::mouseClick(FindNamed<QPushButton>(d, QStringLiteral("btnCreate")), Qt::LeftButton);
    ASSERT_EQ(Answers.Count(), 1);
    EXPECT_EQ(Answers.Last().Buttons, (QStringList{QStringLiteral("Replace Current Form"),
                                                   QStringLiteral("Do Not Replace Current Form")}));
    EXPECT_EQ(Answers.Last().DefaultButton, 1);
    EXPECT_EQ(d->Form().IndexOf(QStringLiteral("enquiry")), 2);
    Answers.Answer(MsgYes);
    QTest::mouseClick(FindNamed<QPushButton>(d, QStringLiteral("btnCreate")), Qt::LeftButton);
    EXPECT_EQ(d->Form().IndexOf(QStringLiteral("enquiry")), -1);
    EXPECT_EQ(d->Form().IndexOf(QStringLiteral("best_time")), 0);
    EXPECT_TRUE(d->Modified());
    // Creating from the template saved above brings the original variables back.
    templates->setCurrentText(QStringLiteral("Enquiry Form"));
    Answers.Answer(MsgYes);
    QTest::mouseClick(FindNamed<QPushButton>(d, QStringLiteral("btnCreate")), Qt::LeftButton);
    EXPECT_EQ(d->Form().IndexOf(QStringLiteral("enquiry")), 2) << "the saved template comes back";
}

// For a short and a long variable name, the dialog, whose title holds the name, must be wider
// after adjustSize than its title's text.
TEST(InsertFieldDialog, IsWideEnoughForItsWholeCaption)
{
    for (const QString& name : {QStringLiteral("email"), QStringLiteral("postcode"),
                                QStringLiteral("preferred_contact_time_for_delivery_questions")}) {
        TfrmInsertField dialog(nullptr, name, true);
        dialog.adjustSize();
        EXPECT_GT(dialog.width(), dialog.fontMetrics().horizontalAdvance(dialog.windowTitle()))
            << name.toStdString();
    }
}

} // namespace
