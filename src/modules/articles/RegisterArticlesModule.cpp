/*
 * Registers the articles module's menu commands on the module host. Windows tied to one page or
 * one list template are opened through OpenChild under a form kind built from the page thread or
 * template id, with a factory and a loader that runs inside WithStatus with a status text and step
 * count. The articles setup and search setup windows are registered once with AddWebsiteWindow and
 * fetched with WebsiteWindowOf each time their command runs. Page commands read the selected page
 * when they run, not at registration.
 */
#include "RegisterArticlesModule.h"

#include "TArticlesListTemplate.h"
#include "TChildWindows.h"
#include "TFormKindKeys.h"
#include "TFormsCollection.h"
#include "TModuleHost.h"
#include "TPageProps.h"
#include "TStatusSteps.h"
#include "TfrmArticlesSetup.h"
#include "TfrmArts.h"
#include "TfrmArtsListTemplates.h"
#include "TfrmArtsSearchConfig.h"
#include "TfrmEditArtsListTemplate.h"

#include <functional>

namespace {

// "New Articles Post..." (-1) and "Manage Articles Posts..." (0) on the
// selected page.
void OpenArticles(TModuleHost& host, int articleId)
{
    const TPageProps* page = host.SelectedPage();
    // With no selected page the page commands do nothing.
    if (!page)
        return;
    const int thread = page->PageThreadId;
    const QString title = host.SelectedMenuTitle();
    // A new post always starts with the wizard, in an open window too.
    auto* open = qobject_cast<TfrmArts*>(
        host.Collection(TChildFamily::Articles).FindByKind(TFormKind::PageArticles(thread)));
    // A new post (-1) reuses a visible window for the page; a manage request (0), or a window that
    // is hidden or absent, goes through OpenChild.
    if (articleId < 0 && open && open->isVisible()) {
        open->BringToFront();
        open->NewPost();
        return;
    }
    // The loader returns window.Open's result from inside WithStatus, reported in 2 steps.
    OpenChild<TfrmArts>(
        host, TChildFamily::Articles, TFormKind::PageArticles(thread), [&host] { return new TfrmArts(host); },
        [&](TfrmArts& window) {
            return WithStatus(host.StatusReporter(), QStringLiteral("Loading Articles"), 2,
                              [&] { return window.Open(thread, title, articleId); });
        });
}

void OpenPageSetup(TModuleHost& host)
{
    const TPageProps* page = host.SelectedPage();
    if (!page)
        return;
    const int thread = page->PageThreadId;
    // The caption is built when the command runs, from the current website name and menu title.
    const QString caption = QStringLiteral("Articles Setup - ") + host.WebsiteName() + QStringLiteral(" - ") +
                            host.SelectedMenuTitle();
    OpenChild<TfrmArticlesSetup>(
        host, TChildFamily::ArticlesSetup, TFormKind::PageArticlesSetup(thread),
        [&host] { return new TfrmArticlesSetup(host); },
        [&](TfrmArticlesSetup& window) {
            return WithStatus(host.StatusReporter(), QStringLiteral("Loading Articles Setup"), 1, [&] {
                // Open's result is not used; the loader always reports success.
                window.Open(thread, caption);
                return true;
            });
        });
}

void OpenListTemplate(TModuleHost& host, int templateId)
{
    OpenChild<TfrmEditArtsListTemplate>(
        host, TChildFamily::ArticlesListTemplates, TFormKind::ArticlesListTemplate(templateId),
        [&host] { return new TfrmEditArtsListTemplate(host); },
        [&](TfrmEditArtsListTemplate& window) {
            return WithStatus(host.StatusReporter(), QStringLiteral("Loading Template"), 2, [&] {
                window.Open(templateId);
                return true;
            });
        });
}

} // namespace

void RegisterArticlesModule(TModuleHost& host)
{
    host.AddCommand(QStringLiteral("mnuPageNewArticle"), [&host] { OpenArticles(host, -1); });
    host.AddCommand(QStringLiteral("mnuPageManageArticles"), [&host] { OpenArticles(host, 0); });
    host.AddCommand(QStringLiteral("mnuPageArticlesSetup"), [&host] { OpenPageSetup(host); });

    // The website-wide windows are made when first opened and then live for
    // the rest of the run.
    host.AddWebsiteWindow(TFormKind::ArticlesSetup, [&host] { return new TfrmArticlesSetup(host); });
    host.AddCommand(QStringLiteral("mnuArticlesSetup"), [&host] {
        // The same window class serves one page by its thread id and, with 0 here, all articles
        // pages at once.
        auto& setup = WebsiteWindowOf<TfrmArticlesSetup>(host, TFormKind::ArticlesSetup);
        OpenWebsiteWindow(setup, [&] {
            return WithStatus(host.StatusReporter(), QStringLiteral("Loading Articles Setup"), 1, [&] {
                setup.Open(0, QStringLiteral("Articles Setup - All Articles Pages"));
                return true;
            });
        });
    });
    host.AddWebsiteWindow(TFormKind::ArticlesSearchSetup, [&host] { return new TfrmArtsSearchConfig(host); });
    host.AddCommand(QStringLiteral("mnuArticlesSearchSetup"), [&host] {
        auto& searches = WebsiteWindowOf<TfrmArtsSearchConfig>(host, TFormKind::ArticlesSearchSetup);
        OpenWebsiteWindow(searches, [&] {
            // The title is set on every opening so it follows the current website name.
            searches.setWindowTitle(QStringLiteral("Articles Search Set Up - ") + host.WebsiteName());
            searches.Open();
            return true;
        });
    });

    // Template id 0 opens the editor on a new template.
    host.AddCommand(QStringLiteral("mnuArticlesListTemplatesAdd"), [&host] { OpenListTemplate(host, 0); });
    host.AddCommand(QStringLiteral("mnuArticlesListTemplatesEdit"), [&host] {
        const int id = TfrmArtsListTemplates::Choose(host.MainWindow(), host.HostId(), false,
                                                     QStringLiteral("Edit an Articles List Template"),
                                                     host.StatusReporter());
        // Only a positive id from the chooser opens the editor; anything else does nothing.
        if (id > 0)
            OpenListTemplate(host, id);
    });
    host.AddCommand(QStringLiteral("mnuArticlesListTemplatesDelete"), [&host] {
        const int id = TfrmArtsListTemplates::Choose(host.MainWindow(), host.HostId(), true,
                                                     QStringLiteral("Delete an Articles List Template"),
                                                     host.StatusReporter());
        if (id <= 0)
            return;
        // After deleting, an editor open on that template is found by the same form kind
        // OpenListTemplate uses and told its record is gone.
        TArticlesListTemplate::Delete(host.HostId(), id);
        if (auto* editor =
                qobject_cast<TfrmEditArtsListTemplate*>(host.Collection(TChildFamily::ArticlesListTemplates)
                                                            .FindByKind(TFormKind::ArticlesListTemplate(id))))
            editor->RecordDeleted();
    });
}
