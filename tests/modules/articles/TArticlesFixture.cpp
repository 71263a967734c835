#include "TArticlesFixture.h"

#include "RegisterArticlesModule.h"
#include "TArticleCalls.h"
#include "TFormKindKeys.h"
#include "TFormsCollection.h"
#include "TWidgetFinder.h"
#include "TframeSiteTree.h"
#include "TfrmArts.h"
#include "TfrmDataWebRqst.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

void TArticlesFixture::RegisterModules(TfrmMain& window)
{
    RegisterArticlesModule(window.Host());
}

void TArticlesFixture::Command(const char* itemName)
{
    TriggerAction(FindNamed<QAction>(Window.get(), QLatin1String(itemName)));
}

int TArticlesFixture::ThreadOf(const QString& url)
{
    const TPageList& pages = Window->SiteTree().Pages();
    for (int i = 0; i < pages.Count(); ++i)
        if (pages[i].Url() == url)
            return pages[i].PageThreadId;
    ADD_FAILURE() << "no page " << url.toStdString();
    return 0;
}

int TArticlesFixture::HeaderOf(const QString& url)
{
    return TArticleCalls::GetHeader(Window->HostId(), ThreadOf(url));
}

TfrmArts* TArticlesFixture::Arts(const QString& url)
{
    auto* w = qobject_cast<TfrmArts*>(
        Window->Host().Collection(TChildFamily::Articles).FindByKind(TFormKind::PageArticles(ThreadOf(url))));
    if (!w)
        ADD_FAILURE() << "no articles window for " << url.toStdString();
    return w;
}

TfrmArts* TArticlesFixture::ManageArticles(const QString& url)
{
    SelectPage(url);
    Command("mnuPageManageArticles");
    TfrmArts* w = Arts(url);
    if (w)
        Activate(w);
    return w;
}

void TArticlesFixture::Activate(QWidget* window)
{
    window->show();
    QApplication::setActiveWindow(window);
    window->activateWindow();
}

void TArticlesFixture::Key(QWidget* window, int key, Qt::KeyboardModifiers mods)
{
    Activate(window);
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, static_cast<Qt::Key>(key), mods);
}

TArticleRecord TArticlesFixture::ServerArticle(int recordId)
{
    return TArticleCalls::GetItem(Window->HostId(), recordId);
}

TArticlesFixture::TEntry TArticlesFixture::ServerEntry(const QString& url, int itemId)
{
    for (const TArticleItem& a : TArticleCalls::GetItems(Window->HostId(), HeaderOf(url), 0, 100000))
        if (a.ItemId == itemId)
            return {a.ItemId, a.HasPending, a.PendingRecordId, a.Title};
    return {};
}

int TArticlesFixture::ServerCount(const QString& url)
{
    return TArticleCalls::GetItems(Window->HostId(), HeaderOf(url), 0, 100000).size();
}

void TArticlesFixture::SaveAsAnotherUser(const QString& url, int itemId, int actualId, const QString& title)
{
    TArticleRecord a = ServerArticle(actualId);
    a.Title = title;
    TArticleSaveKeys keys;
    keys.MenuTitle = QStringLiteral("someone");
    keys.PageThreadId = ThreadOf(url);
    keys.MasterItemId = itemId;
    keys.ActualItemId = actualId;
    keys.HeaderId = HeaderOf(url);
    TArticleCalls::SaveItem(Window->HostId(), keys, a);
}

void TArticlesFixture::Type(QDialog& dialog, const char* editName, const QString& text)
{
    auto* edit = FindNamed<QLineEdit>(&dialog, QLatin1String(editName));
    if (!edit)
        return;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}
