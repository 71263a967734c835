/*
 * Keeps the page tabs' fields in step with the page selected in the main window's site tree, and
 * tracks whether those fields or the tree hold unsaved edits. Each field widget reports through
 * FieldChanged, which marks the page changed only while no filling is in progress (the Loading
 * flag that a TFilling sets). The change flags then decide which menu commands are on.
 * LoadSelectedPage reads the page data, options and history before it fills anything. Save checks
 * the change tokens kept by Main.Locking for another user's edits, then writes the tree and the
 * page. FLoadedThreadId and FLoadedHostId record which page the fields belong to, and PageOnScreen
 * refuses a save when the selection no longer matches them.
 */
#include "TPageEditing.h"

#include "TCharsToGo.h"
#include "TLocking.h"
#include "TMainMenus.h"
#include "TMessages.h"
#include "TPageCompare.h"
#include "TPageProps.h"
#include "TPagePublishing.h"
#include "TPageTabs.h"
#include "TServiceSettings.h"
#include "TShowStatus.h"
#include "TSiteTreeService.h"
#include "TSiteTreeView.h"
#include "TframeHtmlEdit.h"
#include "TframeOptions.h"
#include "TframeSiteTree.h"
#include "TfrmDataWebRqst.h"
#include "TfrmMain.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>


// The main window is the QObject parent, so it owns this object. The field signals are connected
// once, here.
TPageEditing::TPageEditing(TfrmMain& main) : QObject(&main), Main(main)
{
    ConnectFields();
}

// A pending version wins when its id is at least 1. For example, PendingPageId 0 with PageId 42
// gives 42, and PendingPageId 57 gives 57.
int TPageEditing::EditedPageId(const TPageProps& page)
{
    return page.PendingPageId >= 1 ? page.PendingPageId : page.PageId;
}

// This is false when nothing is selected. Otherwise it is true only when PageUrl1 is exactly
// "index".
bool TPageEditing::IsIndexPage() const
{
    const TPageProps* page = Main.SiteTree().SelectedPage();
    return page && page->PageUrl1 == QLatin1String("index");
}

// Every editable field leads to FieldChanged. Some first run their own handler, and that order
// matters for the class, target and access-group fields.
void TPageEditing::ConnectFields()
{
    TPageTabs& t = Main.Tabs();
    auto changed = [this] { FieldChanged(); };
    for (QLineEdit* e : {t.edtPageTitle, t.edtPageLink, t.edtPageSeoTitle, t.edtJavascriptFile,
                         t.edtSecurePageUrl, t.edtTemplate, t.edtPageMenuTitle, t.edtPageMenuRollover})
        connect(e, &QLineEdit::textChanged, this, changed);
    for (QPlainTextEdit* m : {t.memMetaDesc, t.memMetaKeywords})
        connect(m, &QPlainTextEdit::textChanged, this, changed);
    for (QCheckBox* c : {t.chkPageShowLeftContent, t.chkPageShowRightContent, t.chkPageCache, t.chkNoFollow,
                         t.chkIsSecurePage, t.chkPageShowInMenu, t.chkPageShowInSitemap,
                         t.chkPageShowInFooter, t.chkPageShowBreadcrumbs})
        connect(c, &QCheckBox::toggled, this, changed);
    // toggled fires for the button turned off as well as the one turned on. The early return
    // handles each switch once.
    for (QRadioButton* r : {t.rbTemplateNormal, t.rbTemplateCustom, t.rbTemplateNone})
        connect(r, &QRadioButton::toggled, this, [this, &t](bool on) {
            if (!on)
                return;
            t.edtTemplate->setEnabled(t.rbTemplateCustom->isChecked());
            FieldChanged();
        });
    for (TframeHtmlEdit* f : {t.htmlEditContent, t.htmlEditLeftContent, t.htmlEditRightContent})
        connect(f, &TframeHtmlEdit::Changed, this, changed);
    connect(t.frameOptions, &TframeOptions::OnChange, this, changed);
    // FieldChanged runs first. Class effects are skipped while loading because LoadSelectedPage
    // calls ApplyClassEffects itself after filling.
    connect(t.cboPageClass, &QComboBox::currentIndexChanged, this, [this] {
        FieldChanged();
        if (!Loading)
            ApplyClassEffects();
    });
    // TargetChanged may reset the index to 0, which emits this signal again inside the first call.
    // FixingTarget stops the nested TargetChanged, while FieldChanged still marks the page
    // changed.
    connect(t.cboTarget, &QComboBox::currentIndexChanged, this, [this] {
        TargetChanged();
        FieldChanged();
    });
    // GroupPermissions is rebuilt from the ticks before the page is marked changed, so Read sees
    // the new value.
    connect(t.chklstAccessGroups, &QListWidget::itemChanged, this, [this] {
        AccessChanged();
        FieldChanged();
    });
    // These connect directly rather than through FieldChanged, so the counters also update while a
    // page is being filled.
    connect(t.edtPageSeoTitle, &QLineEdit::textChanged, this, &TPageEditing::UpdateCounters);
    connect(t.memMetaDesc, &QPlainTextEdit::textChanged, this, &TPageEditing::UpdateCounters);
    connect(t.memMetaKeywords, &QPlainTextEdit::textChanged, this, &TPageEditing::UpdateCounters);
}

// Changes made while Loading is set are the program's own filling and are not counted as edits.
void TPageEditing::FieldChanged()
{
    if (Loading)
        return;
    MarkPageChanged();
}

// The cache tick is remembered only while its box is enabled. ApplyClassEffects disables and
// unticks it for classes without content, and that forced untick must not overwrite the user's
// choice. Publish is turned on whatever the page's state.
void TPageEditing::MarkPageChanged()
{
    TPageTabs& t = Main.Tabs();
    PageChanged = true;
    if (t.chkPageCache->isEnabled())
        CachingValue = t.chkPageCache->isChecked();
    SetCommandsForChanges(true);
    Main.Menus().Publish->setEnabled(true);
    Main.Menus().BtnPublish->setEnabled(true);
}

// The order flag stays set once raised, until a tree save or a cancel clears it. Publish follows
// only the page flag, since a tree move alone gives nothing to publish.
void TPageEditing::MarkTreeChanged(bool orderChanged)
{
    TreeChanged = true;
    TreeOrderChanged = TreeOrderChanged || orderChanged;
    SetCommandsForChanges(true);
    Main.Menus().Publish->setEnabled(PageChanged);
    Main.Menus().BtnPublish->setEnabled(PageChanged);
}

// With changed true, Save and Cancel come on and the commands that add, delete, find or switch
// site go off. With false, the reverse.
void TPageEditing::SetCommandsForChanges(bool changed)
{
    TMainMenus& m = Main.Menus();
    for (QAction* a : {m.Save, m.Cancel, m.BtnSave, m.BtnCancel})
        a->setEnabled(changed);
    for (QAction* a : {m.AddPage, m.AddChildPage, m.DeletePage, m.EditUrl, m.BtnFind})
        a->setEnabled(!changed);
    Main.btnSelectSite->setEnabled(!changed);
}

// This does nothing while either flag is set. It can therefore follow any step, and the commands
// return only once both the page and the tree are saved.
void TPageEditing::ShowSaved()
{
    if (!HasUnsavedChanges())
        SetCommandsForChanges(false);
}

// The limits are 70 characters for the SEO title and 255 each for the description and keywords.
void TPageEditing::UpdateCounters()
{
    TPageTabs& t = Main.Tabs();
    ShowCharsToGo(*t.lblMetaTitleCount, t.edtPageSeoTitle->text(), 70);
    ShowCharsToGo(*t.lblMetaDescCount, t.memMetaDesc->toPlainText(), 255);
    ShowCharsToGo(*t.lblMetaKeywordsCount, t.memMetaKeywords->toPlainText(), 255);
}

// Sets every field from the record. Callers hold a TFilling so these changes are not taken for
// edits. A class or target that is not in its list falls back to index 0.
void TPageEditing::Fill(const TPageRecord& p)
{
    TPageTabs& t = Main.Tabs();
    const TPageProps* page = Main.SiteTree().SelectedPage();
    t.edtPageTitle->setText(p.PageTitle);
    // The address comes from the tree's selected page, not the record. It is empty when nothing is
    // selected.
    t.edtPageUrl->setText(page ? page->Url() : QString());
    t.htmlEditContent->SetText(p.PageContent);
    t.edtPageLink->setText(p.PageLink);
    t.edtPageSeoTitle->setText(p.PageSeoTitle);
    t.memMetaDesc->setPlainText(p.PageDescription);
    t.memMetaKeywords->setPlainText(p.PageKeywords);
    t.chkPageShowLeftContent->setChecked(p.ShowContentLeft);
    t.htmlEditLeftContent->SetText(p.ContentLeft);
    t.chkPageShowRightContent->setChecked(p.ShowContentRight);
    t.htmlEditRightContent->SetText(p.ContentRight);
    const int cls = t.cboPageClass->findText(p.PageClass);
    t.cboPageClass->setCurrentIndex(cls < 0 ? 0 : cls);
    const int target = TPageRecord::TargetWords().indexOf(p.PageTarget);
    t.cboTarget->setCurrentIndex(target < 0 ? 0 : target);
    // CachingValue is set first so that the ApplyClassEffects run after filling ticks the box from
    // the stored value.
    CachingValue = p.AllowCaching;
    t.chkPageCache->setChecked(p.AllowCaching);
    t.chkNoFollow->setChecked(p.NoFollow);
    t.edtJavascriptFile->setText(p.JavascriptFile);
    t.chkIsSecurePage->setChecked(p.IsSecurePage);
    t.edtSecurePageUrl->setText(p.SecurePageUrl);
    (p.TemplateType == 1   ? t.rbTemplateCustom
     : p.TemplateType == 2 ? t.rbTemplateNone
                           : t.rbTemplateNormal)
        ->setChecked(true);
    t.edtTemplate->setText(p.TemplateFile);
    t.edtTemplate->setEnabled(p.TemplateType == 1);
    t.edtPageMenuTitle->setText(p.MenuTitle);
    t.edtPageMenuRollover->setText(p.MenuTip);
    t.chkPageShowInMenu->setChecked(p.ShowInMenu);
    t.chkPageShowInSitemap->setChecked(p.ShowInSitemap);
    t.chkPageShowInFooter->setChecked(p.ShowInFooter);
    t.chkPageShowBreadcrumbs->setChecked(p.BreadcrumbsUse);
    // Group permissions are kept as the member string, and the list's ticks are derived from it.
    GroupPermissions = p.GroupPermissions;
    TickAccessGroups();
}

// The TFilling makes AccessChanged return early, so ticking does not rebuild GroupPermissions or
// mark the page changed. Each item's UserRole data holds its group id.
void TPageEditing::TickAccessGroups()
{
    TFilling filling(*this);
    QListWidget& list = *Main.Tabs().chklstAccessGroups;
    const QList<int> groups = TPageRecord::GroupIds(GroupPermissions);
    for (int i = 0; i < list.count(); ++i) {
        QListWidgetItem* item = list.item(i);
        item->setCheckState(groups.contains(item->data(Qt::UserRole).toInt()) ? Qt::Checked : Qt::Unchecked);
    }
    UpdateAccessLabel();
}

// The inverse of Fill. GroupPermissions comes from the member, not from the list.
TPageRecord TPageEditing::Read() const
{
    const TPageTabs& t = Main.Tabs();
    TPageRecord p;
    p.PageTitle = t.edtPageTitle->text();
    p.MenuTitle = t.edtPageMenuTitle->text();
    p.MenuTip = t.edtPageMenuRollover->text();
    p.PageSeoTitle = t.edtPageSeoTitle->text();
    p.PageKeywords = t.memMetaKeywords->toPlainText();
    p.PageDescription = t.memMetaDesc->toPlainText();
    p.PageContent = t.htmlEditContent->Text();
    p.ShowContentLeft = t.chkPageShowLeftContent->isChecked();
    p.ContentLeft = t.htmlEditLeftContent->Text();
    p.ShowContentRight = t.chkPageShowRightContent->isChecked();
    p.ContentRight = t.htmlEditRightContent->Text();
    p.BreadcrumbsUse = t.chkPageShowBreadcrumbs->isChecked();
    p.AllowCaching = t.chkPageCache->isChecked();
    p.ShowInMenu = t.chkPageShowInMenu->isChecked();
    p.ShowInSitemap = t.chkPageShowInSitemap->isChecked();
    p.ShowInFooter = t.chkPageShowInFooter->isChecked();
    p.PageClass = t.cboPageClass->currentText();
    p.GroupPermissions = GroupPermissions;
    p.PageLink = t.edtPageLink->text();
    // An index outside TargetWords, including -1 when nothing is chosen, is read as "none".
    p.PageTarget = TPageRecord::TargetWords().value(t.cboTarget->currentIndex(), QStringLiteral("none"));
    p.NoFollow = t.chkNoFollow->isChecked();
    p.IsSecurePage = t.chkIsSecurePage->isChecked();
    p.SecurePageUrl = t.edtSecurePageUrl->text();
    p.JavascriptFile = t.edtJavascriptFile->text();
    // This mirrors Fill's mapping: custom gives 1, none gives 2, and normal gives 0.
    p.TemplateType = t.rbTemplateCustom->isChecked() ? 1 : t.rbTemplateNone->isChecked() ? 2 : 0;
    p.TemplateFile = t.edtTemplate->text();
    return p;
}

// The content panel shows for "Page", and for "Products" only when the site config has ProductDb.
// The link panel shows for "Link", and links have no history tab. The class menu items follow the
// class, the plugin of that class and the user's rights.
void TPageEditing::ApplyClassEffects()
{
    TPageTabs& t = Main.Tabs();
    TMainMenus& m = Main.Menus();
    const TSiteConfig& config = Main.SiteConfig();
    const TUserRights& rights = Main.User().Rights;
    const QString cls = t.cboPageClass->currentText();
    const bool link = cls == QLatin1String("Link");
    const bool content =
        cls == QLatin1String("Page") || (cls == QLatin1String("Products") && config.ProductDb);
    t.pnlContent->setVisible(content);
    t.pnlLink->setVisible(link);
    t.SetTabShown(t.TabHistory, !link);
    {
        TFilling filling(*this); // a prefilled address or tick is no edit of the user's
        // An existing link address is kept. Only an empty one gets the prefix.
        if (link && t.edtPageLink->text().isEmpty())
            t.edtPageLink->setText(PublicAddressPrefix());
        t.chkPageCache->setEnabled(content);
        // Non-content classes leave the box disabled and unticked. Content classes tick it from
        // CachingValue. For example, a page with caching on switched to Link loses the tick, but
        // CachingValue stays true because the box is disabled, so switching back to Page ticks it
        // again.
        t.chkPageCache->setChecked(content && CachingValue);
    }

    // All class items are hidden first. Then only those matching this class, or its PluginOfClass
    // value of 1, 2 or 3, are shown.
    for (QAction* a : m.ClassItems())
        a->setVisible(false);
    const int plugin = config.PluginOfClass(cls);
    if (cls == QLatin1String("Form") && rights.EnableFormBuilder)
        m.FormDesigner->setVisible(true);
    if (plugin == 1)
        for (QAction* a : {m.NewArticle, m.ManageArticles, m.ArticlesSetup})
            a->setVisible(true);
    if (plugin == 3 && rights.EnableCustPhp)
        m.CustomPhp->setVisible(true);
    if (plugin == 2) {
        m.AssignProducts->setVisible(true);
        m.ProductTemplates->setVisible(rights.EnableShopConfig);
    }
    // The separator shows only when at least one class item is visible.
    bool any = false;
    for (QAction* a : m.ClassItems())
        any = any || a->isVisible();
    m.ClassSeparator->setVisible(any);
}

void TPageEditing::UpdateAccessLabel()
{
    QLabel& label = *Main.Tabs().lblAccess;
    // The page counts as restricted as soon as GroupPermissions yields any group id.
    const bool restricted = !TPageRecord::GroupIds(GroupPermissions).isEmpty();
    label.setText(restricted ? QStringLiteral("Only the selected groups below can view this page")
                             : QStringLiteral("Everyone can currently view this page"));
    label.setStyleSheet(restricted ? QStringLiteral("color: rgb(255, 0, 0);")
                                   : QStringLiteral("color: rgb(0, 128, 0);"));
}

// Rebuilds the comma-separated ids of the ticked groups, in list order. For example, ticks on
// groups with ids 3 and 7 give "3,7", and no ticks give an empty string, which the label shows as
// open to everyone.
void TPageEditing::AccessChanged()
{
    if (Loading)
        return;
    QStringList ids;
    const QListWidget& list = *Main.Tabs().chklstAccessGroups;
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->checkState() == Qt::Checked)
            ids << QString::number(list.item(i)->data(Qt::UserRole).toInt());
    GroupPermissions = ids.join(QLatin1Char(','));
    UpdateAccessLabel();
}

// On the index page only target index 0 is allowed. Any other choice shows an error and is put
// back. Filling never triggers this check, and FixingTarget stops the put-back from checking
// again.
void TPageEditing::TargetChanged()
{
    QComboBox& target = *Main.Tabs().cboTarget;
    if (Loading || FixingTarget || target.currentIndex() <= 0 || !IsIndexPage())
        return;
    ShowError(Main.Tabs().edtPageMenuTitle->text() + Msg("000253a") + Msg("000253b"));
    FixingTarget = true;
    target.setCurrentIndex(0);
    FixingTarget = false;
}

// Makes three reads in order, one status step each, and shows nothing until all three succeed. On
// a failure the status is cleared, KeepPageOnScreen restores a consistent screen, and the
// exception goes on to the caller.
void TPageEditing::LoadSelectedPage()
{
    const TPageProps* page = Main.SiteTree().SelectedPage();
    if (!page)
        return;
    TShowStatus& status = *Main.Status;
    TPageTabs& t = Main.Tabs();
    TMainMenus& m = Main.Menus();
    status.Start(QStringLiteral("Loading Page"), 3);
    TPageRecord record;
    TRemoteDataSet options;
    TRemoteDataSet history;
    try {
        // The tokens first: a save by someone else while the page is read
        // is then found out at our save.
        Main.Locking.Remember(LockArea::Page, page->PendingPageId);
        Main.Locking.Remember(LockArea::Page, page->PageId);
        TfrmDataWebRqst rq(Main.HostId());
        // Reads use the pending version's id when there is one, so the fields shown are the
        // version that will be saved.
        rq.AddIntParam(QStringLiteral("pageId"), EditedPageId(*page));
        rq.Execute(QStringLiteral("getPageData"));
        record = TPageRecord::FromRow(rq.Results());
        status.Step();
        rq.ClearParams();
        rq.AddIntParam(QStringLiteral("pageId"), EditedPageId(*page));
        rq.Execute(QStringLiteral("getPageOptions"));
        options = std::move(rq.Results());
        status.Step();
        history = Main.Publishing().FetchHistory(*page);
        status.Step();
    } catch (...) {
        status.Clear();
        KeepPageOnScreen();
        throw;
    }

    // Everything is read: show it.
    TFilling loading(*this);
    // The TFilling above lasts to the end of the method, so the fills, the combobox signals and
    // the explicit ApplyClassEffects below are not taken for edits.
    Main.Publishing().SetPreviewTarget(*page);
    const TStyleMacros* macros = &Main.StyleMacros();
    // The editors are set up with the host and style macros before Fill gives them text.
    for (TframeHtmlEdit* f : {t.htmlEditContent, t.htmlEditLeftContent, t.htmlEditRightContent})
        f->Init(Main.HostId(), macros);
    t.frameOptions->Setup(true, Main.HostId(), macros, Main.User().Rights.EnableBannerTab);
    Fill(record);
    {
        // The options frame has its own filling guard, kept while its row is filled.
        TframeOptions::TFilling filling(*t.frameOptions);
        t.frameOptions->FillFromPageRow(options);
    }
    Main.Publishing().ShowHistory(*page, history);
    t.setEnabled(true);
    // The loaded page and host are recorded only after every read succeeded. PageOnScreen and
    // KeepPageOnScreen compare against them.
    FLoadedThreadId = page->PageThreadId;
    FLoadedHostId = Main.HostId();
    const bool publishable = page->NeedsPublishing();
    m.Publish->setEnabled(publishable);
    m.BtnPublish->setEnabled(publishable);
    for (QAction* a : {m.AddPage, m.AddChildPage, m.DeletePage})
        a->setEnabled(true);
    status.Finish();

    // PageChanged is cleared explicitly. Cancel and the No answer in SelectionChanging reload
    // through here precisely to drop the page's edits.
    UpdateCounters();
    PageChanged = false;
    ApplyClassEffects();
    // Save and Cancel stay on when the tree still holds unsaved moves.
    ShowSaved();
    Main.SiteTree().Tree()->setFocus();
}

// There are three cases. If the selection already is the loaded page, nothing is done. If the
// loaded page is on this host, it is selected again inside the tree's TLoading scope. If it cannot
// be found, or the host differs, the tabs are emptied of meaning and disabled.
void TPageEditing::KeepPageOnScreen()
{
    TframeSiteTree& tree = Main.SiteTree();
    const TPageProps* selected = tree.SelectedPage();
    if (selected && FLoadedHostId == Main.HostId() && selected->PageThreadId == FLoadedThreadId)
        return;
    if (FLoadedHostId == Main.HostId() && FLoadedThreadId > 0) {
        TframeSiteTree::TLoading quiet(tree);
        if (tree.SelectByThreadId(FLoadedThreadId))
            return;
    }
    // The fields belong to no page of this tree: nothing may be saved from
    // them. They are no user's edits either (leaving a page with edits asks
    // first), so nothing is lost.
    FLoadedThreadId = 0;
    PageChanged = false;
    // Save and Cancel stay on when tree moves are still unsaved.
    SetCommandsForChanges(HasUnsavedChanges());
    Main.Tabs().setEnabled(false);
    TMainMenus& m = Main.Menus();
    m.Publish->setEnabled(false);
    m.BtnPublish->setEnabled(false);
}

const TPageProps& TPageEditing::PageOnScreen() const
{
    const TPageProps* page = Main.SiteTree().SelectedPage();
    // A null selection, a different thread or a host switch since loading all refuse, and nothing
    // is sent.
    if (!page || page->PageThreadId != FLoadedThreadId || FLoadedHostId != Main.HostId())
        throw std::runtime_error("The page shown is not the page selected in the tree, so nothing was saved. "
                                 "Select the page again to load it.");
    return *page;
}

void TPageEditing::ForgetChanges()
{
    // Conflict is cleared as well, so a later save does not reopen the website for a conflict that
    // was settled elsewhere.
    PageChanged = TreeChanged = TreeOrderChanged = Conflict = false;
    SetCommandsForChanges(false);
    TMainMenus& m = Main.Menus();
    m.Publish->setEnabled(false);
    m.BtnPublish->setEnabled(false);
}

// Checks the change tokens first, then asks about the tree and the page conflicts, saves the tree
// order, saves the page, and finally reloads or refreshes. It returns false when the user declines
// or a page check refuses. Exceptions from the service calls go to the caller.
bool TPageEditing::Save()
{
    // The page's identity is verified only when its fields will be written. A tree-only save uses
    // the selection, which may be null.
    const TPageProps* page = PageChanged ? &PageOnScreen() : Main.SiteTree().SelectedPage();
    TShowStatus& status = *Main.Status;
    status.Start(QStringLiteral("Saving"), 2);
    const bool orderChanged = TreeOrderChanged;
    const bool pageSaved = PageChanged;
    const int selectedId = page ? page->PageId : 0;
    const int threadId = page ? page->PageThreadId : 0;

    const bool treeConflict = Main.Locking.ChangedByAnotherUser(LockArea::SiteTree, 0);
    bool pageConflict = false;
    if (page) {
        const bool a = Main.Locking.ChangedByAnotherUser(LockArea::Page, page->PageId);
        const bool b = Main.Locking.ChangedByAnotherUser(LockArea::Page, page->PendingPageId);
        pageConflict = a || b;
        // Conflict stays set across declined or failed saves until a save that reopens the
        // website, or ForgetChanges, clears it.
        Conflict = Conflict || pageConflict;
    }
    // Declining leaves everything unsaved and every flag as it was.
    if (treeConflict && !AlertYesNo({Msg("000233a") + Msg("000233b"), Msg("000234a"), Msg("000235a")})) {
        status.Clear();
        return false;
    }
    // The Compare button shows the newest stored version beside the fields on screen, and the
    // question is then asked again.
    if (pageConflict &&
        !AlertYesNoOrShow({Msg("000236a") + Msg("000236b"), Msg("000237a"), Msg("000238a")},
                          QStringLiteral("Compare..."), [this, threadId] { CompareWithSaved(threadId); })) {
        status.Clear();
        return false;
    }
    // Only an order change makes a tree call. A tree change without one just clears the flag.
    if (TreeChanged) {
        if (TreeOrderChanged) {
            TSiteTreeService::SaveSiteTree(Main.HostId(), Main.SiteTree().Pages());
            // The tree token is renewed after this program's own save, so the next save does not
            // take it for another user's change.
            Main.Locking.Remember(LockArea::SiteTree, 0);
            TreeOrderChanged = false;
        }
        TreeChanged = false;
    }
    // The result is not used: a refused check leaves PageChanged set, and the next test returns
    // false.
    if (PageChanged)
        ValidateAndSavePage();
    if (HasUnsavedChanges()) {
        status.Clear();
        return false;
    }
    ShowSaved();
    status.Step();
    // After a tree-only save the page to come back to is the one selected,
    // not the one some earlier save left behind.
    const int id = !pageSaved ? selectedId : LastSavedMasterId > 0 ? LastSavedMasterId : LastSavedPageId;
    // Another user's change that this save overwrote may have touched more
    // than this node: the website is read afresh, and that uses the flag up.
    const bool conflict = Conflict;
    // The id is the selection after a tree-only save, otherwise the master id returned by the page
    // save when above 0, else the saved id. For example, a save returning id 88 and masterPageId
    // 12 comes back to 12. A tree order change, an id below 1 or a conflict reopens the whole
    // website; otherwise only that node is refreshed.
    if (orderChanged || id < 1 || conflict) {
        Conflict = false;
        Main.OpenWebsiteAt(id, threadId);
        LoadSelectedPage();
    } else {
        Main.SiteTree().RefreshNode(id);
        // The version just saved belongs in the history, to view or compare.
        if (const TPageProps* saved = Main.SiteTree().SelectedPage(); saved && pageSaved)
            Main.Publishing().LoadHistory(*saved);
    }
    status.Step();
    status.Finish();
    return true;
}

// Reads the newest stored version of the thread and shows it beside Read(), the fields as they
// stand on screen.
void TPageEditing::CompareWithSaved(int threadId)
{
    // The question comes again after this, so a failure to read the other
    // version is shown and leaves the answer to the user as before.
    try {
        const TPageVersion saved = TPageCompare::ReadNewestVersion(Main.HostId(), threadId);
        TPageCompare::Show(&Main, saved, {TPageCompare::OnScreenCaption(), Read()});
    } catch (const std::exception& e) {
        ShowException(e);
    }
}

// Runs three checks in order: the options frame, the index page left out of the menu, and a custom
// template with no file. A refusal moves the focus to the field at fault and returns false. Then
// two calls follow. PageChanged is cleared only after both succeed, so an exception from either
// leaves the page marked changed.
bool TPageEditing::ValidateAndSavePage()
{
    TPageTabs& t = Main.Tabs();
    const TPageProps* page = &PageOnScreen();
    if (const auto failure = t.frameOptions->CheckPageOptions()) {
        ShowError(failure->Message);
        t.setCurrentWidget(t.TabPageOptions);
        t.frameOptions->FocusOption(failure->Option);
        return false;
    }
    // The index page hidden from the menu is only questioned. Unless the answer is yes, the menu
    // tick is put back and the save goes on.
    if (IsIndexPage() && !t.chkPageShowInMenu->isChecked()) {
        const TBrMsgYn q{t.edtPageMenuTitle->text() + Msg("000203a") + Msg("000203b") +
                             QStringLiteral("\r\n\r\n") + Msg("000203c"),
                         Msg("000204a"), Msg("000205a")};
        if (!AskYesNo(q, true))
            t.chkPageShowInMenu->setChecked(true);
    }
    if (t.rbTemplateCustom->isChecked() && t.edtTemplate->text().trimmed().isEmpty()) {
        ShowError(Msg("000206a"));
        t.setCurrentWidget(t.TabTechnical);
        t.pcTechnical->setCurrentWidget(t.TabAdvanced);
        t.edtTemplate->setFocus();
        return false;
    }

    TRemoteDataSet dsPage;
    Read().AddToDataSet(dsPage);
    TfrmDataWebRqst rq(Main.HostId());
    rq.AddIntParam(QStringLiteral("pageId"), EditedPageId(*page));
    rq.AddDataSetParam(QStringLiteral("dsPage"), dsPage);
    rq.AddStrParam(QStringLiteral("userName"), Main.User().LoginName);
    rq.Execute(QStringLiteral("savePageData"));
    // The service answers with the stored id and its master id. Both tokens are remembered so this
    // save is not later taken for another user's change.
    LastSavedPageId = rq.Results().AsInteger(QStringLiteral("id"));
    LastSavedMasterId = rq.Results().AsInteger(QStringLiteral("masterPageId"));
    Main.Locking.Remember(LockArea::Page, LastSavedPageId);
    Main.Locking.Remember(LockArea::Page, LastSavedMasterId);

    TRemoteDataSet dsOptions;
    t.frameOptions->AddPageOptionsRow(dsOptions);
    rq.ClearParams();
    // The options go under the id the page save returned, not under EditedPageId.
    rq.AddIntParam(QStringLiteral("pageId"), LastSavedPageId);
    rq.AddDataSetParam(QStringLiteral("dsPageOptions"), dsOptions);
    rq.Execute(QStringLiteral("savePageOptions"));
    PageChanged = false;
    ShowSaved();
    return true;
}

// Asks first. Page edits are dropped by reloading the page. Tree moves are dropped by reopening
// the website at the selected page, found by its own id and then by its thread.
void TPageEditing::Cancel()
{
    const TBrMsgYn q{Msg("000239a") + QStringLiteral("\r\n\r\n") + Msg("000239b"), Msg("000240a"),
                     Msg("000241a")};
    if (!AskYesNo(q, false))
        return;
    const TPageProps* page = Main.SiteTree().SelectedPage();
    // LoadSelectedPage clears PageChanged itself after refilling the fields.
    if (PageChanged)
        LoadSelectedPage();
    if (TreeChanged && page) {
        // A pending version's id is no node of the tree: the page is found
        // again by its own id, else by its thread.
        const int pageId = page->PageId;
        const int threadId = page->PageThreadId;
        // The tree flags are cleared before reopening, so the ShowSaved at the end of
        // LoadSelectedPage can turn the commands back on.
        TreeChanged = TreeOrderChanged = false;
        Main.OpenWebsiteAt(pageId, threadId);
        LoadSelectedPage();
    }
    // This also covers tree moves with no page selected, which are dropped without a reload.
    PageChanged = TreeChanged = TreeOrderChanged = false;
    ShowSaved();
}

void TPageEditing::Refresh()
{
    // The question comes only when something is unsaved. Going on drops every edit.
    if (HasUnsavedChanges() && !AlertYesNo({Msg("000245a") + Msg("000245b"), Msg("000246a"), Msg("000247a")}))
        return;
    const TPageProps* page = Main.SiteTree().SelectedPage();
    const int pageId = page ? page->PageId : 0;
    const int threadId = page ? page->PageThreadId : 0;
    // The flags are cleared before the reload so that the ShowSaved run inside LoadSelectedPage
    // finds nothing unsaved.
    PageChanged = TreeChanged = TreeOrderChanged = false;
    Main.OpenWebsiteAt(pageId, threadId);
    LoadSelectedPage();
    ShowSaved();
}

// Only page edits ask; tree moves stay pending across the move. Yes saves, and the move is blocked
// if a check refused or the page is still marked changed. No reloads the page still selected to
// drop its edits, then lets the move go on. Cancel, or any other answer, blocks the move.
void TPageEditing::SelectionChanging(TPageProps* page, bool* allow)
{
    Q_UNUSED(page);
    if (!PageChanged)
        return;
    const TBrMsgYnc q{Msg("000248a") + Main.Tabs().edtPageMenuTitle->text() + Msg("000248b") + Msg("000248c"),
                      Msg("000249a"), Msg("000250a"), Msg("000251a")};
    switch (AskYesNoCancel(q, 0)) {
    case MsgYes:
        if (!ValidateAndSavePage() || PageChanged) {
            *allow = false;
            return;
        }
        // Refreshes the saved node in the tree, preferring the master id when it is above 0.
        Main.SiteTree().RefreshNode(LastSavedMasterId > 0 ? LastSavedMasterId : LastSavedPageId);
        return;
    case MsgNo:
        LoadSelectedPage();
        return;
    default:
        *allow = false;
    }
}

void TPageEditing::SelectionChanged(TPageProps* page)
{
    // With no page selected nothing is loaded, and the fields keep the page they show.
    if (page)
        LoadSelectedPage();
}
