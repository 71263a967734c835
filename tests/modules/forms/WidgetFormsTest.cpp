// Widget forms: adding, saving under a unique name, the window's key after
// the first save, editing through the chooser, and deleting by name.

#include "TFormConfigTab.h"
#include "TFormInstance.h"
#include "TFormKindKeys.h"
#include "TFormsCollection.h"
#include "TFormsFixture.h"
#include "TTextUtils.h"
#include "TWidgetFinder.h"
#include "TframeFormBuilder1.h"
#include "TfrmFormBuilder.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// A fixture for the widget form commands on the test module host. Its helpers put a form into a
// designer, count designer windows and script the chooser dialog.
class WidgetFormCommands : public TFormsFixture
{
protected:
    // A widget form that passes the checks.
    static TFormDocument Named(const QString& name)
    {
        TFormDocument form;
        form.Record.FormName = name;
        form.Record.SendEmail = false;
        form.Record.OnSaveIncFile = QStringLiteral("plant_finder.php");
        form.Defs = {TDataDef::New()};
        form.Defs[0].VarName = QStringLiteral("size");
        return form;
    }
    // Replaces the whole form, then ShowForm refreshes the frame from it and SetModified marks it
    // unsaved, so Save finds Save enabled.
    void Put(TfrmFormBuilder* d, const TFormDocument& form)
    {
        d->Form() = form;
        d->Frame().ShowForm();
        d->SetModified(true);
    }
    // Counts the open windows of every kind in the FormDesigners family.
    int Designers() { return Window->Host().Collection(TChildFamily::FormDesigners).Count(); }
    // Runs the chooser command, driving the dialog with actions.
    void Choose(const char* command, std::function<void(QDialog&)> actions)
    {
        // The script is set up before the command runs so it can drive the modal dialog that the
        // command opens; it lives until Choose returns.
        TModalScript script;
        script.Then(TModalScript::Do(std::move(actions)));
        Command(command);
    }
    // Selects the one list line that matches the name exactly; a missing or repeated name fails
    // the test here.
    static void Pick(QDialog& dialog, const QString& name)
    {
        auto* list = FindNamed<QListWidget>(&dialog, QStringLiteral("lstFilterForms"));
        const auto found = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        list->setCurrentItem(found.first());
    }
};

TEST_F(WidgetFormCommands, ANewFormTakesItsKeyAndNameOnTheFirstSave)
{
    Start();
    Command("mnuWidgetFormsAdd");
    // A form that has not been saved yet sits under the widget designer key for id 0.
    TfrmFormBuilder* d = Designer(TFormKind::WidgetFormDesigner(0));
    ASSERT_TRUE(d);
    const QString prefix =
        QStringLiteral("Form Designer - ") + Window->WebsiteName() + QStringLiteral(" - Widget Form - ");
    EXPECT_EQ(d->windowTitle(), prefix + QStringLiteral("New Widget Form"));
    Command("mnuWidgetFormsAdd");
    EXPECT_EQ(Designers(), 1) << "a visible new-form window is only brought forward";

    // A widget form needs a name.
    Put(d, Named(QString()));
    Save(d);
    // An empty name is refused before anything is sent, and focus goes to the name box.
    EXPECT_EQ(Answers.Last().Text, QStringLiteral("Widget Forms require a unique Form Name"));
    EXPECT_EQ(d->focusWidget(), d->Frame().Config()->edtFormName);

    // A name in use, trimmed and in another case: refused, nothing sent.
    Put(d, Named(QStringLiteral(" plant FINDER ")));
    Save(d);
    // The stored "Plant Finder" counts as taken despite the spaces and the case, and the message
    // quotes the trimmed name.
    EXPECT_EQ(Answers.Last().Text, MessageText(QStringLiteral("000168a")) + QStringLiteral("plant FINDER") +
                                       MessageText(QStringLiteral("000168b")));
    EXPECT_TRUE(d->Modified());
    // The refused save leaves the window under the key it opened with and the stored form with its
    // three fields.
    EXPECT_EQ(TFormInstance::Of(d)->KindKey(), 3);
    EXPECT_EQ(ServerForm(0, QStringLiteral("Plant Finder")).Defs.size(), 3);

    Put(d, Named(QStringLiteral("Enquiry Widget")));
    // Answers is cleared so that the count below shows the good save asked nothing.
    Answers.Clear();
    Save(d);
    EXPECT_EQ(Answers.Count(), 0) << Answers.Last().Text.toStdString();
    EXPECT_FALSE(d->Modified());
    const int id = d->Form().Record.FormId;
    ASSERT_GT(id, 0);
    // The first successful save moves the window to the key built from the new id, so later
    // lookups by that id find it.
    EXPECT_EQ(TFormInstance::Of(d)->KindKey(), TFormKind::WidgetFormDesigner(id));
    EXPECT_EQ(d->windowTitle(), prefix + QStringLiteral("Enquiry Widget"));

    // "Edit..." of the same form finds this window.
    Choose("mnuWidgetFormsEdit", [&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit a Widget Form"));
        Pick(dialog, QStringLiteral("Enquiry Widget"));
        TModalScript::ClickButton(dialog, QStringLiteral("btnOK"));
    });
    EXPECT_EQ(Designers(), 1);

    // A rename: the caption follows, and Cancel Changes loads by the new name.
    d->Frame().Config()->edtFormName->setText(QStringLiteral("Enquiry Widget 2"));
    Save(d);
    EXPECT_EQ(d->windowTitle(), prefix + QStringLiteral("Enquiry Widget 2"));
    d->Frame().Config()->edtActionUrl->setText(QStringLiteral("/dropped/"));
    // Queued before the trigger because Cancel Changes asks before dropping edits; the reply
    // reloads the saved form, so the ActionUrl edit is gone while the new name and the id remain.
    Answers.Answer(MsgYes); // Abandon Changes
    d->CancelAction()->trigger();
    EXPECT_EQ(d->Frame().Config()->edtFormName->text(), QStringLiteral("Enquiry Widget 2"));
    EXPECT_EQ(d->Form().Record.FormId, id);
    EXPECT_EQ(d->Form().Defs.size(), 1);
    EXPECT_TRUE(d->Form().Record.ActionUrl.isEmpty());

    // A further "Add..." now opens a second, new window.
    Command("mnuWidgetFormsAdd");
    EXPECT_EQ(Designers(), 2);
}

TEST_F(WidgetFormCommands, EditOpensTheDesignerUnderTheFormsKey)
{
    Start();
    // The field definitions are moved first because their subquery finds the form by its old id.
    Sql("UPDATE form_data_defs SET form_id = 12 WHERE form_id = "
        "(SELECT id FROM forms WHERE formName = CAST('Plant Finder' AS BLOB))");
    Sql("UPDATE forms SET id = 12 WHERE formName = CAST('Plant Finder' AS BLOB)");
    Choose("mnuWidgetFormsEdit", [&](QDialog& dialog) {
        auto* list = FindNamed<QListWidget>(&dialog, QStringLiteral("lstFilterForms"));
        EXPECT_EQ(list->currentRow(), 0) << "the first line is selected";
        Pick(dialog, QStringLiteral("Plant Finder"));
        // The double click alone has to open the form, with no OK pressed.
        emit list->itemDoubleClicked(list->currentItem());
    });
    TfrmFormBuilder* d = Designer(1203);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->Frame().Config()->edtFormName->text(), QStringLiteral("Plant Finder"));
    EXPECT_EQ(d->Form().Defs.size(), 3);

    // Cancel opens nothing, so the count stays at the one window.
    Choose("mnuWidgetFormsEdit",
           [](QDialog& dialog) { TModalScript::ClickButton(dialog, QStringLiteral("btnCancel")); });
    EXPECT_EQ(Designers(), 1);
}

TEST_F(WidgetFormCommands, DeletingAsksTwiceAndStaysOpenOnEitherRefusal)
{
    Start();
    // The replies are used in order: the first goes to the references alert, the second to that
    // alert on the second OK, and the third to the final delete question.
    Answers.QueueAnswers({MsgNo, MsgYes, MsgNo});
    Choose("mnuWidgetFormsDelete", [&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Delete a Widget Form"));
        auto* list = FindNamed<QListWidget>(&dialog, QStringLiteral("lstFilterForms"));
        Pick(dialog, QStringLiteral("Plant Finder"));
        TModalScript::ClickButton(dialog, QStringLiteral("btnOK")); // There May Be References
        // A refusal keeps the dialog open with the same line selected, so the user can try again.
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(list->currentItem()->text(), QStringLiteral("Plant Finder"));
        TModalScript::ClickButton(dialog, QStringLiteral("btnOK")); // There Are No References, Do Not Delete
        EXPECT_TRUE(dialog.isVisible());
        TModalScript::ClickButton(dialog, QStringLiteral("btnCancel"));
    });
    ASSERT_EQ(Answers.Count(), 3);
    EXPECT_EQ(Answers.Prompts()[0].Kind, TMsgKind::Alert);
    EXPECT_EQ(Answers.Prompts()[0].Buttons, (QStringList{QStringLiteral("There Are No References"),
                                                         QStringLiteral("There May Be References")}));
    EXPECT_TRUE(Answers.Prompts()[0].Text.startsWith(MessageText(QStringLiteral("000151a")) +
                                                     QStringLiteral("Plant Finder")));
    EXPECT_EQ(Answers.Prompts()[2].Text, MessageText(QStringLiteral("000154a")) +
                                             QStringLiteral("Plant Finder") +
                                             MessageText(QStringLiteral("000154b")));
    EXPECT_EQ(Answers.Prompts()[2].DefaultButton, 1);
    EXPECT_TRUE(WidgetForms().contains(QStringLiteral("Plant Finder")));

    // Deleted by name, even when its id changed meanwhile.
    Answers.QueueAnswers({MsgYes, MsgYes});
    Choose("mnuWidgetFormsDelete", [&](QDialog& dialog) {
        Pick(dialog, QStringLiteral("Plant Finder"));
        // The id changes while the dialog is open, so the delete has to go by the selected name
        // rather than by an id read when the list was filled.
        Sql("UPDATE forms SET id = 99 WHERE formName = CAST('Plant Finder' AS BLOB)");
        TModalScript::ClickButton(dialog, QStringLiteral("btnOK"));
    });
    // Only Newsletter Signup is left of the two widget forms the test website starts with.
    EXPECT_EQ(WidgetForms(), QStringList{QStringLiteral("Newsletter Signup")});
}

TEST_F(WidgetFormCommands, DeletingAnOpenFormTellsItsDesigner)
{
    Start();
    const auto open = [&](const QString& name) -> TfrmFormBuilder* {
        Choose("mnuWidgetFormsEdit", [&](QDialog& dialog) {
            Pick(dialog, name);
            TModalScript::ClickButton(dialog, QStringLiteral("btnOK"));
        });
        // The designer is found under the key built from the stored id, as read back from the
        // service.
        return Designer(TFormKind::WidgetFormDesigner(ServerForm(0, name).Record.FormId));
    };
    const auto remove = [&](const QString& name) {
        Answers.QueueAnswers({MsgYes, MsgYes});
        Choose("mnuWidgetFormsDelete", [&](QDialog& dialog) {
            Pick(dialog, name);
            TModalScript::ClickButton(dialog, QStringLiteral("btnOK"));
        });
        EXPECT_FALSE(WidgetForms().contains(name));
    };

    // Without edits the designer has nothing to keep: it closes.
    TfrmFormBuilder* d = open(QStringLiteral("Plant Finder"));
    ASSERT_TRUE(d);
    remove(QStringLiteral("Plant Finder"));
    // An unmodified designer closes itself when its form is deleted.
    EXPECT_FALSE(d->isVisible());

    // With edits it stays, says the form was deleted, and its save asks
    // before making the form again; nobody else changed anything.
    const QString name = QStringLiteral("Newsletter Signup");
    d = open(name);
    ASSERT_TRUE(d && d->isVisible());
    d->Frame().Config()->edtActionUrl->setText(QStringLiteral("/signup/"));
    ASSERT_TRUE(d->Modified());
    remove(name);
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->Modified());
    // With unsaved edits the window stays, and its caption marks the form deleted.
    EXPECT_TRUE(d->windowTitle().endsWith(name + QStringLiteral(" (deleted)")));
    Answers.Clear();
    // Queued for the question that Save now asks; No keeps the edits and sends nothing.
    Answers.Answer(MsgNo);
    Save(d);
    ASSERT_EQ(Answers.Count(), 1);
    EXPECT_EQ(Answers.Last().Text, QStringLiteral("The widget form \"") + name +
                                       QStringLiteral("\" was deleted. Save it again as a new widget form?"));
    // Do Not Save is the default button, so accepting the default keeps the deleted form deleted.
    EXPECT_EQ(Answers.Last().Buttons.value(Answers.Last().DefaultButton), QStringLiteral("Do Not Save"));
    EXPECT_TRUE(d->Modified());
    EXPECT_FALSE(WidgetForms().contains(name));
    // Yes makes the form again from the designer's contents, the ActionUrl edit included, and
    // drops the deleted mark from the caption.
    Answers.Answer(MsgYes);
    Save(d);
    EXPECT_FALSE(d->Modified());
    ASSERT_TRUE(WidgetForms().contains(name));
    EXPECT_EQ(ServerForm(0, name).Record.ActionUrl, QStringLiteral("/signup/"));
    EXPECT_FALSE(d->windowTitle().endsWith(QStringLiteral("(deleted)")));
}

TEST_F(WidgetFormCommands, AHugeNameInTheReplyIsShownCutAndDeletedWhole)
{
    Start();
    // A broken or hostile reply: a name of 100,000 characters.
    Sql("UPDATE forms SET formName = CAST(hex(zeroblob(50000)) AS BLOB) WHERE formName = CAST('Plant Finder' "
        "AS "
        "BLOB)");
    const QString huge(100000, QLatin1Char('0'));
    ASSERT_TRUE(WidgetForms().contains(huge));
    Answers.QueueAnswers({MsgYes, MsgYes});
    Choose("mnuWidgetFormsDelete", [&](QDialog& dialog) {
        auto* list = FindNamed<QListWidget>(&dialog, QStringLiteral("lstFilterForms"));
        // The list line is cut to MaxLineText, so it is found by its start rather than by the full
        // name.
        const auto lines = list->findItems(QStringLiteral("0000"), Qt::MatchStartsWith);
        ASSERT_EQ(lines.size(), 1);
        EXPECT_LE(lines.first()->text().size(), MaxLineText);
        list->setCurrentItem(lines.first());
        TModalScript::ClickButton(dialog, QStringLiteral("btnOK"));
    });
    // Though the line shows a cut name, the delete sends the whole one, so only the other form is
    // left.
    EXPECT_EQ(WidgetForms(), QStringList{QStringLiteral("Newsletter Signup")});
}

TEST_F(WidgetFormCommands, AWebsiteWithoutWidgetFormsOffersOnlyCancel)
{
    Start();
    // Removes the rows with no page thread, which are the widget forms the chooser lists.
    Sql("DELETE FROM forms WHERE page_thread_id IS NULL");
    Choose("mnuWidgetFormsEdit", [](QDialog& dialog) {
        // With nothing to choose, OK is disabled and only Cancel can close the dialog.
        EXPECT_FALSE(FindNamed<QPushButton>(&dialog, QStringLiteral("btnOK"))->isEnabled());
        TModalScript::ClickButton(dialog, QStringLiteral("btnCancel"));
    });
    EXPECT_EQ(Designers(), 0);
}

} // namespace
