// Child windows: identities and collections, the Windows menus, the message
// board and the close chain.

#include "TFormInstance.h"
#include "TFormKindKeys.h"
#include "TFormsCollection.h"
#include "TFormsMessages.h"
#include "TFormsWindowsMenuManager.h"

#include <QCloseEvent>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {
// A window with a Windows menu, as every child window has.
QWidget* NewWindow(const QString& caption, qint64 kindKey, QWidget* parent = nullptr)
{
    // Tests the parts behind child windows one at a time: the identity attached to a window,
    // collections of windows of one kind, the Windows menus, the message board and the close
    // chain. NewWindow builds a top-level widget, even when it has a parent, with a QMenu named
    // mnuWindows and an identity for the given kind key. TFormsWindowsMenuManager finds that menu
    // through WindowsMenuOf and fills it with the other tracked windows that are shown.
    // TEditingWindow writes its title into a shared list on each close request, so the close-chain
    // test can check the order in which windows are asked and where the chain stops.
    auto* window = new QWidget(parent, Qt::Window);
    window->setWindowTitle(caption);
    auto* menu = new QMenu(window);
    menu->setObjectName(QStringLiteral("mnuWindows"));
    // Without this identity the menu manager refuses the window, as the duplicate-key test shows.
    TFormInstance::Attach(*window, kindKey);
    return window;
}

QStringList MenuItems(const QWidget* window)
{
    QStringList items;
    const QMenu* menu = TFormsWindowsMenuManager::WindowsMenuOf(window);
    for (const QAction* action : menu->actions())
        items.append(action->text());
    return items;
}

// A window that refuses to close while it has unsaved changes.
class TEditingWindow : public QWidget
{
public:
    TEditingWindow(bool refuse, QList<QString>& asked) : Refuse(refuse), Asked(asked) {}

protected:
    void closeEvent(QCloseEvent* event) override
    {
        Asked.append(windowTitle());
        // Ignoring the event keeps the window open, and that counts as a refusal.
        event->setAccepted(!Refuse);
    }

private:
    bool Refuse;
    QList<QString>& Asked;
};
} // namespace

TEST(FormInstance, KindKeysOfRecordsDoNotCollide)
{
    // The expected keys fit record id × 100 plus a number for each kind, for example 12 × 100 + 9
    // = 1209 and 3 × 100 + 15 = 315; 30000000 × 100 + 9 is past the 32-bit range.
    EXPECT_EQ(TFormKind::PageArticles(12), 1209);
    EXPECT_EQ(TFormKind::PageFormDesigner(12), 1208);
    EXPECT_EQ(TFormKind::ArticlesListTemplate(3), 315);
    // Thread ids past 21 million would wrap a 32-bit key into another window's.
    EXPECT_EQ(TFormKind::PageArticles(30000000), 3000000009LL);
}

TEST(FormInstance, CreationKeysAreUniqueEvenInOneMillisecond)
{
    // Three windows are created one after another, and each creation key must be larger than the
    // one before.
    QWidget a, b, c;
    const qint64 ka = TFormInstance::Attach(a, 7)->CreationKey();
    const qint64 kb = TFormInstance::Attach(b, 7)->CreationKey();
    const qint64 kc = TFormInstance::Attach(c, 7)->CreationKey();
    EXPECT_LT(ka, kb);
    EXPECT_LT(kb, kc);

    TFormInstance::Attach(a, 9); // replaces, never two identities
    EXPECT_EQ(TFormInstance::Of(&a)->KindKey(), 9);
    EXPECT_EQ(a.findChildren<TFormInstance*>().size(), 1);
    TFormInstance::Detach(a);
    EXPECT_EQ(TFormInstance::Of(&a), nullptr);
}

TEST(FormsCollection, FindsTheWindowOfAPageAndOwnsItsWindows)
{
    // A QPointer turns null when its window is deleted, which is how the test sees the
    // collection's deletions.
    QPointer<QWidget> first, second, third;
    {
        TFormsCollection articles;
        articles.Add(first = NewWindow(QStringLiteral("Articles - page 1"), TFormKind::PageArticles(1)));
        articles.Add(second = NewWindow(QStringLiteral("Articles - page 2"), TFormKind::PageArticles(2)));
        articles.Add(third =
                         NewWindow(QStringLiteral("Articles - page 1 again"), TFormKind::PageArticles(1)));
        articles.Add(first); // once only
        EXPECT_EQ(articles.Count(), 3);
        EXPECT_EQ(articles.FindByKind(TFormKind::PageArticles(2)), second);
        // Two windows share kind PageArticles(1), and the lookup returns the one added last.
        EXPECT_EQ(articles.FindByKind(TFormKind::PageArticles(1)), third); // the last one
        EXPECT_EQ(articles.FindByKind(TFormKind::PageArticles(3)), nullptr);

        delete second.data(); // a window destroyed elsewhere leaves the list
        EXPECT_EQ(articles.Count(), 2);
        // Indexes close up after the removal, so third moves from index 2 to index 1; an index
        // past the end gives nullptr.
        EXPECT_EQ(articles.Window(1), third);
        EXPECT_EQ(articles.Window(5), nullptr);
    }
    // Leaving the block destroyed the collection, and with it the windows it still held.
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(third.isNull());
}

namespace {
class WindowsMenus : public ::testing::Test
{
protected:
    // Main is declared before Manager, so it is already constructed when its address is passed
    // here.
    WindowsMenus() : Manager(&Main)
    {
        Main.setWindowTitle(QStringLiteral("Brisko Updating"));
        auto* menu = new QMenu(&Main);
        menu->setObjectName(QStringLiteral("mnuWindows"));
        // Each child has Main as its parent but carries the Qt::Window flag, so it is a separate
        // top-level window that is deleted along with Main.
        Css = NewWindow(QStringLiteral("Website CSS"), TFormKind::WebsiteCss, &Main);
        Options = NewWindow(QStringLiteral("Website Options"), TFormKind::WebsiteOptions, &Main);
        Products = NewWindow(QStringLiteral("Products"), TFormKind::Products, &Main);
        // Main is tracked too, so it appears in the children's menus but never in its own.
        for (QWidget* window : {&Main, Css, Options, Products})
            Manager.Track(window);
        Main.show();
    }

    QWidget Main;
    TFormsWindowsMenuManager Manager;
    QWidget* Css;
    QWidget* Options;
    QWidget* Products;
};
} // namespace

TEST_F(WindowsMenus, EveryWindowListsTheOthersMainWindowFirst)
{
    EXPECT_FALSE(TFormsWindowsMenuManager::WindowsMenuOf(&Main)->isEnabled());
    Options->show();
    Css->show();
    // Main lists shown windows in the order they were shown; each child lists Main first, then the
    // others.
    EXPECT_EQ(MenuItems(&Main),
              QStringList({QStringLiteral("Website Options"), QStringLiteral("Website CSS")}));
    EXPECT_TRUE(TFormsWindowsMenuManager::WindowsMenuOf(&Main)->isEnabled());
    EXPECT_EQ(MenuItems(Css),
              QStringList({QStringLiteral("Brisko Updating"), QStringLiteral("Website Options")}));
    EXPECT_EQ(MenuItems(Options),
              QStringList({QStringLiteral("Brisko Updating"), QStringLiteral("Website CSS")}));

    Css->setWindowTitle(QStringLiteral("Website CSS - shop"));
    EXPECT_EQ(MenuItems(Options),
              QStringList({QStringLiteral("Brisko Updating"), QStringLiteral("Website CSS - shop")}));
}

TEST_F(WindowsMenus, ClosingAWindowTakesItOffEveryMenu)
{
    Css->show();
    Products->show();
    // Closing hides the window, and it leaves every menu.
    Css->close();
    EXPECT_EQ(MenuItems(&Main), QStringList({QStringLiteral("Products")}));
    EXPECT_EQ(MenuItems(Products), QStringList({QStringLiteral("Brisko Updating")}));
    // Hiding has the same effect; with no items left, the menu is disabled again.
    Products->hide();
    EXPECT_TRUE(MenuItems(&Main).isEmpty());
    EXPECT_FALSE(TFormsWindowsMenuManager::WindowsMenuOf(&Main)->isEnabled());

    Products->show();
    delete Products; // destroyed while shown
    EXPECT_TRUE(MenuItems(&Main).isEmpty());
}

TEST_F(WindowsMenus, DuplicateKeysAreRefusedAndItemsActivateTheirWindow)
{
    Css->show();
    EXPECT_FALSE(Manager.Shown(Css)); // already listed
    EXPECT_TRUE(Manager.ListedWindows().contains(Css));
    // A window without an identity is refused. It is parented to Main, so it is deleted with the
    // fixture.
    EXPECT_FALSE(Manager.Shown(new QWidget(&Main, Qt::Window))); // no identity
    EXPECT_EQ(Manager.ListedWindows().size(), 1);

    Css->showMinimized();
    const QList<QAction*> items = TFormsWindowsMenuManager::WindowsMenuOf(&Main)->actions();
    ASSERT_EQ(items.size(), 1);
    items[0]->trigger();
    EXPECT_FALSE(Css->isMinimized());
    EXPECT_TRUE(Css->isVisible());
}

TEST_F(WindowsMenus, AmpersandInACaptionIsShownAsText)
{
    Products->setWindowTitle(QStringLiteral("Tom & Jerry"));
    Products->show();
    // Qt menus would take a single ampersand as a shortcut marker, so the item text doubles it.
    EXPECT_EQ(MenuItems(&Main), QStringList({QStringLiteral("Tom && Jerry")}));
}

TEST(FormsMessages, APostedMessageIsHandledOncePerWindowUntilPostedAgain)
{
    TFormsMessages board;
    QObject products, search, articles;
    int reloads = 0;
    const auto reload = [&reloads](const QString&) { ++reloads; };

    board.Post(TFormMessage::ProductConfigSaved, QStringLiteral("config"));
    EXPECT_EQ(board.Receive(&articles, TFormMessage::ArticlesOptionsSaved, reload), 0);
    // The first Receive by a window runs the handler, returns 1, and marks the message handled for
    // that window.
    EXPECT_EQ(board.Receive(&products, TFormMessage::ProductConfigSaved, reload), 1);
    EXPECT_EQ(board.Receive(&products, TFormMessage::ProductConfigSaved, reload), 0); // once
    QString text;
    // Handling by one window does not affect another: search still sees the message, and its text
    // is copied out.
    EXPECT_TRUE(board.Pending(0, &search, TFormMessage::ProductConfigSaved, &text));
    EXPECT_EQ(text, QStringLiteral("config"));
    EXPECT_FALSE(board.Pending(0, &search, TFormMessage::ArticlesOptionsSaved));

    board.Post(TFormMessage::ArticlesOptionsSaved, QString());
    board.Post(TFormMessage::ProductConfigSaved, QStringLiteral("config 2")); // re-arms
    // Posting the same message again replaces it rather than adding a third entry, so the count is
    // 2.
    EXPECT_EQ(board.Count(), 2);
    EXPECT_TRUE(board.Pending(0, &products, TFormMessage::ProductConfigSaved, &text));
    EXPECT_EQ(text, QStringLiteral("config 2"));
    EXPECT_EQ(board.Receive(&articles, TFormMessage::ArticlesOptionsSaved, reload), 1);
    EXPECT_EQ(reloads, 2);
    EXPECT_FALSE(board.Pending(7, &products, TFormMessage::ProductConfigSaved));
}

TEST(FormsMessages, AWindowDestroyedAfterHandlingDoesNotCountForItsSuccessor)
{
    TFormsMessages board;
    board.Post(TFormMessage::ArticlesOptionsSaved, QString());
    auto* window = new QObject;
    board.Handled(0, window);
    EXPECT_FALSE(board.Pending(0, window, TFormMessage::ArticlesOptionsSaved));
    delete window;
    QObject successor; // may well get the same address
    // The board must drop its record for a destroyed window, or a successor at the same address
    // would look as if it had already handled the message.
    EXPECT_TRUE(board.Pending(0, &successor, TFormMessage::ArticlesOptionsSaved));
}

TEST(AskChildWindowsToClose, FirstRefusalStopsTheChain)
{
    struct Case
    {
        const char* Name;
        bool RefuseWide, RefuseFirst, Result;
        const char* Asked;
    };
    const Case cases[] = {
        {"all agree", false, false, true, "Options,Articles 1,Articles 2"},
        {"website-wide refuses", true, false, false, "Options"},
        {"collection window refuses", false, true, false, "Options,Articles 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QStringList asked;
        // hidden is never shown, so it is never asked in any case.
        TEditingWindow options(c.RefuseWide, asked), hidden(false, asked);
        options.setWindowTitle(QStringLiteral("Options"));
        hidden.setWindowTitle(QStringLiteral("Hidden"));
        options.show();
        TFormsCollection articles;
        auto* first = new TEditingWindow(c.RefuseFirst, asked);
        first->setWindowTitle(QStringLiteral("Articles 1"));
        auto* second = new TEditingWindow(false, asked);
        second->setWindowTitle(QStringLiteral("Articles 2"));
        auto* closedBefore = new TEditingWindow(false, asked);
        closedBefore->setWindowTitle(QStringLiteral("Closed"));
        articles.Add(first);
        articles.Add(closedBefore);
        articles.Add(second);
        // A minimized window still counts as open and is asked.
        first->showMinimized();
        second->show();

        // Website-wide windows are asked first, then the collection's shown windows in the order
        // they were added. The first refusal ends the chain and makes the result false.
        EXPECT_EQ(AskChildWindowsToClose({&hidden, &options}, {&articles}), c.Result);
        EXPECT_EQ(asked.join(QLatin1Char(',')), QLatin1String(c.Asked));
        if (c.RefuseFirst) {
            EXPECT_FALSE(first->isMinimized()); // restored so the user sees what it asks
        }
    }
}
