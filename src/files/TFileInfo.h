#pragma once
// One entry of the website tree, as the listing of its folder gave it.

#include <QString>

struct TFileInfo
{
    QString Name;     // as stored on the server; "images" or "files" for a root
    QString Path;     // the folder that was listed to find it; empty for a root
    QString FileType; // "dir" or "file"
    qint64 Size = 0;
    int Width = 0;
    int Height = 0;
    bool IsRoot = false;
    bool IsSystem = false;

    bool IsDir() const { return FileType == QLatin1String("dir"); }
    // Path + "/" + Name without a leading "/"; a root's is its name.
    QString FullPath() const
    {
        if (IsRoot || Path.isEmpty())
            return Name;
        return Path + QLatin1Char('/') + Name;
    }
};
