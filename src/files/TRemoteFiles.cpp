/*
 * Wraps each website file operation in its own TfrmDataWebRqst: string parameters are added, a
 * named service procedure is run, and the listing and thumbnail calls read the reply rows. Nothing
 * is kept between calls, and exceptions from Execute pass out to the caller.
 */
#include "TRemoteFiles.h"

#include "TFileKind.h"
#include "TfrmDataWebRqst.h"


std::vector<TFileInfo> ListRemoteFolder(int hostId, int kind, const QString& folder)
{
    TfrmDataWebRqst rq(hostId);
    rq.AddStrParam(QStringLiteral("subDir"), folder);
    // The procedure run is chosen by the file kind.
    rq.Execute(FileKindListingProc(kind));
    std::vector<TFileInfo> entries;
    TRemoteDataSet& rows = rq.Results();
    // Rows are read from first to end, one entry each, so the vector keeps the reply order.
    for (rows.First(); !rows.Eof(); rows.Next()) {
        TFileInfo e;
        e.Path = folder;
        e.Name = rows.AsString(QStringLiteral("fname"));
        e.FileType = rows.AsString(QStringLiteral("ftype"));
        e.Size = rows.AsInteger(QStringLiteral("fsize"));
        e.Width = rows.AsInteger(QStringLiteral("fwidth"));
        e.Height = rows.AsInteger(QStringLiteral("fheight"));
        e.IsSystem = rows.AsBoolean(QStringLiteral("issys"));
        entries.push_back(std::move(e));
    }
    return entries;
}

void RenameRemoteFile(int hostId, const QString& oldPath, const QString& newPath)
{
    TfrmDataWebRqst rq(hostId);
    rq.AddStrParam(QStringLiteral("oldFileName"), oldPath);
    rq.AddStrParam(QStringLiteral("newFileName"), newPath);
    rq.Execute(QStringLiteral("renameFile"));
}

void DeleteRemoteFile(int hostId, const QString& path, const QString& name)
{
    TfrmDataWebRqst rq(hostId);
    // The service takes the folder and the entry name joined by "/@". For example, folder
    // "images/a" and name "b.png" send "images/a/@b.png".
    rq.AddStrParam(QStringLiteral("fileName"), path + QStringLiteral("/@") + name);
    rq.Execute(QStringLiteral("deleteFile"));
}

void MakeRemoteDir(int hostId, const QString& path)
{
    TfrmDataWebRqst rq(hostId);
    rq.AddStrParam(QStringLiteral("dirName"), path);
    rq.Execute(QStringLiteral("makeDir"));
}

TRemoteThumbnail GetRemoteThumbnail(int hostId, const QString& imagePath)
{
    TfrmDataWebRqst rq(hostId);
    rq.AddStrParam(QStringLiteral("imgFile"), imagePath);
    rq.Execute(QStringLiteral("getThumbnail"));
    TRemoteThumbnail t;
    TRemoteDataSet& rows = rq.Results();
    // A reply with no row gives Result "ERR" and no bytes, so callers need only check Result.
    t.Result = rows.Eof() ? QStringLiteral("ERR") : rows.AsString(QStringLiteral("result"));
    t.Jpeg = rows.Eof() ? QByteArray() : rows.AsBytes(QStringLiteral("image"));
    return t;
}
