// The product template editor against the reference service: new and
// stored list and detail templates with their token lists, the grid and
// condition dialogs, the image dialog preset, duplicate names, another
// user's save, the cart template saved through a fresh set-up, the choosers
// and a refused deletion.

#include "TFormKindKeys.h"
#include "TFormsCollection.h"
#include "TModalScript.h"
#include "TProductsFixture.h"
#include "TSourceEdit.h"
#include "TWidgetFinder.h"
#include "TframeHtmlEdit.h"
#include "TfrmDataWebRqst.h"
#include "TfrmEditShopTemplate.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Finds the template editors in the host's ProductTemplates collection and reads stored templates
// straight from the service, so each test can compare what it sees with what was stored.
class ProductTemplates : public TProductsFixture
{
protected:
    // A new template's editor is keyed with id 0, and a stored one's editor with that template's
    // id; the lookup fails the test when no editor has the key.
    TfrmEditShopTemplate* Editor(qint64 key)
    {
        auto* w = qobject_cast<TfrmEditShopTemplate*>(
            Window->Host().Collection(TChildFamily::ProductTemplates).FindByKind(key));
        if (!w)
            ADD_FAILURE() << "no template editor under the key " << key;
        return w;
    }
    QListWidget* List(TfrmEditShopTemplate* e, const char* name)
    {
        return FindNamed<QListWidget>(e, QLatin1String(name));
    }
    // The texts of the list's lines in row order.
    static QStringList Items(const QListWidget* list)
    {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        return items;
    }
    // Double-clicks the line of the list with that text.
    static void Insert(QListWidget* list, const QString& text)
    {
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        list->setCurrentItem(found.first());
        emit list->itemDoubleClicked(found.first());
    }
    // The id of the stored template of that name; 0 when none.
    int TemplateId(const QString& name)
    {
        // Reads the whole template list from the service on each call and returns the id of the
        // first exact name match.
        TfrmDataWebRqst rq(Window->HostId());
        rq.Execute(QStringLiteral("piShopGetTemplateList"));
        for (TRemoteDataSet& r = rq.Results(); !r.Eof(); r.Next())
            if (r.AsString(QStringLiteral("name")) == name)
                return r.AsInteger(QStringLiteral("templateId"));
        return 0;
    }
    // The template text the service holds for that id.
    QString StoredText(int id)
    {
        TfrmDataWebRqst rq(Window->HostId());
        rq.AddIntParam(QStringLiteral("templateId"), id);
        rq.Execute(QStringLiteral("piShopGetTemplate"));
        return rq.Results().AsString(QStringLiteral("template"));
    }
    void Save(TfrmEditShopTemplate* e)
    {
        Activate(e);
        ASSERT_TRUE(e->SaveAction()->isEnabled());
        e->SaveAction()->trigger();
    }
};

TEST_F(ProductTemplates, ANewListTemplateIsWrittenWithTokensAndSavedUnderItsName)
{
    Start();
    // Adding opens an editor for a new list template, under key 0.
    Command("mnuProductsListTemplatesAdd");
    TfrmEditShopTemplate* e = Editor(TFormKind::ProductListTemplate(0));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->windowTitle(),
              QStringLiteral("Edit List View Template - ") + Window->WebsiteName() + QStringLiteral(" - "));
    EXPECT_EQ(FindNamed<QLineEdit>(e, QStringLiteral("edtTemplateName"))->text(),
              QStringLiteral("New Template"));
    // Save stays disabled until the text is edited.
    EXPECT_FALSE(e->SaveAction()->isEnabled());
    EXPECT_EQ(Items(List(e, "lstCustomFields")).mid(0, 4),
              (QStringList{QStringLiteral("Product Name"), QStringLiteral("Product Code"),
                           QStringLiteral("Latin Name"), QStringLiteral("Colour")}));
    EXPECT_EQ(Items(List(e, "lstImageFields")), QStringList{QStringLiteral("Photo")});
    EXPECT_EQ(Items(List(e, "lstComponents")).first(), QStringLiteral("buy_link"))
        << "the website has the cart";

    // Inserting the field writes it in braces and enables Save.
    Insert(List(e, "lstCustomFields"), QStringLiteral("Latin Name"));
    EXPECT_EQ(e->Editor().Text(), QStringLiteral("{Latin Name}"));
    EXPECT_TRUE(e->SaveAction()->isEnabled());
    e->Editor().SetText(QString());

    // Three dialogs in order: the grid parameters, then the field chooser for if_start, then the
    // same chooser for if_end.
    TModalScript dialogs;
    dialogs
        .Then(TModalScript::Do([](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Grid Paramaters"));
            auto* rows = FindNamed<QLineEdit>(&d, QStringLiteral("edtRows"));
            // An emptied rows box reads back as 0, and OK is then refused.
            rows->setText(QString());
            emit rows->textEdited(rows->text());
            EXPECT_EQ(rows->text(), QStringLiteral("0"));
            TModalScript::ClickButton(d, QStringLiteral("btnOK"));
            EXPECT_TRUE(d.isVisible()) << "no rows is no grid";
            rows->setText(QStringLiteral("25"));
            TModalScript::ClickButton(d, QStringLiteral("btnOK"));
        }))
        .Then(TModalScript::Do([](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Select Field"));
            FindNamed<QComboBox>(&d, QStringLiteral("cboItems"))->setCurrentText(QStringLiteral("Organic"));
            TModalScript::ClickButton(d, QStringLiteral("btnOK"));
        }))
        .Then(TModalScript::Do([](QDialog& d) {
            EXPECT_EQ(FindNamed<QComboBox>(&d, QStringLiteral("cboItems"))->currentText(),
                      QStringLiteral("Organic"))
                << "the field chosen last";
            TModalScript::ClickButton(d, QStringLiteral("btnOK"));
        }));
    // The grid token runs the first dialog; its refused OK leaves exactly one message.
    Insert(List(e, "lstComponents"), QStringLiteral("grid"));
    EXPECT_EQ(Answers.Texts(), QStringList{QStringLiteral("The grid must have at least one row")});
    e->Editor().Editor()->selectAll();
    const QString grid = e->Editor().Text();
    // Rows 25 and one column sit in the params block at the start, and the grid ends with an empty
    // content block.
    EXPECT_TRUE(
        grid.startsWith(QStringLiteral("{grid_start}\r\n{params_start}\r\n\\rows  25\\\r\n\\cols 1\\\r\n")));
    EXPECT_TRUE(grid.endsWith(QStringLiteral("{content_start}\r\n{content_end}\r\n{grid_end}")));
    e->Editor().SetText(QString());
    // Both condition tokens ask for a field; Organic, chosen for if_start, is preset for if_end,
    // which gives {if_Organic_start}{if_Organic_end}.
    Insert(List(e, "lstComponents"), QStringLiteral("if_start"));
    Insert(List(e, "lstComponents"), QStringLiteral("if_end"));
    EXPECT_EQ(e->Editor().Text(), QStringLiteral("{if_Organic_start}{if_Organic_end}"));
    e->Editor().SetText(QStringLiteral("Hello"));
    e->Editor().Editor()->selectAll();
    // With Hello selected, the upper function wraps the selection and gives {upper(Hello)}.
    Insert(List(e, "lstFunctions"), QStringLiteral("upper"));
    EXPECT_EQ(e->Editor().Text(), QStringLiteral("{upper(Hello)}"));

    // A name another template has keeps the editor open with its message.
    FindNamed<QLineEdit>(e, QStringLiteral("edtTemplateName"))->setText(QStringLiteral("product grid"));
    Answers.Clear();
    Save(e);
    EXPECT_EQ(Answers.Texts(),
              QStringList{QStringLiteral(
                  "A Template of the name product grid already exists. Please use another name")});
    // The refused save keeps the edit pending.
    EXPECT_TRUE(e->Modified());
    FindNamed<QLineEdit>(e, QStringLiteral("edtTemplateName"))->setText(QStringLiteral("Specials"));
    Save(e);
    EXPECT_FALSE(e->Modified());
    const int id = TemplateId(QStringLiteral("Specials"));
    ASSERT_GT(id, 0);
    EXPECT_EQ(StoredText(id), QStringLiteral("{upper(Hello)}"));
    // Once saved, the template's name is appended to the title.
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Edit List View Template - ") + Window->WebsiteName() +
                                    QStringLiteral(" - Specials"));
    EXPECT_EQ(Editor(TFormKind::ProductListTemplate(id)), e) << "\"Edit...\" finds this window now";

    // The chooser picks Specials; the collection still holds one editor afterwards, because the
    // open editor is now keyed by the new id.
    TModalScript choose;
    choose.Then(TModalScript::Do([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Edit a List View Template"));
        auto* list = FindNamed<QListWidget>(&d, QStringLiteral("lstTemplates"));
        list->setCurrentItem(list->findItems(QStringLiteral("Specials"), Qt::MatchExactly).value(0));
        TModalScript::ClickButton(d, QStringLiteral("btnOK"));
    }));
    Command("mnuProductsListTemplatesEdit");
    EXPECT_EQ(Window->Host().Collection(TChildFamily::ProductTemplates).Count(), 1);
}

TEST_F(ProductTemplates, ImageAndLinkFieldsOpenTheirDialogsPreset)
{
    Start();
    // A new detail template offers only three components and no grid.
    Command("mnuProductsDetailTemplatesAdd");
    TfrmEditShopTemplate* e = Editor(TFormKind::ProductDetailTemplate(0));
    ASSERT_TRUE(e);
    EXPECT_EQ(
        Items(List(e, "lstComponents")),
        (QStringList{QStringLiteral("buy_link"), QStringLiteral("if_start"), QStringLiteral("if_end")}));
    // The image field opens the image dialog, and the resource field opens a dialog with the link
    // address preset.
    TModalScript dialogs;
    dialogs
        .Then(TModalScript::Do([](QDialog& d) {
            auto* image = FindNamed<QLineEdit>(&d, QStringLiteral("edtImage"));
            EXPECT_EQ(image->text(), QStringLiteral("{Photo}")) << "the image source is the field";
            // The image source is preset from the field, and its box is disabled.
            EXPECT_FALSE(image->isEnabled());
        }))
        .Then(TModalScript::Do([](QDialog& d) {
            bool preset = false;
            // Any line edit in the dialog holding {Care Sheet} counts as the preset.
            for (QLineEdit* box : d.findChildren<QLineEdit*>())
                preset = preset || box->text().contains(QStringLiteral("{Care Sheet}"));
            EXPECT_TRUE(preset) << "the link address is the field";
        }));
    Insert(List(e, "lstImageFields"), QStringLiteral("Photo"));
    Insert(List(e, "lstResFields"), QStringLiteral("Care Sheet"));
    // Both scripted dialogs were shown and used.
    EXPECT_EQ(dialogs.Pending(), 0);
    // The preset image field is cleared once its dialog has run.
    EXPECT_TRUE(e->Editor().PresetImageField.isEmpty());
}

TEST_F(ProductTemplates, AStoredTemplatesSaveAsksBeforeOverwritingAnotherUsersSave)
{
    Start();
    const int id = TemplateId(QStringLiteral("Compact List"));
    TModalScript choose;
    choose.Then(TModalScript::Do([](QDialog& d) {
        auto* list = FindNamed<QListWidget>(&d, QStringLiteral("lstTemplates"));
        list->setCurrentItem(list->findItems(QStringLiteral("Compact List"), Qt::MatchExactly).value(0));
        TModalScript::ClickButton(d, QStringLiteral("btnOK"));
    }));
    // The chooser that the Edit command opens picks Compact List, and the editor is then keyed by
    // that template's id.
    Command("mnuProductsListTemplatesEdit");
    TfrmEditShopTemplate* e = Editor(TFormKind::ProductListTemplate(id));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Editor().Text(), StoredText(id));
    // The stored text is loaded and the text editor has focus.
    EXPECT_EQ(e->focusWidget(), e->Editor().Editor());
    e->Editor().InsertText(QStringLiteral("mine"), 0);

    // Another user's client saves the same template directly with the text theirs.
    TfrmDataWebRqst rq(Window->HostId());
    rq.AddIntParam(QStringLiteral("templateId"), id);
    rq.AddStrParam(QStringLiteral("viewType"), QStringLiteral("L"));
    rq.AddStrParam(QStringLiteral("name"), QStringLiteral("Compact List"));
    rq.AddStrParam(QStringLiteral("template"), QStringLiteral("theirs"));
    rq.Execute(QStringLiteral("piShopSaveTemplate"));

    Answers.Answer(MsgNo); // Do Not Overwrite
    Save(e);
    EXPECT_EQ(
        Answers.Last().Text,
        QStringLiteral(
            "Changes have been made to this Form by another user. Do you want to overwrite those changes?"));
    EXPECT_EQ(StoredText(id), QStringLiteral("theirs")) << "nothing was sent";
    EXPECT_TRUE(e->Modified());
    Answers.Answer(MsgYes);
    Save(e);
    // Yes overwrites the other user's text, so the stored text now starts with mine.
    EXPECT_TRUE(StoredText(id).startsWith(QStringLiteral("mine")));
    EXPECT_FALSE(e->Modified());

    // Cancel Changes abandons the edits after asking.
    e->Editor().InsertText(QStringLiteral("more"), 0);
    // Yes confirms abandoning the edit, and the editor reloads the stored text.
    Answers.Answer(MsgYes);
    TriggerAction(e->CancelAction());
    EXPECT_EQ(e->Editor().Text(), StoredText(id));
    EXPECT_FALSE(e->Modified());
}

TEST_F(ProductTemplates, TheCartTemplateIsSavedThroughAFreshSetUp)
{
    Start();
    // The shopping cart template is opened from the settings menu; it has no name box and hides
    // the second token tab.
    Command("mnuSettingsShoppingCart");
    TfrmEditShopTemplate* e = Editor(TFormKind::ShoppingCartTemplate);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Edit Shopping Cart Template - ") + Window->WebsiteName());
    EXPECT_FALSE(FindNamed<QLineEdit>(e, QStringLiteral("edtTemplateName"))->isVisible());
    EXPECT_FALSE(FindNamed<QTabWidget>(e, QStringLiteral("pgcTokens"))->isTabVisible(1));
    EXPECT_TRUE(e->Editor().Text().contains(QStringLiteral("{cart_grid_start}")));
    EXPECT_TRUE(Items(List(e, "lstCustomFields")).contains(QStringLiteral("Price Extension")));

    // Five header lines against four fields are refused. Blank header lines are then dropped, so
    // Qty and Name match the two fields.
    TModalScript dialogs;
    dialogs.Then(TModalScript::Do([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Shopping Cart Grid Paramaters"));
        auto* headers = FindNamed<QPlainTextEdit>(&d, QStringLiteral("memHeaders"));
        headers->appendPlainText(QStringLiteral("<strong>More</strong>"));
        TModalScript::ClickButton(d, QStringLiteral("btnOK"));
        EXPECT_TRUE(d.isVisible()) << "five headers for four fields";
        headers->setPlainText(QStringLiteral("Qty\n\nName"));
        FindNamed<QPlainTextEdit>(&d, QStringLiteral("memFields"))
            ->setPlainText(QStringLiteral("{input_qty}\n{Product Name}\n"));
        TModalScript::ClickButton(d, QStringLiteral("btnOK"));
    }));
    e->Editor().SetText(QString());
    Insert(List(e, "lstComponents"), QStringLiteral("cart_grid"));
    EXPECT_EQ(Answers.Texts(),
              QStringList{
                  QStringLiteral("The number of Column Headers does not match the number of Column Fields")});
    // Each header is written between backslashes on its own CR LF line.
    EXPECT_TRUE(e->Editor().Text().contains(
        QStringLiteral("{col_headers_start}\r\n\\Qty\\\r\n\\Name\\\r\n{col_headers_end}")));

    // Another user changes the set-up meanwhile: overwriting keeps their
    // change, since only the cart template is replaced.
    SaveConfigAsAnotherUser(QStringLiteral("pmxCol2Desc"), QStringLiteral("Wholesale"));
    // Yes overwrites, yet the other user's column name survives, and the stored cart template
    // equals the editor text.
    Answers.Answer(MsgYes);
    Save(e);
    TfrmDataWebRqst rq(Window->HostId());
    rq.Execute(QStringLiteral("piShopGetConfig"));
    EXPECT_EQ(rq.Results().AsString(QStringLiteral("pmxCol2Desc")), QStringLiteral("Wholesale"));
    EXPECT_EQ(rq.Results().AsString(QStringLiteral("cartTemplate")), e->Editor().Text());
}

TEST_F(ProductTemplates, DeletingAskesAndATemplateInUseIsRefusedWithTheServicesText)
{
    Start();
    // Scripts the delete chooser to pick the name, queues the answer to the confirmation, then
    // runs the Delete command.
    const auto chooseAndConfirm = [&](const QString& name, int answer) {
        TModalScript choose;
        choose.Then(TModalScript::Do([name](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Delete a List View Template"));
            auto* list = FindNamed<QListWidget>(&d, QStringLiteral("lstTemplates"));
            list->setCurrentItem(list->findItems(name, Qt::MatchExactly).value(0));
            TModalScript::ClickButton(d, QStringLiteral("btnOK"));
        }));
        Answers.Answer(answer);
        Command("mnuProductsListTemplatesDelete");
    };
    // Yes on Product Grid gives two messages, the confirmation and then the service's refusal
    // mentioning that the template is in use, and the template is still stored.
    chooseAndConfirm(QStringLiteral("Product Grid"), MsgYes);
    ASSERT_EQ(Answers.Count(), 2);
    EXPECT_EQ(Answers.Texts().first(),
              QStringLiteral("Are you sure you want to delete Template Product Grid?"));
    EXPECT_TRUE(Answers.Last().Text.contains(QStringLiteral("in use"))) << Answers.Last().Text.toStdString();
    EXPECT_GT(TemplateId(QStringLiteral("Product Grid")), 0);
    Answers.Clear();
    // No keeps Compact List, and the Yes that follows deletes it, so its id lookup returns 0.
    chooseAndConfirm(QStringLiteral("Compact List"), MsgNo);
    EXPECT_GT(TemplateId(QStringLiteral("Compact List")), 0);
    chooseAndConfirm(QStringLiteral("Compact List"), MsgYes);
    EXPECT_EQ(TemplateId(QStringLiteral("Compact List")), 0);
}

} // namespace
