#pragma once
// The file manager: the website's image or resource tree, listed folder by
// folder as the user opens it, with rename, delete, new folders and image
// thumbnails. Stand-alone (the sitefiles program) it also shows the local
// files and uploads them; as a picker inside the main program it offers OK
// and Cancel and returns the picked file.

#include "TFileInfo.h"
#include "TSelectedFiles.h"
#include "TUploadCollector.h"

#include <QDialog>
#include <QIcon>
#include <QStringList>

#include <functional>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TLocalPane;
class TFileNode;
class TWindowBeacon;

class TfrmSitefiles : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSitefiles(QWidget* parent = nullptr);
    ~TfrmSitefiles() override;

    // Set by the opener before showing.
    bool StandAlone = false;
    int FileKind = 1;
    int HostId = 0;
    QString SiteName;

    // The result of a pick: the entry's name, and its folder below the root
    // ending in "/" ("photos/"; empty directly in the root).
    QString PickedFileName;
    QString PickedSubDir;

    // The names of the system entries of the folder listed last.
    QStringList SystemFileNames;
    bool Listing = false;
    bool Uploading = false;
    bool CancelRequested = false;
    QString MyDocumentsDir;

    // Prepares the window for its mode and shows it modally; returns the
    // dialog's result.
    int Execute();
    // The steps of showing, without the modal loop (Execute runs them).
    void PrepareToShow();

    // The commands of the menus.
    void WebsiteRename();
    void WebsiteDelete();
    void WebsiteMakeDir();
    void WebsiteView();
    void WebsiteRefresh();
    void LocalUpload();
    // Local files dropped on a node of the website tree: uploaded as the
    // Upload command does, to the folder dropped on (a file's folder when
    // dropped on a file; the image or resource root below the last node).
    void UploadDropped(QTreeWidgetItem* node, const QStringList& localPaths);
    void LocalRefresh();
    void LocalSelectAll();
    void PickOk();

    // The tree node of the current folder.
    QTreeWidgetItem* CurrentDirNode() const;
    // The entry of a tree node (null for none).
    static const TFileInfo* InfoOf(const QTreeWidgetItem* node);
    // The node of an entry's full path ("images/photos"); null when the
    // tree has none.
    QTreeWidgetItem* NodeAt(const QString& fullPath) const;
    // The child of a folder node whose entry has that name.
    static QTreeWidgetItem* ChildNamed(QTreeWidgetItem* folder, const QString& name);
    // Lists a folder node again (its children are replaced).
    void ListNode(QTreeWidgetItem* node);

    QMenuBar* mnuMain;
    QMenu* mnuLocal;
    QMenu* mnuWebsite;
    QMenu* popLocal;
    QMenu* popWebsite;
    QAction* mnuLocalSelectAll;
    QAction* mnuLocalUpload;
    QAction* mnuLocalRefresh;
    QAction* mnuWebsiteRename;
    QAction* mnuWebsiteDelete;
    QAction* mnuWebsiteMakeDir;
    QAction* mnuWebsiteView;
    QAction* mnuWebsiteRefresh;
    QSplitter* splMain;
    TLocalPane* pnlLeft;
    QLabel* lblWebsite;
    QTreeWidget* tvWebsite;
    QWidget* pnlBottom;
    QLabel* lblStatus;
    QProgressBar* pbUpload;
    QPushButton* btnUpload;
    QPushButton* btnOk;
    QPushButton* btnCancel;

protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeWidgetItem* FCurrentDirNode = nullptr;
    bool TreeLoaded = false;
    int LoadedKind = 0;
    int LoadedHostId = 0;
    QIcon UploadIcon;
    // Lets the main program find the stand-alone window.
    TWindowBeacon* Beacon = nullptr;

    void BuildMenus();
    void BuildLayout();
    void ApplyMode();
    void RestorePlacement();
    void SavePlacement();
    void OpenLocalStartFolder();

    QTreeWidgetItem* SelectedNode() const;
    std::vector<QTreeWidgetItem*> SelectedNodes() const;
    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const TFileInfo& info);
    void SelectNode(QTreeWidgetItem* node, bool expand);
    void TreeSelectionChanged();
    void UpdateWebsiteMenu();
    void UpdateUploadCommands();
    // A change of the website's files in folder, then the folder listed again
    // so that the tree shows what the service has, and selected. A change
    // that failed may have been made all the same (its reply cut off after
    // the work), so the folder is listed after a failure too; the change's
    // error is the one shown. When only the listing fails, showDone puts the
    // change that is known to be made into the tree.
    void ChangeAndList(QTreeWidgetItem* folder, const std::function<void()>& change,
                       const std::function<void()>& showDone);
    // Lists the folder; a failure is not shown (another error is).
    void ListQuietly(QTreeWidgetItem* folder);
    void RemoveNodes(std::vector<QTreeWidgetItem*> nodes);
    bool ConfirmDeleteMany(const std::vector<QTreeWidgetItem*>& nodes);
    void RelistParentOf(QTreeWidgetItem* node);

    void UploadClicked();
    void SetUploadingLayout(bool uploading);

    // One upload command: what was selected and sent, and how it ended.
    struct TUploadRun
    {
        QString Folder;                    // the target folder's full path
        std::vector<TLocalFile> Local;     // the local files selected
        bool Collected = false;            // Files holds what was to be sent
        std::vector<TSelectedFiles> Files; // the files to send
        std::vector<TSelectedFiles> Uploaded;
        const TSelectedFiles* Unconfirmed = nullptr; // sent whole, its closing answer lost or not "OK"
        bool UnconfirmedAnswered = false;             // the closing message got an answer
        QString Cancelled;                           // the file the user stopped
        QString Failure;                             // the first error, shown once at the end
    };
    // Lists the target, collects and sends the files; stops at the first
    // failure (an exception, or a failure noted in run).
    void SendFiles(QTreeWidgetItem* target, TUploadRun& run);
    // Lists the target again (after a failure too), leaves the uploading
    // state, says in the status line what was and was not stored, and shows
    // the failure in one error box.
    void FinishUpload(QTreeWidgetItem* target, TUploadRun& run);
    // Sends the local files to the target folder, progress and Cancel on
    // the window's bottom, and shows what came of it.
    void UploadTo(QTreeWidgetItem* target, const std::vector<TLocalFile>& files);

    // Runs a command as the application would: an exception ends it and
    // shows its message.
    template <class F> void Run(F command);
};
