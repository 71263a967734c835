/*
 * Runs the page editor. It loads the page selected in the site tree into the tabs and tracks
 * edits. It saves, cancels, refreshes, previews, publishes and reverts the page through the web
 * service. Loading reads the fields, options and history together with the change tokens that
 * TLocking compares before the next save, and it records the loaded thread and host so a save can
 * refuse fields that belong to another page. Field edits set PageChanged and tree edits set
 * TreeChanged, and each switches the commands. TFilling scopes set Loading, so filling the tabs
 * from code never counts as an edit.
 */
#include "TPageDocument.h"

#include "TCallGroup.h"
#include "TCharsToGo.h"
#include "TCommandGuard.h"
#include "TCurrentUser.h"
#include "TLiveSplit.h"
#include "TLocking.h"
#include "TMainMenus.h"
#include "TMessages.h"
#include "TPageCalls.h"
#include "TPageCompare.h"
#include "TPageProps.h"
#include "TPageSite.h"
#include "TPageTabs.h"
#include "TServiceSettings.h"
#include "TShowStatus.h"
#include "TSiteConfig.h"
#include "TSiteTreeService.h"
#include "TSiteTreeView.h"
#include "TframeHtmlEdit.h"
#include "TframeOptions.h"
#include "TframeSiteTree.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>
#include <stdexcept>
#include <utility>

// The history gets a reader of the on-screen fields, which it uses to compare them with a stored
// version.
TPageDocument::TPageDocument(TPageSite& site, const TPageCalls& calls, TframeSiteTree& tree,
                             TLocking& locking, TPageTabs& tabs, TMainMenus& menus, TShowStatus& status,
                             QWidget* dialogParent, QObject* parent)
    : QObject(parent), Site(site), Calls(calls), Tree(tree), Locking(locking), Tabs(tabs), Menus(menus),
      Status(status), DialogParent(dialogParent),
      FHistory(std::make_unique<TPageHistory>(
          calls, tabs, site, [this] { return Read(); }, dialogParent))
{
    // Every field's change signal is wired once here. Any later programmatic fill must therefore
    // run inside a TFilling scope, or it would mark the page changed.
    ConnectFields();
    // Each history button runs under RunGuarded with the status reporter.
    connect(tabs.btnView, &QPushButton::clicked, this,
            [this] { RunGuarded(Status, [this] { FHistory->View(); }); });
    connect(tabs.btnRevert, &QPushButton::clicked, this,
            [this] { RunGuarded(Status, [this] { Revert(); }); });
    connect(tabs.btnCompare, &QPushButton::clicked, this,
            [this] { RunGuarded(Status, [this] { FHistory->Compare(); }); });
}

TPageDocument::~TPageDocument() = default;

void TPageDocument::SetPublishEnabled(bool enabled)
{
    Menus.Publish->setEnabled(enabled);
    Menus.BtnPublish->setEnabled(enabled);
}

void TPageDocument::AddPublishListener(std::function<void(const TPageProps& page)> listener)
{
    PublishListeners.push_back(std::move(listener));
}

int TPageDocument::EditedPageId(const TPageProps& page)
{
    // While a pending version exists, edits go to it rather than to the live page. For example,
    // PendingPageId 57 with PageId 12 edits 57, while PendingPageId 0 edits 12.
    return page.PendingPageId >= 1 ? page.PendingPageId : page.PageId;
}

bool TPageDocument::IsIndexPage() const
{
    const TPageProps* page = Tree.SelectedPage();
    // The index page is recognised by its first URL segment, taken from the tree's node.
    return page && page->PageUrl1 == QLatin1String("index");
}

void TPageDocument::ConnectFields()
{
    TPageTabs& t = Tabs;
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
    connect(t.cboPageClass, &QComboBox::currentIndexChanged, this, [this] {
        FieldChanged();
        // Class effects are skipped during a load, because LoadSelectedPage applies them once
        // after the whole fill.
        if (!Loading)
            ApplyClassEffects();
    });
    connect(t.cboTarget, &QComboBox::currentIndexChanged, this, [this] {
        TargetChanged();
        FieldChanged();
    });
    connect(t.chklstAccessGroups, &QListWidget::itemChanged, this, [this] {
        // The permissions text is rebuilt before FieldChanged marks the page, so any read that
        // follows sees the new groups.
        AccessChanged();
        FieldChanged();
    });
    // The counters are connected apart from FieldChanged and also run during a load, so they
    // follow the filled text.
    connect(t.edtPageSeoTitle, &QLineEdit::textChanged, this, &TPageDocument::UpdateCounters);
    connect(t.memMetaDesc, &QPlainTextEdit::textChanged, this, &TPageDocument::UpdateCounters);
    connect(t.memMetaKeywords, &QPlainTextEdit::textChanged, this, &TPageDocument::UpdateCounters);
}

void TPageDocument::FieldChanged()
{
    if (Loading)
        return;
    MarkPageChanged();
}

void TPageDocument::MarkPageChanged()
{
    TPageTabs& t = Tabs;
    PageChanged = true;
    // CachingValue records the user's choice only while the cache box is enabled.
    // ApplyClassEffects forces a disabled box unchecked and uses this value to restore it when the
    // class allows caching again.
    if (t.chkPageCache->isEnabled())
        CachingValue = t.chkPageCache->isChecked();
    SetCommandsForChanges(true);
    SetPublishEnabled(true);
}

void TPageDocument::MarkTreeChanged(bool orderChanged)
{
    TreeChanged = true;
    // Order changes accumulate: once set, only a save of the tree, a cancel, a refresh or
    // ForgetChanges clears TreeOrderChanged.
    TreeOrderChanged = TreeOrderChanged || orderChanged;
    SetCommandsForChanges(true);
    // A tree edit alone does not enable Publish; only an unsaved page edit keeps it on.
    SetPublishEnabled(PageChanged);
}

void TPageDocument::SetCommandsForChanges(bool changed)
{
    TMainMenus& m = Menus;
    for (QAction* a : {m.Save, m.Cancel, m.BtnSave, m.BtnCancel})
        a->setEnabled(changed);
    // While changes are pending, Save and Cancel are on, and adding, deleting, URL editing and
    // find are off until the changes are saved or dropped.
    for (QAction* a : {m.AddPage, m.AddChildPage, m.DeletePage, m.EditUrl, m.BtnFind})
        a->setEnabled(!changed);
    emit ChangeCommandsSet(changed);
}

void TPageDocument::ShowSaved()
{
    // The commands return to their unchanged state only once nothing at all is left unsaved.
    if (!HasUnsavedChanges())
        SetCommandsForChanges(false);
}

void TPageDocument::UpdateCounters()
{
    TPageTabs& t = Tabs;
    // The limits are 70 characters for the meta title and 255 each for the description and the
    // keywords.
    ShowCharsToGo(*t.lblMetaTitleCount, t.edtPageSeoTitle->text(), 70);
    ShowCharsToGo(*t.lblMetaDescCount, t.memMetaDesc->toPlainText(), 255);
    ShowCharsToGo(*t.lblMetaKeywordsCount, t.memMetaKeywords->toPlainText(), 255);
}

void TPageDocument::Fill(const TPageRecord& p)
{
    TPageTabs& t = Tabs;
    const TPageProps* page = Tree.SelectedPage();
    t.edtPageTitle->setText(p.PageTitle);
    // The address comes from the tree's node, not from the record, and is empty when nothing is
    // selected.
    t.edtPageUrl->setText(page ? page->Url() : QString());
    t.htmlEditContent->SetText(p.PageContent);
    for (TframeHtmlEdit* f : {t.htmlEditContent, t.htmlEditLeftContent, t.htmlEditRightContent})
        f->PictureNameBase = p.PageTitle;
    t.edtPageLink->setText(p.PageLink);
    t.edtPageSeoTitle->setText(p.PageSeoTitle);
    t.memMetaDesc->setPlainText(p.PageDescription);
    t.memMetaKeywords->setPlainText(p.PageKeywords);
    t.chkPageShowLeftContent->setChecked(p.ShowContentLeft);
    t.htmlEditLeftContent->SetText(p.ContentLeft);
    t.chkPageShowRightContent->setChecked(p.ShowContentRight);
    t.htmlEditRightContent->SetText(p.ContentRight);
    const int cls = t.cboPageClass->findText(p.PageClass);
    // A class or target that is not in the list falls back to the first entry, rather than leaving
    // the combo box unset.
    t.cboPageClass->setCurrentIndex(cls < 0 ? 0 : cls);
    const int target = TPageRecord::TargetWords().indexOf(p.PageTarget);
    t.cboTarget->setCurrentIndex(target < 0 ? 0 : target);
    // Set before the box is ticked, so the remembered choice matches the loaded record.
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
    // Editable only for type 1, the same rule the radio handler applies after the load.
    t.edtTemplate->setEnabled(p.TemplateType == 1);
    t.edtPageMenuTitle->setText(p.MenuTitle);
    t.edtPageMenuRollover->setText(p.MenuTip);
    t.chkPageShowInMenu->setChecked(p.ShowInMenu);
    t.chkPageShowInSitemap->setChecked(p.ShowInSitemap);
    t.chkPageShowInFooter->setChecked(p.ShowInFooter);
    t.chkPageShowBreadcrumbs->setChecked(p.BreadcrumbsUse);
    GroupPermissions = p.GroupPermissions;
    TickAccessGroups();
}

void TPageDocument::TickAccessGroups()
{
    // Ticking the items fires itemChanged. The filling scope keeps AccessChanged and FieldChanged
    // from treating this as an edit.
    TFilling filling(*this);
    QListWidget& list = *Tabs.chklstAccessGroups;
    const QList<int> groups = TPageRecord::GroupIds(GroupPermissions);
    for (int i = 0; i < list.count(); ++i) {
        QListWidgetItem* item = list.item(i);
        // Each item carries its group id in Qt::UserRole and is ticked when that id appears in the
        // permissions.
        item->setCheckState(groups.contains(item->data(Qt::UserRole).toInt()) ? Qt::Checked : Qt::Unchecked);
    }
    UpdateAccessLabel();
}

TPageRecord TPageDocument::Read() const
{
    const TPageTabs& t = Tabs;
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
    // An index outside TargetWords, such as -1 for no selection, reads as "none".
    p.PageTarget = TPageRecord::TargetWords().value(t.cboTarget->currentIndex(), QStringLiteral("none"));
    p.NoFollow = t.chkNoFollow->isChecked();
    p.IsSecurePage = t.chkIsSecurePage->isChecked();
    p.SecurePageUrl = t.edtSecurePageUrl->text();
    p.JavascriptFile = t.edtJavascriptFile->text();
    // This is the inverse of Fill's mapping: Custom gives 1, None gives 2 and anything else gives
    // 0.
    p.TemplateType = t.rbTemplateCustom->isChecked() ? 1 : t.rbTemplateNone->isChecked() ? 2 : 0;
    p.TemplateFile = t.edtTemplate->text();
    return p;
}

void TPageDocument::ApplyClassEffects()
{
    TPageTabs& t = Tabs;
    TMainMenus& m = Menus;
    const TSiteConfig& config = Site.SiteConfig();
    const TUserRights& rights = Site.User().Rights;
    const QString cls = t.cboPageClass->currentText();
    const bool link = cls == QLatin1String("Link");
    // Link pages show the link panel. Page, and Products only when the site config's ProductDb is
    // set, show the content panel. Any other class shows neither panel.
    const bool content =
        cls == QLatin1String("Page") || (cls == QLatin1String("Products") && config.ProductDb);
    t.pnlContent->setVisible(content);
    t.pnlLink->setVisible(link);
    t.SetTabShown(t.TabHistory, !link);
    {
        TFilling filling(*this); // a prefilled address or tick is no edit of the user's
        // An empty link of a Link page is prefilled with the public address prefix.
        if (link && t.edtPageLink->text().isEmpty())
            t.edtPageLink->setText(PublicAddressPrefix());
        t.chkPageCache->setEnabled(content);
        // The box is ticked from CachingValue only for content classes. Switching Page to Link and
        // back to Page therefore brings the user's earlier choice back.
        t.chkPageCache->setChecked(content && CachingValue);
    }

    // Every class item is hidden first, then only those that the class, its plugin number and the
    // user's rights call for are shown again.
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

void TPageDocument::UpdateAccessLabel()
{
    QLabel& label = *Tabs.lblAccess;
    // Any group id means the page is restricted; an empty list means everyone can view it.
    const bool restricted = !TPageRecord::GroupIds(GroupPermissions).isEmpty();
    label.setText(restricted ? QStringLiteral("Only the selected groups below can view this page")
                             : QStringLiteral("Everyone can currently view this page"));
    label.setStyleSheet(restricted ? QStringLiteral("color: rgb(255, 0, 0);")
                                   : QStringLiteral("color: rgb(0, 128, 0);"));
}

void TPageDocument::AccessChanged()
{
    if (Loading)
        return;
    QStringList ids;
    const QListWidget& list = *Tabs.chklstAccessGroups;
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->checkState() == Qt::Checked)
            ids << QString::number(list.item(i)->data(Qt::UserRole).toInt());
    // Stored as comma-joined ids in list order, so ticks on groups 3 and 7 give "3,7".
    GroupPermissions = ids.join(QLatin1Char(','));
    UpdateAccessLabel();
}

void TPageDocument::TargetChanged()
{
    QComboBox& target = *Tabs.cboTarget;
    // Only a target other than the first entry on the index page is refused. FixingTarget stops
    // the reset below from running this check again through currentIndexChanged.
    if (Loading || FixingTarget || target.currentIndex() <= 0 || !IsIndexPage())
        return;
    ShowError(Tabs.edtPageMenuTitle->text() + Msg("000253a") + Msg("000253b"));
    FixingTarget = true;
    target.setCurrentIndex(0);
    FixingTarget = false;
}

void TPageDocument::LoadSelectedPage()
{
    const TPageProps* page = Tree.SelectedPage();
    if (!page)
        return;
    TShowStatus& status = Status;
    TPageTabs& t = Tabs;
    TMainMenus& m = Menus;
    // Two steps when the tokens are read first, one when the service tells them with the fields.
    status.Start(QStringLiteral("Loading Page"), ServiceTellsPageTokens ? 1 : 2);
    TLockTokens tokens;
    TPageRecord record;
    TRemoteDataSet options;
    TRemoteDataSet history;
    try {
        // The tokens must be no newer than the fields read, or a save by
        // someone else while the page is read would go unnoticed at ours.
        // The service tells them with the fields, read together. When it
        // tells of versions the tree does not know (someone saved or
        // published the page since the tree was read), the tree's node is
        // read again and the page with it: the fields shown are then the
        // newest, the ones a save would overwrite. From an older service,
        // or when the page keeps changing, the tokens are read first and
        // the page after them.
        TToldTokens told;
        // first set means the tokens are read on their own before the fields, in this same pass.
        bool first = !ServiceTellsPageTokens;
        bool nodeRead = false;
        for (;;) {
            TCallGroup reads;
            if (first) {
                Locking.ReadToken(reads, tokens, LockArea::Page, page->PendingPageId);
                Locking.ReadToken(reads, tokens, LockArea::Page, page->PageId);
                // The tokens run in their own group ahead of the fields, so they can be no newer
                // than the fields read after them.
                reads.Execute();
                status.Step();
            }
            Calls.PageData(reads, EditedPageId(*page), record, told);
            Calls.PageOptions(reads, EditedPageId(*page), options);
            FHistory->FetchHistory(reads, *page, history);
            // Fields, options and history are read in one group, costing a single wait.
            reads.Execute();
            status.Step();
            if (first)
                break;
            // The told tokens are used only when the service told one for each of the node's two
            // ids.
            const QString* pending = told.Of(page->PendingPageId);
            const QString* live = told.Of(page->PageId);
            if (pending && live) {
                Locking.Told(tokens, LockArea::Page, page->PendingPageId, *pending);
                Locking.Told(tokens, LockArea::Page, page->PageId, *live);
                break;
            }
            // An empty told list means the service tells no tokens. The flag persists, so later
            // loads go straight to reading the tokens first.
            ServiceTellsPageTokens = !told.ById.empty();
            // If tokens were told but not for the node's ids, the node is out of date. It is
            // reread once, and the loop repeats with the new ids.
            if (ServiceTellsPageTokens && !nodeRead) {
                Tree.RefreshNode(page->PageId);
                nodeRead = true;
                continue;
            }
            // A second mismatch, or a service that tells nothing, falls back to reading the tokens
            // first. With first set, the loop ends after that pass.
            first = true;
            status.Start(QStringLiteral("Loading Page"), 2);
        }
    } catch (...) {
        status.Clear();
        // On failure nothing is filled. KeepPageOnScreen reselects the page the current fields
        // belong to, or disables the tabs, and the exception is rethrown.
        KeepPageOnScreen();
        throw;
    }
    // Only now: a token newer than the fields on screen would hide another
    // user's save from ours.
    Locking.Remember(tokens);
    FUnansweredThreadId = 0; // the tokens now include whatever it stored

    // Everything is read: show it.
    TFilling loading(*this);
    FHistory->SetPreviewTarget(*page);
    const TStyleMacros* macros = &Site.StyleMacros();
    for (TframeHtmlEdit* f : {t.htmlEditContent, t.htmlEditLeftContent, t.htmlEditRightContent})
        f->Init(Site.HostId(), macros);
    t.frameOptions->Setup(true, Site.HostId(), macros, Site.User().Rights.EnableBannerTab);
    t.splContent->SetWebsite(Site.HostId(), TLivePage::BaseAddress(PreviewPrefix, Site.WebsiteName()));
    Fill(record);
    {
        // The options frame's own filling scope keeps FillFromPageRow from raising OnChange as an
        // edit.
        TframeOptions::TFilling filling(*t.frameOptions);
        t.frameOptions->FillFromPageRow(options);
    }
    FHistory->ShowHistory(*page, history);
    t.setEnabled(true);
    // The thread and host recorded here are what PageOnScreen and KeepPageOnScreen compare against
    // later.
    FLoadedThreadId = page->PageThreadId;
    FLoadedHostId = Site.HostId();
    const bool publishable = page->NeedsPublishing();
    SetPublishEnabled(publishable);
    for (QAction* a : {m.AddPage, m.AddChildPage, m.DeletePage})
        a->setEnabled(true);
    status.Finish();

    UpdateCounters();
    // Cleared after the fill, and ApplyClassEffects prefills under its own scope, so a completed
    // load leaves the page unchanged.
    PageChanged = false;
    ApplyClassEffects();
    ShowSaved();
    t.splContent->Refresh();
    // Focus returns to the tree.
    Tree.Tree()->setFocus();
}

void TPageDocument::KeepPageOnScreen()
{
    TframeSiteTree& tree = Tree;
    const TPageProps* selected = tree.SelectedPage();
    // Nothing to do while the selection is still the loaded page on the same website.
    if (selected && FLoadedHostId == Site.HostId() && selected->PageThreadId == FLoadedThreadId)
        return;
    if (FLoadedHostId == Site.HostId() && FLoadedThreadId > 0) {
        // The loaded thread is reselected under the tree's TLoading scope.
        TframeSiteTree::TLoading quiet(tree);
        if (tree.SelectByThreadId(FLoadedThreadId))
            return;
    }
    // The fields belong to no page of this tree: nothing may be saved from
    // them. They are no user's edits either (leaving a page with edits asks
    // first), so nothing is lost.
    FLoadedThreadId = 0;
    PageChanged = false;
    // The commands now reflect only what else is unsaved, such as tree changes.
    SetCommandsForChanges(HasUnsavedChanges());
    Tabs.setEnabled(false);
    SetPublishEnabled(false);
}

const TPageProps& TPageDocument::PageOnScreen() const
{
    const TPageProps* page = Tree.SelectedPage();
    // Both the thread and the host must match the load. A new selection, or a website switched
    // since the load, refuses the save.
    if (!page || page->PageThreadId != FLoadedThreadId || FLoadedHostId != Site.HostId())
        throw std::runtime_error("The page shown is not the page selected in the tree, so nothing was saved. "
                                 "Select the page again to load it.");
    return *page;
}

void TPageDocument::ForgetChanges()
{
    // Conflict is dropped along with the edits, so the next save starts without it.
    PageChanged = TreeChanged = TreeOrderChanged = Conflict = false;
    SetCommandsForChanges(false);
    SetPublishEnabled(false);
}

bool TPageDocument::Save()
{
    // Only a page edit needs the selection to be the loaded page. A tree-only save takes the
    // selection as it is, which may be null.
    const TPageProps* page = PageChanged ? &PageOnScreen() : Tree.SelectedPage();
    TShowStatus& status = Status;
    status.Start(QStringLiteral("Saving"), 2);
    // Both flags are captured before the saves clear them, to decide afterwards where to return
    // and whether to reopen.
    const bool orderChanged = TreeOrderChanged;
    const bool pageSaved = PageChanged;
    const int selectedId = page ? page->PageId : 0;
    const int threadId = page ? page->PageThreadId : 0;

    bool treeConflict = false;
    bool pageConflict = false;
    {
        bool a = false;
        bool b = false;
        // The tree token and both page tokens are checked in one round trip.
        TCallGroup checks;
        Locking.ChangedByAnotherUser(checks, LockArea::SiteTree, 0, treeConflict);
        if (page) {
            Locking.ChangedByAnotherUser(checks, LockArea::Page, page->PageId, a);
            Locking.ChangedByAnotherUser(checks, LockArea::Page, page->PendingPageId, b);
        }
        checks.Execute();
        // A changed page token is not a conflict when the stored version equals what this user
        // sent in a save that never got an answer.
        pageConflict = page && (a || b) && !IsOwnUnansweredSave(*page);
        // Conflict accumulates across attempts until a reopen, a cancel or a refresh clears it.
        Conflict = Conflict || pageConflict;
    }
    // A No to the tree-conflict question stops the save before anything is written.
    if (treeConflict && !AlertYesNo({Msg("000233a") + Msg("000233b"), Msg("000234a"), Msg("000235a")})) {
        status.Clear();
        return false;
    }
    if (pageConflict &&
        !AlertYesNoOrShow({Msg("000236a") + Msg("000236b"), Msg("000237a"), Msg("000238a")},
                          QStringLiteral("Compare..."), [this, threadId] { CompareWithSaved(threadId); })) {
        status.Clear();
        return false;
    }
    if (TreeChanged) {
        if (TreeOrderChanged) {
            // Only an order change writes the whole tree. The new tree token is remembered so that
            // this user's own write is not seen as another user's change.
            TSiteTreeService::SaveSiteTree(Site.HostId(), Tree.Pages());
            Locking.Remember(LockArea::SiteTree, 0);
            TreeOrderChanged = false;
        }
        TreeChanged = false;
    }
    // The page's options go with the rereads of the node and its history,
    // which do not depend on them.
    TCallGroup rest;
    // If validation fails, the tree already written stays written and only the page is left
    // unsaved.
    if (PageChanged && !ValidateAndSavePage(rest)) {
        status.Clear();
        return false;
    }
    // After a tree-only save the page to come back to is the one selected,
    // not the one some earlier save left behind.
    const int id = !pageSaved ? selectedId : LastSavedMasterId > 0 ? LastSavedMasterId : LastSavedPageId;
    // Another user's change that this save overwrote may have touched more
    // than this node: the website is read afresh, and that uses the flag up.
    const bool conflict = Conflict;
    // The website is reopened when the order changed, no id is known, or a conflict was
    // overwritten; otherwise only the node is reread. For example, a page save that reports master
    // 0 and page 45 rereads node 45.
    const bool reopen = orderChanged || id < 1 || conflict;
    if (!reopen) {
        Tree.RefreshNode(rest, id);
        // The version just saved belongs in the history, to view or compare;
        // it is shown after the node, whose version it tells.
        if (const TPageProps* saved = Tree.SelectedPage(); saved && pageSaved)
            FHistory->LoadHistory(rest, *saved);
    }
    try {
        // The options save and the rereads run together. On failure the status is cleared and the
        // exception passes on.
        rest.Execute();
    } catch (...) {
        status.Clear();
        throw;
    }
    // If anything is still unsaved after the group ran, the save reports failure without
    // reopening.
    if (HasUnsavedChanges()) {
        status.Clear();
        return false;
    }
    ShowSaved();
    status.Step();
    if (reopen) {
        Conflict = false;
        // The website is reopened at the saved id, falling back to the thread, and the page is
        // loaded again.
        Site.OpenWebsiteAt(id, threadId);
        LoadSelectedPage();
    }
    status.Step();
    status.Finish();
    return true;
}

void TPageDocument::CompareWithSaved(int threadId)
{
    // The question comes again after this, so a failure to read the other
    // version is shown and leaves the answer to the user as before.
    try {
        // Reads the newest stored version of the thread, whoever saved it.
        const TPageVersion saved = TPageCompare::ReadNewestVersion(Site.HostId(), threadId);
        TPageCompare::Show(DialogParent, saved, {TPageCompare::OnScreenCaption(), Read()});
    } catch (const std::exception& e) {
        ShowException(e);
    }
}

bool TPageDocument::IsOwnUnansweredSave(const TPageProps& page) const
{
    // Only a save still marked as unanswered for this same thread can qualify.
    if (FUnansweredThreadId != page.PageThreadId)
        return false;
    TRemoteDataSet stored;
    TRemoteDataSet sent;
    // The stored and the sent records are compared as one-row data sets. They match only if both
    // hold the same field names and values in the same order.
    TPageCompare::ReadNewestVersion(Site.HostId(), page.PageThreadId).Fields.AddToDataSet(stored);
    FUnansweredSave.AddToDataSet(sent);
    const std::vector<TRemoteFieldSet> a = stored.Row(0);
    const std::vector<TRemoteFieldSet> b = sent.Row(0);
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const TRemoteFieldSet& x, const TRemoteFieldSet& y) {
                          return x.Name == y.Name && x.Value == y.Value;
                      });
}

bool TPageDocument::ValidateAndSavePage(TCallGroup& rest)
{
    TPageTabs& t = Tabs;
    const TPageProps* page = &PageOnScreen();
    // The page options are checked first; a failure opens their tab and focuses the option at
    // fault.
    if (const auto failure = t.frameOptions->CheckPageOptions()) {
        ShowError(failure->Message);
        t.setCurrentWidget(t.TabPageOptions);
        t.frameOptions->FocusOption(failure->Option);
        return false;
    }
    if (IsIndexPage() && !t.chkPageShowInMenu->isChecked()) {
        const TBrMsgYn q{t.edtPageMenuTitle->text() + Msg("000203a") + Msg("000203b") +
                             QStringLiteral("\r\n\r\n") + Msg("000203c"),
                         Msg("000204a"), Msg("000205a")};
        // Declining keeps the index page in the menus by ticking the box again, and the save goes
        // on.
        if (!AskYesNo(q, true))
            t.chkPageShowInMenu->setChecked(true);
    }
    // A custom template needs a file name; a blank or whitespace-only one stops the save on the
    // Advanced tab.
    if (t.rbTemplateCustom->isChecked() && t.edtTemplate->text().trimmed().isEmpty()) {
        ShowError(Msg("000206a"));
        t.setCurrentWidget(t.TabTechnical);
        t.pcTechnical->setCurrentWidget(t.TabAdvanced);
        t.edtTemplate->setFocus();
        return false;
    }

    // The save is marked unanswered before the call and cleared only after it returns. If
    // SavePageData throws, the next Save can still recognise the stored version as this user's
    // own.
    FUnansweredThreadId = page->PageThreadId;
    FUnansweredSave = Read();
    const TPageSaveReply saved = Calls.SavePageData(EditedPageId(*page), FUnansweredSave, Site.User().LoginName);
    FUnansweredThreadId = 0;
    LastSavedPageId = saved.PageId;
    LastSavedMasterId = saved.MasterId;
    // When both tokens are told they are remembered directly; otherwise both are read from the
    // service in one group.
    if (!saved.LockUid.isEmpty() && !saved.MasterLockUid.isEmpty()) {
        Locking.Remember(LockArea::Page, LastSavedPageId, saved.LockUid);
        Locking.Remember(LockArea::Page, LastSavedMasterId, saved.MasterLockUid);
    } else {
        TCallGroup tokens;
        Locking.Remember(tokens, LockArea::Page, LastSavedPageId);
        Locking.Remember(tokens, LockArea::Page, LastSavedMasterId);
        tokens.Execute();
    }

    TRemoteDataSet dsOptions;
    t.frameOptions->AddPageOptionsRow(dsOptions);
    // The options go to LastSavedPageId, the version the save actually wrote, and run with the
    // caller's group. PageChanged clears only when that call succeeds.
    Calls.SavePageOptions(rest, LastSavedPageId, dsOptions, [this] {
        PageChanged = false;
        ShowSaved();
    });
    return true;
}

void TPageDocument::Cancel()
{
    const TBrMsgYn q{Msg("000239a") + QStringLiteral("\r\n\r\n") + Msg("000239b"), Msg("000240a"),
                     Msg("000241a")};
    // The question defaults to No; declining keeps every edit.
    if (!AskYesNo(q, false))
        return;
    const TPageProps* page = Tree.SelectedPage();
    // Reloading from the service replaces the edited fields.
    if (PageChanged)
        LoadSelectedPage();
    if (TreeChanged && page) {
        // A pending version's id is no node of the tree: the page is found
        // again by its own id, else by its thread.
        const int pageId = page->PageId;
        const int threadId = page->PageThreadId;
        TreeChanged = TreeOrderChanged = false;
        // The website is reopened at the page's own id, falling back to its thread, which also
        // rereads the tree.
        Site.OpenWebsiteAt(pageId, threadId);
        LoadSelectedPage();
    }
    // Cleared again, since the reloads above may have raised no flag of their own to reset.
    PageChanged = TreeChanged = TreeOrderChanged = false;
    ShowSaved();
}

void TPageDocument::Refresh()
{
    // Asks only when something is unsaved; a No keeps the edits and does nothing.
    if (HasUnsavedChanges() && !AlertYesNo({Msg("000245a") + Msg("000245b"), Msg("000246a"), Msg("000247a")}))
        return;
    const TPageProps* page = Tree.SelectedPage();
    const int pageId = page ? page->PageId : 0;
    const int threadId = page ? page->PageThreadId : 0;
    // The edits are dropped before the website is reread.
    PageChanged = TreeChanged = TreeOrderChanged = false;
    Site.OpenWebsiteAt(pageId, threadId);
    LoadSelectedPage();
    ShowSaved();
}

void TPageDocument::SelectionChanging(TPageProps* page, bool* allow)
{
    Q_UNUSED(page);
    // With no page edits there is nothing to ask, and the selection moves freely.
    if (!PageChanged)
        return;
    const TBrMsgYnc q{Msg("000248a") + Tabs.edtPageMenuTitle->text() + Msg("000248b") + Msg("000248c"),
                      Msg("000249a"), Msg("000250a"), Msg("000251a")};
    // Yes saves and rereads the node; No reloads the current page, dropping its edits; Cancel or
    // any other answer keeps the selection.
    switch (AskYesNoCancel(q, 0)) {
    case MsgYes: {
        TCallGroup rest;
        if (!ValidateAndSavePage(rest)) {
            *allow = false;
            return;
        }
        Tree.RefreshNode(rest, LastSavedMasterId > 0 ? LastSavedMasterId : LastSavedPageId);
        rest.Execute();
        // If the options save left the page changed, the move is refused.
        if (PageChanged)
            *allow = false;
        return;
    }
    case MsgNo:
        LoadSelectedPage();
        return;
    default:
        *allow = false;
    }
}

void TPageDocument::SelectionChanged(TPageProps* page)
{
    // A null selection loads nothing.
    if (page)
        LoadSelectedPage();
}

void TPageDocument::Preview()
{
    // Unsaved edits are not part of the preview. Going on reloads the page from the service, so
    // the edits on screen are replaced.
    if (HasUnsavedChanges() && !AskYesNo({Msg("000242a"), Msg("000243a"), Msg("000244a")}, true))
        return;
    LoadSelectedPage();
    FHistory->ShowPreview(0);
}

void TPageDocument::Publish()
{
    TShowStatus& status = Status;
    // Five steps cover the save, the checks, the publish, the refresh and the preview target.
    status.Start(QStringLiteral("Publishing"), 5);
    // Unsaved changes are saved first; a refused or failed save stops the publish.
    if (HasUnsavedChanges() && !Save()) {
        status.Clear();
        return;
    }
    const TPageProps* page = Tree.SelectedPage();
    if (!page) {
        status.Clear();
        return;
    }
    const int pageId = page->PageId;
    const int threadId = page->PageThreadId;
    status.Step();
    bool a = false;
    bool b = false;
    {
        TCallGroup checks;
        Locking.ChangedByAnotherUser(checks, LockArea::Page, page->PageId, a);
        Locking.ChangedByAnotherUser(checks, LockArea::Page, page->PendingPageId, b);
        checks.Execute();
    }
    bool published = false;
    // A page changed by another user is not published. The conflict forces the website to be
    // reread below.
    if (a || b) {
        Conflict = true;
        ShowError(Msg("000215a") + QStringLiteral("\r\n\r\n") + Msg("000215b"));
    } else {
        // PageStatus decides the id: 0 publishes the pending version, any other value the page id.
        const int id = page->PageStatus == 0 ? page->PendingPageId : page->PageId;
        const TPublishReply reply = Calls.PublishPendingPage(id);
        LastSavedPageId = id;
        // With no master id, the refresh below uses the published id itself.
        LastSavedMasterId = 0;
        if (!reply.LockUid.isEmpty() && !reply.MasterLockUid.isEmpty()) {
            Locking.Remember(LockArea::Page, id, reply.LockUid);
            Locking.Remember(LockArea::Page, 0, reply.MasterLockUid);
        } else {
            TCallGroup tokens;
            Locking.Remember(tokens, LockArea::Page, id);
            Locking.Remember(tokens, LockArea::Page, 0);
            tokens.Execute();
        }
        published = true;
    }
    status.Step();
    status.Step();
    const int refreshId = LastSavedPageId;
    // After a conflict, or without a usable id, the whole website is reread; otherwise only the
    // node and its history are.
    if (Conflict || refreshId < 1) {
        // The other user's version is shown on the same page: the last
        // saved id may be a version that is no node of the tree any more.
        Conflict = false;
        // A published page is found by its new id, an unpublished one by its former id; both fall
        // back to the thread.
        Site.OpenWebsiteAt(published ? refreshId : pageId, threadId);
        LoadSelectedPage(); // its history too
    } else {
        TCallGroup refresh;
        Tree.RefreshNode(refresh, refreshId);
        // Shown after the node, whose version it tells.
        if (const TPageProps* node = Tree.SelectedPage())
            FHistory->LoadHistory(refresh, *node);
        refresh.Execute();
    }
    page = Tree.SelectedPage();
    status.Step();
    if (page)
        FHistory->SetPreviewTarget(*page);
    status.Step();
    status.Finish();
    // The listeners and the disabled Publish command follow only a successful publish.
    if (!published)
        return;
    SetPublishEnabled(false);
    if (page)
        for (const auto& listener : PublishListeners)
            listener(*page);
}

void TPageDocument::Revert()
{
    const TPageProps* page = Tree.SelectedPage();
    if (!page)
        return;
    if (PageChanged) {
        const TBrMsgYn q{Msg("000650a") + Tabs.edtPageMenuTitle->text() + Msg("000650b") +
                             QStringLiteral("\r\n\r\n") + Msg("000650c"),
                         Msg("000651a"), Msg("000652a")};
        if (!AskYesNo(q, true))
            return;
    }
    // A page with a pending version cannot be reverted.
    if (page->PendingPageId >= 1) {
        ShowError(Msg("000653a") + Msg("000653b") + Msg("000653c"));
        return;
    }
    QString version;
    const int id = FHistory->SelectedHistoryPageId(&version);
    // Restoring the version that is already live is refused.
    if (id == page->PageId) {
        ShowError(Msg("000660a") + version + Msg("000660b") + Msg("000660c"));
        return;
    }
    // Two confirmations are needed, and a No to either stops the restore.
    if (!AlertYesNo({Msg("000654a") + Msg("000654b") + version + Msg("000654c") + QStringLiteral("\r\n\r\n") +
                         Msg("000654d"),
                     Msg("000655a"), Msg("000656a")}))
        return;
    if (!AskYesNo(
            {Msg("000657a") + Msg("000657b") + version + Msg("000657c"), Msg("000658a"), Msg("000659a")},
            true))
        return;
    // The service returns the id to select. The website is reopened there, and the page is loaded
    // again.
    const int select = Calls.RestorePage(id);
    PageChanged = false;
    Site.OpenWebsite(select);
    LoadSelectedPage();
}
