/*
 * The pane keeps the open folder in Folder. Every way of changing it (drive box, typed path,
 * folder list, Refresh) goes through OpenFolder, which cleans the path, shows it, selects its
 * drive with ShowDriveOf and reads the lists again. Folder items carry their full path under
 * kPathRole, so opening never depends on the text shown. Files are filtered by the Mask that
 * SetMask last set, and each reread emits FileSelectionChanged.
 */
#include "TLocalPane.h"

#include "TMessages.h"

#include <QComboBox>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QStyle>
#include <QVBoxLayout>

#include <climits>

namespace {

constexpr int kPathRole = Qt::UserRole;

// Native separators become "/" and "." and ".." parts are resolved, so stored and compared paths
// share one form.
QString Clean(const QString& path)
{
    return QDir::cleanPath(QDir::fromNativeSeparators(path));
}

// Whether folder lies in (or is) root.
bool Holds(const QString& root, const QString& folder)
{
    // The trailing "/" stops a sibling with a longer name from matching: root "/data" holds
    // "/data/x" but not "/data2". Case is ignored.
    const QString r = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    return folder == root || folder.startsWith(r, Qt::CaseInsensitive);
}

} // namespace

TLocalPane::TLocalPane(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlLeft"));
    lblLocal = new QLabel(QStringLiteral("Local Files:"), this);
    cboDrives = new QComboBox(this);
    cboDrives->setObjectName(QStringLiteral("cboDrives"));
    edtLocalPath = new QLineEdit(this);
    edtLocalPath->setObjectName(QStringLiteral("edtLocalPath"));
    edtLocalPath->setToolTip(
        QStringLiteral("The folder shown below; type another and press Enter to go there"));
    splLocal = new QSplitter(Qt::Vertical, this);
    splLocal->setObjectName(QStringLiteral("splLocal"));
    // Neither list can be dragged shut, and stretch factor 1 on the second child gives the file
    // list the extra height.
    splLocal->setChildrenCollapsible(false);
    lstDirs = new QListWidget(splLocal);
    lstDirs->setObjectName(QStringLiteral("lstDirs"));
    lstDirs->setMinimumHeight(65);
    lstFiles = new QListWidget(splLocal);
    lstFiles->setObjectName(QStringLiteral("lstFiles"));
    lstFiles->setSelectionMode(QAbstractItemView::ExtendedSelection);
    splLocal->setStretchFactor(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lblLocal);
    layout->addWidget(cboDrives);
    layout->addWidget(edtLocalPath);
    layout->addWidget(splLocal, 1);

    connect(cboDrives, &QComboBox::activated, this, &TLocalPane::DriveChosen);
    connect(edtLocalPath, &QLineEdit::returnPressed, this, &TLocalPane::GoToTypedFolder);
    // Activating a folder item, the ".." item included, opens the path stored on it.
    connect(lstDirs, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { OpenFolder(item->data(kPathRole).toString()); });
    connect(lstFiles, &QListWidget::itemSelectionChanged, this, &TLocalPane::FileSelectionChanged);
    // A double click on a file is passed on as the FileActivated signal.
    connect(lstFiles, &QListWidget::itemDoubleClicked, this, &TLocalPane::FileActivated);
}

QString TLocalPane::DocumentsFolder()
{
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !docs.isEmpty() && QDir(docs).exists() ? Clean(docs) : QString();
}

void TLocalPane::FillDrives(const QString& myDocuments)
{
    MyDocuments = myDocuments;
    const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirHomeIcon);
    const QIcon driveIcon = style()->standardIcon(QStyle::SP_DriveHDIcon);
    // Entries in order: My Documents when set, the home folder (not on Windows), then the ready
    // volume roots, sorted ignoring case with repeats removed. Each entry's data is its cleaned
    // path.
    cboDrives->clear();
    if (!MyDocuments.isEmpty())
        cboDrives->addItem(folderIcon, MyDocumentsText(), MyDocuments);
#ifndef Q_OS_WIN
    cboDrives->addItem(folderIcon, Clean(QDir::homePath()), Clean(QDir::homePath()));
#endif
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady())
            roots << Clean(volume.rootPath());
    roots.sort(Qt::CaseInsensitive);
    roots.removeDuplicates();
    for (const QString& root : roots) {
        QString text = root;
#ifdef Q_OS_WIN
        text.chop(1); // "C:/" shows as "C:"
#endif
        cboDrives->addItem(driveIcon, text, root);
    }
}

bool TLocalPane::OpenStartFolder(const QString& folder)
{
    const QString f = Clean(folder);
    // The argument as given is tested for emptiness; a folder that does not exist opens nothing
    // and returns false.
    if (folder.isEmpty() || !QDir(f).exists())
        return false;
    OpenFolder(f);
    return true;
}

void TLocalPane::ShowDriveOf(const QString& f)
{
    int best = -1;
    int bestLength = -1;
    // The My Documents entry matches only its exact folder and then wins outright, with length
    // INT_MAX. Other entries compete as the longest root holding f: entries "/" and "/home/u" for
    // f "/home/u/pics" pick the second.
    for (int i = 0; i < cboDrives->count(); ++i) {
        const QString root = cboDrives->itemData(i).toString();
        const bool docs = cboDrives->itemText(i) == MyDocumentsText();
        if (docs ? f.compare(root, Qt::CaseInsensitive) == 0 : Holds(root, f))
            if (docs || root.size() > bestLength) {
                best = i;
                bestLength = docs ? INT_MAX : int(root.size());
            }
    }
    // A folder on a volume the list did not have (mounted since, not ready
    // when it was filled, or one Qt does not list, such as those under /dev)
    // gets its volume added, so that the drive box never names a drive the
    // path box is not on. On Linux "/" holds every folder: an entry above
    // the folder's own mount point is another volume, not the folder's.
    QString volume = Clean(QStorageInfo(f).rootPath());
    if (volume.isEmpty() || !Holds(volume, f))
        volume = Clean(QDir(f).rootPath());
    // Example: f "/mnt/usb/x" on volume "/mnt/usb", with best "/" of length 1. Since 1 < 8, the
    // "/mnt/usb" entry is chosen, and added when missing. A My Documents match is never replaced.
    if (best < 0 || bestLength < volume.size()) {
        best = cboDrives->findData(volume);
        if (best < 0) {
            cboDrives->addItem(style()->standardIcon(QStyle::SP_DriveHDIcon), volume, volume);
            best = cboDrives->count() - 1;
        }
    }
    cboDrives->setCurrentIndex(best);
}

void TLocalPane::GoToTypedFolder()
{
    const QString typed = edtLocalPath->text().trimmed();
    // A relative entry is taken from the open folder, so "sub" typed in "/data" opens "/data/sub";
    // an absolute entry is used as typed.
    const QString f =
        Clean(QDir::isRelativePath(typed) && !Folder.isEmpty() ? QDir(Folder).filePath(typed) : typed);
    if (typed.isEmpty() || !QFileInfo(f).isDir()) {
        ShowError(QStringLiteral("There is no folder \"") + typed + QStringLiteral("\" on this computer."));
        edtLocalPath->setText(QDir::toNativeSeparators(Folder));
        return;
    }
    OpenFolder(f);
}

void TLocalPane::Refresh()
{
    // The drive's text is kept before refilling, to find the same drive again if the open folder
    // has gone.
    const QString text = cboDrives->currentText();
    FillDrives(MyDocuments);
    // The open folder stays open, its drive chosen afresh (it may be one
    // added for that folder, which the new list lacks).
    if (!Folder.isEmpty() && QDir(Folder).exists()) {
        OpenFolder(Folder);
        return;
    }
    // With the folder gone, the same drive is opened at its root; when that drive is gone too, the
    // first entry is opened.
    const int again = cboDrives->findText(text);
    if (again >= 0) {
        cboDrives->setCurrentIndex(again);
        OpenFolder(QDir(Folder).exists() ? Folder : cboDrives->itemData(again).toString());
    } else if (cboDrives->count() > 0) {
        cboDrives->setCurrentIndex(0); // "My Documents" when there is one
        OpenFolder(cboDrives->itemData(0).toString());
    }
}

void TLocalPane::SetMask(const QString& mask)
{
    Mask = mask.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // Any "*.*" widens the whole mask to "*", which matches every name. The open folder is read
    // again at once.
    if (Mask.contains(QStringLiteral("*.*")))
        Mask = QStringList{QStringLiteral("*")};
    ReadFolder();
}

void TLocalPane::OpenFolder(const QString& folder)
{
    Folder = Clean(folder);
    edtLocalPath->setText(QDir::toNativeSeparators(Folder));
    ShowDriveOf(Folder);
    ReadFolder();
}

void TLocalPane::DriveChosen(int index)
{
    // An index of -1 (no entry) opens nothing.
    if (index >= 0)
        OpenFolder(cboDrives->itemData(index).toString());
}

void TLocalPane::ReadFolder()
{
    lstDirs->clear();
    lstFiles->clear();
    // With no open folder, both lists stay empty.
    if (Folder.isEmpty())
        return;
    const QDir dir(Folder);
    const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirIcon);
    // A ".." item, holding the cleaned parent path, is added only when the folder is not a root.
    if (!dir.isRoot()) {
        auto* up = new QListWidgetItem(folderIcon, QStringLiteral(".."), lstDirs);
        up->setData(kPathRole, Clean(dir.absoluteFilePath(QStringLiteral(".."))));
    }
    for (const QFileInfo& sub :
         dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        auto* item = new QListWidgetItem(folderIcon, sub.fileName(), lstDirs);
        item->setData(kPathRole, Clean(sub.absoluteFilePath()));
    }
    QFileIconProvider icons;
    // Only files matching a Mask pattern are listed, never folders. Both lists sort by name,
    // ignoring case.
    for (const QFileInfo& file : dir.entryInfoList(Mask, QDir::Files, QDir::Name | QDir::IgnoreCase))
        new QListWidgetItem(icons.icon(file), file.fileName(), lstFiles);
    // Emitted after every reread, since the refilled list has no selection.
    emit FileSelectionChanged();
}

std::vector<TLocalFile> TLocalPane::SelectedFiles() const
{
    std::vector<TLocalFile> files;
    // Files come back in list order, not selection order, each paired with the open folder.
    for (int i = 0; i < lstFiles->count(); ++i)
        if (lstFiles->item(i)->isSelected())
            files.push_back({Folder, lstFiles->item(i)->text()});
    return files;
}

bool TLocalPane::HasSelectedFiles() const
{
    return !lstFiles->selectedItems().isEmpty();
}

void TLocalPane::SelectAll()
{
    lstFiles->selectAll();
}

void TLocalPane::SetBrowsingEnabled(bool enabled)
{
    // The path box and the file list stay usable.
    cboDrives->setEnabled(enabled);
    lstDirs->setEnabled(enabled);
}
