/*
 * Runs a main window against a test server. Start makes the server, can store the demo login with
 * auto login set, and opens the window through Restart, so it must come first: every later helper
 * uses Window and Server. The page helpers look a page up by URL in the site tree frame's page
 * list and then find its node in the tree. Sql and SaveAsAnotherUser change the service's data
 * behind the window's back, while StopService and ResumeService switch the data service address
 * between a dead port and the server.
 */
#include "TMainWindowFixture.h"

#include "TMainMenus.h"
#include "TPageRecord.h"
#include "TServiceSettings.h"
#include "TShowStatus.h"
#include "TSiteTreeView.h"
#include "TUserOptions.h"
#include "TWidgetFinder.h"
#include "TframeSiteTree.h"
#include "TfrmDataWebRqst.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTreeWidget>

#include <sqlite3.h>

void TMainWindowFixture::Start(bool login, const QStringList& serverArgs)
{
    TShowStatus::FinishPauseMs = 0; // the pause is for people
    Server = std::make_unique<TTestServer>(serverArgs);
    // The login is stored with site id 0 before the window exists, so the new window finds it at
    // start.
    if (login)
        Remember(QStringLiteral("demo"), QStringLiteral("demo"), true);
    Restart();
    if (login) {
        // A failed ASSERT here returns from Start alone; the calling test goes on unless it checks
        // for a fatal failure.
        TriggerAction(Window->Menus().Login);
        ASSERT_TRUE(Window->IsLoggedIn());
    }
}

void TMainWindowFixture::Restart()
{
    // The old window is destroyed before the new one is built, so two main windows never exist at
    // once.
    Window.reset();
    Window = std::make_unique<TfrmMain>();
    RegisterModules(*Window);
    DataServiceUrl = Server->DataUrl(); // the window read the default addresses
    // Pages are previewed under the server's base address followed by /sites/.
    PreviewPrefix = Server->BaseUrl() + QStringLiteral("/sites/");
    Window->show();
    QApplication::setActiveWindow(Window.get()); // keys go to the active window only
}

void TMainWindowFixture::Remember(const QString& login, const QString& password, bool autoLogin, int siteId)
{
    // Load comes first so stored options other than these four fields are kept when saving.
    TUserOptions o;
    o.Load();
    o.LoginName = login;
    o.LoginPassword = password;
    o.AutoLogin = autoLogin;
    o.DefaultSiteId = siteId;
    o.Save();
}

void TMainWindowFixture::Sql(const char* statement)
{
    sqlite3* db = nullptr;
    // Opens the service's own database file in its data directory; if opening fails the assertion
    // leaves Sql before anything runs.
    ASSERT_EQ(sqlite3_open(QDir(Server->DataDir()).filePath(QStringLiteral("brisko.sqlite3")).toUtf8(), &db),
              SQLITE_OK);
    // The running service may hold a lock, so SQLite retries for up to 10 seconds instead of
    // failing at once with SQLITE_BUSY.
    sqlite3_busy_timeout(db, 10000);
    char* error = nullptr;
    // On success error stays null, so an empty message is streamed; sqlite3_free accepts null.
    EXPECT_EQ(sqlite3_exec(db, statement, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

void TMainWindowFixture::SelectPage(const QString& url)
{
    TframeSiteTree& tree = Window->SiteTree();
    // The page is found by URL in the page list, then its node is the one whose page is that same
    // list entry, compared by address.
    for (int i = 0; i < tree.Pages().Count(); ++i)
        if (tree.Pages()[i].Url() == url) {
            // Through the view, as a click does, so that the questions come.
            QTreeWidgetItemIterator it(tree.Tree());
            for (; *it; ++it)
                if (tree.PageOf(*it) == &tree.Pages()[i]) {
                    // Each ancestor is expanded and the node scrolled into view, so its rectangle
                    // is on screen and the click lands on it.
                    for (QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent())
                        up->setExpanded(true);
                    tree.Tree()->scrollToItem(*it);
                    QTest::mouseClick(tree.Tree()->viewport(), Qt::LeftButton, {},
                                      tree.Tree()->visualItemRect(*it).center());
                    return;
                }
        }
    // Reached when no page has the URL or no node shows that page.
    ADD_FAILURE() << "no page " << url.toStdString();
}

QTreeWidgetItem* TMainWindowFixture::Node(const QString& url)
{
    TframeSiteTree& tree = Window->SiteTree();
    // PageOf is dereferenced for every node visited, so each node up to the match must have a
    // page.
    for (QTreeWidgetItemIterator it(tree.Tree()); *it; ++it)
        if (tree.PageOf(*it)->Url() == url)
            return *it;
    return nullptr;
}

int TMainWindowFixture::ThreadOf(const QString& url)
{
    const TPageList& pages = Window->SiteTree().Pages();
    for (int i = 0; i < pages.Count(); ++i)
        if (pages[i].Url() == url)
            return pages[i].PageThreadId;
    ADD_FAILURE() << "no page " << url.toStdString();
    return 0;
}

void TMainWindowFixture::Key(int key, Qt::KeyboardModifiers mods)
{
    QApplication::setActiveWindow(Window.get()); // a dialog may have taken it
    QTest::keyClick(Window->SiteTree().Tree(), static_cast<Qt::Key>(key), mods);
}

void TMainWindowFixture::SaveAsAnotherUser(int pageId, const QString& title)
{
    // A request of its own on the window's host: it reads the page's data row, changes only the
    // title, and saves it as the user "someone".
    TfrmDataWebRqst rq(Window->HostId());
    rq.AddIntParam(QStringLiteral("pageId"), pageId);
    rq.Execute(QStringLiteral("getPageData"));
    TPageRecord p = TPageRecord::FromRow(rq.Results());
    p.PageTitle = title;
    TRemoteDataSet ds;
    p.AddToDataSet(ds);
    // Clearing drops the pageId used by the read, so it is added again alongside the data set.
    rq.ClearParams();
    rq.AddIntParam(QStringLiteral("pageId"), pageId);
    rq.AddDataSetParam(QStringLiteral("dsPage"), ds);
    rq.AddStrParam(QStringLiteral("userName"), QStringLiteral("someone"));
    rq.Execute(QStringLiteral("savePageData"));
}

void TMainWindowFixture::StopService()
{
    DataServiceUrl = QStringLiteral("http://127.0.0.1:1/hub/wbqdata-ws.php"); // nothing answers there
}

void TMainWindowFixture::ResumeService()
{
    DataServiceUrl = Server->DataUrl();
}
