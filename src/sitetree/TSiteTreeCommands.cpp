/*
 * Carries out the site tree's commands: adding a page or child page, changing a URL, deleting a
 * page, finding a website and vetting a drag. Each command checks the selection and asks its
 * questions before it calls the service. ChangeTree runs a change under a two-step status, marks
 * the change as the user's own and reloads the tree at the page the change returns, then loads
 * that page. If the reload fails, whatever page is selected is still loaded and the error is
 * passed on.
 */
#include "TSiteTreeCommands.h"

#include "TLocking.h"
#include "TMessages.h"
#include "TModal.h"
#include "TNewPage.h"
#include "TPageDeletion.h"
#include "TPageUrlRules.h"
#include "TShowStatus.h"
#include "TSiteTreeService.h"
#include "TStatusRun.h"
#include "TframeSiteTree.h"
#include "TfrmEditUrl.h"
#include "TfrmFindSite.h"
#include "TfrmNewPage.h"

#include <QTreeWidgetItem>

namespace {

const QString LineEnd = QStringLiteral("\r\n");
const QString TwoLineEnds = QStringLiteral("\r\n\r\n");

// Reads the tree again, selecting the page with this id (else the first),
// without the selection counting as the user's choice of page.
void ReloadTree(TframeSiteTree& tree, int hostId, int pageIdToSelect)
{
    TframeSiteTree::TLoading loading(tree);
    tree.Load(hostId, tree.UserId(), pageIdToSelect);
}

} // namespace

TSiteTreeCommands::TSiteTreeCommands(TSiteTreeHost& host) : Host(host) {}

void TSiteTreeCommands::AddNewPage()
{
    CreatePage(TNewPage(), QStringLiteral("New Page"), QStringLiteral("New Page"));
}

void TSiteTreeCommands::AddNewChildPage()
{
    const TPageProps* parent = Host.SiteTree().SelectedPage();
    if (!parent)
        return;
    // Three levels is the deepest, so a level-3 parent is refused.
    if (parent->PageLevel + 1 > 3) {
        ShowError(Msg("000216a"));
        return;
    }
    // Only the first segment is compared, so any page whose first segment is "index" is refused as
    // a parent.
    if (parent->PageUrl1 == QLatin1String("index")) {
        ShowError(parent->MenuTitle + Msg("000217a") + Msg("000217b"));
        return;
    }
    CreatePage(TNewPage::ChildOf(*parent), QStringLiteral("New Child Page"),
               QStringLiteral("New Chile Page"));
}

void TSiteTreeCommands::CreatePage(const TNewPage& page, const QString& caption, const QString& activity)
{
    TframeSiteTree& tree = Host.SiteTree();
    TfrmNewPage dialog(caption, Host.PageClasses(), tree.Pages(), page, tree.window());
    // A cancelled dialog creates nothing.
    if (ShowModal(dialog) != QDialog::Accepted)
        return;
    const TNewPage values = dialog.Values();
    ChangeTree(activity,
               [&] { return TSiteTreeService::MakeNewPage(Host.HostId(), Host.LoginName(), values); });
}

void TSiteTreeCommands::ChangeTree(const QString& activity, const std::function<int()>& change)
{
    // Two steps: the change, then the reload.
    TStatusRun status(Host.StatusReporter(), activity, 2);
    // The change runs outside the try: if it throws, the error passes straight out and no reload
    // is tried.
    const int pageIdToSelect = change();
    status.Step();
    try {
        // The change is ours: the next save must not take it for another
        // user's.
        Host.ChangeTokens().Remember(LockArea::SiteTree, 0);
        ReloadTree(Host.SiteTree(), Host.HostId(), pageIdToSelect);
    } catch (...) {
        // The change is made; whatever the tree now selects is loaded, or,
        // failing that, no page is left on screen to save.
        try {
            // Errors from this load are swallowed so that the reload's own exception is the one
            // rethrown.
            Host.LoadSelectedPage();
        } catch (...) {
        }
        throw;
    }
    status.Step();
    status.Finish();
    // After a successful reload, the page the tree now selects is loaded.
    Host.LoadSelectedPage();
}

void TSiteTreeCommands::EditUrl()
{
    TframeSiteTree& tree = Host.SiteTree();
    const TPageProps* page = tree.SelectedPage();
    if (!page)
        return;
    // Checked before any question or dialog, so a tree that another user has changed is never
    // edited.
    if (Host.ChangeTokens().ChangedByAnotherUser(LockArea::SiteTree, 0)) {
        ShowError(Msg("000232a") + LineEnd + Msg("000232b") + Msg("000232c") +
                  QStringLiteral("Brisko Updating") + Msg("000232d"));
        return;
    }
    if (page->IsIndexPage()) {
        ShowError(page->MenuTitle + QStringLiteral(" is the Index Page. ") +
                  QStringLiteral("The URL of the Index Page cannot be changed"));
        return;
    }
    if (!AlertYesNo(
            {Msg("000644a") + Msg("000644b") + TwoLineEnds + Msg("000644c"), Msg("000645a"), Msg("000646a")}))
        return;
    if (Host.HasUnsavedChanges()) {
        if (!AskYesNo({Msg("000647a") + Msg("000647b") + TwoLineEnds + Msg("000647c"), Msg("000648a"),
                       Msg("000649a")},
                      false))
            return;
        // The website is opened again below: edits still unsaved after the
        // save (a check refused) would be lost.
        if (!Host.SaveChanges())
            return;
        page = tree.SelectedPage(); // a save can read the tree again
        if (!page)
            return;
    }

    TfrmEditUrl dialog(tree.Pages(), *page, tree.window());
    if (ShowModal(dialog) != QDialog::Accepted)
        return;
    // The id is kept as a value so that the reopened website can select the same page after the
    // save.
    const int pageId = page->PageId;
    // Rename changes the shared page objects in memory before the save; changed holds what Restore
    // needs to undo it.
    const auto changed = TPageUrlRules::Rename(tree.Pages(), *page, dialog.Segment());

    TStatusRun status(Host.StatusReporter(), QStringLiteral("Edit URL"), 2);
    try {
        TSiteTreeService::SaveSiteTree(Host.HostId(), tree.Pages());
    } catch (...) {
        // Nothing was saved: the pages keep the paths the server has.
        TPageUrlRules::Restore(changed);
        throw;
    }
    status.Step();
    // Opening the website again after the save selects the renamed page by its id.
    Host.OpenWebsite(pageId);
    Host.LoadSelectedPage();
    status.Step();
    status.Finish();
}

void TSiteTreeCommands::DeletePage()
{
    TframeSiteTree& tree = Host.SiteTree();
    const TPageProps* selected = tree.SelectedPage();
    if (!selected)
        return;
    const QTreeWidgetItem* node = tree.SelectedNode();
    // A page without a tree node counts as having no children.
    const TPageDeletion deletion(*selected, node && node->childCount() > 0);
    const TPageProps& page = deletion.Page();
    if (page.IsIndexPage()) {
        ShowError(deletion.IndexPageError());
        return;
    }
    // The check uses the version record that the deletion would remove.
    if (Host.ChangeTokens().ChangedByAnotherUser(LockArea::Page, deletion.RecordId())) {
        ShowError(deletion.ChangedByAnotherUserError());
        return;
    }

    QString modules;
    {
        // A one-step status around the plugin history lookup; it is finished inside this block,
        // before any question is asked.
        TStatusRun status(Host.StatusReporter(), QStringLiteral("Checking for modules"), 1);
        modules =
            TPageDeletion::ModuleList(TSiteTreeService::GetPluginHistory(Host.HostId(), page.PageThreadId));
        status.Step();
        status.Finish();
    }
    // The modules question is asked only when the page has had module classes.
    if (!modules.isEmpty() && !AlertYesNo(deletion.ModulesQuestion(modules)))
        return;
    if (deletion.IsLivePage()) {
        // A live page needs both the warning and then the delete question answered yes.
        if (!AlertYesNo(deletion.LivePageQuestion()) || !AskYesNo(deletion.DeleteQuestion(), true))
            return;
    } else if (!AskYesNo(deletion.DeleteQuestion(), false)) {
        return;
    }

    // DropPage goes by the thread id, which all versions of one page share.
    const int threadId = page.PageThreadId;
    ChangeTree(QStringLiteral("Delete Page"), [&] {
        TSiteTreeService::DeletePage(Host.HostId(), deletion.RecordId());
        // Out of the tree at once: should a read after this fail, the
        // deleted page is neither shown nor saved again.
        TframeSiteTree::TLoading loading(tree);
        tree.DropPage(threadId, deletion.PageIdToSelect());
        // ChangeTree reloads the tree at this id: the live page after a pending-only deletion,
        // otherwise the first page.
        return deletion.PageIdToSelect();
    });
}

void TSiteTreeCommands::FindWebsite()
{
    TfrmFindSite dialog(Host.WebsiteChoices(), Host.SiteTree().window());
    // A selected id of 0 is treated like a cancel.
    if (ShowModal(dialog) != QDialog::Accepted || dialog.SelectedId() == 0)
        return;
    Host.ChooseWebsite(dialog.SelectedId());
}

bool TSiteTreeCommands::AllowDrop(const TPageProps& dragged)
{
    // A drop is refused while the open page has unsaved changes.
    if (Host.PageChanged()) {
        ShowError(dragged.PageTitle + Msg("000211a"));
        return false;
    }
    // A page with a pending version moves only if the user confirms; any other page may be dropped
    // at once.
    if (dragged.HasPendingVersion())
        return AskYesNo({dragged.PageTitle + Msg("000212a") + Msg("000212b") + TwoLineEnds + Msg("000212c"),
                         Msg("000213a"), Msg("000214a")},
                        false);
    return true;
}
