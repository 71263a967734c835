#include "TUploadCollector.h"

#include "TMessages.h"
#include "TNameRules.h"

#include <QDir>

namespace {

const QString kTwoReturns = QStringLiteral("\r\r");

// The pieces both file messages begin with: File "x" maps to "y" on the
// remote directory.
QString MapsTo(const char* prefix, const QString& localName, const QString& serverName)
{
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
    bool yesToAll = false;
    for (const TLocalFile& file : files) {
        const QString serverName = LegalFileName(file.Name);
        // A name made only of characters the server refuses would leave no
        // name at all: the file could only land on the folder itself.
        if (serverName.isEmpty()) {
            ShowError(IllegalFileNameMessage(file.Name));
            continue;
        }
        if (!target.SysFileAccess && target.Caption == QLatin1String("images") &&
            target.SystemNames.contains(serverName)) {
            ShowError(SystemFileMessage(file.Name, serverName));
            continue;
        }
        if (!yesToAll && target.EntryNames.contains(serverName)) {
            const int answer = Ask(OverwriteMessage(file.Name, serverName));
            if (answer == OverwriteCancel)
                return {};
            if (answer == OverwriteNo)
                continue;
            yesToAll = answer == OverwriteYesToAll;
        }
        chosen.push_back({QDir(file.Folder).filePath(file.Name),
                          target.FullPath + QLatin1Char('/') + serverName, file.Name});
    }
    return chosen;
}

QString UploadSummary(const QString& folder, const std::vector<TSelectedFiles>& uploaded)
{
    if (uploaded.empty())
        return QStringLiteral("No file was uploaded");
    QString text = QStringLiteral("Uploaded %1 %2 to %3")
                       .arg(uploaded.size())
                       .arg(uploaded.size() == 1 ? QStringLiteral("file") : QStringLiteral("files"), folder);
    QStringList renamed;
    for (const TSelectedFiles& f : uploaded) {
        const QString stored = f.RemotePath.section(QLatin1Char('/'), -1);
        if (stored != f.LocalName)
            renamed << QLatin1Char('"') + f.LocalName + QStringLiteral("\" stored as \"") + stored + QLatin1Char('"');
    }
    if (!renamed.isEmpty())
        text += QStringLiteral("; ") + renamed.join(QStringLiteral(", "));
    return text;
}
