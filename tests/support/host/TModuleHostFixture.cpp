/*
 * Fixture helpers that start a test server, build a fresh test module host logged in on it, and
 * run SQL on the service's SQLite file. Start must run first, since every other helper
 * dereferences Server. StopService and ResumeService only swap the global DataServiceUrl, so calls
 * made afterwards go to port 1 or back to the server.
 */
#include "TModuleHostFixture.h"

#include "TServiceSettings.h"
#include "TShowStatus.h"

#include <QApplication>
#include <QDir>

#include <sqlite3.h>

void TModuleHostFixture::Start(const QStringList& serverArgs)
{
    TShowStatus::FinishPauseMs = 0; // the pause is for people
    Server = std::make_unique<TTestServer>(serverArgs);
    Restart();
}

void TModuleHostFixture::Restart(const QString& login, const QString& password, int websiteId)
{
    // Resetting first destroys the old host and its windows before the new host is made, and
    // before the URLs it used are changed.
    Window.reset();
    DataServiceUrl = Server->DataUrl();
    PreviewPrefix = Server->BaseUrl() + QStringLiteral("/sites/");
    Window = std::make_unique<TTestModuleHost>();
    RegisterModules(*Window);
    Window->OpenWebsiteAs(login, password, websiteId);
    Window->show();
    QApplication::setActiveWindow(Window.get());
}

void TModuleHostFixture::Sql(const char* statement)
{
    sqlite3* db = nullptr;
    const QByteArray path = QDir(Server->DataDir()).filePath(QStringLiteral("brisko.sqlite3")).toUtf8();
    ASSERT_EQ(sqlite3_open(path.constData(), &db), SQLITE_OK);
    sqlite3_busy_timeout(db, 10000);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, statement, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

void TModuleHostFixture::SelectPage(const QString& url)
{
    if (!Window->SelectUrl(url))
        ADD_FAILURE() << "no page " << url.toStdString();
}

int TModuleHostFixture::ThreadOf(const QString& url)
{
    const TPageList& pages = Window->Pages();
    for (int i = 0; i < pages.Count(); ++i)
        if (pages[i].Url() == url)
            return pages[i].PageThreadId;
    ADD_FAILURE() << "no page " << url.toStdString();
    return 0;
}

void TModuleHostFixture::StopService()
{
    DataServiceUrl = QStringLiteral("http://127.0.0.1:1/hub/wbqdata-ws.php"); // nothing answers there
}

void TModuleHostFixture::ResumeService()
{
    DataServiceUrl = Server->DataUrl();
}
