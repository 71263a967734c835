#include "TSettingsFixture.h"

#include "TChildWindows.h"
#include "TFormKindKeys.h"
#include "TSettingsModule.h"
#include "TShowStatus.h"
#include "TWidgetFinder.h"
#include "TfrmDataWebRqst.h"
#include "TfrmSiteCss.h"
#include "TfrmSiteOptions.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTest>

#include <sqlite3.h>

void TSettingsFixture::SetUp()
{
    TShowStatus::FinishPauseMs = 0; // the pause is for people
}

void TSettingsFixture::RegisterModules(TfrmMain& window)
{
    RegisterSettingsModule(window.Host());
}

TfrmSiteOptions& TSettingsFixture::OptionsWindow() const
{
    return WebsiteWindowOf<TfrmSiteOptions>(Window->Host(), TFormKind::WebsiteOptions);
}

TfrmSiteCss& TSettingsFixture::CssWindow() const
{
    return WebsiteWindowOf<TfrmSiteCss>(Window->Host(), TFormKind::WebsiteCss);
}

QAction* TSettingsFixture::Item(const char* name) const
{
    return FindNamed<QAction>(Window.get(), QLatin1String(name));
}

bool TSettingsFixture::Choose(const char* name) const
{
    return TriggerAction(Item(name));
}

void TSettingsFixture::Key(QWidget* window, int key, Qt::KeyboardModifiers mods)
{
    QApplication::setActiveWindow(window);
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, static_cast<Qt::Key>(key), mods);
}

void TSettingsFixture::Call(const QString& proc, const std::function<void(TfrmDataWebRqst&)>& params) const
{
    TfrmDataWebRqst rq(Window->HostId());
    params(rq);
    rq.Execute(proc);
}

QString TSettingsFixture::SqlValue(const QByteArray& query) const
{
    sqlite3* db = nullptr;
    const QByteArray path = QDir(Server->DataDir()).filePath(QStringLiteral("brisko.sqlite3")).toUtf8();
    QString value;
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 10000);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, query.constData(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            value = QString::fromLatin1(static_cast<const char*>(sqlite3_column_blob(st, 0)),
                                        sqlite3_column_bytes(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return value;
}
