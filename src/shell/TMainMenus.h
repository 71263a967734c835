#pragma once
// The menus, their items and the tool buttons of the main window, with the
// captions users know and the object names the code and tests find them by.

#include <QObject>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

class TMainMenus : public QObject
{
    Q_OBJECT
public:
    explicit TMainMenus(QMainWindow& window);

    // File
    QAction* Login;
    QAction* LoginAs;
    QAction* Logout;
    QAction* Save;
    QAction* Cancel;
    QAction* Refresh;
    QAction* RefreshSites;
    QAction* Exit;
    // Edit: the editors' own menu, placed by PlaceEditMenu.
    QMenu* EditMenu = nullptr;
    QAction* Undo = nullptr;
    QAction* Redo = nullptr;
    QAction* Cut = nullptr;
    QAction* Copy = nullptr;
    QAction* Paste = nullptr;
    QAction* SelectAll = nullptr;
    QAction* Find = nullptr;
    QAction* FindAgain = nullptr;
    QAction* Replace = nullptr;
    QAction* Restore = nullptr;
    // Page
    QMenu* PageMenu;
    QAction* AddPage;
    QAction* AddChildPage;
    QAction* DeletePage;
    QAction* Preview;
    QAction* Publish;
    QAction* EditContent;
    QAction* EditUrl;
    QAction* ClassSeparator;
    QAction* FormDesigner;
    QAction* NewArticle;
    QAction* ManageArticles;
    QAction* ArticlesSetup;
    QAction* CustomPhp;
    QAction* ProductTemplates;
    QAction* AssignProducts;
    // top level
    QAction* Images;
    QAction* Resources;
    QAction* Products;
    QAction* Backup;
    // Settings
    QMenu* SettingsMenu;
    QAction* WebsiteOptions;
    QAction* WebsiteCss;
    QMenu* WidgetForms;
    QAction* WidgetFormsAdd;
    QAction* WidgetFormsEdit;
    QAction* WidgetFormsDelete;
    QAction* ModuleSeparator;
    QAction* Passwording;
    QAction* Analytics;
    QMenu* ArticlesMenu;
    QAction* ArticlesMenuAction;
    QMenu* ProductsMenu;
    QAction* ProductsMenuAction;
    QAction* ProductSearchSetUp;
    QAction* ShoppingCart;
    QAction* SiteSearch;
    // Windows
    QMenu* WindowsMenu;
    // Help
    QAction* UpgradeInfo;
    QAction* Options;
    QAction* Manual;
    QAction* Tutorial;
    QAction* CheatSheet;
    QAction* About;

    // Tool buttons above the page tabs.
    QToolBar* ToolBar;
    QAction* BtnSave;
    QAction* BtnCancel;
    QAction* BtnPublish;
    QAction* BtnFind;
    QAction* BtnPreview;
    QAction* BtnLivePreview; // checkable: the live preview beside the content's editor

    // The window's keys and the items they run (the cheat sheet lists them).
    struct TKey
    {
        int Key;
        Qt::KeyboardModifiers Mods;
        QAction* Action;
    };
    QList<TKey> Keys() const;
    // A key as the menus show it ("F9", "Ctrl+Shift+S").
    static QString KeyText(const TKey& key);

    // Puts the Edit menu between File and Page and takes its items.
    void PlaceEditMenu(QMenu* edit);

    // Every item that depends on a module, with the separators before them:
    // hidden while logged out.
    QList<QAction*> ModuleItems() const;
    // The class-dependent items of the Page menu.
    QList<QAction*> ClassItems() const;
    // The items that open the windows of the modules (settings, articles,
    // products, forms): each works once a module gives it its command.
    QList<QAction*> ModuleCommandItems() const;

private:
    QMainWindow& Window;
    QAction* Item(QMenu* menu, const char* name, const QString& caption);
    QMenu* SubMenu(QMenu* menu, const char* name, const QString& caption, QAction** asAction = nullptr);
    void ShowKeys();
};
