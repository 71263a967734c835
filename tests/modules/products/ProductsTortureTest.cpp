// The product windows' commands with each of their web-service calls failing
// in turn: whatever fails, the product (template, page list, search, set-up)
// on screen is the one a save writes, the edits stay on screen and marked
// unsaved, the list, the page box and the editor agree, and the service
// holds nothing that the window does not show.

#include "TCallTorture.h"
#include "TFormsMessages.h"
#include "TModalScript.h"
#include "TNameRules.h"
#include "TProductsMainFixture.h"
#include "TSourceEdit.h"
#include "TTextUtils.h"
#include "TWidgetFinder.h"
#include "TframeHtmlEdit.h"
#include "TfrmDataWebRqst.h"
#include "TfrmEditShopTemplate.h"
#include "TfrmProducts.h"
#include "TfrmProductsImport.h"
#include "TfrmShopConfig.h"
#include "TfrmShopPageProducts.h"
#include "TfrmShopSearchConfig.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <type_traits>

namespace {

// Fixture for running each command of a table under TCallTorture, with every web-service call of
// the command failing in turn. One products window is kept across runs, and Serial gives each run
// its own names, so text left over from an earlier run cannot pass for the current one.
class ProductsTorture : public TProductsMainFixture
{
protected:
    // Built in SetUp only after the product list has been trimmed, so every run works on the
    // shortened database.
    std::unique_ptr<TCallTorture> Torture;
    // Set by Clean whenever there is no window or the last one was closed. ExpectConsistent
    // returns early while it is hidden.
    TfrmProducts* P = nullptr;
    int Serial = 0; // makes each run's edits and new records its own

    void SetUp() override
    {
        // Start comes first, so the service and its data directory exist before the SQL below and
        // the database path.
        Start();
        // A short list keeps each run's snapshot of the database quick; the
        // products that pages show stay.
        Sql("DELETE FROM products WHERE id NOT IN (SELECT id FROM products ORDER BY productSortCode, id "
            "LIMIT 60) "
            "AND id NOT IN (SELECT product_id FROM shop_page_products)");
        // TCallTorture is given the service's SQLite file in its data directory, the same database
        // the SQL above trimmed.
        Torture = std::make_unique<TCallTorture>(
            QDir(Server->DataDir()).filePath(QStringLiteral("brisko.sqlite3")));
    }

    // Adds the next serial to the prefix: "Torture title" then "Torture name" give "Torture title
    // 1" and "Torture name 2". No two calls return the same text.
    QString Next(const char* what) { return QStringLiteral("%1 %2").arg(QLatin1String(what)).arg(++Serial); }
    // Looks a line edit up by object name inside any window, so dialogs and template editors use
    // it too, not only P.
    QLineEdit* Box(QWidget* window, const char* name)
    {
        return FindNamed<QLineEdit>(window, QLatin1String(name));
    }
    // Each list line keeps its product id under Qt::UserRole; this reads the id of the given row.
    int IdOfRow(int row) { return P->List().item(row)->data(Qt::UserRole).toInt(); }
    // By default a Ctrl shortcut sent to the list, so Key(Qt::Key_S) is Ctrl+S and Key(Qt::Key_I)
    // is Ctrl+I.
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::ControlModifier) { Key(&P->List(), key, mods); }
    // The static overload sends the key to any widget, as the template commands do for the text
    // editor inside an editor window.
    static void Key(QWidget* to, Qt::Key key, Qt::KeyboardModifiers mods = Qt::ControlModifier)
    {
        QTest::keyClick(to, key, mods);
    }

    // The ids the service lists on a page of the products window.
    QList<int> PageIds(int page)
    {
        // Asks the service directly, bypassing the window, with 25 rows a page: page 3 asks for
        // offset 50, the 51st to 75th products in productSortCode order.
        TfrmDataWebRqst rq(Window->HostId());
        rq.AddIntParam(QStringLiteral("offset"), (page - 1) * 25);
        rq.AddIntParam(QStringLiteral("maxRows"), 25);
        rq.AddStrParam(QStringLiteral("groupBy"), QString());
        rq.AddStrParam(QStringLiteral("orderBy"), QStringLiteral("productSortCode"));
        rq.Execute(QStringLiteral("piShopGetProducts2"));
        QList<int> ids;
        // Walks the result set until Eof, collecting the productId of each row in the service's
        // order.
        for (TRemoteDataSet& r = rq.Results(); !r.Eof(); r.Next())
            ids << r.AsInteger(QStringLiteral("productId"));
        return ids;
    }

    // The products window open on its first page and product, nothing
    // unsaved.
    void Clean(TTortureRun& run)
    {
        // A new window is opened only when there is none or the last one was closed, as the "open
        // the products window" set-up does.
        if (!P || !P->isVisible())
            P = OpenProducts();
        ASSERT_TRUE(P && P->isVisible());
        // Abandoned before the window becomes active, where a set-up change
        // left pending would ask about them first.
        if (P->Modified()) {
            // The answer is queued before the cancel action, because the question it answers comes
            // up during that action.
            run.Answers.Answer(MsgYes); // Abandon Changes
            TriggerAction(P->CancelAction());
        }
        // Activated only after the abandon, so activation finds nothing unsaved to ask about.
        Activate(P);
        // Index 0 of the page box is page 1; with nothing unsaved, moving there asks nothing.
        if (P->CurrentPage() != 1)
            FindNamed<QComboBox>(P, QStringLiteral("cboPage"))->setCurrentIndex(0);
        // Row 0 is selected only when another product is shown, which reloads the first product.
        if (P->CurrentId() != IdOfRow(0))
            P->List().setCurrentRow(0);
        // These asserts stop the run's set-up if abandoning or paging left the window dirty or on
        // another product.
        ASSERT_FALSE(P->Modified());
        ASSERT_EQ(P->CurrentId(), IdOfRow(0));
    }

    // A new product with what the checks ask for, typed in but not saved.
    QString TypeNewProduct()
    {
        Key(Qt::Key_I);
        const QString name = Next("Torture product");
        Retype(Box(P, "edtProductName"), name);
        // The code uses the same serial that Next just took, e.g. "Torture product 7" with code
        // "TP7", so new products never repeat a name or a code.
        Retype(Box(P, "edtProductCode"), QStringLiteral("TP%1").arg(Serial));
        // Index 0 of an option box is its blank entry, which a save refuses. Index 1 gives both
        // options a value so the save's checks pass.
        for (const char* option : {"optField1", "optField2"})
            FindNamed<QComboBox>(P, QLatin1String(option))->setCurrentIndex(1);
        return name;
    }

    // The product as the service has it; empty when it has none of that id.
    QMap<QString, QString> Stored(int id)
    {
        // Any std::exception from ServerProduct, as for an id the service no longer has, becomes
        // the empty map that ExpectConsistent reads as gone.
        try {
            return ServerProduct(id);
        } catch (const std::exception&) {
            return {};
        }
    }

    // The window's promises after any command. A delete whose reply broke
    // off may have removed the product shown: the window cannot know.
    void ExpectConsistent(bool mayBeGone = false)
    {
        ASSERT_TRUE(P);
        // A closed window has nothing to compare; the "open the products window" check can meet
        // one.
        if (!P->isVisible())
            return;
        const int id = P->CurrentId();
        // The id label ends with a space, so product 42 must read "42 ".
        EXPECT_EQ(FindNamed<QLabel>(P, QStringLiteral("lblProductId"))->text(),
                  QString::number(id) + QLatin1Char(' '))
            << "the id on screen is not the id a save writes";
        // A selected line must carry the id on screen, or a save would write a product other than
        // the one the list points at.
        if (const QListWidgetItem* line = P->List().currentItem()) {
            EXPECT_EQ(line->data(Qt::UserRole).toInt(), id) << "another product's line is selected";
        }
        // With no line selected, no line may carry the shown id. A product off the list, such as a
        // new one with id 0, passes.
        for (int i = 0; i < P->List().count(); ++i)
            EXPECT_TRUE(P->List().currentItem() || IdOfRow(i) != id) << "the product's line is not selected";
        auto* pages = FindNamed<QComboBox>(P, QStringLiteral("cboPage"));
        // The page box stands at the page minus one, e.g. page 2 at index 1; an empty box stands
        // at -1.
        EXPECT_EQ(pages->currentIndex(), pages->count() > 0 ? P->CurrentPage() - 1 : -1)
            << "the page box is on another page";
        // The "of N" label counts the entries of the page box, e.g. "of 200" with 200 pages.
        EXPECT_EQ(FindNamed<QLabel>(P, QStringLiteral("lblPageOf"))->text(),
                  QStringLiteral("of %1").arg(pages->count()));
        // Every line shown must be among the service's ids for the same page, so the list holds no
        // product the service lacks or lists elsewhere.
        const QList<int> listed = PageIds(P->CurrentPage());
        for (int i = 0; i < P->List().count(); ++i)
            EXPECT_TRUE(listed.contains(IdOfRow(i)))
                << "line " << i << " is not on page " << P->CurrentPage();
        // Save must be enabled exactly while there are unsaved edits, in both directions.
        EXPECT_EQ(P->SaveAction()->isEnabled(), P->Modified());
        if (!P->Modified()) {
            // A product shown as saved must have an id, since id 0 is the new product not yet
            // stored.
            ASSERT_NE(id, 0) << "a new product shown as saved";
            const QMap<QString, QString> stored = Stored(id);
            // Only the delete check passes mayBeGone; for every other command an empty record
            // fails the name comparison below.
            if (stored.isEmpty() && mayBeGone)
                return;
            EXPECT_EQ(Box(P, "edtProductName")->text(), LineText(stored.value(QStringLiteral("productName"))))
                << "shown as saved, but the service has another product under its id";
            EXPECT_EQ(Box(P, "edtSeoTitle")->text(), LineText(stored.value(QStringLiteral("seoTitle"))));
        }
    }

    // The edit of product id (the box's text, the product's field) is on
    // screen, or stored when the window moved on.
    void ExpectEditKept(int id, const char* box, const char* field, const QString& text)
    {
        // The window's promises are checked first, then the edit itself.
        ExpectConsistent();
        // Still on the edited product: the text must be on screen, and when it is marked saved it
        // must also be stored.
        if (P->CurrentId() == id) {
            EXPECT_EQ(Box(P, box)->text(), text) << "the edit is gone";
            if (!P->Modified()) {
                EXPECT_EQ(ServerProduct(id).value(QLatin1String(field)), text)
                    << "marked saved, but not stored";
            }
        } else {
            // Once the window moved on, the edit can only have survived by being stored.
            EXPECT_EQ(ServerProduct(id).value(QLatin1String(field)), text)
                << "moved on without the edit stored";
        }
    }

    // Captures id by reference. The table is built before any set-up runs and the set-ups assign
    // id later, so the filter reads the id of the current run; the int must outlive the table.
    static std::function<bool(const TDbChange&)> Product(const int& id)
    {
        return [&id](const TDbChange& c) {
            return c.Table == QLatin1String("products") && c.Value(QStringLiteral("id")).toInt() == id;
        };
    }
    // Matches by the typed name, because a new product has id 0 until saved. Like Product, it
    // captures by reference, so it reads the name the set-up typed.
    static std::function<bool(const TDbChange&)> ProductNamed(const QString& name)
    {
        return [&name](const TDbChange& c) {
            return c.Table == QLatin1String("products") && c.Value(QStringLiteral("productName")) == name;
        };
    }
};

// Each entry gives a name, a set-up, the command, a check, a filter picking the command's database
// changes, and a list. Commands that only look around give no filter.
TEST_F(ProductsTorture, ProductsWindow)
{
    // Shared by reference with every lambda, so the values one run's set-up assigns are the ones
    // its command and check read.
    int id = 0, target = 0;
    QString text, code;
    // The first product with its title edited.
    const auto edited = [&](TTortureRun& run) {
        Clean(run);
        id = P->CurrentId();
        text = Next("Torture title");
        Retype(Box(P, "edtSeoTitle"), text);
    };
    const auto titleKept = [&](TTortureRun&) { ExpectEditKept(id, "edtSeoTitle", "seoTitle", text); };
    const auto consistent = [&](TTortureRun&) { ExpectConsistent(); };
    const QStringList locks{QStringLiteral("locks")};
    const std::vector<TTortureCommand> table{
        {QStringLiteral("open the products window"),
         [&](TTortureRun& run) {
             Clean(run);
             P->close();
         },
         [&](TTortureRun&) { Command("mnuProducts"); },
         consistent,
         {},
         {}},
        {QStringLiteral("next page, saving the edits"), edited,
         [&](TTortureRun& run) {
             // Queued before the click, because the save question comes up inside it.
             run.Answers.Answer(MsgYes); // Save Changes
             FindNamed<QPushButton>(P, QStringLiteral("btnNextPage"))->click();
         },
         titleKept, Product(id), locks},
        {QStringLiteral("previous page"),
         [&](TTortureRun& run) {
             Clean(run);
             FindNamed<QPushButton>(P, QStringLiteral("btnNextPage"))->click();
             // Asserted so that the previous-page command has a page to go back from.
             ASSERT_EQ(P->CurrentPage(), 2);
         },
         [&](TTortureRun&) { FindNamed<QPushButton>(P, QStringLiteral("btnPrevPage"))->click(); },
         consistent,
         {},
         {}},
        {QStringLiteral("another product, saving the edits"), edited,
         [&](TTortureRun& run) {
             run.Answers.Answer(MsgYes);
             P->List().setCurrentRow(1);
         },
         titleKept, Product(id), locks},
        {QStringLiteral("find a product on another page, saving the edits"),
         [&](TTortureRun& run) {
             edited(run);
             // The fourth product on page 2, offset 28 in sort order, so the find has to change
             // page. Its code is read from the service before the command runs.
             target = PageIds(2).value(3);
             code = ServerProduct(target).value(QStringLiteral("productCode"));
         },
         [&](TTortureRun& run) {
             run.Answers.Answer(MsgYes);
             // The script runs when the find dialog opens. OK is clicked only once it is enabled,
             // as it is after a search has listed a result; a failed search leaves it disabled.
             run.Dialogs.Then(TModalScript::Do([&](QDialog& d) {
                 Box(&d, "edtFind")->setText(code);
                 TModalScript::ClickButton(d, QStringLiteral("btnFind"));
                 if (FindNamed<QPushButton>(&d, QStringLiteral("btnOK"))->isEnabled())
                     TModalScript::ClickButton(d, QStringLiteral("btnOK"));
             }));
             Key(Qt::Key_F);
         },
         titleKept, Product(id), locks},
        {QStringLiteral("add new, saving the edits"), edited,
         [&](TTortureRun& run) {
             run.Answers.Answer(MsgYes);
             Key(Qt::Key_I);
         },
         titleKept, Product(id), locks},
        {QStringLiteral("cancel changes"),
         edited,
         [&](TTortureRun& run) {
             run.Answers.Answer(MsgYes); // Abandon Changes
             // Escape, with no modifier, is the cancel key here; the queued Yes answers its
             // abandon question.
             Key(Qt::Key_Escape, Qt::NoModifier);
         },
         [&](TTortureRun&) {
             ExpectConsistent();
             // If abandoning failed, the edits must still be on screen; when it worked, only
             // consistency is checked.
             if (P->Modified()) {
                 EXPECT_EQ(Box(P, "edtSeoTitle")->text(), text);
             }
         },
         {},
         {}},
        {QStringLiteral("a changed set-up, saving the edits"),
         [&](TTortureRun& run) {
             edited(run);
             // Posting the set-up-saved message leaves it pending until the products window is
             // next activated.
             Window->Host().Messages().Post(TFormMessage::ProductConfigSaved, QStringLiteral("set-up saved"));
         },
         [&](TTortureRun& run) {
             run.Answers.Answer(MsgYes); // Save Changes
             // Activating the main window and then P gives the products window an activation,
             // where the pending set-up change asks about the unsaved edits.
             QApplication::setActiveWindow(Window.get());
             QApplication::setActiveWindow(P);
         },
         titleKept, Product(id), locks},
        {QStringLiteral("save a renamed product"),
         [&](TTortureRun& run) {
             Clean(run);
             id = P->CurrentId();
             text = Next("Torture name");
             // The name is edited here, so the save also goes through the name checks.
             Retype(Box(P, "edtProductName"), text);
         },
         [&](TTortureRun&) { FindNamed<QPushButton>(P, QStringLiteral("btnSave"))->click(); },
         [&](TTortureRun&) { ExpectEditKept(id, "edtProductName", "productName", text); }, Product(id),
         locks},
        {QStringLiteral("save a new product"),
         [&](TTortureRun& run) {
             Clean(run);
             // The new product is typed but not saved; the command below is its first save.
             text = TypeNewProduct();
         },
         [&](TTortureRun&) { Key(Qt::Key_S); },
         [&](TTortureRun&) {
             // The typed name must stay on screen whether or not the save went through.
             ExpectConsistent();
             EXPECT_EQ(Box(P, "edtProductName")->text(), text);
         },
         ProductNamed(text), locks},
        {QStringLiteral("delete a product"),
         [&](TTortureRun& run) {
             // The product deleted is one just saved, so no page uses it and the delete is not
             // refused as in use.
             Clean(run);
             text = TypeNewProduct();
             Key(Qt::Key_S);
             // The asserts make sure the set-up's own save stored the product before its id is
             // taken.
             ASSERT_FALSE(P->Modified());
             id = P->CurrentId();
         },
         [&](TTortureRun& run) {
             run.Answers.Answer(MsgYes); // Delete Product
             TriggerAction(P->DeleteAction());
         },
         [&](TTortureRun& run) {
             // Only a reply that broke off (CutReply) lets the service lack the record while the
             // window still shows it.
             ExpectConsistent(run.Fault == TCallFaults::TKind::CutReply);
             EXPECT_EQ(Box(P, "edtProductName")->text(), text) << "the product left the screen undeleted";
         },
         Product(id), locks},
    };
    // Each command runs under TCallTorture, and its result is recorded as a test property under
    // the command's name.
    for (const TTortureCommand& command : table)
        RecordProperty(command.Name.toStdString(), Torture->Run(command));
}

// The template editors: a new list view template, an existing detail view
// template opened through its chooser, and the cart template.
TEST_F(ProductsTorture, Templates)
{
    QString text;
    // Collects every visible template editor among the top-level widgets.
    const auto editors = [] {
        QList<TfrmEditShopTemplate*> open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* e = qobject_cast<TfrmEditShopTemplate*>(w); e && e->isVisible())
                open << e;
        return open;
    };
    // Closes every editor, dropping its changes.
    const auto closeAll = [&](TTortureRun& run) {
        // A modified editor gets No queued before close, so it closes and drops its changes.
        for (TfrmEditShopTemplate* e : editors()) {
            if (e->Modified())
                run.Answers.Answer(MsgNo); // Do Not Save Changes
            e->close();
        }
        ASSERT_TRUE(editors().isEmpty());
    };
    // Each command opens at most one editor. This expects exactly one and returns it, or null
    // through value(0) when none opened.
    const auto editor = [&]() -> TfrmEditShopTemplate* {
        const QList<TfrmEditShopTemplate*> open = editors();
        EXPECT_EQ(open.size(), 1);
        return open.value(0);
    };
    // Reads a stored template's name and text straight from the service, for comparing with an
    // editor.
    const auto templateText = [&](int id) {
        TfrmDataWebRqst rq(Window->HostId());
        rq.AddIntParam(QStringLiteral("templateId"), id);
        rq.Execute(QStringLiteral("piShopGetTemplate"));
        return std::pair{rq.Results().AsString(QStringLiteral("name")),
                         rq.Results().AsString(QStringLiteral("template"))};
    };
    // The cart template is a field of the shop config, not a stored template with an id.
    const auto cartText = [&] {
        TfrmDataWebRqst rq(Window->HostId());
        rq.Execute(QStringLiteral("piShopGetConfig"));
        return rq.Results().AsString(QStringLiteral("cartTemplate"));
    };
    // The name typed (stored templates) and a line added to the text.
    const auto edit = [&](TfrmEditShopTemplate* e, bool named) {
        ASSERT_TRUE(e);
        Activate(e);
        text = Next("Torture template");
        if (named)
            Retype(Box(e, "edtTemplateName"), text);
        // Inserted at position 0, so the text always holds the run's paragraph, e.g. "<p>Torture
        // template 4</p>".
        e->Editor().InsertText(QStringLiteral("<p>") + text + QStringLiteral("</p>"), 0);
        ASSERT_TRUE(e->Modified());
    };
    // Whatever failed, the editor shows the edits, as unsaved or as stored.
    const auto kept = [&](bool named) {
        // named is captured by value because kept returns before the check runs. text stays by
        // reference, so the check sees the latest edit.
        return [&, named](TTortureRun&) {
            TfrmEditShopTemplate* e = editor();
            ASSERT_TRUE(e);
            EXPECT_TRUE(e->Editor().Text().contains(text)) << "the edit is gone";
            if (named) {
                EXPECT_EQ(Box(e, "edtTemplateName")->text(), text);
            }
            EXPECT_EQ(e->SaveAction()->isEnabled(), e->Modified());
            if (e->Modified())
                return;
            if (!named) {
                EXPECT_EQ(cartText(), e->Editor().Text()) << "marked saved, but not stored";
            } else {
                // A template marked saved must match both the typed name and the editor text under
                // the editor's TemplateId.
                EXPECT_EQ(templateText(e->TemplateId()), std::pair(text, e->Editor().Text()))
                    << "marked saved, but the service has another template under its id";
            }
        };
    };
    // Matches shop_templates rows by the name of the current run, read through the reference when
    // the filter runs.
    const auto storedTemplate = [&](const TDbChange& c) {
        return c.Table == QLatin1String("shop_templates") && c.Value(QStringLiteral("name")) == text;
    };
    const std::vector<TTortureCommand> table{
        {QStringLiteral("save a new list view template"),
         [&](TTortureRun& run) {
             // Starts from no editors, so editor() can expect exactly the one the menu opens.
             closeAll(run);
             Command("mnuProductsListTemplatesAdd");
             edit(editor(), true);
         },
         [&](TTortureRun&) { FindNamed<QPushButton>(editor(), QStringLiteral("btnSave"))->click(); },
         kept(true),
         storedTemplate,
         {QStringLiteral("locks")}},
        {QStringLiteral("open a detail view template"),
         closeAll,
         [&](TTortureRun& run) {
             // The chooser's OK takes whichever template it offers as selected.
             run.Dialogs.Then(TModalScript::Click(QStringLiteral("btnOK")));
             Command("mnuProductsDetailTemplatesEdit");
         },
         [&](TTortureRun&) {
             // No editor opens when the call fails, and the loop then checks nothing. Any editor
             // that does open must hold an unmodified copy of what is stored.
             for (TfrmEditShopTemplate* e : editors()) {
                 EXPECT_FALSE(e->Modified());
                 EXPECT_EQ(templateText(e->TemplateId()),
                           std::pair(Box(e, "edtTemplateName")->text(), e->Editor().Text()));
             }
         },
         {},
         {}},
        {QStringLiteral("save a detail view template"),
         [&](TTortureRun& run) {
             closeAll(run);
             run.Dialogs.Then(TModalScript::Click(QStringLiteral("btnOK")));
             Command("mnuProductsDetailTemplatesEdit");
             // The chooser script is queued before the menu command, because the chooser is modal.
             edit(editor(), true);
         },
         [&](TTortureRun&) { Key(static_cast<QWidget*>(editor()->Editor().Editor()), Qt::Key_S); },
         kept(true),
         storedTemplate,
         {QStringLiteral("locks")}},
        {QStringLiteral("save the cart template"),
         [&](TTortureRun& run) {
             closeAll(run);
             Command("mnuSettingsShoppingCart");
             // The cart editor has no name box, so only its text is edited.
             edit(editor(), false);
         },
         [&](TTortureRun&) { Key(static_cast<QWidget*>(editor()->Editor().Editor()), Qt::Key_S); },
         kept(false),
         [](const TDbChange& c) {
             // The cart template is stored in shop_settings under the name cartTemplate.
             return c.Table == QLatin1String("shop_settings") &&
                    c.Value(QStringLiteral("name")) == QLatin1String("cartTemplate");
         },
         {QStringLiteral("locks")}},
    };
    for (const TTortureCommand& command : table)
        RecordProperty(command.Name.toStdString(), Torture->Run(command));
}

// The page dialogs: the products of a page, and the importer.
TEST_F(ProductsTorture, PageProductsAndImporter)
{
    // Selects the seeds page in the main window; its thread id is the key of the page's product
    // list at the service.
    SelectPage(QStringLiteral("products/seeds"));
    const int seeds = ThreadOf(QStringLiteral("products/seeds"));
    QList<int> edited;  // the page's products as the dialog had them before OK
    QList<int> afterOk; // and after OK, when the dialog stayed open
    bool stayed = false, changed = false;
    // The product ids of a list widget's lines, in display order.
    const auto ids = [](const QListWidget* list) {
        QList<int> all;
        for (int i = 0; i < list->count(); ++i)
            all << list->item(i)->data(Qt::UserRole).toInt();
        return all;
    };
    // The seeds page's product ids as the service stores them, in its order.
    const auto stored = [&] {
        TfrmDataWebRqst rq(Window->HostId());
        rq.AddIntParam(QStringLiteral("pageThreadId"), seeds);
        rq.Execute(QStringLiteral("piShopGetPageProducts"));
        QList<int> all;
        for (TRemoteDataSet& r = rq.Results(); !r.Eof(); r.Next())
            all << r.AsInteger(QStringLiteral("productId"));
        return all;
    };
    QStringList names;
    QStringList columns; // the importer's name column after Insert
    // A product far down the list, to find.
    const int target = PageIds(3).value(2);
    const QString code = ServerProduct(target).value(QStringLiteral("productCode"));
    const std::vector<TTortureCommand> table{
        {QStringLiteral("page products: page, add, remove and save"),
         [&](TTortureRun&) {
             // Cleared for each run, so a run whose dialog never opens leaves edited empty.
             edited.clear();
             stayed = changed = false;
         },
         [&](TTortureRun& run) {
             run.Dialogs.Then(TModalScript::Do([&](QDialog& dialog) {
                 auto& d = static_cast<TfrmShopPageProducts&>(dialog);
                 auto* box = FindNamed<QComboBox>(&d, QStringLiteral("cboPage"));
                 // Moves to the next page of products before choosing one, to check the page box
                 // follows.
                 TModalScript::ClickButton(d, QStringLiteral("btnNextPage"));
                 EXPECT_EQ(box->currentIndex(), d.CurrentPage() - 1) << "the page box left the list";
                 d.Products()->clearSelection();
                 // Row Serial % count, then Serial is raised, so successive runs add different
                 // products and wrap at the list's end.
                 d.Products()->item(Serial++ % d.Products()->count())->setSelected(true);
                 TModalScript::ClickButton(d, QStringLiteral("btnAdd"));
                 d.PageProducts()->clearSelection();
                 d.PageProducts()->item(0)->setSelected(true);
                 // Remove asks first, so Yes is queued before the click.
                 run.Answers.Answer(MsgYes); // Remove Product
                 TModalScript::ClickButton(d, QStringLiteral("btnRemove"));
                 // Taken before OK: the list the user asked to save.
                 edited = ids(d.PageProducts());
                 TModalScript::ClickButton(d, QStringLiteral("btnOK"));
                 // A dialog still visible after OK did not save; the check then expects the list
                 // kept and marked changed.
                 stayed = d.isVisible();
                 changed = d.Changed();
                 afterOk = ids(d.PageProducts());
                 if (stayed) {
                     // Cancelling with changes asks, and No discards them so the reject can close
                     // the dialog.
                     run.Answers.Answer(MsgNo); // Do Not Save Changes
                     d.reject();
                 }
             }));
             Command("mnuPageAssignProducts");
         },
         [&](TTortureRun&) {
             if (edited.isEmpty())
                 return; // the dialog never opened
             if (stayed) {
                 EXPECT_TRUE(changed) << "a failed save marked the page's list saved";
                 EXPECT_EQ(afterOk, edited) << "a failed save changed the list";
             } else {
                 // Closed with OK: the stored list must equal the edited one, in the same order.
                 EXPECT_EQ(stored(), edited) << "closed with OK, but the page's list was not stored";
             }
         },
         [&](const TDbChange& c) {
             return c.Table == QLatin1String("shop_page_products") &&
                    c.Value(QStringLiteral("page_thread_id")).toInt() == seeds;
         },
         {QStringLiteral("locks")}},
        {QStringLiteral("page products: find on another page"),
         nullptr,
         [&](TTortureRun& run) {
             // The two scripts run in order: the first for the page-products dialog, the second
             // for the find dialog that its btnFind opens.
             run.Dialogs.Then(TModalScript::Do([&](QDialog& dialog) {
                 auto& d = static_cast<TfrmShopPageProducts&>(dialog);
                 // The page and first line are taken before Find, to tell a find that went nowhere
                 // from one that moved.
                 const int page = d.CurrentPage();
                 const QString first = d.Products()->item(0)->text();
                 TModalScript::ClickButton(d, QStringLiteral("btnFind"));
                 auto* box = FindNamed<QComboBox>(&d, QStringLiteral("cboPage"));
                 EXPECT_EQ(box->currentIndex(), d.CurrentPage() - 1) << "the page box left the list";
                 // Same page means the find did not move, and the list must be unchanged.
                 // Otherwise the target must be the selected line.
                 if (d.CurrentPage() == page) {
                     EXPECT_EQ(d.Products()->item(0)->text(), first) << "the list left its page";
                 } else {
                     ASSERT_TRUE(d.Products()->currentItem());
                     EXPECT_EQ(d.Products()->currentItem()->data(Qt::UserRole).toInt(), target);
                 }
                 d.reject();
             }));
             run.Dialogs.Then(TModalScript::Do([&](QDialog& d) {
                 Box(&d, "edtFind")->setText(code);
                 TModalScript::ClickButton(d, QStringLiteral("btnFind"));
                 if (FindNamed<QPushButton>(&d, QStringLiteral("btnOK"))->isEnabled())
                     TModalScript::ClickButton(d, QStringLiteral("btnOK"));
             }));
             Command("mnuPageAssignProducts");
         },
         nullptr,
         nullptr,
         {}},
        {QStringLiteral("importer: insert rows"),
         [&](TTortureRun&) { columns.clear(); },
         [&](TTortureRun& run) {
             // Names unique per run, e.g. "Imported 5 a" and "Imported 5 b".
             const QString batch = Next("Imported");
             names = QStringList{batch + QStringLiteral(" a"), batch + QStringLiteral(" b")};
             run.Dialogs.Then(TModalScript::Do([&](QDialog& dialog) {
                 auto& d = static_cast<TfrmProductsImport&>(dialog);
                 // Selects a field-map entry and replaces its data box text with the lines joined
                 // by newlines, one line per row.
                 const auto paste = [&](int entry, const QStringList& lines) {
                     d.FieldMap()->setCurrentRow(entry);
                     d.DataBox()->selectAll();
                     d.DataBox()->insertPlainText(lines.join(QLatin1Char('\n')));
                 };
                 // Entry 0 takes the names and entry 3 the URLs made from them with CleanUrlName.
                 paste(0, names);
                 QStringList urls;
                 for (const QString& n : names)
                     urls << CleanUrlName(n);
                 paste(3, urls);
                 TModalScript::ClickButton(d, QStringLiteral("btnInsert"));
                 // Entry 0 is selected again after Insert, to read the name column as the dialog
                 // now holds it.
                 d.FieldMap()->setCurrentRow(0);
                 columns = d.DataBox()->toPlainText().split(QLatin1Char('\n'));
                 d.reject();
             }));
             Command("mnuProductsImporter");
         },
         [&](TTortureRun&) {
             // columns stays empty when the dialog never opened, and then nothing is checked.
             if (!columns.isEmpty()) {
                 EXPECT_EQ(columns, names) << "the pasted column is gone";
             }
         },
         [&](const TDbChange& c) {
             // Picks new products rows whose name is one of this run's two.
             return c.Table == QLatin1String("products") &&
                    names.contains(c.Value(QStringLiteral("productName")));
         },
         {}},
    };
    for (const TTortureCommand& command : table)
        RecordProperty(command.Name.toStdString(), Torture->Run(command));
}

// The search set-up and the product set-up: each saves its whole record.
TEST_F(ProductsTorture, SearchAndProductSetUp)
{
    QString text;
    TfrmShopSearchConfig* searches = nullptr;
    TfrmShopConfig* setUp = nullptr;
    // Reads one field of the shop config from the service.
    const auto config = [&](const char* field) {
        TfrmDataWebRqst rq(Window->HostId());
        rq.Execute(QStringLiteral("piShopGetConfig"));
        return rq.Results().AsString(QLatin1String(field));
    };
    const auto storedSearch = [&] {
        TfrmDataWebRqst rq(Window->HostId());
        rq.Execute(QStringLiteral("piShopGetSearchConfig"));
        return rq.Results().AsString(QStringLiteral("searchName"));
    };
    // Opens (or brings up) a window and leaves it clean, then types text.
    const auto prepare = [&](auto*& window, const char* item, const char* name, const char* box) {
        return [&, item, name, box](TTortureRun& run) {
            // Leftover edits are abandoned, with Yes queued before the cancel action.
            if (window && window->isVisible() && window->Modified()) {
                run.Answers.Answer(MsgYes); // Abandon Changes
                TriggerAction(window->CancelAction());
            }
            if (!window || !window->isVisible()) {
                Command(item);
                // decltype(window) is a reference to a pointer; stripping both gives the window
                // class that TopLevel looks up by object name.
                window = TopLevel<std::remove_pointer_t<std::remove_reference_t<decltype(window)>>>(name);
            }
            ASSERT_TRUE(window && window->isVisible());
            Activate(window);
            ASSERT_FALSE(window->Modified());
            text = Next("Torture");
            Retype(Box(window, box), text);
            // The typed text must mark the window modified, or the save command would have nothing
            // to save.
            ASSERT_TRUE(window->Modified());
        };
    };
    const std::vector<TTortureCommand> table{
        {QStringLiteral("search set-up: save a search"),
         prepare(searches, "mnuProductsSearchSetUp", "frmShopSearchConfig", "edtSearchName"),
         [&](TTortureRun&) { FindNamed<QPushButton>(searches, QStringLiteral("btnSave"))->click(); },
         [&](TTortureRun&) {
             EXPECT_EQ(Box(searches, "edtSearchName")->text(), text) << "the edit is gone";
             // The search list's selected line must show the name typed.
             EXPECT_EQ(FindNamed<QListWidget>(searches, QStringLiteral("lstSearch"))->currentItem()->text(),
                       text);
             if (!searches->Modified()) {
                 EXPECT_EQ(storedSearch(), text) << "marked saved, but not stored";
             }
         },
         [](const TDbChange& c) { return c.Table == QLatin1String("shop_searches"); },
         {QStringLiteral("locks")}},
        {QStringLiteral("set-up: save"),
         prepare(setUp, "mnuProductsSetUp", "frmShopConfig", "edtPmxCol1Desc"),
         [&](TTortureRun&) { FindNamed<QPushButton>(setUp, QStringLiteral("btnSave"))->click(); },
         [&](TTortureRun&) {
             // The typed column description must stay on screen whether or not the save went
             // through.
             EXPECT_EQ(Box(setUp, "edtPmxCol1Desc")->text(), text) << "the edit is gone";
             if (!setUp->Modified()) {
                 EXPECT_EQ(config("pmxCol1Desc"), text) << "marked saved, but not stored";
             }
         },
         [](const TDbChange& c) { return c.Table == QLatin1String("shop_settings"); },
         {QStringLiteral("locks")}},
    };
    for (const TTortureCommand& command : table)
        RecordProperty(command.Name.toStdString(), Torture->Run(command));
}

} // namespace
