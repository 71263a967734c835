/*
 * Turns a list of local files into upload jobs, one file at a time. Each name is made legal for
 * the server, and a file is refused when nothing is left of its name or when it would replace a
 * system entry of the image root. A name the target already holds goes to the injected overwrite
 * question. The message builders put texts together from numbered message pieces, and
 * UploadSummary turns the result into the status line.
 */
#include "TUploadCollector.h"

#include "TMessages.h"
#include "TNameRules.h"

#include <QDir>

namespace {

// Separates a message's explanation from its last part with an empty line.
const QString kTwoReturns = QStringLiteral("\r\r");

// The pieces both file messages begin with: File "x" maps to "y" on the
// remote directory.
QString MapsTo(const char* prefix, const QString& localName, const QString& serverName)
{
    // Each piece is looked up by the prefix plus a letter. This helper takes a through e, and
    // callers add their own later letters.
    const auto m = [prefix](const char* letter) {
        return MessageText(QLatin1String(prefix) + QLatin1String(letter));
    };
    return m("a") + localName + m("b") + m("c") + serverName + m("d") + m("e");
}

} // namespace

QString TUploadCollector::SystemFileMessage(const QString& localName, const QString& serverName)
{
    return MapsTo("000124", localName, serverName) + MessageText(QStringLiteral("000124f")) +
           MessageText(QStringLiteral("000124g")) + kTwoReturns + MessageText(QStringLiteral("000124h"));
}

QString TUploadCollector::OverwriteMessage(const QString& localName, const QString& serverName)
{
    return MapsTo("000125", localName, serverName) + MessageText(QStringLiteral("000125f")) + kTwoReturns +
           MessageText(QStringLiteral("000125g"));
}

std::vector<TSelectedFiles> TUploadCollector::Collect(const TUploadTarget& target,
                                                      const std::vector<TLocalFile>& files)
{
    std::vector<TSelectedFiles> chosen;
    // Once Yes to All is answered, later clashes are not asked about and are sent as overwrites.
    bool yesToAll = false;
    for (const TLocalFile& file : files) {
        const QString serverName = LegalFileName(file.Name);
        // A name made only of characters the server refuses would leave no
        // name at all: the file could only land on the folder itself.
        if (serverName.isEmpty()) {
            ShowError(IllegalFileNameMessage(file.Name));
            continue;
        }
        // System entries are protected only in the folder captioned "images" and only for users
        // without the right. Elsewhere they are treated like any other name.
        if (!target.SysFileAccess && target.Caption == QLatin1String("images") &&
            target.SystemNames.contains(serverName)) {
            ShowError(SystemFileMessage(file.Name, serverName));
            continue;
        }
        // The comparison uses the server name, since that is what the folder will hold. A local
        // name clashes when its legal form is already listed.
        if (!yesToAll && target.EntryNames.contains(serverName)) {
            const int answer = Ask(OverwriteMessage(file.Name, serverName));
            // Cancel drops every file, including those already accepted, so nothing is sent.
            if (answer == OverwriteCancel)
                return {};
            if (answer == OverwriteNo)
                continue;
            // Yes sends this file and keeps asking, while Yes to All sends it and stops further
            // questions.
            yesToAll = answer == OverwriteYesToAll;
        }
        // The local path is the shown folder plus the local name, while the remote path uses the
        // legal name, so the two names may differ.
        chosen.push_back({QDir(file.Folder).filePath(file.Name),
                          target.FullPath + QLatin1Char('/') + serverName, file.Name});
    }
    return chosen;
}

QString UploadSummary(const QString& folder, const std::vector<TSelectedFiles>& uploaded, std::size_t total)
{
    const std::size_t done = uploaded.size();
    // With nothing chosen and nothing uploaded, a fixed sentence replaces "Uploaded 0 files".
    if (done == 0 && total == 0)
        return QStringLiteral("No file was uploaded");
    // The plural follows total, not done, so 1 of 3 reads "Uploaded 1 of 3 files".
    const QString files = total == 1 ? QStringLiteral("file") : QStringLiteral("files");
    // When done reaches total the short form is used: 2 of 2 to images reads "Uploaded 2 files to
    // images".
    QString text = done >= total
                       ? QStringLiteral("Uploaded %1 %2 to %3").arg(done).arg(files, folder)
                       : QStringLiteral("Uploaded %1 of %2 %3 to %4").arg(done).arg(total).arg(files, folder);
    QStringList renamed;
    for (const TSelectedFiles& f : uploaded) {
        // The last segment of the remote path is the stored name. Only stored names that differ
        // from the local name are listed.
        const QString stored = f.RemotePath.section(QLatin1Char('/'), -1);
        if (stored != f.LocalName)
            renamed << QLatin1Char('"') + f.LocalName + QStringLiteral("\" stored as \"") + stored +
                           QLatin1Char('"');
    }
    if (!renamed.isEmpty())
        text += QStringLiteral("; ") + renamed.join(QStringLiteral(", "));
    // With 3 chosen and 1 stored, this appends "; 2 were not stored.".
    if (done < total) {
        const std::size_t missing = total - done;
        text += QStringLiteral("; %1 %2 not stored.")
                    .arg(missing)
                    .arg(missing == 1 ? QStringLiteral("was") : QStringLiteral("were"));
    }
    return text;
}
