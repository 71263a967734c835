// Saving a form from the designer: the checks in their order with the
// control each focuses, every field through the service and back, another
// user's save in between, and the service failing during a save.

#include "TDataDefsTab.h"
#include "TFormConfigTab.h"
#include "TFormKindKeys.h"
#include "TFormStorage.h"
#include "TFormsFixture.h"
#include "TServiceSettings.h"
#include "TWidgetFinder.h"
#include "TframeFormBuilder1.h"
#include "TfrmFormBuilder.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>

#include <functional>

namespace {

// Fixture for the save tests, with a lookup of a form variable by name.
class DesignerSave : public TFormsFixture
{
protected:
    static TDataDef& Var(TFormDocument& form, const char* name)
    {
        // A missing name records a failure and falls back to index 0, so the rule's lambda still
        // has a definition to change instead of indexing at -1.
        const int i = form.IndexOf(QLatin1String(name));
        EXPECT_GE(i, 0) << name;
        return form.Defs[std::max(i, 0)];
    }
};

// Each rule breaks one thing in the loaded contact form so that one check fails, then saves and
// expects that check's message and focused control; across all rules the service's copy must stay
// as it was.
TEST_F(DesignerSave, EachCheckStopsTheSaveAndFocusesItsControl)
{
    Start();
    TfrmFormBuilder* d = OpenContactDesigner();
    ASSERT_TRUE(d);
    const int thread = ThreadOf(QStringLiteral("contact"));
    // The service's vendor subject as loaded, to prove at the end that no failed check saved.
    const QString saved = ServerForm(thread, {}).Record.VendEmailHeader;
    using TChange = std::function<void(TFormDocument&)>;
    // What names the scoped trace; Change breaks the form; Message is the expected error, empty
    // for the case that ends at a Yes/No alert; Focus is the objectName of the control that must
    // get focus; Answers are replies queued for prompts the save raises.
    struct TRule
    {
        const char* What;
        TChange Change;
        QString Message;
        const char* Focus;
        std::vector<int> Answers = {};
    };
    const QString form = QStringLiteral("Form Config");
    // Rules run in this order, each on a fresh copy of the original form, so each rule's change is
    // the only fault present.
    const TRule rules[] = {
        {"empty name", [](TFormDocument& f) { Var(f, "name").VarName.clear(); },
         QStringLiteral("A Variable Name is required"), "edtVarName"},
        {"same name", [](TFormDocument& f) { Var(f, "email").VarName = QStringLiteral("Captcha"); },
         QStringLiteral("A Variable Named Captcha already exists"), "edtVarName"},
        {"required prompt", [](TFormDocument& f) { Var(f, "name").VarIsRequiredPrompt.clear(); },
         QStringLiteral("Please enter a Required Prompt Value"), "edtRequiredPrompt"},
        {"select prompt",
         [](TFormDocument& f) {
             // Sets control type 5, makes it required with a prompt and clears only the select
             // prompt, so the required-prompt rule stays satisfied and only this check fires.
             TDataDef& v = Var(f, "phone");
             v.SetControlType(5);
             v.VarIsRequired = true;
             v.VarIsRequiredPrompt = QStringLiteral("Pick");
             v.PleaseSelectPrompt.clear();
         },
         QStringLiteral("Please enter a Select Prompt Value"), "edtSelectPrompt"},
        {"text box size 0", [](TFormDocument& f) { Var(f, "name").ControlSize = 0; },
         QStringLiteral("Size cannot be zero"), "edtParam1"},
        {"text box size 300", [](TFormDocument& f) { Var(f, "name").ControlSize = 300; },
         QStringLiteral("Size cannot be zero greater than 255"), "edtParam1"},
        {"password length 0",
         [](TFormDocument& f) {
             // Control type 9 with a maximum length of 0.
             Var(f, "phone").SetControlType(9);
             Var(f, "phone").ControlMaxLen = 0;
         },
         QStringLiteral("Maximum Length cannot be zero"), "edtParam2"},
        {"text box length 256", [](TFormDocument& f) { Var(f, "name").ControlMaxLen = 256; },
         QStringLiteral("Maximum Length cannot be greater than 255"), "edtParam2"},
        {"text area rows 0", [](TFormDocument& f) { Var(f, "enquiry").ControlRows = 0; },
         QStringLiteral("Rows cannot be zero"), "edtParam1"},
        {"text area rows 256", [](TFormDocument& f) { Var(f, "enquiry").ControlRows = 256; },
         QStringLiteral("Rows cannot be zero greater than 255"), "edtParam1"},
        {"text area columns 0", [](TFormDocument& f) { Var(f, "enquiry").ControlCols = 0; },
         QStringLiteral("Columns cannot be zero"), "edtParam2"},
        {"text area columns 300", [](TFormDocument& f) { Var(f, "enquiry").ControlCols = 300; },
         QStringLiteral("Columns cannot be greater than 255"), "edtParam2"},
        {"select size 0",
         [](TFormDocument& f) {
             Var(f, "phone").SetControlType(4);
             // Options are filled so that the size is the check that reports.
             Var(f, "phone").ControlOptions = QStringLiteral("a");
             Var(f, "phone").ControlSize = 0;
         },
         QStringLiteral("Size cannot be zero"), "edtParam1"},
        {"no submit action",
         [](TFormDocument& f) {
             // With both emails off the save only warns; the rule answers No, which stops the save
             // and focuses the on-save include-file edit.
             f.Record.SendEmail = false;
             f.Record.SendRspEmail = false;
         },
         QString(),
         "edtOnSaveIncFile",
         {MsgNo}},
        {"response without email",
         [](TFormDocument& f) { f.Record.SendEmail = false; },
         QStringLiteral("If not sending an email then a response email can not be sent"),
         "chkSendRspEmail",
         {MsgYes}},
        {"no from address", [](TFormDocument& f) { f.Record.VendEmailFromAddrField.clear(); },
         QStringLiteral("Please select a From Address Field"), "cboFromAddrField"},
        {"from address not required", [](TFormDocument& f) { Var(f, "email").VarIsRequired = false; },
         QStringLiteral(
             "Field \"email\" is the Primary Email Address Field. It needs to be made a Required field."),
         "chkRequired"},
        {"vendor subject", [](TFormDocument& f) { f.Record.VendEmailHeader.clear(); },
         QStringLiteral("Please enter a Vendor Email Subject"), "edtVendEmailHeader"},
        {"send-to address", [](TFormDocument& f) { f.Record.VendEmailToAddr.clear(); },
         QStringLiteral("Please enter a Send To email address"), "edtVendEmailToAddr"},
        {"send-to without dot",
         [](TFormDocument& f) { f.Record.VendEmailToAddr = QStringLiteral("me@host"); },
         QStringLiteral("me@host is not a valid email address"), "edtVendEmailToAddr"},
        {"copy-to with two at signs",
         [](TFormDocument& f) { f.Record.VendEmailCopyToAddr = QStringLiteral("a@b@c.d"); },
         QStringLiteral("a@b@c.d is not a valid email address"), "edtVendEmailCopyToAddr"},
        {"response subject", [](TFormDocument& f) { f.Record.RspEmailHeader.clear(); },
         QStringLiteral("Please enter a Response Email Subject"), "edtRspEmailHeader"},
        {"response design", [](TFormDocument& f) { f.Record.RspEmailTemplate.clear(); },
         QStringLiteral("Please enter a Response Email Design"), "memHtml"},
        {"report address", [](TFormDocument& f) { f.Record.RptEmailToAddr = QStringLiteral("report"); },
         QStringLiteral("report is not a valid email address"), "edtRptEmailToAddr"},
        {"bounce address", [](TFormDocument& f) { f.Record.BounceEmailToAddr = QStringLiteral("x@y"); },
         QStringLiteral("x@y is not a valid email address"), "edtBounceEmailToAddr"},
        {"response without from name", [](TFormDocument& f) { f.Record.VendEmailFromNameField.clear(); },
         QStringLiteral("If a Response Email is being sent, then a From Name is required"),
         "cboFromNameField"},
    };
    // The form as loaded; each rule starts from a copy of it.
    const TFormDocument original = d->Form();
    for (const TRule& rule : rules) {
        SCOPED_TRACE(rule.What);
        TFormDocument changed = original;
        rule.Change(changed);
        // The broken form goes into the designer and is shown again, so the check reads it and its
        // control can take the focus.
        d->Form() = changed;
        d->Frame().ShowForm();
        // Marks the designer edited, the state a user's change leaves, so the last check can show
        // a failed save keeps it set.
        d->SetModified(true);
        // Clears the recorded prompts so Count and Last refer to this rule alone.
        Answers.Clear();
        for (int a : rule.Answers)
            Answers.Answer(a);
        Save(d);
        // The empty-message rule must end at its Yes/No alert as the only prompt; every other rule
        // ends on an error with its own text.
        if (rule.Message.isEmpty()) {
            ASSERT_EQ(Answers.Count(), 1);
            EXPECT_EQ(Answers.Last().Kind, TMsgKind::Alert);
            EXPECT_EQ(Answers.Last().Buttons,
                      (QStringList{QStringLiteral("Yes - Proceed"), QStringLiteral("No - Fix This")}));
        } else {
            EXPECT_EQ(Answers.Last().Text, rule.Message);
            EXPECT_EQ(Answers.Last().Kind, TMsgKind::Error);
        }
        // The designer's focus child must be the rule's control and visible, meaning its tab was
        // brought forward.
        QWidget* focus = d->focusWidget();
        EXPECT_EQ(focus ? focus->objectName() : QString(), QLatin1String(rule.Focus));
        EXPECT_TRUE(focus && focus->isVisible()) << "focused a control the user cannot see";
        EXPECT_TRUE(d->Modified()) << "a failed check dropped the edits";
    }
    // After every rule the service still holds the original subject: no failing check reached
    // storage.
    EXPECT_EQ(ServerForm(thread, {}).Record.VendEmailHeader, saved) << "a failed check saved";
}

// Stores a form with every text field and every variable property set, straight through
// TFormStorage, then reads it back and compares whole records.
TEST_F(DesignerSave, EveryFieldComesBackFromTheService)
{
    Start();
    TFormDocument form;
    TFormRecord& r = form.Record;
    int n = 0;
    // Each text field gets its own numbered value with non-ASCII letters and a CRLF, so a swapped
    // column, a mangled character or a lost line break shows as a mismatch.
    for (QString* text : {&r.FormTemplate,           &r.VendEmailTemplate,      &r.RspEmailTemplate,
                          &r.RspPageTemplate,        &r.VendEmailHeader,        &r.VendEmailToName,
                          &r.VendEmailToAddr,        &r.VendEmailCopyToName,    &r.VendEmailCopyToAddr,
                          &r.VendEmailFromNameField, &r.VendEmailFromAddrField, &r.RspEmailHeader,
                          &r.RptEmailToName,         &r.RptEmailToAddr,         &r.BounceEmailToAddr,
                          &r.ReturnPageUrl,          &r.OnLoadIncFile,          &r.OnValidateIncFile,
                          &r.OnSaveIncFile,          &r.OnCloseIncFile,         &r.ActionUrl})
        *text = QStringLiteral("value %1 — Grüße\r\nline 2 = 中").arg(++n);
    r.FormName = QStringLiteral("Round Trip");
    r.SendEmail = false;
    r.SendRspEmail = true;
    r.UseRspPage = true;
    TDataDef v;
    v.VarName = QStringLiteral("everything");
    v.VarLabel = QStringLiteral("Ünïcode label");
    v.VarIsRequired = true;
    v.VarIsRequiredPrompt = QStringLiteral("prompt");
    v.PleaseSelectPrompt = QStringLiteral("please");
    v.DefaultValue = QStringLiteral("a\r\nb");
    v.ControlTypeId = 4;
    v.ControlClass = QStringLiteral("cls");
    // Distinct numbers 1 to 4, so any two of these fields swapped would be caught.
    v.ControlRows = 1, v.ControlCols = 2, v.ControlMaxLen = 3, v.ControlSize = 4;
    v.ControlOptions = QStringLiteral("x\r\ny");
    // A second definition from New with only a name set, so its defaults must survive the trip
    // too.
    TDataDef second = TDataDef::New();
    second.VarName = QStringLiteral("zz");
    form.Defs = {v, second};
    // Thread 0 stores a form tied to no page; the service's new id is written back into form.
    ASSERT_EQ(TFormStorage::Save(Window->HostId(), 0, form), TFormStorage::TSaveOutcome::Saved);
    EXPECT_GT(form.Record.FormId, 0);

    // Looked up by a name whose case differs from the stored "Round Trip"; the comparisons require
    // it to find this form.
    TFormDocument back = ServerForm(0, QStringLiteral("round trip"));
    EXPECT_EQ(back.Record, form.Record);
    ASSERT_EQ(back.Defs.size(), 2);
    // Service-assigned definition ids must be positive, then are zeroed to compare with the
    // definitions as they were sent.
    for (int i = 0; i < 2; ++i) {
        EXPECT_GT(back.Defs[i].FormDataDefId, 0);
        back.Defs[i].FormDataDefId = 0;
        EXPECT_EQ(back.Defs[i], form.Defs[i]) << i;
    }
}

// Another client saves between the designer's load and its save; the designer must ask before
// overwriting.
TEST_F(DesignerSave, AnotherUsersSaveInBetweenIsAskedAbout)
{
    Start();
    TfrmFormBuilder* d = OpenContactDesigner();
    ASSERT_TRUE(d);
    const int thread = ThreadOf(QStringLiteral("contact"));
    // The user's edit, made in the designer's own control.
    d->Frame().Config()->edtVendEmailHeader->setText(QStringLiteral("Mine"));
    TFormDocument theirs = ServerForm(thread, {});
    theirs.Record.VendEmailHeader = QStringLiteral("Theirs");
    // The service now holds a form newer than the one the designer loaded.
    ASSERT_EQ(TFormStorage::Save(Window->HostId(), thread, theirs), TFormStorage::TSaveOutcome::Saved);

    // No keeps both sides: the designer stays modified with the user's text and the service keeps
    // theirs.
    Answers.Answer(MsgNo); // Do Not Overwrite
    Save(d);
    ASSERT_EQ(Answers.Count(), 1);
    EXPECT_EQ(Answers.Last().Kind, TMsgKind::Alert);
    EXPECT_EQ(Answers.Last().Text,
              MessageText(QStringLiteral("000165a")) + MessageText(QStringLiteral("000165b")));
    EXPECT_EQ(Answers.Last().Buttons,
              (QStringList{QStringLiteral("Overwrite"), QStringLiteral("Do Not Overwrite")}));
    EXPECT_TRUE(d->Modified());
    EXPECT_EQ(d->Frame().Config()->edtVendEmailHeader->text(), QStringLiteral("Mine"));
    EXPECT_EQ(ServerForm(thread, {}).Record.VendEmailHeader, QStringLiteral("Theirs"));

    // Yes overwrites; after that the designer's own save must not look like a conflict, so one
    // more save asks nothing.
    Answers.Answer(MsgYes); // Overwrite
    Save(d);
    EXPECT_FALSE(d->Modified());
    EXPECT_EQ(ServerForm(thread, {}).Record.VendEmailHeader, QStringLiteral("Mine"));
    Answers.Clear();
    d->Frame().Config()->edtVendEmailHeader->setText(QStringLiteral("Mine again"));
    Save(d);
    EXPECT_EQ(Answers.Count(), 0) << "our own save counted as another user's";
    EXPECT_FALSE(d->Modified());
}

// Faults come from triggers that abort inserts into each table in turn, then from a service
// address that refuses connections; each failed save reports and stays modified, and the final
// save finishes the same form.
TEST_F(DesignerSave, AServiceFailingDuringEitherCallKeepsTheEditsAndTheNextSaveCompletesTheForm)
{
    Start();
    Command("mnuWidgetFormsAdd");
    // A new widget form is keyed with 0, having no id yet.
    TfrmFormBuilder* d = Designer(TFormKind::WidgetFormDesigner(0));
    ASSERT_TRUE(d);
    TFormDocument form;
    form.Record.FormName = QStringLiteral("Fault Test");
    form.Record.SendEmail = false;
    form.Record.OnSaveIncFile = QStringLiteral("send_enquiry.php");
    form.Defs = {TDataDef::New()};
    form.Defs[0].VarName = QStringLiteral("wish");
    d->Form() = form;
    d->Frame().ShowForm();
    d->SetModified(true);
    // Widget forms before the saves, to show at the end that exactly one was added.
    const int before = WidgetForms().size();

    // The first call fails: nothing is stored.
    Sql("CREATE TRIGGER fail_form BEFORE INSERT ON forms BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    Save(d);
    ASSERT_EQ(Answers.Count(), 1);
    EXPECT_TRUE(Answers.Last().Text.contains(QStringLiteral("disk full")))
        << Answers.Last().Text.toStdString();
    EXPECT_TRUE(d->Modified());
    EXPECT_EQ(d->Form().Record.FormId, 0);
    Sql("DROP TRIGGER fail_form");

    // The second call fails: the record is stored and keeps its id.
    Sql("CREATE TRIGGER fail_defs BEFORE INSERT ON form_data_defs BEGIN SELECT RAISE(ABORT, 'disk full'); "
        "END");
    Save(d);
    ASSERT_EQ(Answers.Count(), 2);
    EXPECT_TRUE(d->Modified());
    EXPECT_EQ(d->Frame().Config()->edtFormName->text(), QStringLiteral("Fault Test"));
    EXPECT_EQ(d->Form().Defs.size(), 1);
    const int id = d->Form().Record.FormId;
    EXPECT_GT(id, 0);
    Sql("DROP TRIGGER fail_defs");

    // A refused connection.
    const QString url = DataServiceUrl;
    DataServiceUrl = QStringLiteral("http://127.0.0.1:1/hub/wbqdata-ws.php");
    Save(d);
    ASSERT_EQ(Answers.Count(), 3);
    EXPECT_TRUE(Answers.Last().Text.contains(QStringLiteral("Could not reach")));
    EXPECT_TRUE(d->Modified());
    DataServiceUrl = url;

    // With nothing failing the save completes: no new prompt, the same id, one more widget form,
    // and its single definition stored.
    Save(d);
    EXPECT_EQ(Answers.Count(), 3) << Answers.Last().Text.toStdString();
    EXPECT_FALSE(d->Modified());
    EXPECT_EQ(d->Form().Record.FormId, id) << "a second form was made";
    EXPECT_EQ(WidgetForms().size(), before + 1);
    EXPECT_EQ(ServerForm(0, QStringLiteral("Fault Test")).Defs.size(), 1);
}

} // namespace
