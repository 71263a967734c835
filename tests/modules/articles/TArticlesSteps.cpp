/*
 * Drives the articles module as a user would, and reads or writes the service directly. Window
 * steps select a page through the fixture's Select, run a main-window menu action by objectName,
 * then look up the resulting window in the host's child collection by a kind key built from the
 * page's thread id, and make it active. Service steps resolve a page URL to its thread id through
 * the host's page list, then to a header id through TArticleCalls, and read or save articles under
 * the host id. Lookups that find nothing record a non-fatal gtest failure and return 0 or nullptr,
 * so callers must check the result.
 */
#include "TArticlesSteps.h"

#include "TArticleCalls.h"
#include "TChildWindows.h"
#include "TFormKindKeys.h"
#include "TFormsCollection.h"
#include "TModuleHost.h"
#include "TPageList.h"
#include "TWidgetFinder.h"
#include "TfrmArticlesSetup.h"
#include "TfrmArts.h"
#include "TfrmDataWebRqst.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

void TArticlesSteps::Command(const char* itemName)
{
    TriggerAction(FindNamed<QAction>(ModuleHost().MainWindow(), QLatin1String(itemName)));
}

// Linear scan of the host's page list; the first page whose URL matches wins.
int TArticlesSteps::ThreadOf(const QString& url)
{
    const TPageList& pages = ModuleHost().Pages();
    for (int i = 0; i < pages.Count(); ++i)
        if (pages[i].Url() == url)
            return pages[i].PageThreadId;
    // ADD_FAILURE lets the test go on, so the caller still receives 0 and must cope with it.
    ADD_FAILURE() << "no page " << url.toStdString();
    return 0;
}

int TArticlesSteps::HeaderOf(const QString& url)
{
    // An unknown URL passes thread 0 on to the service.
    return TArticleCalls::GetHeader(ModuleHost().HostId(), ThreadOf(url));
}

TfrmArts* TArticlesSteps::Arts(const QString& url)
{
    auto* w = qobject_cast<TfrmArts*>(
        ModuleHost().Collection(TChildFamily::Articles).FindByKind(TFormKind::PageArticles(ThreadOf(url))));
    if (!w)
        ADD_FAILURE() << "no articles window for " << url.toStdString();
    return w;
}

TfrmArts* TArticlesSteps::ManageArticles(const QString& url)
{
    // Selecting first matters: the command and the lookup by thread both go by this page.
    Select(url);
    Command("mnuPageManageArticles");
    TfrmArts* w = Arts(url);
    if (w)
        Activate(w);
    return w;
}

TfrmArticlesSetup* TArticlesSteps::PageSetup(const QString& url)
{
    Select(url);
    Command("mnuPageArticlesSetup");
    auto* w = qobject_cast<TfrmArticlesSetup*>(ModuleHost()
                                                   .Collection(TChildFamily::ArticlesSetup)
                                                   .FindByKind(TFormKind::PageArticlesSetup(ThreadOf(url))));
    if (!w)
        ADD_FAILURE() << "no setup window for " << url.toStdString();
    else
        Activate(w);
    return w;
}

TfrmArticlesSetup* TArticlesSteps::SiteSetup()
{
    Command("mnuArticlesSetup");
    auto& w = WebsiteWindowOf<TfrmArticlesSetup>(ModuleHost(), TFormKind::ArticlesSetup);
    // The window is looked up whether or not the command showed it; only a visible one at level 0
    // counts as the website-wide setup.
    if (!w.isVisible() || w.Level() != 0) {
        ADD_FAILURE() << "no website-wide setup window on screen";
        return nullptr;
    }
    Activate(&w);
    return &w;
}

void TArticlesSteps::Activate(QWidget* window)
{
    // Show, set the application's active window, then activate the widget, so focusWidget and key
    // events reach this window.
    window->show();
    QApplication::setActiveWindow(window);
    window->activateWindow();
}

void TArticlesSteps::Key(QWidget* window, int key, Qt::KeyboardModifiers mods)
{
    Activate(window);
    // Keys go to the focused child when there is one, otherwise to the window itself.
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, static_cast<Qt::Key>(key), mods);
}

TArticleRecord TArticlesSteps::ServerArticle(int recordId)
{
    return TArticleCalls::GetItem(ModuleHost().HostId(), recordId);
}

TArticlesSteps::TEntry TArticlesSteps::ServerEntry(const QString& url, int itemId)
{
    // Asks for up to 100000 items from offset 0, enough for a whole test page; an id not listed
    // gives a default TEntry with ItemId 0.
    for (const TArticleItem& a : TArticleCalls::GetItems(ModuleHost().HostId(), HeaderOf(url), 0, 100000))
        if (a.ItemId == itemId)
            return {a.ItemId, a.HasPending, a.PendingRecordId, a.Title};
    return {};
}

int TArticlesSteps::ServerCount(const QString& url)
{
    return TArticleCalls::GetItems(ModuleHost().HostId(), HeaderOf(url), 0, 100000).size();
}

void TArticlesSteps::SaveAsAnotherUser(const QString& url, int itemId, int actualId, const QString& title)
{
    TArticleRecord a = ServerArticle(actualId);
    a.Title = title;
    // The keys name the page thread, header, the listed item and the record being edited, as a
    // client's save would.
    TArticleSaveKeys keys;
    keys.MenuTitle = QStringLiteral("someone");
    keys.PageThreadId = ThreadOf(url);
    keys.MasterItemId = itemId;
    keys.ActualItemId = actualId;
    keys.HeaderId = HeaderOf(url);
    TArticleCalls::SaveItem(ModuleHost().HostId(), keys, a);
}

void TArticlesSteps::Type(QDialog& dialog, const char* editName, const QString& text)
{
    auto* edit = FindNamed<QLineEdit>(&dialog, QLatin1String(editName));
    // A missing edit leaves the dialog as it was instead of failing the test.
    if (!edit)
        return;
    edit->setFocus();
    // Select all first so the typed text replaces the old text instead of adding to it.
    edit->selectAll();
    QTest::keyClicks(edit, text);
}
