#pragma once
// Decides which of the selected local files an upload sends: each gets its
// legal server name, system files of the image root are refused to users
// without the system-file right, and a name the target folder already holds
// asks whether to overwrite (Yes, Yes to All, No, or Cancel for nothing).

#include "TSelectedFiles.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The overwrite dialog's answers.
enum TOverwriteAnswer { OverwriteNo = 0, OverwriteYes = 1, OverwriteYesToAll = 2, OverwriteCancel = -1 };

struct TUploadTarget
{
    QString FullPath;        // the target folder's full path
    QString Caption;         // its caption in the tree ("images" for the image root)
    QStringList EntryNames;  // the names the folder holds, freshly listed
    QStringList SystemNames; // the system entries among them
    bool SysFileAccess = false;
};

struct TLocalFile
{
    QString Folder; // as shown in the local pane
    QString Name;
};

// What the status line says after an upload of total files: how many went
// to which folder, which names were made legal on the way ("b photo.jpg"
// stored as "b-photo.jpg"), and how many were not stored when some were not.
QString UploadSummary(const QString& folder, const std::vector<TSelectedFiles>& uploaded, std::size_t total);

class TUploadCollector
{
public:
    // Asked with the message text; returns a TOverwriteAnswer.
    using TOverwriteQuestion = std::function<int(const QString& text)>;

    explicit TUploadCollector(TOverwriteQuestion ask) : Ask(std::move(ask)) {}

    // The files to send, in the order given; empty when the user cancelled.
    std::vector<TSelectedFiles> Collect(const TUploadTarget& target, const std::vector<TLocalFile>& files);

    static QString SystemFileMessage(const QString& localName, const QString& serverName);
    static QString OverwriteMessage(const QString& localName, const QString& serverName);

private:
    TOverwriteQuestion Ask;
};
