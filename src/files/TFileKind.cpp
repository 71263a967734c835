#include "TFileKind.h"

#include "TLegalImageFileExts.h"

// Maps the file manager's kind number to its root folder, listing procedure, local mask and
// caption. Kind 1 (FileKindImages) gives the image values and any other number gives the resource
// ones. The window title differs: it adds a suffix only for kinds 1 and 2.
QString FileKindRoot(int kind)
{
    return kind == FileKindImages ? QStringLiteral("images") : QStringLiteral("files");
}

QString FileKindListingProc(int kind)
{
    return kind == FileKindImages ? QStringLiteral("getImageFiles2") : QStringLiteral("getResourceFiles");
}

QString FileKindMask(int kind)
{
    return kind == FileKindImages ? TLegalImageFileExts().FileMask() : QStringLiteral("*.*");
}

QString FileKindCaption(int kind)
{
    return kind == FileKindImages ? QStringLiteral("Image Files") : QStringLiteral("Resource Files");
}

QString MakeFilesWindowTitle(const QString& siteName, int kind)
{
    QString title = QStringLiteral("Brisko File Manager - ") + siteName;
    if (kind == FileKindImages)
        title += QStringLiteral(" (Image Files)");
    else if (kind == FileKindResources)
        title += QStringLiteral(" (Resource Files)");
    return title;
}
