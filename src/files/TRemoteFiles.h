#pragma once
// The data web service's calls on a website's files. Each makes its own
// request; failures raise the request's exceptions.

#include "TFileInfo.h"

#include <QByteArray>
#include <QString>

#include <vector>

// The entries of one folder (its full path) in reply order; Path is the
// folder.
std::vector<TFileInfo> ListRemoteFolder(int hostId, int kind, const QString& folder);
// Paths are full paths of the same folder.
void RenameRemoteFile(int hostId, const QString& oldPath, const QString& newPath);
// The entry named name in the folder path; a folder goes with its contents.
void DeleteRemoteFile(int hostId, const QString& path, const QString& name);
void MakeRemoteDir(int hostId, const QString& path);

struct TRemoteThumbnail
{
    QString Result;  // "OK", or why there is no picture
    QByteArray Jpeg; // the picture's bytes
};
TRemoteThumbnail GetRemoteThumbnail(int hostId, const QString& imagePath);
