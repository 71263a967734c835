#pragma once
// Asks for the new name of a website file or folder. The opener sets IsDir
// and FileKind before filling in the current name.

#include "TNameDialog.h"

class TfrmDlgRenameFile : public TNameDialog
{
    Q_OBJECT
public:
    explicit TfrmDlgRenameFile(QWidget* parent = nullptr);

    bool IsDir() const { return FIsDir; }
    void SetIsDir(bool isDir);
    // 1 image files, 2 resource files.
    int FileKind() const { return FFileKind; }
    void SetFileKind(int fileKind) { FFileKind = fileKind; }

protected:
    QString CleanName(const QString& text) const override;
    bool CheckName(const QString& text) override;

private:
    bool FIsDir = false;
    int FFileKind = 1;
};
