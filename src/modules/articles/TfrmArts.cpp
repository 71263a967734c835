#include "TfrmArts.h"

#include "TArticleCalls.h"
#include "TArticleDateTime.h"
#include "TArticleListDelegate.h"
#include "TArticlesPaging.h"
#include "TControlUtils.h"
#include "TEffectiveArticleOptions.h"
#include "TFormsMessages.h"
#include "TFormsWindowsMenuManager.h"
#include "TModal.h"
#include "TModuleHost.h"
#include "TPageList.h"
#include "TPageProps.h"
#include "TSlugFollower.h"
#include "TSourceEdit.h"
#include "TStatusLine.h"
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

namespace {

QString Msg(const char* code)
{
    return MessageText(QLatin1String(code));
}

} // namespace

TfrmArts::TfrmArts(TModuleHost& host) : TChildWindow(host, QStringLiteral("frmArts"))
{
    BuildControls();
    BuildMenus(true);
    BuildArticleMenus();
    AttachEditor(*frame->Content());
    frame->Loading = [this] { return Loading(); };
    connect(frame, &TframeArticle::Changed, this, [this] { Edited(); });
    setMinimumSize(780, 505);
    resize(780, 505);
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
    btnCancel = button(central, "btnCancel", "Cancel", "Cancel current chages to this Article");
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
    split->setStretchFactor(1, 1);
    split->setSizes({330, 450});
    layout->addWidget(split, 1);
    setCentralWidget(central);
    statusBar()->setObjectName(QStringLiteral("stbStatus"));

    connect(paging, &TArticlesPaging::PageAsked, this, [this](int page) { Run([&] { ChangePage(page); }); });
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
    connect(btnSave, &QPushButton::clicked, SaveAction(), &QAction::trigger);
    connect(btnCancel, &QPushButton::clicked, CancelAction(), &QAction::trigger);
    connect(btnPublish, &QPushButton::clicked, FPublish, &QAction::trigger);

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
    setWindowTitle(QStringLiteral("Articles - ") + Host().WebsiteName() + QStringLiteral(" - ") + menuTitle);
    Host().WindowsMenus().CaptionChanged(this);
    State_.ForgetSaves();
    paging->SetCurrentPage(1);
    FHeaderId = TArticleCalls::GetHeader(FHostId, FPageThreadId);
    frame->Tabs()->setCurrentIndex(0);
    ApplyOptions();
    {
        const TFilling filling(*this);
        frame->Prepare(FHostId, &Host().StyleMacros());
    }
    LoadList(articleId, true);
    if (State_.NewMode)
        return RunWizard();
    return true;
}

bool TfrmArts::ApplyOptions()
{
    const TEffectiveArticleOptions options = TEffectiveArticleOptions::Load(FHostId, FPageThreadId);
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
            if (ApplyOptions() && FHeaderId > 0)
                LoadList(State_.NewMode ? -1 : State_.MasterItemId, false);
        });
    });
}

void TfrmArts::LoadList(int articleId, bool loadArticle, int page)
{
    const TArticleEditState previous = State_;
    if (FHeaderId == 0)
        FHeaderId = TArticleCalls::GetHeader(FHostId, FPageThreadId);
    // The rows change under the program's hand: no row change is the user's.
    const QSignalBlocker loading(lstPosts);
    QList<TArticleItem> items;
    TPageInfo pages;
    int shown = page > 0 ? page : paging->CurrentPage();
    {
        const TStatusLine status(statusBar(), QStringLiteral("Loading list of Articles. Please wait..."));
        // Everything is read before the list or the paging bar change: a
        // failed call leaves the window as it was.
        TArticleCalls::GetCount(FHostId, FHeaderId, FPagingMaxRows, pages);
        shown = qBound(1, shown, qMax(1, ArticlePageCount(pages, FPagingMaxRows)));
        if (articleId > 0 && pages.PageOf(articleId) > 0)
            shown = pages.PageOf(articleId);
        items = TArticleCalls::GetItems(FHostId, FHeaderId, (shown - 1) * FPagingMaxRows, FPagingMaxRows);
    }
    paging->Pages() = std::move(pages);
    paging->Count(FPagingMaxRows);
    paging->SetCurrentPage(shown);
    lstPosts->clear();
    for (const TArticleItem& a : items) {
        auto* entry = new QListWidgetItem(a.Title, lstPosts);
        entry->setData(Qt::UserRole, a.ItemId);
        entry->setData(TArticleListDelegate::DateRole, a.DateText);
        entry->setData(TArticleListDelegate::IconRole, a.IconIndex);
    }
    FItems = items;
    SelectEntry(State_.TakeList(items, articleId));
    FDelete->setEnabled(!items.isEmpty());
    paging->Refresh();
    if (loadArticle)
        LoadArticle(previous);
}

void TfrmArts::SelectEntry(int index)
{
    const QSignalBlocker block(lstPosts);
    lstPosts->setCurrentRow(index);
    if (index < 0)
        lstPosts->clearSelection();
}

void TfrmArts::LoadArticle(const TArticleEditState& previous)
{
    try {
        LoadArticle();
    } catch (...) {
        // The editor still shows the article it had: so do the ids, or a
        // save would write it over another one.
        State_ = previous;
        const int index = State_.NewMode ? -1 : IndexOfItem(FItems, State_.MasterItemId);
        State_.SelectedIndex = index;
        SelectEntry(index);
        throw;
    }
}

void TfrmArts::LoadArticle()
{
    TLocking lock;
    lock.Reset(FHostId);
    lock.Remember(LockArea::Article, State_.ActualItemId);
    TArticleRecord article;
    if (State_.NewMode) {
        const QString author = FUseDefaultAuthor ? TArticleCalls::GetDefaultAuthor(FHostId) : QString();
        article = TArticleRecord::New(author, QDateTime::currentDateTime());
        State_.StartNew();
        SelectEntry(-1);
    } else {
        const TStatusLine status(statusBar(), QStringLiteral("Loading Article. Please wait..."));
        article = TArticleCalls::GetItem(FHostId, State_.ActualItemId);
    }
    Lock = lock;
    {
        const TFilling filling(*this);
        frame->Show(article);
    }
    SetModified(false);
}

void TfrmArts::ModifiedChanged()
{
    btnSave->setEnabled(Modified());
    btnCancel->setEnabled(Modified());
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
        frame->Tabs()->setCurrentIndex(1);
        ShowError(Msg("000662a"));
        frame->AuthorBox()->setFocus();
        return false;
    }
    // Decided only for a save that goes ahead: a refused one changes nothing.
    const bool reloadAfter = State_.ReloadAfter(publish);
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
    // The article exists now: should anything below fail, the next save
    // must update it rather than add it again.
    const bool wasNew = State_.NewMode;
    if (wasNew) {
        State_.NewMode = false;
        State_.MasterItemId = State_.ActualItemId = id;
    }
    Lock.Reset(FHostId);
    Lock.Remember(LockArea::Article, keys.ActualItemId);
    if (wasNew) {
        LoadList(id, true);
    } else {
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
    if (!Modified())
        return true;
    switch (AskYesNoCancel({Msg("000663a"), Msg("000664a"), Msg("000665a"), thirdCaption}, 0)) {
    case MsgYes:
        return Save(false);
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
    if (!AskYesNo({Msg("000354a"), Msg("000355a"), Msg("000356a")}, false))
        return;
    LoadArticle();
}

void TfrmArts::AddNew()
{
    if (!Guard(QStringLiteral("Cancel Add New")))
        return;
    const TArticleEditState previous = State_;
    State_.StartNew();
    LoadArticle(previous);
    frame->TitleBox()->setFocus();
    SetModified(true);
}

void TfrmArts::DeleteArticle()
{
    const int row = lstPosts->currentRow();
    if (row < 0 || row >= FItems.size() || State_.SelectedIndex < 0) {
        ShowError(Msg("000357a"));
        return;
    }
    if (!AskYesNo({Msg("000358a"), Msg("000359a"), Msg("000360a")}, true))
        return;
    {
        const TStatusLine status(statusBar(), QStringLiteral("Deleting Article. Please wait..."));
        TArticleCalls::DeleteItem(FHostId, FItems[row].ItemId);
    }
    LoadList(0, true);
}

void TfrmArts::ChooseEntry(int index)
{
    if (index == State_.SelectedIndex || index < 0 || index >= FItems.size())
        return;
    const int chosen = FItems[index].ItemId;
    if (!Guard(QStringLiteral("Cancel Move to another Article"))) {
        SelectEntry(State_.SelectedIndex);
        return;
    }
    // Saving in the guard loads the list again, maybe in another order.
    index = IndexOfItem(FItems, chosen);
    if (index < 0) {
        SelectEntry(State_.SelectedIndex);
        return;
    }
    const TArticleEditState previous = State_;
    State_.TakeEntry(FItems[index]);
    State_.SelectedIndex = index;
    SelectEntry(index);
    LoadArticle(previous);
}

void TfrmArts::ChangePage(int page)
{
    if (!Guard(QStringLiteral("Cancel Page Change"))) {
        paging->Refresh();
        return;
    }
    try {
        LoadList(0, true, page);
    } catch (...) {
        paging->Refresh(); // the page box shows the page still listed
        throw;
    }
}

void TfrmArts::FindArticle()
{
    TfrmArticlesFind dialog(this, FHostId);
    if (ShowModal(dialog) != QDialog::Accepted || dialog.ChosenId() <= 0)
        return;
    const int id = dialog.ChosenId();
    const int page = paging->Pages().PageOf(id);
    if (page < 1) {
        // The find covers the whole website; this window lists one page.
        ShowInfo(QStringLiteral("The article found belongs to another articles page: open that page's "
                                "articles to edit it."));
        return;
    }
    if (!Guard(QStringLiteral("Cancel Page Change")))
        return;
    LoadList(id, true, page);
}

void TfrmArts::NewPost()
{
    if (!Guard(QStringLiteral("Cancel Add New")))
        return;
    const TArticleEditState previous = State_;
    State_.StartNew();
    LoadArticle(previous);
    if (RunWizard())
        return;
    // Cancelled: back to the article the window had.
    State_ = previous;
    if (State_.NewMode)
        LoadArticle();
    else
        LoadList(State_.MasterItemId, true);
}

bool TfrmArts::RunWizard()
{
    TfrmNewArtWiz wizard(this, FHostId, &Host().StyleMacros());
    if (FUseDefaultAuthor)
        wizard.SetAuthor(frame->AuthorBox()->text());
    if (ShowModal(wizard) != QDialog::Accepted)
        return false;
    {
        const TFilling filling(*this);
        frame->TitleBox()->setText(wizard.Title());
        frame->SlugBox()->setText(wizard.Slug());
        frame->Slug().SetFollowing(false);
        frame->AuthorBox()->setText(wizard.Author());
        frame->DateTime()->SetDateTime(wizard.ItemDateTime());
        frame->SetRssContentFlag(wizard.RssContentFlag());
    }
    frame->Content()->Editor()->setFocus();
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
