/*
 * Edits the articles of one articles page, with a paged list of posts on the left and a
 * TframeArticle editor on the right. Open fixes the page, finds its header id, applies the
 * effective options and loads the list together with the article to show. LoadList and ReadArticle
 * first make their service calls into local values and change State_, Lock and the controls only
 * afterwards. Every move away from the edited article (another entry, another page, a new article,
 * a found one) passes through Guard, which may save. Save reloads the list so that the row, the
 * ids and the lock token follow the stored article.
 */
#include "TfrmArts.h"

#include "TArticleCalls.h"
#include "TArticleDateTime.h"
#include "TArticleListDelegate.h"
#include "TArticlesPaging.h"
#include "TControlUtils.h"
#include "TCurrentEditor.h"
#include "TEffectiveArticleOptions.h"
#include "TFormsMessages.h"
#include "TFormsWindowsMenuManager.h"
#include "TLiveSplit.h"
#include "TModal.h"
#include "TModuleHost.h"
#include "TPageList.h"
#include "TPageProps.h"
#include "TServiceSettings.h"
#include "TSlugFollower.h"
#include "TSourceEdit.h"
#include "TStatusLine.h"
#include "TTextUtils.h"
#include "TframeArticle.h"
#include "TframeHtmlEdit.h"
#include "TfrmArticlesFind.h"
#include "TfrmNewArtWiz.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <optional>


TfrmArts::TfrmArts(TModuleHost& host) : TChildWindow(host, QStringLiteral("frmArts"))
{
    BuildControls();
    BuildMenus(true);
    BuildArticleMenus();
    AttachEditor(*frame->Content());
    // Lets the frame ask whether the window is filling it, so such changes are not taken for
    // edits.
    frame->Loading = [this] { return Loading(); };
    connect(frame, &TframeArticle::Changed, this, [this] { Edited(); });
    setMinimumSize(780, 505);
    resize(780, 505);
    // Sets the first enabled state of Publish.
    ModifiedChanged();
}

void TfrmArts::BuildControls()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* top = new QHBoxLayout;
    const auto button = [&](QWidget* parent, const char* name, const char* caption, const char* hint) {
        auto* b = new QPushButton(QLatin1String(caption), parent);
        b->setObjectName(QLatin1String(name));
        if (hint)
            b->setToolTip(QLatin1String(hint));
        return b;
    };
    btnCancel = button(central, "btnCancel", "Cancel", "Cancel current changes to this Article");
    btnPublish = button(central, "btnPublish", "Publish", "Publish this Article");
    btnPreview = button(central, "btnPreview", "Preview...", "Preview the current page");
    btnSave = button(central, "btnSave", "Save", "Save current changes to the Website");
    for (QPushButton* b : {btnCancel, btnPublish, btnPreview, btnSave})
        top->addWidget(b);
    top->addStretch(1);
    layout->addLayout(top);

    auto* split = new QSplitter(central);
    auto* posts = new QWidget(split);
    posts->setObjectName(QStringLiteral("pnlPosts"));
    auto* left = new QVBoxLayout(posts);
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(new QLabel(QStringLiteral("Posts"), posts));
    lstPosts = new QListWidget(posts);
    lstPosts->setObjectName(QStringLiteral("lstPosts"));
    lstPosts->setItemDelegate(new TArticleListDelegate(130, lstPosts));
    lstPosts->setContextMenuPolicy(Qt::CustomContextMenu);
    left->addWidget(lstPosts, 1);
    paging = new TArticlesPaging(posts);
    left->addWidget(paging);
    auto* buttons = new QHBoxLayout;
    btnAddNew = button(posts, "btnAddNew", "Add New", nullptr);
    btnFind = button(posts, "btnFind", "Find...", nullptr);
    buttons->addWidget(btnAddNew);
    buttons->addWidget(btnFind);
    buttons->addStretch(1);
    left->addLayout(buttons);
    frame = new TframeArticle(split);
    split->addWidget(posts);
    split->addWidget(frame);
    // The editor side takes any extra width.
    split->setStretchFactor(1, 1);
    split->setSizes({330, 450});
    layout->addWidget(split, 1);
    setCentralWidget(central);
    statusBar()->setObjectName(QStringLiteral("stbStatus"));

    connect(paging, &TArticlesPaging::PageAsked, this, [this](int page) { Run([&] { ChangePage(page); }); });
    // Only the user's row changes reach ChooseEntry: SelectEntry, LoadList and DropDeleted block
    // the list's signals while they set rows.
    connect(lstPosts, &QListWidget::currentRowChanged, this,
            [this](int row) { Run([&] { ChooseEntry(row); }); });
    connect(btnAddNew, &QPushButton::clicked, this, [this] { Run([this] { AddNew(); }); });
    connect(btnFind, &QPushButton::clicked, this, [this] { Run([this] { FindArticle(); }); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { Run([this] { ShowArticlePreview(); }); });
}

void TfrmArts::BuildArticleMenus()
{
    // Save and Cancel Changes live in the "Posts" menu here; File keeps Exit.
    for (QAction* a : FileMenu()->actions())
        if (a != ExitAction())
            FileMenu()->removeAction(a);
    SaveAction()->setText(QStringLiteral("Save                 Ctrl+S"));
    CancelAction()->setText(QStringLiteral("Cancel Changes   Esc"));
    QMenu* posts = InsertMenu(QStringLiteral("mnuPosts"), QStringLiteral("&Posts"));
    // The command is copied into the connection, and each action runs it through Run.
    const auto item = [&](const char* name, const char* caption, const std::function<void()>& command) {
        QAction* a = posts->addAction(QLatin1String(caption));
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, [this, command] { Run(command); });
        return a;
    };
    FAddNew = item("mnuPostsAddNew", "Add New", [this] { AddNew(); });
    FDelete = item("mnuPostsDelete", "Delete", [this] { DeleteArticle(); });
    posts->addSeparator();
    posts->addAction(SaveAction());
    FPublish = item("mnuPostsPublish", "Publish        Ctrl+Shift+S", [this] { Publish(); });
    posts->addAction(CancelAction());
    posts->addSeparator();
    FFind = item("mnuPostsFind", "Find...", [this] { FindArticle(); });
    AttachSaveCancel(btnSave, btnCancel);
    // The Publish button triggers the same action as the menu item and the key press.
    connect(btnPublish, &QPushButton::clicked, FPublish, &QAction::trigger);

    // The popup reuses the menu's actions, so FDelete's enabled state shows in both.
    mnuPostsPopup = new QMenu(this);
    mnuPostsPopup->setObjectName(QStringLiteral("mnuPostsPopup"));
    mnuPostsPopup->addAction(FAddNew);
    mnuPostsPopup->addAction(FDelete);
    mnuPostsPopup->addAction(FFind);
    connect(lstPosts, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // A right-click chooses the entry under the pointer first.
        if (QListWidgetItem* item = lstPosts->itemAt(at))
            lstPosts->setCurrentItem(item);
        mnuPostsPopup->popup(lstPosts->viewport()->mapToGlobal(at));
    });
}

bool TfrmArts::Open(int pageThreadId, const QString& menuTitle, int articleId)
{
    FHostId = Host().HostId();
    FPageThreadId = pageThreadId;
    FMenuTitle = menuTitle;
    // Articles windows of other pages are open beside this one.
    SetBackupName(*frame->Content(), QStringLiteral("frmArts.%1.htmlEditContent").arg(pageThreadId));
    setWindowTitle(
        LineText(QStringLiteral("Articles - ") + Host().WebsiteName() + QStringLiteral(" - ") + menuTitle));
    Host().WindowsMenus().CaptionChanged(this);
    State_.ForgetSaves();
    // Page 1 is shown unless LoadList finds articleId on another page.
    paging->SetCurrentPage(1);
    // LoadList asks again whenever this is still 0.
    FHeaderId = TArticleCalls::GetHeader(FHostId, FPageThreadId);
    frame->Tabs()->setCurrentIndex(0);
    // Options come first, because LoadList needs FPagingMaxRows.
    ApplyOptions();
    {
        const TFilling filling(*this);
        frame->Prepare(FHostId, &Host().StyleMacros());
    }
    frame->LivePreview()->SetWebsite(FHostId, TLivePage::BaseAddress(PreviewPrefix, Host().WebsiteName()));
    LoadList(articleId, true);
    // When the list load left the window in new mode, the new-article wizard runs and its answer
    // becomes Open's result: false when it was cancelled.
    if (State_.NewMode)
        return RunWizard();
    return true;
}

bool TfrmArts::ApplyOptions()
{
    const TEffectiveArticleOptions options = TEffectiveArticleOptions::Load(FHostId, FPageThreadId);
    // True when the list size changed, for example from 10 to 20 rows, since the page table must
    // then be built again.
    const bool resized = options.PagingMaxRows != FPagingMaxRows;
    FPagingMaxRows = options.PagingMaxRows;
    FAuthorRequired = options.AuthorRequired;
    FUseDefaultAuthor = options.UseDefaultAuthor;
    frame->ApplyCustomNames(options.CustomFieldNames);
    return resized;
}

void TfrmArts::ReceiveMessages()
{
    Host().Messages().Receive(this, TFormMessage::ArticlesOptionsSaved, [this](const QString&) {
        Run([this] {
            // A new list size moves every article to another list page: the
            // page table is built again, the article being edited stays.
            const int rows = FPagingMaxRows;
            // Without a header there is no list to rebuild. Only the list is read (loadArticle is
            // false), keyed on the article being edited or on -1 for a new one, so unsaved edits
            // stay in the editor.
            if (ApplyOptions() && FHeaderId > 0) {
                try {
                    LoadList(State_.NewMode ? -1 : State_.MasterItemId, false);
                } catch (...) {
                    // Restoring the old size also lets the next options message see a change and
                    // try again.
                    FPagingMaxRows = rows; // the list shown keeps its size
                    throw;
                }
            }
        });
    });
}

// A page of 0 means the page the paging box shows. articleId picks the article to select and, when
// that article is on another page, moves the list there.
void TfrmArts::LoadList(int articleId, bool loadArticle, int page)
{
    if (FHeaderId == 0)
        FHeaderId = TArticleCalls::GetHeader(FHostId, FPageThreadId);
    QList<TArticleItem> items;
    TPageInfo pages;
    int shown = page > 0 ? page : paging->CurrentPage();
    {
        const TStatusLine status(statusBar(), QStringLiteral("Loading list of Articles. Please wait..."));
        TArticleCalls::GetCount(FHostId, FHeaderId, FPagingMaxRows, pages);
        // Clamped to the pages the count reports, and to at least 1 so an empty list still shows
        // page 1: with 3 pages, asking for page 5 gives page 3.
        shown = qBound(1, shown, qMax(1, ArticlePageCount(pages, FPagingMaxRows)));
        // The article's own page wins over the one asked for.
        if (articleId > 0 && pages.PageOf(articleId) > 0)
            shown = pages.PageOf(articleId);
        // Items are asked for by offset: page 3 with 10 rows per page reads 10 items from offset
        // 20.
        items = TArticleCalls::GetItems(FHostId, FHeaderId, (shown - 1) * FPagingMaxRows, FPagingMaxRows);
    }
    // next is worked on as a copy; State_ changes only after every read below has succeeded.
    TArticleEditState next = State_;
    next.TakeList(items, articleId);
    std::optional<TArticleShown> article;
    if (loadArticle)
        article = ReadArticle(next);

    // From here on no service call is made, so the controls, State_ and FItems change together.
    paging->Pages() = std::move(pages);
    paging->Count(FPagingMaxRows);
    paging->SetCurrentPage(shown);
    {
        // The rows change under the program's hand: no row change is the user's.
        const QSignalBlocker loading(lstPosts);
        lstPosts->clear();
        for (const TArticleItem& a : items) {
            auto* entry = new QListWidgetItem(LineText(a.Title), lstPosts);
            entry->setData(Qt::UserRole, a.ItemId);
            entry->setData(TArticleListDelegate::DateRole, a.DateText);
            entry->setData(TArticleListDelegate::IconRole, a.IconIndex);
        }
    }
    // FItems is kept row for row with lstPosts; DeleteArticle, ChooseEntry and DropDeleted index
    // both with the same row.
    FItems = items;
    if (article) {
        ShowArticle(*article);
    } else {
        // No article was read: the editor keeps its content and only the list state moves on.
        State_ = next;
        SelectEntry(State_.SelectedIndex);
        ModifiedChanged(); // Publish follows the entry's pending version
    }
    FDelete->setEnabled(!items.isEmpty());
    paging->Refresh();
}

void TfrmArts::SelectEntry(int index)
{
    const QSignalBlocker block(lstPosts);
    lstPosts->setCurrentRow(index);
    // Row -1 leaves no current row; clearSelection also drops any highlight left behind.
    if (index < 0)
        lstPosts->clearSelection();
}

TfrmArts::TArticleShown TfrmArts::ReadArticle(TArticleEditState state) const
{
    // Works on its own copy of the state and changes nothing in the window, so its result can be
    // dropped if a later step fails. A new article gets the default author only when that option
    // is on.
    TArticleShown shown;
    shown.Lock.Reset(FHostId);
    shown.Lock.Remember(LockArea::Article, state.ActualItemId);
    if (state.NewMode) {
        const QString author = FUseDefaultAuthor ? TArticleCalls::GetDefaultAuthor(FHostId) : QString();
        shown.Record = TArticleRecord::New(author, QDateTime::currentDateTime());
        state.StartNew();
    } else {
        const TStatusLine status(statusBar(), QStringLiteral("Loading Article. Please wait..."));
        shown.Record = TArticleCalls::GetItem(FHostId, state.ActualItemId);
    }
    shown.State = state;
    return shown;
}

void TfrmArts::ShowArticle(const TArticleShown& shown)
{
    // State_, Lock, the selected row and the frame change together, and the window then counts as
    // unmodified.
    State_ = shown.State;
    Lock = shown.Lock;
    SelectEntry(State_.SelectedIndex);
    {
        const TFilling filling(*this);
        frame->Show(shown.Record);
    }
    SetModified(false);
}

void TfrmArts::LoadArticle()
{
    ShowArticle(ReadArticle(State_));
}

void TfrmArts::ModifiedChanged()
{
    // Publish is offered for unsaved edits or when the state says the entry can be published;
    // FPublish is null until BuildArticleMenus has run.
    const bool publish = Modified() || State_.CanPublish;
    btnPublish->setEnabled(publish);
    if (FPublish)
        FPublish->setEnabled(publish);
}

bool TfrmArts::SaveChanges()
{
    return Save(false);
}

bool TfrmArts::Publish()
{
    return Save(true);
}

bool TfrmArts::Save(bool publish)
{
    // The article's lock is checked first; answering no stops the save before any input is
    // checked.
    if (Lock.ChangedByAnotherUser(LockArea::Article, State_.ActualItemId) &&
        !AlertYesNo({Msg("000347a") + Msg("000347b"), Msg("000348a"), Msg("000349a")}))
        return false;
    TArticleRecord article = frame->Collect();
    if (article.Title.isEmpty()) {
        ShowError(Msg("000350a"));
        frame->TitleBox()->setFocus();
        return false;
    }
    if (article.Slug.isEmpty()) {
        ShowError(Msg("000351a"));
        frame->SlugBox()->setFocus();
        return false;
    }
    if (FAuthorRequired && article.Author.isEmpty()) {
        // The author box is on the frame's second tab, which is raised before the box takes focus.
        frame->Tabs()->setCurrentIndex(1);
        ShowError(Msg("000662a"));
        frame->AuthorBox()->setFocus();
        return false;
    }
    // Read before ReloadAfter changes the state below.
    const bool reloadAfter = State_.WouldReload(publish);
    TArticleSaveKeys keys;
    keys.MenuTitle = FMenuTitle;
    keys.PageThreadId = FPageThreadId;
    keys.Publish = publish;
    keys.MasterItemId = State_.MasterItemId;
    keys.ActualItemId = State_.ActualItemId;
    keys.HeaderId = FHeaderId;
    int id = 0;
    {
        const TStatusLine status(statusBar(), publish ? QStringLiteral("Publishing. Please wait...")
                                                      : QStringLiteral("Saving. Please wait..."));
        id = TArticleCalls::SaveItem(FHostId, keys, article);
    }
    // Only a save that went ahead counts as the last one.
    State_.ReloadAfter(publish);
    // The article exists now: should anything below fail, the next save
    // must update it rather than add it again.
    const bool wasNew = State_.NewMode;
    if (wasNew) {
        State_.NewMode = false;
        // A new article's master id and actual id both become the id that SaveItem returned.
        State_.MasterItemId = State_.ActualItemId = id;
    }
    TLocking lock;
    lock.Reset(FHostId);
    // The new lock holds the token of the article just written: the new id, or the id that was
    // saved.
    lock.Remember(LockArea::Article, wasNew ? id : keys.ActualItemId);
    Lock = lock;
    if (wasNew) {
        // A new article is read back and selected by its id.
        LoadList(id, true);
    } else {
        // The list follows the master id; the article itself is read again only when the state
        // asked for it.
        LoadList(State_.MasterItemId, reloadAfter);
        // The save may have given the article a pending version with an id
        // of its own: its token is this client's, not another user's.
        if (!reloadAfter && State_.ActualItemId != keys.ActualItemId)
            Lock.Remember(LockArea::Article, State_.ActualItemId);
    }
    SetModified(false);
    return true;
}

bool TfrmArts::Guard(const QString& thirdCaption)
{
    // Returns true when the caller may go on: nothing changed, the edits were saved, or the user
    // chose to leave them, in which case the window stays modified. A failed save is shown here
    // and stops the caller.
    if (!Modified())
        return true;
    switch (AskYesNoCancel({Msg("000663a"), Msg("000664a"), Msg("000665a"), thirdCaption}, 0)) {
    case MsgYes:
        // A save that failed leaves the article where it is: the action
        // that asked does not go on.
        try {
            return Save(false);
        } catch (const std::exception& e) {
            ShowException(e);
            return false;
        }
    case MsgNo:
        return true;
    default:
        return false;
    }
}

TBrMsgYnc TfrmArts::CloseQuestion() const
{
    return {Msg("000663a"), Msg("000664a"), Msg("000665a"), QStringLiteral("Cancel Close")};
}

void TfrmArts::CancelChanges()
{
    if (!AskYesNo({Msg("000354a"), Msg("000355a"), Msg("000356a")}, true))
        return;
    // Reads the current article again from the service, dropping the edits.
    LoadArticle();
}

void TfrmArts::AddNew()
{
    if (!Guard(QStringLiteral("Cancel Add New")))
        return;
    TArticleEditState next = State_;
    // StartNew moves the copy into new mode; the blank record gets the default author when that
    // option is on.
    next.StartNew();
    ShowArticle(ReadArticle(next));
    frame->TitleBox()->setFocus();
    // A new article counts as unsaved from the start, so leaving it asks first.
    SetModified(true);
}

void TfrmArts::DeleteArticle()
{
    // The entry deleted is the article in the editor, never merely a
    // highlighted line.
    const int row = State_.SelectedIndex;
    // A new article has no entry to delete, and the row must also lie inside FItems.
    if (State_.NewMode || row < 0 || row >= FItems.size()) {
        ShowError(Msg("000357a"));
        return;
    }
    if (!AskYesNo({Msg("000358a"), Msg("000359a"), Msg("000360a")}, true))
        return;
    // Taken before any call, because the reloads below replace FItems.
    const int id = FItems[row].ItemId;
    try {
        const TStatusLine status(statusBar(), QStringLiteral("Deleting Article. Please wait..."));
        TArticleCalls::DeleteItem(FHostId, id);
    } catch (...) {
        // The reply may have been lost after the article went: the list
        // tells, if it can be read.
        try {
            // Any error from this reload is dropped, so the delete's own error is the one raised.
            LoadList(id, true);
        } catch (...) {
        }
        throw;
    }
    try {
        // An articleId of 0 keeps the page shown and lets the list state choose which article to
        // show.
        LoadList(0, true);
    } catch (...) {
        // The delete went through even though the reload failed, so the entry is taken out of the
        // list by hand.
        DropDeleted(id);
        throw;
    }
}

void TfrmArts::DropDeleted(int itemId)
{
    // An id not found in FItems leaves the list as it is.
    const int index = IndexOfItem(FItems, itemId);
    if (index >= 0) {
        FItems.removeAt(index);
        const QSignalBlocker block(lstPosts);
        // takeItem hands the item over and delete frees it; signals are blocked so the removal is
        // not taken for the user's choice.
        delete lstPosts->takeItem(index);
    }
    FDelete->setEnabled(!FItems.isEmpty());
    // An empty new article, made without a call: the service may be gone.
    TArticleShown blank;
    blank.State = State_;
    blank.State.StartNew();
    // No default author is set, since reading one would need a call.
    blank.Record = TArticleRecord::New(QString(), QDateTime::currentDateTime());
    // Reset without a Remember, because the blank has no token.
    blank.Lock.Reset(FHostId);
    ShowArticle(blank);
}

void TfrmArts::ChooseEntry(int index)
{
    // A repeat of the row already being edited, or a row outside FItems, does nothing.
    if (index == State_.SelectedIndex || index < 0 || index >= FItems.size())
        return;
    // The id is kept because a save in Guard reloads FItems: if the article moved from row 2 to
    // row 0, index becomes 0; if it is gone, the old row is shown again.
    const int chosen = FItems[index].ItemId;
    try {
        // Saving in the guard loads the list again, maybe in another order.
        if (!Guard(QStringLiteral("Cancel Move to another Article")) ||
            (index = IndexOfItem(FItems, chosen)) < 0) {
            SelectEntry(State_.SelectedIndex);
            return;
        }
        TArticleEditState next = State_;
        next.TakeEntry(FItems[index]);
        next.SelectedIndex = index;
        ShowArticle(ReadArticle(next));
    } catch (...) {
        // The highlighted entry is the article the editor still holds.
        SelectEntry(State_.SelectedIndex);
        throw;
    }
}

void TfrmArts::ChangePage(int page)
{
    if (!Guard(QStringLiteral("Cancel Page Change"))) {
        paging->Refresh(); // the page box shows the page still listed
        return;
    }
    try {
        LoadList(0, true, page);
    } catch (...) {
        // The page box goes back to the page still listed after a failed load too.
        paging->Refresh();
        throw;
    }
}

void TfrmArts::FindArticle()
{
    TfrmArticlesFind dialog(this, FHostId);
    if (ShowModal(dialog) != QDialog::Accepted || dialog.ChosenId() <= 0)
        return;
    const int id = dialog.ChosenId();
    // Looked up in the page table this window last loaded.
    const int page = paging->Pages().PageOf(id);
    if (page < 1) {
        // The find covers the whole website; this window lists one page.
        ShowInfo(QStringLiteral("The article found belongs to another articles page: open that page's "
                                "articles to edit it."));
        return;
    }
    // Asked only once the article is known to be on this page.
    if (!Guard(QStringLiteral("Cancel Page Change")))
        return;
    // Loads the article's page and reads the article.
    LoadList(id, true, page);
}

void TfrmArts::NewPost()
{
    if (!Guard(QStringLiteral("Cancel Add New")))
        return;
    // Still set only when the guard's answer was to abandon the edits.
    const bool abandoned = Modified();
    TArticleEditState next = State_;
    next.StartNew();
    // Read before the wizard, which shows it only when accepted.
    const TArticleShown blank = ReadArticle(next);
    // Cancelled: back to the article the window had, as last stored.
    if (!RunWizard(&blank) && abandoned)
        LoadArticle();
}

bool TfrmArts::RunWizard(const TArticleShown* toShow)
{
    TfrmNewArtWiz wizard(this, FHostId, &Host().StyleMacros());
    if (FUseDefaultAuthor)
        wizard.SetAuthor(toShow ? toShow->Record.Author : frame->AuthorBox()->text());
    if (ShowModal(wizard) != QDialog::Accepted)
        return false;
    // The blank is shown only on acceptance, so cancelling leaves the editor untouched.
    if (toShow)
        ShowArticle(*toShow);
    {
        const TFilling filling(*this);
        frame->TitleBox()->setText(wizard.Title());
        frame->SlugBox()->setText(wizard.Slug());
        // The slug came from the wizard, so it is no longer made to follow the title.
        frame->Slug().SetFollowing(false);
        frame->AuthorBox()->setText(wizard.Author());
        frame->DateTime()->SetDateTime(wizard.ItemDateTime());
        frame->SetRssContentFlag(wizard.RssContentFlag());
    }
    frame->Content()->Editor()->setFocus();
    // The filled article counts as unsaved.
    SetModified(true);
    return true;
}

void TfrmArts::ShowArticlePreview()
{
    // The articles page itself: its live version, else its draft.
    const TPageList& pages = Host().Pages();
    for (int i = 0; i < pages.Count(); ++i)
        if (pages[i].PageThreadId == FPageThreadId) {
            Host().ShowPreview(pages[i].PublishedPageId > 0 ? pages[i].PublishedPageId : pages[i].PageId);
            return;
        }
    // The page is not in the host's list, so 0 is passed.
    Host().ShowPreview(0);
}

void TfrmArts::ApplyUserOptions()
{
    frame->Content()->ApplyUserOptions();
}

bool TfrmArts::eventFilter(QObject* watched, QEvent* e)
{
    // Ctrl+Shift+S publishes wherever the focus is in this window.
    if (const QKeyEvent* key = WindowKeyPress(watched, e, *this))
        if (key->key() == Qt::Key_S &&
            (key->modifiers() & ~Qt::KeypadModifier) == (Qt::ControlModifier | Qt::ShiftModifier) && FPublish)
            return ClickIfAvailable(*FPublish);
    return TChildWindow::eventFilter(watched, e);
}
