/*
 * Specialises the name dialog for renaming. Typing is cleaned by the folder or file rule according
 * to IsDir. OK needs a non-empty name that CleanFileName leaves unchanged and, for image files, an
 * allowed extension.
 */
#include "TfrmDlgRenameFile.h"

#include "TLegalImageFileExts.h"
#include "TMessages.h"
#include "TNameRules.h"

#include <QLineEdit>

TfrmDlgRenameFile::TfrmDlgRenameFile(QWidget* parent)
    : TNameDialog(QStringLiteral("Rename"), QStringLiteral("Rename to:"), parent)
{
    setObjectName(QStringLiteral("frmDlgRenameFile"));
    edtName->setMaxLength(255);
}

void TfrmDlgRenameFile::SetIsDir(bool isDir)
{
    FIsDir = isDir;
    // CleanName depends on FIsDir, so the text already typed is cleaned again under the new rule.
    Reclean();
}

QString TfrmDlgRenameFile::CleanName(const QString& text) const
{
    return FIsDir ? CleanUrlName(text) : CleanFileName(text);
}

bool TfrmDlgRenameFile::CheckName(const QString& text)
{
    if (text.isEmpty())
        return Refuse(MessageText(QStringLiteral("000104a")));
    if (CleanFileName(text) != text)
        return Refuse(IllegalFileNameMessage(text));
    // Only image files (kind 1) get the extension check. Folders and resource files pass here.
    if (FIsDir || FFileKind != 1)
        return true;
    const QString problem = TLegalImageFileExts().CheckExtension(FileExtension(text));
    // Refuse returns false, so an extension problem keeps the dialog open.
    return problem.isEmpty() || Refuse(problem);
}
