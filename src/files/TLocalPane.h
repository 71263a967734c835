#pragma once
// The local side of the file manager: a box of drives (the documents
// folder, the home folder and mounted volumes; drive letters on Windows), the
// open folder's path (typed into, it goes there), the folders of the open
// folder, and its files filtered by a mask with multiple selection.

#include "TUploadCollector.h"

#include <QString>
#include <QWidget>

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSplitter;

class TLocalPane : public QWidget
{
    Q_OBJECT
public:
    explicit TLocalPane(QWidget* parent = nullptr);

    // The user's documents folder when it exists, else empty.
    static QString DocumentsFolder();
    static QString MyDocumentsText() { return QStringLiteral("My Documents"); }

    // Fills the drive box: "My Documents" first when myDocuments is set.
    void FillDrives(const QString& myDocuments);
    // Selects the entry of the drive holding folder (the "My Documents" one
    // when folder is that folder) and opens folder. False when it does not
    // exist.
    bool OpenStartFolder(const QString& folder);
    // Local > Refresh: the drive box filled again, the open folder (while it
    // exists) kept with its drive chosen afresh, and the folder and file
    // lists read again.
    void Refresh();

    // "*.jpg;*.gif" or "*.*".
    void SetMask(const QString& mask);
    void OpenFolder(const QString& folder);
    // The folder typed into the path box: opened, or the error box says it
    // does not exist and the box shows the open folder again.
    void GoToTypedFolder();
    QString CurrentFolder() const { return Folder; }

    std::vector<TLocalFile> SelectedFiles() const;
    bool HasSelectedFiles() const;
    void SelectAll();
    // Enables or disables the drive box and the folder list.
    void SetBrowsingEnabled(bool enabled);

    QLabel* lblLocal;
    QComboBox* cboDrives;
    QLineEdit* edtLocalPath;
    QSplitter* splLocal;
    QListWidget* lstDirs;
    QListWidget* lstFiles;

signals:
    void FileSelectionChanged();
    void FileActivated();

private:
    QString MyDocuments;
    QString Folder;
    QStringList Mask{QStringLiteral("*")};

    void DriveChosen(int index);
    // The drive box on the entry that holds folder.
    void ShowDriveOf(const QString& folder);
    void ReadFolder();
};
