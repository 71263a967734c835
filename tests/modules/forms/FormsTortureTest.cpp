// The form designer and the widget-form commands on a bad link: every
// web-service call of each command fails in turn, and after each failure the
// designer still shows the form it will save, with the user's edits on
// screen and marked unsaved, and the service holds no change but to that
// form.

#include "TCallTorture.h"
#include "TFormConfigTab.h"
#include "TFormKindKeys.h"
#include "TFormStorage.h"
#include "TFormTemplates.h"
#include "TFormsCollection.h"
#include "TFormsMainFixture.h"
#include "TWidgetFinder.h"
#include "TframeFormBuilder1.h"
#include "TfrmFormBuilder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <vector>

namespace {

class FormsTorture : public TFormsMainFixture
{
protected:
    // Runs each command under the torture; its call count K goes in the
    // test report.
    void Torture(const std::vector<TTortureCommand>& commands)
    {
        // The torture runs against the service's SQLite database file in the server's data
        // directory.
        TCallTorture torture(QDir(Server->DataDir()).filePath(QStringLiteral("brisko.sqlite3")));
        for (const TTortureCommand& command : commands)
            RecordProperty(command.Name.toStdString(), torture.Run(command));
    }

    // The user's edit of the run: new each time, so that it is a change
    // also after an earlier run stored the one before.
    QString Edit;
    // Edits counts the runs, so each NextEdit differs from the last: "Edited on a bad link 1",
    // then "… 2", and so on.
    int Edits = 0;
    // Returns the member Edit itself, so subjectStays later compares against the latest text
    // typed.
    const QString& NextEdit() { return Edit = QStringLiteral("Edited on a bad link %1").arg(++Edits); }

    TfrmFormBuilder* Kept(qint64 key)
    {
        // qobject_cast gives null when nothing is kept under the key or the widget is not a form
        // builder. Callers assert or return on null.
        return qobject_cast<TfrmFormBuilder*>(
            Window->Host().Collection(TChildFamily::FormDesigners).FindByKind(key));
    }
    // A designer put away as if its changes were dropped: the next opening
    // loads it afresh.
    static void PutAway(TfrmFormBuilder* d)
    {
        // A null designer is allowed, since no designer may be kept for the key yet.
        if (d) {
            d->SetModified(false);
            d->hide();
        }
    }
    // Edits go through the vendor e-mail header field of the config tab, and the checks compare it
    // with Record.VendEmailHeader.
    static QLineEdit* Subject(TfrmFormBuilder* d) { return d->Frame().Config()->edtVendEmailHeader; }
    // Names come out in list order, so comparing two lists also checks their order.
    static QStringList VariablesOf(const TFormDocument& form)
    {
        QStringList names;
        for (const TDataDef& v : form.Defs)
            names << v.VarName;
        return names;
    }
};

TEST_F(FormsTorture, TheDesignerKeepsItsFormThroughEveryFailedCall)
{
    Start();
    SelectPage(QStringLiteral("contact"));
    // The page's thread picks both the designer's key and the stored form that ServerForm reads.
    const int thread = ThreadOf(QStringLiteral("contact"));
    const qint64 key = TFormKind::PageFormDesigner(thread);
    const int formId = ServerForm(thread, QString()).Record.FormId;
    // An existing stored form is needed, because thisForm matches data-def rows by its id.
    ASSERT_GT(formId, 0);
    TfrmFormBuilder* d = nullptr;
    // Puts away any kept designer and reopens it from the menu, so it loads from the service. d is
    // then looked up again, because the command may have made a new designer.
    const auto fresh = [&](TTortureRun&) {
        PutAway(Kept(key));
        Command("mnuPageFormDesigner");
        d = Kept(key);
        ASSERT_TRUE(d);
        Activate(d);
    };
    // On top of fresh, types a new subject and requires the designer to mark itself modified,
    // which is the state each run must keep after a failure.
    const auto editSubject = [&](TTortureRun& run) {
        fresh(run);
        Subject(d)->setText(NextEdit());
        ASSERT_TRUE(d->Modified());
    };
    // The edit is on screen; marked saved only when the service has it.
    const auto subjectStays = [&](TTortureRun&) {
        EXPECT_EQ(Subject(d)->text(), Edit);
        EXPECT_EQ(d->Form().Record.VendEmailHeader, Edit);
        // While the designer is still modified the service copy may be old, so the two are
        // compared only after a save went through.
        if (!d->Modified()) {
            EXPECT_EQ(ServerForm(thread, QString()).Record.VendEmailHeader, Edit);
        }
    };
    const auto save = [&] { FindNamed<QPushButton>(d, QStringLiteral("btnSave"))->click(); };
    // Changes the service may hold after the command: forms rows of this page's thread, and
    // data-def rows of this form.
    const auto thisForm = [formId, thread](const TDbChange& c) {
        return (c.Table == QLatin1String("forms") &&
                c.Value(QStringLiteral("page_thread_id")).toInt() == thread) ||
               (c.Table == QLatin1String("form_data_defs") &&
                c.Value(QStringLiteral("form_id")).toInt() == formId);
    };
    // Counts the Save As runs so each writes a new template name, "Saved As 1", "Saved As 2", and
    // so on.
    int savedAs = 0;
    const std::vector<TTortureCommand> commands = {
        {QStringLiteral("open"),
         [&](TTortureRun&) { PutAway(Kept(key)); },
         [&](TTortureRun&) { Command("mnuPageFormDesigner"); },
         [&](TTortureRun&) {
             d = Kept(key);
             // If a failed call left no visible designer, there is nothing on screen to check.
             if (!d || !d->isVisible())
                 return;
             const TFormDocument stored = ServerForm(thread, QString());
             // An open designer must show the stored form unmodified, with the same id, variables
             // and subject.
             EXPECT_FALSE(d->Modified());
             EXPECT_EQ(d->Form().Record.FormId, stored.Record.FormId);
             EXPECT_EQ(VariablesOf(d->Form()), VariablesOf(stored));
             EXPECT_EQ(Subject(d)->text(), stored.Record.VendEmailHeader);
         },
         nullptr,
         {QStringLiteral("locks")}},
        {QStringLiteral("save"),
         editSubject,
         [&](TTortureRun&) { save(); },
         subjectStays,
         thisForm,
         {QStringLiteral("locks")}},
        {QStringLiteral("cancel changes"),
         editSubject,
         [&](TTortureRun& run) {
             run.Answers.Answer(MsgYes); // abandon them
             FindNamed<QPushButton>(d, QStringLiteral("btnCancel"))->click();
         },
         subjectStays,
         nullptr,
         {QStringLiteral("locks")}},
        {QStringLiteral("Save As, then save"),
         editSubject,
         [&](TTortureRun& run) {
             // The dialog is scripted before the click opens it: the script types "Saved As N"
             // into edtSaveAs and presses OK.
             run.Dialogs.Then(TModalScript::TypeAndClick(QStringLiteral("edtSaveAs"),
                                                         QStringLiteral("Saved As %1").arg(++savedAs),
                                                         QStringLiteral("btnOK")));
             FindNamed<QPushButton>(d, QStringLiteral("btnSaveAs"))->click();
             save();
         },
         [&](TTortureRun& run) {
             subjectStays(run);
             // The local template file named by Save As must exist whether or not the later save
             // reached the service.
             EXPECT_TRUE(
                 QFile::exists(TFormTemplates::Local().PathOf(QStringLiteral("Saved As %1").arg(savedAs))));
         },
         thisForm,
         {QStringLiteral("locks")}},
        {QStringLiteral("create from a local template, then save"),
         fresh,
         [&](TTortureRun& run) {
             // Picks the local template "Callback Request". The queued Yes answers the replace
             // prompt that btnCreate raises.
             FindNamed<QComboBox>(d, QStringLiteral("cboTemplates"))
                 ->setCurrentText(QStringLiteral("Callback Request"));
             run.Answers.Answer(MsgYes); // Replace Current Form
             FindNamed<QPushButton>(d, QStringLiteral("btnCreate"))->click();
             // The template has no response e-mail design to send.
             d->Frame().Config()->chkSendRspEmail->setChecked(false);
             save();
         },
         [&](TTortureRun&) {
             // The form must come from the template, with the variable best_time and its subject.
             // Once saved, the service must hold the same variables in the same order.
             EXPECT_TRUE(VariablesOf(d->Form()).contains(QStringLiteral("best_time")));
             EXPECT_EQ(Subject(d)->text(), QStringLiteral("Callback request"));
             if (!d->Modified()) {
                 EXPECT_EQ(VariablesOf(ServerForm(thread, QString())), VariablesOf(d->Form()));
             }
         },
         thisForm,
         {QStringLiteral("locks")}},
    };
    Torture(commands);
}

TEST_F(FormsTorture, WidgetFormsKeepTheirFormThroughEveryFailedCall)
{
    Start();
    // Key 0 is where the designer of a not-yet-stored widget form is kept. Stored forms are kept
    // under their FormId.
    const qint64 newKey = TFormKind::WidgetFormDesigner(0);
    TfrmFormBuilder* d = nullptr;
    // name is shared by pick, named and the checks, and each command sets it before it acts.
    QString name;
    int widgets = 0;
    // The chooser's form of that name taken, or the chooser cancelled when a
    // failed read left it empty.
    const auto pick = [&name](QDialog& dialog) {
        auto* list = FindNamed<QListWidget>(&dialog, QStringLiteral("lstFilterForms"));
        const auto found = list->findItems(name, Qt::MatchExactly);
        if (found.isEmpty()) {
            TModalScript::ClickButton(dialog, QStringLiteral("btnCancel"));
            return;
        }
        list->setCurrentItem(found.first());
        TModalScript::ClickButton(dialog, QStringLiteral("btnOK"));
    };
    // Only forms rows whose formName equals the current name count as changes the service may
    // hold.
    const auto named = [&name](const TDbChange& c) {
        return c.Table == QLatin1String("forms") && c.Value(QStringLiteral("formName")) == name;
    };
    // The stored widget form "Plant Finder" must exist before the commands run.
    const int plantFinder = ServerForm(0, QStringLiteral("Plant Finder")).Record.FormId;
    ASSERT_GT(plantFinder, 0);
    const std::vector<TTortureCommand> commands = {
        {QStringLiteral("edit through the chooser"),
         [&](TTortureRun&) {
             name = QStringLiteral("Plant Finder");
             // Putting the designer away makes choosing the form in the chooser load it afresh
             // from the service.
             PutAway(Kept(TFormKind::WidgetFormDesigner(plantFinder)));
         },
         [&](TTortureRun& run) {
             run.Dialogs.Then(TModalScript::Do(pick));
             Command("mnuWidgetFormsEdit");
         },
         [&](TTortureRun&) {
             d = Kept(TFormKind::WidgetFormDesigner(plantFinder));
             if (!d || !d->isVisible())
                 return;
             EXPECT_FALSE(d->Modified());
             // A designer that opened must show the chosen form's name and its stored variables.
             EXPECT_EQ(d->Frame().Config()->edtFormName->text(), name);
             EXPECT_EQ(VariablesOf(d->Form()), VariablesOf(ServerForm(0, name)));
         },
         nullptr,
         {QStringLiteral("locks")}},
        {QStringLiteral("save a new widget form"),
         [&](TTortureRun&) {
             PutAway(Kept(newKey));
             Command("mnuWidgetFormsAdd");
             d = Kept(newKey);
             ASSERT_TRUE(d);
             Activate(d);
             TFormConfigTab& config = *d->Frame().Config();
             // widgets also numbers the "Doomed" names below, so every run uses a name not used
             // before.
             name = QStringLiteral("Widget %1").arg(++widgets);
             config.edtFormName->setText(name);
             // E-mail is turned off and an on-save include file is set, the same two settings the
             // last command gives its stored form.
             config.chkSendEmail->setChecked(false);
             config.edtOnSaveIncFile->setText(QStringLiteral("plant_finder.php"));
             ASSERT_TRUE(d->Modified());
         },
         [&](TTortureRun&) { FindNamed<QPushButton>(d, QStringLiteral("btnSave"))->click(); },
         [&](TTortureRun&) {
             EXPECT_EQ(d->Frame().Config()->edtFormName->text(), name);
             if (!d->Modified()) {
                 // After a successful save the name is in the widget form list, and the designer
                 // holds the stored form's id.
                 EXPECT_TRUE(WidgetForms().contains(name));
                 EXPECT_EQ(d->Form().Record.FormId, ServerForm(0, name).Record.FormId);
             }
         },
         named,
         {QStringLiteral("locks")}},
        {QStringLiteral("delete through the chooser"),
         [&](TTortureRun&) {
             // Each run stores a fresh form under a new name, because an earlier run may already
             // have deleted the previous one.
             name = QStringLiteral("Doomed %1").arg(++widgets);
             TFormDocument doomed;
             doomed.Reset();
             doomed.Record.FormName = name;
             ASSERT_EQ(TFormStorage::Save(Window->HostId(), 0, doomed), TFormStorage::TSaveOutcome::Saved);
         },
         [&](TTortureRun& run) {
             run.Dialogs.Then(TModalScript::Do(pick));
             run.Answers.QueueAnswers({MsgYes, MsgYes}); // no references; delete
             Command("mnuWidgetFormsDelete");
         },
         nullptr,
         named,
         {QStringLiteral("locks")}},
        {QStringLiteral("save a widget form deleted while open"),
         [&](TTortureRun& run) {
             name = QStringLiteral("Doomed %1").arg(++widgets);
             TFormDocument doomed;
             doomed.Reset();
             doomed.Record.FormName = name;
             doomed.Record.SendEmail = false;
             doomed.Record.OnSaveIncFile = QStringLiteral("plant_finder.php");
             ASSERT_EQ(TFormStorage::Save(Window->HostId(), 0, doomed), TFormStorage::TSaveOutcome::Saved);
             run.Dialogs.Then(TModalScript::Do(pick));
             Command("mnuWidgetFormsEdit");
             // Save wrote the new id into doomed.Record.FormId, and the designer opened through
             // the chooser is kept under that id.
             d = Kept(TFormKind::WidgetFormDesigner(doomed.Record.FormId));
             ASSERT_TRUE(d);
             Activate(d);
             // The unsaved edit of the action URL is what must survive the deletion and every
             // failed save.
             d->Frame().Config()->edtActionUrl->setText(QStringLiteral("/doomed/"));
             run.Dialogs.Then(TModalScript::Do(pick));
             run.Answers.QueueAnswers({MsgYes, MsgYes}); // no references; delete
             Command("mnuWidgetFormsDelete");
             ASSERT_TRUE(d->RecordIsDeleted());
         },
         [&](TTortureRun& run) {
             run.Answers.Answer(MsgYes); // save it again as a new widget form
             FindNamed<QPushButton>(d, QStringLiteral("btnSave"))->click();
         },
         [&](TTortureRun&) {
             // The designer stays on screen with its edit. After a successful save it no longer
             // counts as deleted, and the service holds the new URL.
             ASSERT_TRUE(d->isVisible());
             EXPECT_EQ(d->Frame().Config()->edtActionUrl->text(), QStringLiteral("/doomed/"));
             if (!d->Modified()) {
                 EXPECT_FALSE(d->RecordIsDeleted());
                 EXPECT_EQ(ServerForm(0, name).Record.ActionUrl, QStringLiteral("/doomed/"));
             }
         },
         [&](const TDbChange& c) { return named(c) || c.Table == QLatin1String("form_data_defs"); },
         {QStringLiteral("locks")}},
    };
    Torture(commands);
}

} // namespace
