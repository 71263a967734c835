#include "TMainWindowFixture.h"

#include "TMainMenus.h"
#include "TServiceSettings.h"
#include "TSiteTreeView.h"
#include "TUserOptions.h"
#include "TWidgetFinder.h"
#include "TframeSiteTree.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTreeWidget>

#include <sqlite3.h>

void TMainWindowFixture::Start(bool login, const QStringList& serverArgs)
{
    Server = std::make_unique<TTestServer>(serverArgs);
    if (login)
        Remember(QStringLiteral("demo"), QStringLiteral("demo"), true);
    Restart();
    if (login) {
        TriggerAction(Window->Menus().Login);
        ASSERT_TRUE(Window->IsLoggedIn());
    }
}

void TMainWindowFixture::Restart()
{
    Window.reset();
    Window = std::make_unique<TfrmMain>();
    RegisterModules(*Window);
    DataServiceUrl = Server->DataUrl(); // the window read the default addresses
    PreviewPrefix = Server->BaseUrl() + QStringLiteral("/sites/");
    Window->show();
    QApplication::setActiveWindow(Window.get()); // keys go to the active window only
}

void TMainWindowFixture::Remember(const QString& login, const QString& password, bool autoLogin, int siteId)
{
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
    ASSERT_EQ(sqlite3_open(QDir(Server->DataDir()).filePath(QStringLiteral("brisko.sqlite3")).toUtf8(), &db),
              SQLITE_OK);
    sqlite3_busy_timeout(db, 10000);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, statement, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

void TMainWindowFixture::SelectPage(const QString& url)
{
    TframeSiteTree& tree = Window->SiteTree();
    for (int i = 0; i < tree.Pages().Count(); ++i)
        if (tree.Pages()[i].Url() == url) {
            // Through the view, as a click does, so that the questions come.
            QTreeWidgetItemIterator it(tree.Tree());
            for (; *it; ++it)
                if (tree.PageOf(*it) == &tree.Pages()[i]) {
                    for (QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent())
                        up->setExpanded(true);
                    tree.Tree()->scrollToItem(*it);
                    QTest::mouseClick(tree.Tree()->viewport(), Qt::LeftButton, {},
                                      tree.Tree()->visualItemRect(*it).center());
                    return;
                }
        }
    ADD_FAILURE() << "no page " << url.toStdString();
}
