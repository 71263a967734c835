/*
 * Builds the main window's menu bar, the items placed directly on that bar and the page tool bar,
 * and keeps each action it needs in a named member. The constructor creates every action through
 * Item and SubMenu, which give each one an object name. It then calls ShowKeys, which writes the
 * key of each entry in Keys() into that action's caption, because those keys are handled by the
 * window's key filter rather than by action shortcuts. PlaceEditMenu later takes an Edit menu
 * built elsewhere, moves it in front of the Page menu and picks out its items by object name.
 * ModuleItems, ClassItems and ModuleCommandItems return fixed groups of these actions.
 */
#include "TMainMenus.h"

#include "TTextUtils.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <functional>

// Creates an action owned by the window and gives it an object name, so it can be found by that
// name later. With a null menu the action is left unplaced, so the caller can add it to the menu
// bar or the tool bar itself.
QAction* TMainMenus::Item(QMenu* menu, const char* name, const QString& caption)
{
    auto* a = new QAction(caption, &Window);
    a->setObjectName(QString::fromLatin1(name));
    if (menu)
        menu->addAction(a);
    return a;
}

// The submenu's own action gets the name plus "Item", so the menu "mnuSettingsArticles" and its
// action "mnuSettingsArticlesItem" never share a name. asAction is optional; it is used where that
// action is stored, as ArticlesMenuAction and ProductsMenuAction are, which ModuleItems returns.
QMenu* TMainMenus::SubMenu(QMenu* menu, const char* name, const QString& caption, QAction** asAction)
{
    auto* sub = new QMenu(caption, &Window);
    sub->setObjectName(QString::fromLatin1(name));
    QAction* a = menu->addMenu(sub);
    a->setObjectName(QString::fromLatin1(name) + QStringLiteral("Item"));
    if (asAction)
        *asAction = a;
    return sub;
}

// The window is the QObject parent, so this object is deleted along with the window; the reference
// is kept for later use by Item, SubMenu and PlaceEditMenu.
TMainMenus::TMainMenus(QMainWindow& window) : QObject(&window), Window(window)
{
    QMenuBar* bar = window.menuBar();
    auto top = [&](const char* name, const QString& caption) {
        auto* m = new QMenu(caption, &window);
        m->setObjectName(QString::fromLatin1(name));
        bar->addMenu(m);
        return m;
    };

    // Some captions already contain their key after a run of spaces, such as "Save Changes
    // Ctrl+S". ShowKeys leaves a caption alone when CaptionKey finds the same key text in it.
    QMenu* file = top("mnuFile", QStringLiteral("&File"));
    Login = Item(file, "mnuFileLogin", QStringLiteral("Login"));
    LoginAs = Item(file, "mnuFileLoginAs", QStringLiteral("Login As ..."));
    Logout = Item(file, "mnuFileLogout", QStringLiteral("Logout"));
    file->addSeparator();
    Save = Item(file, "mnuFileSave", QStringLiteral("Save Changes       Ctrl+S"));
    Cancel = Item(file, "mnuFileCancel", QStringLiteral("Cancel Changes     Esc"));
    file->addSeparator();
    Refresh = Item(file, "mnuFileRefresh", QStringLiteral("Refresh                  F5"));
    RefreshSites = Item(file, "mnuFileRefreshSites", QStringLiteral("Refresh Sites List   Shift+F5"));
    file->addSeparator();
    Exit = Item(file, "mnuFileExit", QStringLiteral("Exit"));

    PageMenu = top("mnuPage", QStringLiteral("&Page"));
    AddPage = Item(PageMenu, "mnuPageAdd", QStringLiteral("Add New Page..."));
    AddChildPage = Item(PageMenu, "mnuPageAddChild", QStringLiteral("Add New &Child Page..."));
    DeletePage = Item(PageMenu, "mnuPageDelete", QStringLiteral("&Delete"));
    PageMenu->addSeparator();
    Preview = Item(PageMenu, "mnuPagePreview", QStringLiteral("Preview"));
    Publish = Item(PageMenu, "mnuPagePublish", QStringLiteral("Publish              Ctrl+Shift+S"));
    EditContent = Item(PageMenu, "mnuPageEditContent", QStringLiteral("Edit Content     F2"));
    EditUrl = Item(PageMenu, "mnuPageEditUrl", QStringLiteral("Edit URL..."));
    // The separator gets a name and a member because ModuleItems returns it together with the
    // module actions that follow it.
    ClassSeparator = PageMenu->addSeparator();
    ClassSeparator->setObjectName(QStringLiteral("mnuPageClassSeparator"));
    FormDesigner = Item(PageMenu, "mnuPageFormDesigner", QStringLiteral("Form Designer..."));
    NewArticle = Item(PageMenu, "mnuPageNewArticle", QStringLiteral("New Articles Post..."));
    ManageArticles = Item(PageMenu, "mnuPageManageArticles", QStringLiteral("Manage Articles Posts..."));
    ArticlesSetup = Item(PageMenu, "mnuPageArticlesSetup", QStringLiteral("Articles Setup..."));
    CustomPhp = Item(PageMenu, "mnuPageCustomPhp", QStringLiteral("Custom PHP Config..."));
    ProductTemplates = Item(PageMenu, "mnuPageProductTemplates", QStringLiteral("Product Page Templates..."));
    AssignProducts = Item(PageMenu, "mnuPageAssignProducts", QStringLiteral("Assign Products..."));

    // These four are added to the menu bar itself as plain clickable items, not placed inside any
    // menu.
    Images = Item(nullptr, "mnuImages", QStringLiteral("Images..."));
    Resources = Item(nullptr, "mnuResources", QStringLiteral("Resources..."));
    Products = Item(nullptr, "mnuProducts", QStringLiteral("Products..."));
    Backup = Item(nullptr, "mnuBackup", QStringLiteral("Backup..."));
    for (QAction* a : {Images, Resources, Products, Backup})
        bar->addAction(a);

    SettingsMenu = top("mnuSettings", QStringLiteral("&Settings"));
    WebsiteOptions = Item(SettingsMenu, "mnuSettingsWebsiteOptions", QStringLiteral("Website Options..."));
    WebsiteCss = Item(SettingsMenu, "mnuSettingsWebsiteCss", QStringLiteral("Website CSS..."));
    WidgetForms = SubMenu(SettingsMenu, "mnuSettingsWidgetForms", QStringLiteral("Widget Forms"));
    WidgetFormsAdd = Item(WidgetForms, "mnuWidgetFormsAdd", QStringLiteral("Add..."));
    WidgetFormsEdit = Item(WidgetForms, "mnuWidgetFormsEdit", QStringLiteral("Edit..."));
    WidgetFormsDelete = Item(WidgetForms, "mnuWidgetFormsDelete", QStringLiteral("Delete..."));
    ModuleSeparator = SettingsMenu->addSeparator();
    ModuleSeparator->setObjectName(QStringLiteral("mnuSettingsModuleSeparator"));
    Passwording = Item(SettingsMenu, "mnuSettingsPasswording", QStringLiteral("Passwording (PWM)..."));
    Analytics = Item(SettingsMenu, "mnuSettingsAnalytics", QStringLiteral("Google Analytics (GAN)..."));
    ArticlesMenu =
        SubMenu(SettingsMenu, "mnuSettingsArticles", QStringLiteral("Articles (ART)"), &ArticlesMenuAction);
    // The Articles submenu items are not stored in members; ModuleCommandItems reaches them by
    // walking the submenu.
    Item(ArticlesMenu, "mnuArticlesSetup", QStringLiteral("Setup..."));
    QMenu* listTemplates =
        SubMenu(ArticlesMenu, "mnuArticlesListTemplates", QStringLiteral("List Templates"));
    Item(listTemplates, "mnuArticlesListTemplatesAdd", QStringLiteral("Add..."));
    Item(listTemplates, "mnuArticlesListTemplatesEdit", QStringLiteral("Edit..."));
    Item(listTemplates, "mnuArticlesListTemplatesDelete", QStringLiteral("Delete..."));
    Item(ArticlesMenu, "mnuArticlesSearchSetup", QStringLiteral("Articles Search Setup..."));
    ProductsMenu =
        SubMenu(SettingsMenu, "mnuSettingsProducts", QStringLiteral("Products (PDB)"), &ProductsMenuAction);
    QMenu* listViews =
        SubMenu(ProductsMenu, "mnuProductsListTemplates", QStringLiteral("List View Templates"));
    Item(listViews, "mnuProductsListTemplatesAdd", QStringLiteral("Add..."));
    Item(listViews, "mnuProductsListTemplatesEdit", QStringLiteral("Edit..."));
    Item(listViews, "mnuProductsListTemplatesDelete", QStringLiteral("Delete..."));
    QMenu* detailViews =
        SubMenu(ProductsMenu, "mnuProductsDetailTemplates", QStringLiteral("Detail View Templates"));
    Item(detailViews, "mnuProductsDetailTemplatesAdd", QStringLiteral("Add..."));
    Item(detailViews, "mnuProductsDetailTemplatesEdit", QStringLiteral("Edit..."));
    Item(detailViews, "mnuProductsDetailTemplatesDelete", QStringLiteral("Delete..."));
    Item(ProductsMenu, "mnuProductsDefaultTemplates", QStringLiteral("Set Default Templates..."));
    ProductSearchSetUp =
        Item(ProductsMenu, "mnuProductsSearchSetUp", QStringLiteral("Product Search Set Up..."));
    Item(ProductsMenu, "mnuProductsSetUp", QStringLiteral("Product Set Up..."));
    Item(ProductsMenu, "mnuProductsImporter", QStringLiteral("Product Importer..."));
    ShoppingCart = Item(SettingsMenu, "mnuSettingsShoppingCart", QStringLiteral("Shopping Cart (SCM)..."));
    SiteSearch = Item(SettingsMenu, "mnuSettingsSiteSearch", QStringLiteral("Site Search (SM)..."));

    WindowsMenu = top("mnuWindows", QStringLiteral("&Windows"));

    QMenu* help = top("mnuHelp", QStringLiteral("&Help"));
    UpgradeInfo = Item(help, "mnuHelpUpgradeInfo", QStringLiteral("Upgrade Information..."));
    Options = Item(help, "mnuHelpOptions", QStringLiteral("Brisko Options..."));
    help->addSeparator();
    Manual = Item(help, "mnuHelpManual", QStringLiteral("On Line Manual"));
    Tutorial = Item(help, "mnuHelpTutorial", QStringLiteral("Tutorial"));
    CheatSheet = Item(help, "mnuHelpCheatSheet", QStringLiteral("Cheat Sheet"));
    help->addSeparator();
    About = Item(help, "mnuHelpAbout", QStringLiteral("About..."));

    ToolBar = new QToolBar(QStringLiteral("Page"), &window);
    ToolBar->setObjectName(QStringLiteral("tbPage"));
    ToolBar->setMovable(false);
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Each tool bar action is created unplaced through Item and then added only to the tool bar,
    // with its hint as the tooltip.
    auto button = [&](const char* name, const QString& caption, const QString& hint) {
        QAction* a = Item(nullptr, name, caption);
        a->setToolTip(hint);
        // A tool button would drop the "..." of "Find..." and "Preview...".
        a->setIconText(caption);
        ToolBar->addAction(a);
        return a;
    };
    BtnSave =
        button("btnSave", QStringLiteral("Save"), QStringLiteral("Save current changes to the Website"));
    BtnCancel =
        button("btnCancel", QStringLiteral("Cancel"), QStringLiteral("Cancel current changes to the Website"));
    BtnPublish = button("btnPublish", QStringLiteral("Publish"), QStringLiteral("Publish the current page"));
    BtnFind = button("btnFind", QStringLiteral("Find..."), QStringLiteral("Find a Website (F4)"));
    BtnPreview =
        button("btnPreview", QStringLiteral("Preview..."), QStringLiteral("Preview the current page"));
    BtnLivePreview = button("btnLivePreview", QStringLiteral("Live Preview"),
                            QStringLiteral("Show the page beside its editor as the website shows it, "
                                           "following every edit (Ctrl+F12)"));
    // Checkable, so triggering it flips a checked state instead of only firing once.
    BtnLivePreview->setCheckable(true);
    // Must run after every action named in Keys() exists, because Keys() reads these members. Edit
    // menu actions are not in Keys(), so a later PlaceEditMenu does not affect the captions
    // written here.
    ShowKeys();
}

void TMainMenus::ShowKeys()
{
    // The keys run their items through the window's key filter, not through
    // shortcuts of the actions (those would fire a second time, and not from
    // every control); so the key is written beside the caption. In a menu
    // the tab puts it in the menu's column of keys; a menu bar item has no
    // such column and shows it after a gap. A tool button's hint names it.
    for (const TKey& k : Keys()) {
        QAction* a = k.Action;
        const QString key = KeyText(k);
        // Skips an action whose key is already shown. For example, BtnFind's hint "Find a Website
        // (F4)" contains "(F4)", so its caption stays "Find...".
        if (CaptionKey(a->text()) == key ||
            a->toolTip().contains(QStringLiteral("(") + key + QStringLiteral(")")))
            continue;
        // An action counts as being in a menu when any object it is attached to is a QMenu. Images
        // sits only on the QMenuBar, so it becomes "Images...  F11"; WebsiteOptions is in the
        // Settings menu, so it becomes "Website Options...  " plus a tab plus "F9".
        bool inMenu = false;
        for (QObject* o : a->associatedObjects())
            inMenu = inMenu || qobject_cast<QMenu*>(o);
        // The caption is rebuilt from CaptionCommand of the current text, so any key text already
        // in it is not simply appended to again.
        a->setText(CaptionCommand(a->text()) + (inMenu ? QStringLiteral("  \t") : QStringLiteral("  ")) +
                   key);
    }
}

QString TMainMenus::KeyText(const TKey& key)
{
    // Key and modifiers are combined into one sequence; NativeText gives the platform's own
    // spelling of it, for example "Ctrl+S" on Windows or Linux.
    return QKeySequence(key.Key | static_cast<int>(key.Mods)).toString(QKeySequence::NativeText);
}

// The Edit menu is built elsewhere and already sits on the bar; removing it and inserting it again
// before the Page menu places it between File and Page.
void TMainMenus::PlaceEditMenu(QMenu* edit)
{
    EditMenu = edit;
    QMenuBar* bar = Window.menuBar();
    bar->removeAction(edit->menuAction());
    bar->insertMenu(PageMenu->menuAction(), edit);
    // findChild searches the QObject children of edit, so each Edit action must be parented under
    // that menu. A name that is not found leaves that member null.
    auto item = [edit](const char* name) { return edit->findChild<QAction*>(QString::fromLatin1(name)); };
    Undo = item("mnuEditUndo");
    Redo = item("mnuEditRedo");
    Cut = item("mnuEditCut");
    Copy = item("mnuEditCopy");
    Paste = item("mnuEditPaste");
    SelectAll = item("mnuEditSelectAll");
    Find = item("mnuEditFind");
    FindAgain = item("mnuEditFindAgain");
    Replace = item("mnuEditReplace");
    Restore = item("mnuEditRestore");
}

QList<QAction*> TMainMenus::ModuleItems() const
{
    // Holds both separators and the two submenu actions, but not the items inside those submenus,
    // which are reached only through their submenu actions.
    return {ClassSeparator,  NewArticle,       ManageArticles, ArticlesSetup,      FormDesigner,
            CustomPhp,       ProductTemplates, AssignProducts, Products,           Backup,
            ModuleSeparator, Passwording,      Analytics,      ArticlesMenuAction, ProductsMenuAction,
            ShoppingCart,    SiteSearch};
}

QList<QAction*> TMainMenus::ClassItems() const
{
    // These are the class-dependent Page menu items that follow ClassSeparator; ModuleItems also
    // contains all seven of them.
    return {FormDesigner, NewArticle,       ManageArticles, ArticlesSetup,
            CustomPhp,    ProductTemplates, AssignProducts};
}

QList<QAction*> TMainMenus::ModuleCommandItems() const
{
    // Options here is the Help menu's "Brisko Options..." item, not a Settings menu entry.
    QList<QAction*> items{Products,  Backup,       WebsiteOptions, WebsiteCss, Passwording,
                          Analytics, ShoppingCart, SiteSearch,     Options};
    items += ClassItems();
    // The settings submenus, all the way down.
    std::function<void(QMenu*)> collect = [&](QMenu* menu) {
        for (QAction* a : menu->actions())
            if (a->menu())
                collect(a->menu());
            else if (!a->isSeparator())
                items << a;
    };
    // No action appears twice in the result: the Page menu's ArticlesSetup and the submenu's
    // "mnuArticlesSetup" are different actions.
    for (QMenu* sub : {WidgetForms, ArticlesMenu, ProductsMenu})
        collect(sub);
    return items;
}

QList<TMainMenus::TKey> TMainMenus::Keys() const
{
    // Each entry pairs a key and its modifiers with an action, so the same key with different
    // modifiers reaches a different action. For example, F5 goes to Refresh and Shift+F5 to
    // RefreshSites, while F12 goes to Resources and Ctrl+F12 to BtnLivePreview.
    return {
        {Qt::Key_S, Qt::ControlModifier, Save},
        {Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, Publish},
        {Qt::Key_Escape, Qt::NoModifier, Cancel},
        {Qt::Key_F5, Qt::NoModifier, Refresh},
        {Qt::Key_F5, Qt::ShiftModifier, RefreshSites},
        {Qt::Key_F2, Qt::NoModifier, EditContent},
        {Qt::Key_F9, Qt::NoModifier, WebsiteOptions},
        {Qt::Key_F10, Qt::NoModifier, WebsiteCss},
        {Qt::Key_F11, Qt::NoModifier, Images},
        {Qt::Key_F12, Qt::NoModifier, Resources},
        {Qt::Key_F12, Qt::ControlModifier, BtnLivePreview},
        {Qt::Key_F4, Qt::NoModifier, BtnFind},
    };
}
