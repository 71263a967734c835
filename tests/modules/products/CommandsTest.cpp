// The main window's product commands: which window each opens under which
// kind key and caption, when the items show, and the close question of open
// product windows when the user logs out.

#include "TChildWindow.h"
#include "TFormInstance.h"
#include "TFormKindKeys.h"
#include "TMainMenus.h"
#include "TModalScript.h"
#include "TProductsMainFixture.h"
#include "TWidgetFinder.h"
#include "TfrmProducts.h"

#include <QLineEdit>
#include <QMenu>

namespace {

// A fixture on the main window with helpers that find a menu action by objectName and tell whether
// the user can see it.
class ProductCommands : public TProductsMainFixture
{
protected:
    QAction* Item(const char* name) { return FindNamed<QAction>(Window.get(), QLatin1String(name)); }
    // Shown, as far as the menus let the user reach it.
    bool Shown(const char* name)
    {
        QAction* item = Item(name);
        // A missing action counts as not shown rather than failing the test.
        return item && item->isVisible();
    }
};

TEST_F(ProductCommands, EachCommandOpensItsWindowUnderItsKindAndCaption)
{
    Start();
    // A product page is selected first, since the page commands below title their dialogs with its
    // name, Garden Tools.
    SelectPage(QStringLiteral("products/tools"));
    const QString site = Window->WebsiteName();
    const struct
    {
        const char* Item;
        const char* Window;
        qint64 Kind;
        QString Caption;
    } windows[] = {
        {"mnuProducts", "frmProducts", TFormKind::Products, QStringLiteral("Products - ") + site},
        {"mnuProductsSetUp", "frmShopConfig", TFormKind::ProductSetUp,
         QStringLiteral("Product Database Set Up - ") + site},
        {"mnuProductsSearchSetUp", "frmShopSearchConfig", TFormKind::ProductSearchSetUp,
         QStringLiteral("Products Search Set Up - ") + site},
        {"mnuSettingsShoppingCart", "frmEditShopTemplate", TFormKind::ShoppingCartTemplate,
         QStringLiteral("Edit Shopping Cart Template - ") + site},
        {"mnuProductsListTemplatesAdd", "frmEditShopTemplate", TFormKind::ProductListTemplate(0),
         QStringLiteral("Edit List View Template - ") + site + QStringLiteral(" - ")},
        {"mnuProductsDetailTemplatesAdd", "frmEditShopTemplate", TFormKind::ProductDetailTemplate(0),
         QStringLiteral("Edit Detail View Template - ") + site + QStringLiteral(" - ")},
    };
    // Each command has to leave a visible top-level window with the expected object name and kind
    // key. The Add items open an unsaved template under key 0, and its caption ends in " - " with
    // no name after it.
    for (const auto& w : windows) {
        SCOPED_TRACE(w.Item);
        Command(w.Item);
        QWidget* found = nullptr;
        // Scans every top-level window because one window class opens under several kinds, so only
        // the kind key tells the shopping cart template from the list and detail ones.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String(w.Window) && top->isVisible() && TFormInstance::Of(top) &&
                TFormInstance::Of(top)->KindKey() == w.Kind)
                found = top;
        ASSERT_TRUE(found);
        EXPECT_EQ(found->windowTitle(), w.Caption);
    }
    // None of these commands may have shown a message box.
    EXPECT_TRUE(Answers.Texts().isEmpty()) << Answers.Texts().join(QLatin1Char('|')).toStdString();

    const struct
    {
        const char* Item;
        QString Caption;
    } dialogs[] = {
        {"mnuPageProductTemplates", QStringLiteral("Page Templates - Garden Tools")},
        {"mnuPageAssignProducts", QStringLiteral("Page Products - Garden Tools")},
        {"mnuProductsDefaultTemplates", QStringLiteral("Default Templates - All Pages")},
        {"mnuProductsImporter", QStringLiteral("Importer")},
        {"mnuProductsListTemplatesEdit", QStringLiteral("Edit a List View Template")},
        {"mnuProductsDetailTemplatesDelete", QStringLiteral("Delete a Detail View Template")},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.Item);
        TModalScript script;
        // Rejects the first modal dialog at once, so the loop checks only its caption and that
        // exactly one dialog came up.
        script.Then(TModalScript::Reject());
        Command(d.Item);
        ASSERT_EQ(script.Shown().size(), 1u);
        EXPECT_EQ(script.Shown()[0].Title, d.Caption);
    }
}

TEST_F(ProductCommands, ItemsFollowThePluginsTheRightAndThePageClass)
{
    Start();
    for (const char* item :
         {"mnuProducts", "mnuSettingsProductsItem", "mnuSettingsShoppingCart", "mnuProductsSearchSetUp"})
        EXPECT_TRUE(Shown(item)) << item;
    const struct
    {
        const char* Page;
        bool Assign;
        bool Templates;
    } pages[] = {{"products/tools", true, true}, {"products", true, true}, {"about", false, false}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.Page);
        SelectPage(QLatin1String(p.Page));
        EXPECT_EQ(Shown("mnuPageAssignProducts"), p.Assign);
        EXPECT_EQ(Shown("mnuPageProductTemplates"), p.Templates);
    }

    // Without the right, the set-up menus go; the products window stays.
    Window->close();
    Remember(QStringLiteral("editor"), QStringLiteral("editor"), true, 1);
    Restart();
    TriggerAction(Window->Menus().Login);
    ASSERT_TRUE(Window->IsLoggedIn());
    EXPECT_TRUE(Shown("mnuProducts"));
    for (const char* item : {"mnuSettingsProductsItem", "mnuSettingsShoppingCart"})
        EXPECT_FALSE(Shown(item)) << item;
    SelectPage(QStringLiteral("products/tools"));
    EXPECT_TRUE(Shown("mnuPageAssignProducts"));
    // Without the right, page templates go, but assigning products stays.
    EXPECT_FALSE(Shown("mnuPageProductTemplates"));
}

TEST_F(ProductCommands, LoggingOutAsksAnOpenProductWindowItsCloseQuestion)
{
    Start();
    TfrmProducts* products = OpenProducts();
    ASSERT_TRUE(products);
    Activate(products);
    FindNamed<QLineEdit>(products, QStringLiteral("edtSeoTitle"))->setText(QStringLiteral("unsaved"));
    ASSERT_TRUE(products->Modified());
    // The reply is queued before the logout because the close question is asked during it; Cancel
    // stops the logout and the user stays logged in.
    Answers.Answer(MsgCancel); // Cancel Close: the logout stops
    QApplication::setActiveWindow(Window.get());
    TriggerAction(Window->Menus().Logout);
    EXPECT_EQ(Answers.Last().Text,
              QStringLiteral(
                  "There are unsaved changes to the current Product. Do you want to save these changes?"));
    EXPECT_TRUE(Window->IsLoggedIn());
    EXPECT_TRUE(products->isVisible());
    // No drops the edits, so the second logout closes the product window and ends the session.
    Answers.Answer(MsgNo);
    TriggerAction(Window->Menus().Logout);
    EXPECT_FALSE(Window->IsLoggedIn());
    EXPECT_FALSE(products->isVisible());
}

} // namespace
