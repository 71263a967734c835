/*
 * Shows the page list as a tree and passes the view's selection changes and drops on to the owner
 * through signals. Load, Show, DropPage and CopyFrom replace FPages and rebuild through BuildTree.
 * BuildTree turns the model from BuildSiteTree into items kept in FNodes by node index, and each
 * item carries the list index of its page. Every lookup from an item to its page goes through that
 * list index, and clear deletes the items, so item pointers last only until the next rebuild.
 * TLoading lets a rebuild select without asking or signalling, and DropOn runs a TTreeMove on
 * FPages, asking the placement question in a dialog.
 */
#include "TframeSiteTree.h"

#include "ESiteTreeError.h"
#include "TMessages.h"
#include "TSiteTreeImages.h"
#include "TSiteTreeService.h"
#include "TSiteTreeView.h"
#include "TTextUtils.h"
#include "TTreeMove.h"
#include "TfrmPlaceDrop.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int ListIndexRole = Qt::UserRole;     // the page a node shows
constexpr int NodeIndexRole = Qt::UserRole + 1; // the node's place in the built tree
} // namespace

TframeSiteTree::TframeSiteTree(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("frameSiteTree"));
    setMinimumSize(200, 200);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::Base, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    lblWebsiteTree = new QLabel(QStringLiteral("WebsiteTree"), this);
    lblWebsiteTree->setObjectName(QStringLiteral("lblWebsiteTree"));
    lblWebsiteTree->setAlignment(Qt::AlignCenter);
    QFont bold = lblWebsiteTree->font();
    bold.setBold(true);
    lblWebsiteTree->setFont(bold);

    btnOpenAll = new QPushButton(QStringLiteral("Open All"), this);
    btnOpenAll->setObjectName(QStringLiteral("btnOpenAll"));
    btnCloseAll = new QPushButton(QStringLiteral("Close All"), this);
    btnCloseAll->setObjectName(QStringLiteral("btnCloseAll"));
    connect(btnOpenAll, &QPushButton::clicked, this, &TframeSiteTree::OpenAll);
    connect(btnCloseAll, &QPushButton::clicked, this, &TframeSiteTree::CloseAll);

    NeedsPublishingIcon = TSiteTreeImages::NodeIcon(true);
    PublishedIcon = TSiteTreeImages::NodeIcon(false);
    tvSiteTree = new TSiteTreeView(this);
    tvSiteTree->setIconSize(QSize(TSiteTreeImages::ImageSize, TSiteTreeImages::ImageSize));
    // While loading every change is allowed. Otherwise the owner answers through allow, so the
    // slot must run before the emit returns; next may be nullptr, which gives a null page.
    tvSiteTree->AllowChange = [this](QTreeWidgetItem* next) {
        if (IsLoading())
            return true;
        bool allow = true;
        emit SelectionChanging(PageOf(next), &allow);
        return allow;
    };
    // Selections made by rebuilds are not reported, because they happen under TLoading.
    connect(tvSiteTree, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!IsLoading())
            emit SelectionChanged(SelectedPage());
    });
    connect(tvSiteTree, &TSiteTreeView::PageDropped, this, &TframeSiteTree::DropOn);
    tvSiteTree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tvSiteTree, &QWidget::customContextMenuRequested, this, &TframeSiteTree::ShowPopupMenu);

    imgSiteTree = new QLabel(this);
    imgSiteTree->setObjectName(QStringLiteral("imgSiteTree"));
    imgSiteTree->setAlignment(Qt::AlignCenter);
    imgSiteTree->setPixmap(TSiteTreeImages::FootPicture());

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnOpenAll);
    buttons->addWidget(btnCloseAll);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(lblWebsiteTree);
    layout->addLayout(buttons);
    layout->addWidget(tvSiteTree, 1);
    layout->addWidget(imgSiteTree);
}

bool TframeSiteTree::Load(int hostId, int userId, int pageIdToSelect)
{
    // Read into a new list: a failed call keeps the pages the user sees.
    return Show(hostId, userId, TSiteTreeService::GetSiteTree(hostId), pageIdToSelect);
}

// Stores the ids before the build and returns whether the page to select was found.
bool TframeSiteTree::Show(int hostId, int userId, TPageList pages, int pageIdToSelect)
{
    FHostId = hostId;
    FUserId = userId;
    FPages = std::move(pages);
    return Build(pageIdToSelect, false);
}

// Finds the path of the last page with threadId; without such a page nothing changes.
void TframeSiteTree::DropPage(int threadId, int pageIdToSelect)
{
    QString url;
    for (int i = 0; i < FPages.Count(); ++i)
        if (FPages[i].PageThreadId == threadId)
            url = FPages[i].Url();
    if (url.isEmpty())
        return;
    // The slash spares pages that only start with the same text: dropping shop removes shop/cart
    // but not shopping.
    const QString below = url + QLatin1Char('/');
    TPageList kept;
    for (int i = 0; i < FPages.Count(); ++i)
        if (FPages[i].PageThreadId != threadId && !FPages[i].Url().startsWith(below))
            kept.Append(std::make_shared<TPageProps>(FPages[i]));
    FPages = std::move(kept);
    Build(pageIdToSelect, false);
}

bool TframeSiteTree::Build(int pageIdToSelect, bool expandAll)
{
    return BuildTree(pageIdToSelect, expandAll, true);
}

// Builds without selecting, so FFound ends false and the tree stays closed even when FAllOpen is
// set.
void TframeSiteTree::CopyFrom(const TframeSiteTree& other)
{
    FHostId = other.FHostId;
    FUserId = other.FUserId;
    FPages = other.FPages;
    BuildTree(0, false, false);
}

bool TframeSiteTree::BuildTree(int pageIdToSelect, bool expandAll, bool select)
{
    // The guard keeps AllowChange answering yes and the selection signal quiet through the clear
    // and the selection below.
    TLoading loading(*this);
    // The selection is cleared through the view before clear deletes the items.
    tvSiteTree->SelectWithoutAsking(nullptr);
    tvSiteTree->clear();
    FNodes.clear();

    FModel = BuildSiteTree(FPages, pageIdToSelect);
    // A build that does not select never counts as found.
    FFound = select && FModel.Found;

    FNodes.reserve(FModel.Nodes.size());
    QList<QTreeWidgetItem*> roots;
    // FModel.Nodes must list each parent before its children, because FNodes[node.Parent] is read
    // before this node is pushed.
    for (std::size_t n = 0; n < FModel.Nodes.size(); ++n) {
        const TTreeNode& node = FModel.Nodes[n];
        auto* item = new QTreeWidgetItem;
        item->setData(0, ListIndexRole, node.ListIndex);
        item->setData(0, NodeIndexRole, static_cast<int>(n));
        ShowPage(item, FPages[node.ListIndex]);
        if (node.Parent < 0)
            roots.append(item);
        else
            FNodes[static_cast<std::size_t>(node.Parent)]->addChild(item);
        FNodes.push_back(item);
    }
    // The roots are added together once every subtree under them is built.
    tvSiteTree->addTopLevelItems(roots);

    if (select && (expandAll || FAllOpen))
        tvSiteTree->expandAll();
    if (select)
        SelectNode(FModel.Selected);
    return FFound;
}

void TframeSiteTree::ShowPage(QTreeWidgetItem* node, const TPageProps& page) const
{
    node->setText(0, LineText(page.NodeCaption()));
    node->setIcon(0, page.NeedsPublishing() ? NeedsPublishingIcon : PublishedIcon);
}

bool TframeSiteTree::SelectNode(int node)
{
    // A negative index, as the lookups give when nothing matches, returns false and leaves the
    // selection as it was.
    if (node < 0 || node >= static_cast<int>(FNodes.size()))
        return false;
    tvSiteTree->SelectWithoutAsking(FNodes[static_cast<std::size_t>(node)]);
    return true;
}

QTreeWidget* TframeSiteTree::Tree() const
{
    return tvSiteTree;
}

TPageProps* TframeSiteTree::PageOf(const QTreeWidgetItem* node) const
{
    if (!node)
        return nullptr;
    return FPages.ByListIndex(node->data(0, ListIndexRole).toInt());
}

QTreeWidgetItem* TframeSiteTree::SelectedNode() const
{
    // The view allows a single selection, so the first selected item is the only one.
    const QList<QTreeWidgetItem*> selected = tvSiteTree->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

TPageProps* TframeSiteTree::SelectedPage() const
{
    return PageOf(SelectedNode());
}

QString TframeSiteTree::SelectedUrl() const
{
    const TPageProps* page = SelectedPage();
    return page ? page->Url() : QString();
}

int TframeSiteTree::SelectedThreadId() const
{
    const TPageProps* page = SelectedPage();
    return page ? page->PageThreadId : 0;
}

bool TframeSiteTree::SelectByUrl(const QString& url)
{
    // LastNodeByUrl gives a node index, below zero when no page matches.
    return SelectNode(FModel.LastNodeByUrl(FPages, url));
}

bool TframeSiteTree::SelectByThreadId(int threadId)
{
    return SelectNode(FModel.LastNodeByThreadId(FPages, threadId));
}

void TframeSiteTree::RefreshNode(int pageId)
{
    RefreshNode(SelectedNode(), pageId);
}

void TframeSiteTree::RefreshNode(QTreeWidgetItem* node, int pageId)
{
    // Throws before the service is called when the node has no page.
    TPageProps& page = NodePage(node);
    TSiteTreeService::GetSiteTreeNode(FHostId, pageId, page);
    ShowPageEverywhere(page);
}

void TframeSiteTree::RefreshNode(TCallGroup& group, int pageId)
{
    TPageProps& page = NodePage(SelectedNode());
    // page is captured by reference and is redrawn only once the group's call has run.
    TSiteTreeService::GetSiteTreeNode(group, FHostId, pageId, page, [this, &page] { ShowPageEverywhere(page); });
}

TPageProps& TframeSiteTree::NodePage(QTreeWidgetItem* node) const
{
    TPageProps* page = PageOf(node);
    if (!page)
        throw ESiteTreeError("Node not assigned");
    return *page;
}

void TframeSiteTree::ShowPageEverywhere(const TPageProps& page)
{
    // A page can show under two parents; all its nodes tell the same.
    for (std::size_t n = 0; n < FModel.Nodes.size(); ++n)
        if (FModel.Nodes[n].ListIndex == page.ListIndex)
            ShowPage(FNodes[n], page);
}

void TframeSiteTree::OpenAll()
{
    tvSiteTree->expandAll();
    // Remembered so that later selecting builds open the tree fully.
    FAllOpen = true;
}

void TframeSiteTree::CloseAll()
{
    tvSiteTree->collapseAll();
    FAllOpen = false;
}

void TframeSiteTree::SetPictureVisible(bool visible)
{
    imgSiteTree->setVisible(visible);
}

void TframeSiteTree::ShowPopupMenu(const QPoint& pos)
{
    // Opens only over a node; pos is in viewport coordinates and is mapped to the screen from the
    // viewport.
    if (PopupMenu && tvSiteTree->itemAt(pos))
        PopupMenu->popup(tvSiteTree->viewport()->mapToGlobal(pos));
}

void TframeSiteTree::SetMovesEnabled(bool enabled)
{
    tvSiteTree->SetMovesEnabled(enabled);
}

bool TframeSiteTree::MovesEnabled() const
{
    return tvSiteTree->MovesEnabled();
}

void TframeSiteTree::DropOn(QTreeWidgetItem* target)
{
    // The selected page is taken as the dragged one.
    TPageProps* dragged = SelectedPage();
    TPageProps* onto = PageOf(target);
    if (!MovesEnabled() || !dragged || !onto || dragged == onto)
        return;
    bool allow = true;
    emit DropStarting(dragged, &allow);
    if (!allow)
        return;

    // Reset only after the owner allowed the drop, so a refused drop leaves the last result in
    // place.
    FChanged = false;
    const int draggedId = dragged->PageId;
    TTreeMove move(FPages, dragged->ListIndex, onto->ListIndex);
    TDropOutcome out = move.Start();
    // Keeps asking in the dialog for as long as the outcome is a placement question.
    while (out.Kind == TDropOutcome::AskPlacement)
        out = move.Answer(TfrmPlaceDrop(out.Question, this).Ask());
    if (out.Kind == TDropOutcome::Refused)
        ShowError(out.Error);
    if (out.Kind == TDropOutcome::Moved) {
        // Selects the dragged page again by its id and opens the tree fully after a level change.
        Build(draggedId, out.Relevelled);
        FChanged = true;
    }
    // Sent for every allowed drop, whether it moved, was refused or did nothing.
    emit TreeDropped(FChanged);
}
