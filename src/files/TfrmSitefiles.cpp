/*
 * Runs the website file window in two modes. Stand-alone mode has a local folder pane and upload;
 * picker mode's OK returns the chosen file's name and subfolder. The tree holds TFileNode items,
 * each owning a TFileInfo from ListRemoteFolder. ListNode replaces a folder's children and sets
 * Listing so that selection signals fired meanwhile are ignored. FCurrentDirNode is the folder
 * uploads go to and is moved off nodes before they are deleted. Commands run through Run, which
 * shows any exception, and rename, delete and make-dir go through ChangeAndList so the folder is
 * listed again after each change.
 */
#include "TfrmSitefiles.h"

#include "TFileKind.h"
#include "TFileUploader.h"
#include "TJpegPicture.h"
#include "TLegalImageFileExts.h"
#include "TLocalPane.h"
#include "TMessages.h"
#include "TNameRules.h"
#include "TModal.h"
#include "TProgramFolders.h"
#include "TRemoteFiles.h"
#include "TServiceOffers.h"
#include "TServiceSettings.h"
#include "TSysFileAccess.h"
#include "TTextUtils.h"
#include "TUploadCollector.h"
#include "TUserOptions.h"
#include "TWindowGeometry.h"
#include "TWindowLookup.h"
#include "TfrmDataWebRqst.h"
#include "TfrmDlgRenameFile.h"
#include "TfrmNewDir.h"
#include "TfrmOverwrite.h"
#include "TfrmViewImage.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

// A node of the website tree owns the entry it shows.
class TFileNode : public QTreeWidgetItem
{
public:
    // InfoOf casts back to this class to reach the entry, and the entry is destroyed with the
    // item.
    explicit TFileNode(TFileInfo info) : Info(std::move(info)) {}
    TFileInfo Info;
};

namespace {

// Looks up a numbered message piece by its code.
QString Text(const char* code)
{
    return MessageText(QLatin1String(code));
}

// A yes/no question whose two button captions are also looked up by code.
TBrMsgYn Question(const QString& text, const char* yes, const char* no)
{
    return {text, Text(yes), Text(no)};
}

constexpr int kBottomHeight = 56;
constexpr int kPickerBottomHeight = 32;

} // namespace

TfrmSitefiles::TfrmSitefiles(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSitefiles"));
    resize(860, 560); // a first showing with room for both panes; the size is kept afterwards
    setMinimumSize(457, 356);
    BuildMenus();
    BuildLayout();
    // The upload button's icon is saved so it can be put back after an upload swaps it for the
    // cancel icon.
    UploadIcon = btnUpload->icon();
}

TfrmSitefiles::~TfrmSitefiles() = default;

// Every menu command and most tree signals go through here, so an exception is shown rather than
// passed into the event loop. Listing is reset too, so an error cannot leave selection handling
// switched off.
template <class F> void TfrmSitefiles::Run(F command)
{
    try {
        command();
    } catch (const std::exception& e) {
        Listing = false;
        ShowException(e);
    }
}

void TfrmSitefiles::BuildMenus()
{
    const auto action = [this](const char* caption, const char* name, const QKeySequence& keys,
                               void (TfrmSitefiles::*command)()) {
        auto* a = new QAction(QString::fromLatin1(caption), this);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(keys);
        // The shortcut acts anywhere in this window.
        a->setShortcutContext(Qt::WindowShortcut);
        // The member pointer is captured by value, and each trigger runs it inside Run.
        connect(a, &QAction::triggered, this, [this, command] { Run([&] { (this->*command)(); }); });
        return a;
    };
    mnuLocalSelectAll = action("Select &All", "mnuLocalSelectAll", QKeySequence(Qt::CTRL | Qt::Key_A),
                               &TfrmSitefiles::LocalSelectAll);
    mnuLocalUpload = action("&Upload", "mnuLocalUpload", {}, &TfrmSitefiles::LocalUpload);
    mnuLocalRefresh =
        action("&Refresh", "mnuLocalRefresh", QKeySequence(Qt::Key_F5), &TfrmSitefiles::LocalRefresh);
    mnuWebsiteRename =
        action("Re&name", "mnuWebsiteRename", QKeySequence(Qt::Key_F2), &TfrmSitefiles::WebsiteRename);
    mnuWebsiteDelete =
        action("&Delete", "mnuWebsiteDelete", QKeySequence(Qt::Key_Delete), &TfrmSitefiles::WebsiteDelete);
    mnuWebsiteMakeDir = action("&Make Dir", "mnuWebsiteMakeDir", {}, &TfrmSitefiles::WebsiteMakeDir);
    mnuWebsiteView = action("&View...", "mnuWebsiteView", {}, &TfrmSitefiles::WebsiteView);
    mnuWebsiteRefresh = action("&Refresh", "mnuWebsiteRefresh", QKeySequence(Qt::SHIFT | Qt::Key_F5),
                               &TfrmSitefiles::WebsiteRefresh);

    mnuMain = new QMenuBar(this);
    mnuMain->setObjectName(QStringLiteral("mnuMain"));
    mnuLocal = mnuMain->addMenu(QStringLiteral("&Local"));
    mnuLocal->setObjectName(QStringLiteral("mnuLocal"));
    mnuLocal->addActions({mnuLocalSelectAll, mnuLocalUpload, mnuLocalRefresh});
    mnuWebsite = mnuMain->addMenu(QStringLiteral("&Website"));
    mnuWebsite->setObjectName(QStringLiteral("mnuWebsite"));
    mnuWebsite->addActions({mnuWebsiteRename, mnuWebsiteDelete, mnuWebsiteMakeDir, mnuWebsiteView});
    mnuWebsite->addSeparator();
    mnuWebsite->addAction(mnuWebsiteRefresh);
    // The pop-ups run the same commands and so share their state.
    popWebsite = new QMenu(this);
    popWebsite->setObjectName(QStringLiteral("popWebsite"));
    popWebsite->addActions({mnuWebsiteRename, mnuWebsiteDelete, mnuWebsiteMakeDir, mnuWebsiteView});
    popLocal = new QMenu(this);
    popLocal->setObjectName(QStringLiteral("popLocal"));
    popLocal->addActions({mnuLocalSelectAll, mnuLocalUpload});
}

void TfrmSitefiles::BuildLayout()
{
    splMain = new QSplitter(Qt::Horizontal, this);
    splMain->setObjectName(QStringLiteral("splMain"));
    // Neither pane can be dragged down to nothing.
    splMain->setChildrenCollapsible(false);
    pnlLeft = new TLocalPane(splMain);
    pnlLeft->setMinimumWidth(225);
    pnlLeft->setMaximumWidth(325);
    auto* right = new QWidget(splMain);
    lblWebsite = new QLabel(QStringLiteral("Website Files:"), right);
    tvWebsite = new QTreeWidget(right);
    tvWebsite->setObjectName(QStringLiteral("tvWebsite"));
    tvWebsite->setHeaderHidden(true);
    tvWebsite->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tvWebsite->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvWebsite->setContextMenuPolicy(Qt::CustomContextMenu);
    // Files dragged from the desktop's file manager upload to the folder
    // they are dropped on.
    tvWebsite->setAcceptDrops(true);
    tvWebsite->viewport()->setAcceptDrops(true);
    // The filter sits on the viewport, where drag events arrive, so eventFilter sees the drops.
    tvWebsite->viewport()->installEventFilter(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(lblWebsite);
    rightLayout->addWidget(tvWebsite, 1);
    // Extra width on resize goes to the website side, and the local pane's width stays between 225
    // and 325.
    splMain->setStretchFactor(1, 1);

    pnlBottom = new QWidget(this);
    pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    lblStatus = new QLabel(pnlBottom);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    pbUpload = new QProgressBar(pnlBottom);
    pbUpload->setObjectName(QStringLiteral("pbUpload"));
    pbUpload->setRange(0, 100);
    btnUpload =
        new QPushButton(style()->standardIcon(QStyle::SP_ArrowUp), QStringLiteral("Upload"), pnlBottom);
    btnUpload->setObjectName(QStringLiteral("btnUpload"));
    // autoDefault is off, so Enter stays with OK in picker mode rather than going to Upload or
    // Cancel.
    btnUpload->setAutoDefault(false);
    btnOk = new QPushButton(QStringLiteral("OK"), pnlBottom);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), pnlBottom);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
    auto* status = new QVBoxLayout;
    status->addWidget(lblStatus);
    status->addWidget(pbUpload);
    auto* bottom = new QHBoxLayout(pnlBottom);
    bottom->setContentsMargins(4, 2, 4, 2);
    bottom->addLayout(status, 1);
    bottom->addWidget(btnUpload);
    bottom->addWidget(btnOk);
    bottom->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setMenuBar(mnuMain);
    layout->addWidget(splMain, 1);
    layout->addWidget(pnlBottom);

    connect(tvWebsite, &QTreeWidget::itemSelectionChanged, this,
            [this] { Run([&] { TreeSelectionChanged(); }); });
    // A double-click acts as OK only in picker mode, and only when a file, not a folder, is
    // selected.
    connect(tvWebsite, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (btnOk->isVisible() && btnOk->isEnabled())
            btnOk->click();
    });
    connect(tvWebsite, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popWebsite->popup(tvWebsite->viewport()->mapToGlobal(at)); });
    pnlLeft->lstFiles->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(pnlLeft->lstFiles, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popLocal->popup(pnlLeft->lstFiles->viewport()->mapToGlobal(at)); });
    connect(pnlLeft, &TLocalPane::FileSelectionChanged, this, &TfrmSitefiles::UpdateUploadCommands);
    // Activating a local file uploads it only when Upload is currently enabled.
    connect(pnlLeft, &TLocalPane::FileActivated, this, [this] {
        if (mnuLocalUpload->isEnabled())
            mnuLocalUpload->trigger();
    });
    connect(btnUpload, &QPushButton::clicked, this, &TfrmSitefiles::UploadClicked);
    connect(btnOk, &QPushButton::clicked, this, &TfrmSitefiles::PickOk);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// PrepareToShow sets the window up anew before each modal loop.
int TfrmSitefiles::Execute()
{
    PrepareToShow();
    return ShowModal(*this);
}

// Stand-alone mode shows the local pane, progress bar, upload button and website edit commands.
// Picker mode shows OK and Cancel and the browsing commands. View is shown only for images.
void TfrmSitefiles::ApplyMode()
{
    pnlLeft->setVisible(StandAlone);
    pbUpload->setVisible(StandAlone);
    btnUpload->setVisible(StandAlone);
    mnuLocal->menuAction()->setVisible(StandAlone);
    for (QAction* a : {mnuLocalSelectAll, mnuLocalUpload, mnuLocalRefresh})
        a->setVisible(StandAlone);
    btnOk->setVisible(!StandAlone);
    btnCancel->setVisible(!StandAlone);
    pnlBottom->setFixedHeight(StandAlone ? kBottomHeight : kPickerBottomHeight);
    for (QAction* a : {mnuWebsiteRename, mnuWebsiteDelete, mnuWebsiteMakeDir})
        a->setVisible(StandAlone);
    mnuWebsiteView->setVisible(FileKind == FileKindImages);
}

void TfrmSitefiles::PrepareToShow()
{
    MyDocumentsDir = TLocalPane::DocumentsFolder();
    ApplyMode();
    // A tree built for another file kind or host is thrown away and built again below. Otherwise
    // the tree, with its expanded folders, is kept between showings.
    if (TreeLoaded && (LoadedKind != FileKind || LoadedHostId != HostId)) {
        tvWebsite->clear();
        FCurrentDirNode = nullptr;
        TreeLoaded = false;
    }
    lblStatus->clear();
    RestorePlacement();
    pnlLeft->FillDrives(MyDocumentsDir);
    pbUpload->setValue(0);
    if (StandAlone) {
        setWindowTitle(MakeFilesWindowTitle(SiteName, FileKind));
        // The beacon is made on the first stand-alone showing and is listened on at each showing.
        if (!Beacon)
            Beacon = new TWindowBeacon(*this);
        Beacon->Listen();
    } else {
        setWindowTitle(FileKindCaption(FileKind));
    }
    pnlLeft->SetMask(FileKindMask(FileKind));
    if (!TreeLoaded) {
        TFileInfo root;
        root.Name = FileKindRoot(FileKind);
        root.FileType = QStringLiteral("dir");
        root.IsRoot = true;
        // Without a parent, AddNode makes the root the top-level item that NodeAt and
        // WebsiteRefresh start from.
        QTreeWidgetItem* node = AddNode(nullptr, root);
        FCurrentDirNode = node;
        // A failed listing is reported and leaves an empty root to refresh.
        Run([&] { ListNode(node); });
        // Selecting the root runs TreeSelectionChanged, which sets the commands for it. A root
        // still without children is listed once more there.
        SelectNode(node, true);
        TreeLoaded = true;
        LoadedKind = FileKind;
        LoadedHostId = HostId;
    }
    if (StandAlone)
        OpenLocalStartFolder();
    UpdateWebsiteMenu();
    UpdateUploadCommands();
}

void TfrmSitefiles::OpenLocalStartFolder()
{
    TUserOptions options;
    options.Load();
    const QString start = FileKind == FileKindImages ? options.DfltImageFileDir : options.DfltResFileDir;
    // Where the user uploaded from last, else their home folder.
    if (pnlLeft->OpenStartFolder(start) || pnlLeft->OpenStartFolder(QDir::homePath()))
        return;
    // The file-system root is the last resort when neither folder opens.
    pnlLeft->OpenStartFolder(QDir::rootPath());
}

void TfrmSitefiles::RestorePlacement()
{
    PlaceWindow(*this, parentWidget());
    if (!StandAlone)
        return;
    RestorePanel(*this, *pnlLeft, PanelWidth);
    // Whether a folder-list height was stored is checked before RestorePanel, because it decides
    // the first-start size below.
    const bool dirsStored = HasStoredPanel(*this, *pnlLeft->lstDirs, PanelHeight);
    RestorePanel(*this, *pnlLeft->lstDirs, PanelHeight);
    // The splitters own these sizes: hand them the values read back. At the
    // first start the folder list gets room for a good number of folders.
    const int left = qBound(225, pnlLeft->width(), 325);
    splMain->setSizes({left, qMax(1, width() - left)});
    // A stored height keeps at least 65 pixels. At the first start the list gets two fifths of the
    // window height, at least 160, so a 560-high window gives 224.
    const int dirs = dirsStored ? qMax(65, pnlLeft->lstDirs->height()) : qMax(160, height() * 2 / 5);
    pnlLeft->splLocal->setSizes({dirs, qMax(1, pnlLeft->splLocal->height() - dirs)});
}

void TfrmSitefiles::SavePlacement()
{
    SaveWindow(*this);
    if (!StandAlone)
        return;
    SavePanel(*this, *pnlLeft, PanelWidth);
    SavePanel(*this, *pnlLeft->lstDirs, PanelHeight);
    TUserOptions options;
    options.Load();
    (FileKind == FileKindImages ? options.DfltImageFileDir : options.DfltResFileDir) =
        pnlLeft->CurrentFolder();
    options.Save();
}

void TfrmSitefiles::done(int result)
{
    // The upload loop still runs below this: it is stopped by its Cancel.
    if (Uploading)
        return;
    // Placement and start folder are saved on every close, whether through OK, Cancel or the
    // window's close button.
    SavePlacement();
    if (Beacon)
        Beacon->Close();
    QDialog::done(result);
}

// ---- the website tree ----

namespace {
// Only URLs that name local files count. A drag of text or web links gives an empty list and is
// not accepted.
QStringList DroppedLocalFiles(const QMimeData* data)
{
    QStringList files;
    if (data)
        for (const QUrl& url : data->urls())
            if (url.isLocalFile())
                files << url.toLocalFile();
    return files;
}
} // namespace

bool TfrmSitefiles::eventFilter(QObject* watched, QEvent* event)
{
    // Events of other watched objects go to the base class unchanged.
    if (watched != tvWebsite->viewport())
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        // Drops are also refused while an upload has the tree disabled, so a second upload cannot
        // start during a run.
        if (DroppedLocalFiles(drag->mimeData()).isEmpty() || !tvWebsite->isEnabled())
            return false;
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QStringList files = DroppedLocalFiles(drop->mimeData());
        if (files.isEmpty() || !tvWebsite->isEnabled())
            return false;
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        // This is the node under the drop point. Empty space gives no node and so an empty path,
        // for which NodeAt returns the root.
        const QTreeWidgetItem* node = tvWebsite->itemAt(drop->position().toPoint());
        const QString path = node ? InfoOf(node)->FullPath() : QString();
        // The upload waits for the service: after the drop has ended, on the
        // node found again by its path (the tree may have changed meanwhile).
        QTimer::singleShot(0, this, [this, path, files] { Run([&] { UploadDropped(NodeAt(path), files); }); });
        return true;
    }
    default:
        return QDialog::eventFilter(watched, event);
    }
}

const TFileInfo* TfrmSitefiles::InfoOf(const QTreeWidgetItem* node)
{
    // A null item gives null, so callers can pass SelectedNode() straight in.
    const auto* f = dynamic_cast<const TFileNode*>(node);
    return f ? &f->Info : nullptr;
}

QTreeWidgetItem* TfrmSitefiles::ChildNamed(QTreeWidgetItem* folder, const QString& name)
{
    // A null folder has no child to return.
    for (int i = 0; folder && i < folder->childCount(); ++i)
        if (InfoOf(folder->child(i))->Name == name)
            return folder->child(i);
    return nullptr;
}

QTreeWidgetItem* TfrmSitefiles::NodeAt(const QString& fullPath) const
{
    // The first segment is the root's own name and is skipped. For example, "images/a/b" walks
    // from the root to child "a", then to "b". A segment missing from the tree gives null, and an
    // empty path gives the root.
    QTreeWidgetItem* node = tvWebsite->topLevelItem(0);
    const QStringList names = fullPath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (int i = 1; node && i < names.size(); ++i)
        node = ChildNamed(node, names.at(i));
    return node;
}

QTreeWidgetItem* TfrmSitefiles::CurrentDirNode() const
{
    return FCurrentDirNode;
}

QTreeWidgetItem* TfrmSitefiles::AddNode(QTreeWidgetItem* parent, const TFileInfo& info)
{
    auto* node = new TFileNode(info);
    // Names come from the service: a caption takes a bounded part.
    node->setText(0, info.IsSystem ? LineText(info.Name) + QStringLiteral(" (System)") : LineText(info.Name));
    QIcon icon;
    // Folders show a closed icon, and an open one while selected.
    if (info.IsDir()) {
        icon.addPixmap(style()->standardPixmap(QStyle::SP_DirClosedIcon), QIcon::Normal);
        icon.addPixmap(style()->standardPixmap(QStyle::SP_DirOpenIcon), QIcon::Selected);
    } else {
        icon = style()->standardIcon(QStyle::SP_FileIcon);
    }
    node->setIcon(0, icon);
    if (parent)
        parent->addChild(node);
    else
        tvWebsite->addTopLevelItem(node);
    return node;
}

void TfrmSitefiles::ListNode(QTreeWidgetItem* node)
{
    // The folder's expanded state is restored after its children are replaced.
    const bool expanded = node->isExpanded();
    Listing = true;
    // This guard's destructor clears Listing, also when the service call throws.
    struct TListingDone
    {
        bool& Flag;
        ~TListingDone() { Flag = false; }
    } done{Listing};

    QStringList names;
    // The path is built from the node's ancestors: the root's name first, then each folder down to
    // this one.
    for (const QTreeWidgetItem* n = node; n; n = n->parent())
        names.prepend(InfoOf(n)->Name);
    const QString path = names.join(QLatin1Char('/'));

    // Read before the tree changes: a failed listing leaves the folder as it
    // was shown.
    const std::vector<TFileInfo> entries = ListRemoteFolder(HostId, FileKind, path);
    // SystemFileNames describes the folder listed last. Uploads list their target first, so the
    // names match that target.
    SystemFileNames.clear();
    // The current folder may be among the nodes that go.
    for (QTreeWidgetItem* n = FCurrentDirNode; n; n = n->parent())
        if (n->parent() == node) {
            FCurrentDirNode = node;
            break;
        }
    // takeChildren detaches the old items and qDeleteAll deletes them.
    qDeleteAll(node->takeChildren());
    for (const TFileInfo& entry : entries) {
        if (entry.IsSystem)
            SystemFileNames << entry.Name;
        AddNode(node, entry);
    }
    node->setExpanded(expanded);
}

QTreeWidgetItem* TfrmSitefiles::SelectedNode() const
{
    // The current item is preferred when it is selected. Otherwise the first of the selection is
    // used.
    QTreeWidgetItem* current = tvWebsite->currentItem();
    if (current && current->isSelected())
        return current;
    const QList<QTreeWidgetItem*> selected = tvWebsite->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

std::vector<QTreeWidgetItem*> TfrmSitefiles::SelectedNodes() const
{
    std::vector<QTreeWidgetItem*> nodes;
    // selectedRows gives each selected item once, in column 0.
    for (const QModelIndex& index : tvWebsite->selectionModel()->selectedRows())
        nodes.push_back(tvWebsite->itemFromIndex(index));
    return nodes;
}

void TfrmSitefiles::SelectNode(QTreeWidgetItem* node, bool expand)
{
    if (!node)
        return;
    // ClearAndSelect leaves only this node selected and emits itemSelectionChanged when the
    // selection actually changes.
    tvWebsite->setCurrentItem(node, 0, QItemSelectionModel::ClearAndSelect);
    if (expand)
        node->setExpanded(true);
}

void TfrmSitefiles::TreeSelectionChanged()
{
    // Selection changes caused by rebuilding the tree are not the user's and change nothing.
    if (Listing)
        return;
    QTreeWidgetItem* node = SelectedNode();
    const TFileInfo* info = InfoOf(node);
    // OK picks files only, never folders.
    btnOk->setEnabled(info && !info->IsDir());
    UpdateWebsiteMenu();
    UpdateUploadCommands();
    if (!info)
        return;
    // Selecting a file makes its folder the upload target.
    FCurrentDirNode = info->IsDir() ? node : node->parent();
    // An empty folder is listed again each time it is selected.
    if (info->IsDir() && node->childCount() == 0) {
        ListNode(node);
        node->setExpanded(true);
    }
}

void TfrmSitefiles::UpdateWebsiteMenu()
{
    const TFileInfo* info = InfoOf(SelectedNode());
    // The root cannot be renamed or deleted, a new folder goes only into a selected folder, and
    // View needs a file.
    mnuWebsiteRename->setEnabled(info && !info->IsRoot);
    mnuWebsiteDelete->setEnabled(info && !info->IsRoot);
    mnuWebsiteMakeDir->setEnabled(info && info->IsDir());
    mnuWebsiteView->setEnabled(info && !info->IsDir());
}

void TfrmSitefiles::UpdateUploadCommands()
{
    // Upload needs a selected website node and selected local files. During an upload the button
    // stays enabled because it then acts as Cancel.
    const bool can = !Uploading && SelectedNode() && pnlLeft->HasSelectedFiles();
    mnuLocalUpload->setEnabled(can);
    btnUpload->setEnabled(Uploading || can);
}

// Runs a change on the service, then lists the folder again. If the change throws, the folder is
// relisted quietly to show what the service holds, and the error goes on. If only the listing
// after a successful change fails, showDone updates the tree by hand. In every case the guard's
// destructor selects and expands the folder last.
void TfrmSitefiles::ChangeAndList(QTreeWidgetItem* folder, const std::function<void()>& change,
                                  const std::function<void()>& showDone)
{
    struct TSelectFolder
    {
        TfrmSitefiles& W;
        QTreeWidgetItem* Folder;
        ~TSelectFolder() { W.SelectNode(Folder, true); }
    } select{*this, folder};
    try {
        change();
    } catch (const std::exception&) {
        ListQuietly(folder);
        throw;
    }
    try {
        ListNode(folder);
    } catch (const std::exception&) {
        showDone();
        throw;
    }
}

void TfrmSitefiles::ListQuietly(QTreeWidgetItem* folder)
{
    try {
        ListNode(folder);
    } catch (const std::exception&) {
        // The folder stays as it was shown; the command's error is on screen.
    }
}

void TfrmSitefiles::RemoveNodes(std::vector<QTreeWidgetItem*> nodes)
{
    const auto depth = [](const QTreeWidgetItem* n) {
        int d = 0;
        for (; n; n = n->parent())
            ++d;
        return d;
    };
    // The deepest first, so that no node goes with a folder before its turn.
    std::stable_sort(nodes.begin(), nodes.end(),
                     [&](const QTreeWidgetItem* a, const QTreeWidgetItem* b) { return depth(a) > depth(b); });
    // The selection moving off the nodes that go is not the user's.
    const bool wasListing = Listing;
    Listing = true;
    for (QTreeWidgetItem* n : nodes) {
        // If the current folder is this node or lies inside it, the node's parent takes over
        // before the delete frees it.
        for (QTreeWidgetItem* c = FCurrentDirNode; c; c = c->parent())
            if (c == n) {
                FCurrentDirNode = n->parent();
                break;
            }
        // Deleting an item also deletes its children and takes it out of the tree.
        delete n;
    }
    Listing = wasListing;
}

// ---- Website commands ----

void TfrmSitefiles::WebsiteRename()
{
    QTreeWidgetItem* node = SelectedNode();
    const TFileInfo* info = InfoOf(node);
    if (!info || info->IsRoot)
        return;
    // The entry is copied because ListNode below deletes the node that info points into.
    const TFileInfo entry = *info;
    if (entry.IsSystem && !SysFileAccess()) {
        ShowError(Text("000132a") + entry.Name + Text("000132b"));
        return;
    }
    TfrmDlgRenameFile dialog(this);
    dialog.setWindowTitle(QStringLiteral("Rename - ") + LineText(entry.Name));
    dialog.SetIsDir(entry.IsDir());
    dialog.SetFileKind(FileKind);
    dialog.SetName(entry.Name);
    if (ShowModal(dialog) != QDialog::Accepted || dialog.Name() == entry.Name)
        return;
    const QString newName = dialog.Name();
    QTreeWidgetItem* parent = node->parent();
    // The folder is listed fresh before the clash check, so names added on the server since the
    // last listing also count.
    ListNode(parent);
    if (ChildNamed(parent, newName)) {
        // The old entry is selected again so the user sees what was being renamed. If it has gone,
        // SelectNode does nothing.
        SelectNode(ChildNamed(parent, entry.Name), false);
        ShowError(Text("000133a") + newName + Text("000133b") + Text("000133c"));
        tvWebsite->setFocus();
        return;
    }
    ChangeAndList(
        parent,
        [&] {
            // Both paths lie in the entry's own folder, and only the last part changes.
            RenameRemoteFile(HostId, entry.Path + QLatin1Char('/') + entry.Name,
                             entry.Path + QLatin1Char('/') + newName);
        },
        [&] {
            // A failed listing leaves the old nodes, so the renamed one is found by its old name
            // and updated by hand.
            if (auto* node = dynamic_cast<TFileNode*>(ChildNamed(parent, entry.Name))) {
                node->Info.Name = newName;
                node->setText(0, LineText(newName));
            }
        });
    // After the listing, the new name is selected. If it is not there, SelectNode does nothing.
    SelectNode(ChildNamed(parent, newName), false);
}

void TfrmSitefiles::WebsiteDelete()
{
    std::vector<QTreeWidgetItem*> nodes;
    // The root is never deleted, also when it is part of a selection.
    for (QTreeWidgetItem* n : SelectedNodes())
        if (!InfoOf(n)->IsRoot)
            nodes.push_back(n);
    if (nodes.empty())
        return;
    // The node the user is on decides which folder is listed afterwards. When that node is the
    // root, the first node to delete is used instead.
    QTreeWidgetItem* focus =
        SelectedNode() && !InfoOf(SelectedNode())->IsRoot ? SelectedNode() : nodes.front();
    if (nodes.size() == 1) {
        const TFileInfo& e = *InfoOf(nodes.front());
        if (e.IsSystem && !SysFileAccess()) {
            ShowError(e.Name + Text("000134a") + Text("000134b"));
            return;
        }
        const QString text = e.IsDir() ? Text("000642a") + LineText(e.Name) + Text("000643a")
                                       : Text("000135a") + LineText(e.Name) + Text("000135b");
        if (!AskYesNo(Question(text, "000136a", "000137a"), false))
            return;
    } else if (!ConfirmDeleteMany(nodes)) {
        return;
    }
    std::vector<TFileInfo> entries;
    for (QTreeWidgetItem* n : nodes)
        entries.push_back(*InfoOf(n));
    // The focus node's folder is the one listed and selected after the delete.
    QTreeWidgetItem* parent = focus->parent();
    ChangeAndList(
        parent,
        [&] {
            for (const TFileInfo& e : entries)
                DeleteRemoteFile(HostId, e.Path, e.Name);
        },
        [&] { RemoveNodes(nodes); });
    UpdateWebsiteMenu();
}

bool TfrmSitefiles::ConfirmDeleteMany(const std::vector<QTreeWidgetItem*>& nodes)
{
    // Each node is counted once as a file or a folder. System entries are also counted apart, and
    // their paths are kept for the refusal message.
    int files = 0, folders = 0, system = 0;
    QStringList systemPaths;
    for (QTreeWidgetItem* n : nodes) {
        const TFileInfo& e = *InfoOf(n);
        (e.IsDir() ? folders : files)++;
        if (e.IsSystem) {
            ++system;
            systemPaths << e.FullPath();
        }
    }
    const QString returns = QStringLiteral("\r\r");
    // Without the right, any system entry refuses the whole delete, and the message names every
    // one.
    if (!SysFileAccess() && system > 0) {
        ShowError(Text("000138a") + Text("000138b") + Text("000138c") + returns +
                  systemPaths.join(QStringLiteral(", ")));
        return false;
    }
    // With the right, the question also gives the system count.
    if (SysFileAccess())
        return AskYesNo(Question(Text("000139a") + QString::number(files) + Text("000139b") +
                                     QString::number(system) + Text("000139c") + QString::number(folders) +
                                     Text("000139d") + returns + Text("000139e"),
                                 "000140a", "000141a"),
                        false);
    return AskYesNo(Question(Text("000142a") + QString::number(files) + Text("000142b") +
                                 QString::number(folders) + Text("000142c") + returns + Text("000142d"),
                             "000143a", "000144a"),
                    false);
}

void TfrmSitefiles::WebsiteMakeDir()
{
    QTreeWidgetItem* folder = SelectedNode();
    const TFileInfo* info = InfoOf(folder);
    if (!info || !info->IsDir())
        return;
    // With several nodes selected, the user confirms that the new folder goes under the one taken
    // as selected.
    if (SelectedNodes().size() > 1 &&
        !AskYesNo(Question(Text("000145a") + info->FullPath() + Text("000145b"), "000146a", "000147a"),
                  false))
        return;
    TfrmNewDir dialog(this);
    if (ShowModal(dialog) != QDialog::Accepted)
        return;
    const QString newPath = info->FullPath() + QLatin1Char('/') + dialog.Name();
    // The clash is checked against the folder as last listed, not against a fresh listing.
    if (ChildNamed(folder, dialog.Name())) {
        ShowError(Text("000148a") + newPath + Text("000148b") + Text("000148c"));
        return;
    }
    const QString name = dialog.Name();
    ChangeAndList(
        folder, [&] { MakeRemoteDir(HostId, newPath); },
        [&] {
            // If the listing after making the folder fails, a node is added by hand with the name
            // and path the service was given.
            TFileInfo made;
            made.Name = name;
            made.Path = info->FullPath();
            made.FileType = QStringLiteral("dir");
            AddNode(folder, made);
        });
    UpdateWebsiteMenu();
}

void TfrmSitefiles::WebsiteView()
{
    const TFileInfo* info = InfoOf(SelectedNode());
    if (FileKind != FileKindImages || !info || info->IsDir())
        return;
    const TFileInfo entry = *info;
    const QString temp = BesideProgram(QStringLiteral("temp"), true);
    TRemoteThumbnail thumbnail;
    try {
        // Any service failure here shows one fixed message instead of the exception's text.
        thumbnail = GetRemoteThumbnail(HostId, entry.FullPath());
    } catch (const std::exception&) {
        ShowError(Text("000149a"));
        return;
    }
    TfrmViewImage dialog(this);
    dialog.setWindowTitle(QStringLiteral("View - ") + LineText(entry.Name));
    // Without a picture the service says why in "result"; the dialog then
    // keeps its placeholder rather than failing on data that is no picture.
    if (thumbnail.Result == QLatin1String("OK")) {
        // At most the first 100000 bytes are written and decoded.
        const QByteArray data = thumbnail.Jpeg.left(100000);
        QFile view(temp + QStringLiteral("/view.tmp"));
        // A failed open or a short write throws, and so does an undecodable picture below. The
        // exception reaches Run and the view is not shown.
        if (!view.open(QIODevice::WriteOnly | QIODevice::Truncate) || view.write(data) != data.size())
            throw std::runtime_error(view.errorString().toStdString());
        view.close();
        QString error;
        const QImage picture = DecodeJpeg(data, error);
        if (picture.isNull())
            throw std::runtime_error(error.toStdString());
        dialog.SetPicture(picture);
    }
    ShowModal(dialog);
}

void TfrmSitefiles::WebsiteRefresh()
{
    // Only the root's direct children are listed again. Deeper folders are dropped and are listed
    // when next selected.
    if (tvWebsite->topLevelItemCount() == 0)
        return;
    ListNode(tvWebsite->topLevelItem(0));
    UpdateWebsiteMenu();
}

void TfrmSitefiles::PickOk()
{
    const TFileInfo* info = InfoOf(SelectedNode());
    if (!info || info->IsDir())
        return;
    PickedFileName = info->Name;
    const QString root = FileKindRoot(FileKind);
    // The subfolder is the path below the root with a trailing slash: root "images" and Path
    // "images/a/b" give "a/b/". A file in the root gives an empty subfolder.
    PickedSubDir = info->Path == root ? QString() : info->Path.mid(root.size() + 1) + QLatin1Char('/');
    accept();
}

// ---- Local commands and upload ----

void TfrmSitefiles::LocalSelectAll()
{
    pnlLeft->SelectAll();
}

void TfrmSitefiles::LocalRefresh()
{
    pnlLeft->Refresh();
    UpdateUploadCommands();
}

void TfrmSitefiles::UploadClicked()
{
    // While uploading, the button acts as Cancel. It only sets a flag, which the uploader checks
    // through StopRequested.
    if (Uploading)
        CancelRequested = true;
    else if (mnuLocalUpload->isEnabled())
        mnuLocalUpload->trigger();
}

void TfrmSitefiles::SetUploadingLayout(bool uploading)
{
    Uploading = uploading;
    // Everything but the upload button is disabled, so no command or drop can change the tree
    // while SendFiles loops with processEvents.
    mnuMain->setEnabled(!uploading);
    for (QAction* a : {mnuLocalSelectAll, mnuLocalUpload, mnuLocalRefresh, mnuWebsiteRename, mnuWebsiteDelete,
                       mnuWebsiteMakeDir, mnuWebsiteView, mnuWebsiteRefresh})
        a->setEnabled(!uploading);
    pnlLeft->SetBrowsingEnabled(!uploading);
    tvWebsite->setEnabled(!uploading);
    btnUpload->setText(uploading ? QStringLiteral("Cancel") : QStringLiteral("Upload"));
    btnUpload->setIcon(uploading ? style()->standardIcon(QStyle::SP_DialogCancelButton) : UploadIcon);
    if (!uploading) {
        UpdateWebsiteMenu();
        UpdateUploadCommands();
    } else {
        btnUpload->setEnabled(true);
    }
}

void TfrmSitefiles::LocalUpload()
{
    // Uploads go to the current folder: the selected folder, or the folder of the selected file.
    QTreeWidgetItem* target = FCurrentDirNode;
    if (!target)
        return;
    // With several website nodes selected, the user first confirms the target folder.
    if (SelectedNodes().size() > 1 &&
        !AskYesNo(
            Question(Text("000126a") + InfoOf(target)->FullPath() + Text("000126b"), "000127a", "000128a"),
            false))
        return;
    UploadTo(target, pnlLeft->SelectedFiles());
}

void TfrmSitefiles::UploadDropped(QTreeWidgetItem* node, const QStringList& localPaths)
{
    // A drop outside any node goes to the root, and a drop on a file goes to that file's folder.
    QTreeWidgetItem* target = node ? node : tvWebsite->topLevelItem(0);
    if (target && !InfoOf(target)->IsDir())
        target = target->parent();
    if (!target)
        return;
    std::vector<TLocalFile> files;
    const TLegalImageFileExts images;
    for (const QString& path : localPaths) {
        const QFileInfo info(path);
        // Folders are not sent: the Upload command sends files only.
        if (!info.isFile())
            continue;
        if (FileKind == FileKindImages) {
            // Judged by the name it is stored under: "Photo.JPG" goes as "photo.jpg".
            const QString refused = images.CheckExtension(FileExtension(LegalFileName(info.fileName())));
            if (!refused.isEmpty()) {
                ShowError(LineText(info.fileName()) + QStringLiteral(": ") + refused);
                continue;
            }
        }
        // Only the file's own folder and name are kept here; the collector decides the server name
        // later.
        files.push_back({info.absolutePath(), info.fileName()});
    }
    if (!files.empty())
        UploadTo(target, files);
}

void TfrmSitefiles::UploadTo(QTreeWidgetItem* target, const std::vector<TLocalFile>& files)
{
    // The layout is locked before any service call. FinishUpload always unlocks it, since
    // exceptions from SendFiles are caught here.
    SetUploadingLayout(true);
    CancelRequested = false;
    pbUpload->setValue(0);
    lblStatus->clear();
    TUploadRun run;
    run.Folder = InfoOf(target)->FullPath();
    run.Local = files;
    try {
        SendFiles(target, run);
    } catch (const std::exception& e) {
        // A failure keeps whatever run already holds, so FinishUpload still reports and relists
        // the files sent before it.
        run.Failure = QString::fromUtf8(e.what());
    }
    FinishUpload(target, run);
}

void TfrmSitefiles::SendFiles(QTreeWidgetItem* target, TUploadRun& run)
{
    // The target is listed fresh so the overwrite questions and system-name checks see what the
    // server now holds.
    ListNode(target);
    SelectNode(target, true);
    FCurrentDirNode = target;
    TUploadTarget t;
    t.FullPath = run.Folder;
    // The caption is the node text, so system-file protection applies only in a folder shown as
    // "images".
    t.Caption = target->text(0);
    for (int i = 0; i < target->childCount(); ++i)
        t.EntryNames << InfoOf(target->child(i))->Name;
    t.SystemNames = SystemFileNames;
    t.SysFileAccess = SysFileAccess();
    TUploadCollector collector([this](const QString& text) {
        TfrmOverwrite dialog(text, this);
        ShowModal(dialog);
        return dialog.Answer();
    });
    // Once Collected is set, run.Files is the list counted in the summary; before that, the local
    // list is counted.
    run.Files = collector.Collect(t, run.Local);
    run.Collected = true;

    for (const TSelectedFiles& file : run.Files) {
        // Each file gets a fresh request, pointed at the upload service for this host.
        TfrmDataWebRqst request;
        request.ServiceUrl = UploadServiceUrl;
        request.HostId = HostId;
        // Each message the uploader builds is posted through this request.
        TFileUploader uploader(HostId, [&request](const QByteArray& m) { return request.PostRaw(m); });
        uploader.PartLimit = [&request] { return TServiceOffers::UploadPartLimit(request.ServiceUrl); };
        uploader.Started = [&](qint64 size) {
            pbUpload->setValue(0);
            lblStatus->setText(size > 0 ? QStringLiteral("Uploading: ") + LineText(file.LocalName)
                                        : QStringLiteral("Uploading:"));
            // repaint shows the new status before the transfer begins.
            repaint();
        };
        uploader.Progress = [this](int percent) {
            pbUpload->setValue(percent);
            repaint();
            // processEvents lets a Cancel click through, while the disabled commands keep anything
            // else from starting.
            QCoreApplication::processEvents();
        };
        uploader.StopRequested = [this] {
            if (!CancelRequested)
                return false;
            // The question is asked only after a Cancel click. The flag is cleared either way, so
            // answering No carries on until the next click.
            const bool stop = AskYesNo(Question(Text("000636a"), "000637a", "000638a"), false);
            CancelRequested = false;
            return stop;
        };
        switch (uploader.Send(file)) {
        case TFileUploader::Failed:
            run.Failure = uploader.Error();
            // When only the closing message failed, the file may still be stored, and FinishUpload
            // decides from the listing.
            if (uploader.ClosingFailed()) {
                run.Unconfirmed = &file;
                run.UnconfirmedAnswered = uploader.ClosingAnswered();
            }
            return;
        case TFileUploader::Cancelled:
            // The user chose to stop uploading: the files after it stay here.
            run.Cancelled = file.LocalName;
            return;
        case TFileUploader::Uploaded:
            run.Uploaded.push_back(file);
            pbUpload->setValue(100);
            lblStatus->setText(LineText(file.LocalName) + QStringLiteral(" Uploaded"));
            break;
        // A file that is too large is skipped and counts as not stored.
        case TFileUploader::TooLarge:
            break;
        }
        repaint();
    }
}

void TfrmSitefiles::FinishUpload(QTreeWidgetItem* target, TUploadRun& run)
{
    const auto storedName = [](const TSelectedFiles& f) {
        return f.RemotePath.section(QLatin1Char('/'), -1);
    };
    // The folder again, so that what arrived shows: after a failure too.
    try {
        ListNode(target);
        // A file whose closing message got no answer is there when the
        // listing shows it whole.
        if (run.Unconfirmed) {
            // A listed file under the stored name with the same byte count as the local file
            // counts as uploaded.
            const TFileInfo* there = InfoOf(ChildNamed(target, storedName(*run.Unconfirmed)));
            if (there && !there->IsDir() && there->Size == QFileInfo(run.Unconfirmed->LocalPath).size()) {
                run.Uploaded.push_back(*run.Unconfirmed);
                // The failure is cleared only when ClosingAnswered was true. Otherwise the error
                // still shows, though the file is counted.
                if (run.UnconfirmedAnswered)
                    run.Failure.clear();
            }
        }
    } catch (const std::exception& e) {
        // The files known to be stored show without the listing.
        for (const TSelectedFiles& f : run.Uploaded) {
            if (ChildNamed(target, storedName(f)))
                continue;
            TFileInfo stored;
            stored.Name = storedName(f);
            stored.Path = run.Folder;
            stored.FileType = QStringLiteral("file");
            stored.Size = QFileInfo(f.LocalPath).size();
            AddNode(target, stored);
        }
        // A send failure takes precedence over the listing's error.
        if (run.Failure.isEmpty())
            run.Failure = QString::fromUtf8(e.what());
    }
    SelectNode(target, false);
    tvWebsite->expandRecursively(tvWebsite->indexFromItem(target));
    SetUploadingLayout(false);

    // Before the collector has run, every local file counts as chosen. For example, a failed first
    // listing with 3 files gives "Uploaded 0 of 3 files".
    const std::size_t total = run.Collected ? run.Files.size() : run.Local.size();
    const bool all = run.Uploaded.size() >= total && run.Cancelled.isEmpty();
    QString status = UploadSummary(run.Folder, run.Uploaded, total);
    if (!run.Cancelled.isEmpty())
        status = run.Cancelled + QStringLiteral(" not uploaded. ") + status;
    // The bar stays full only when every file went.
    pbUpload->setValue(all && total > 0 ? 100 : 0);
    lblStatus->setText(LineText(status));
    // One error box, after the window is idle again.
    if (!run.Failure.isEmpty())
        ShowError(run.Failure);
}
