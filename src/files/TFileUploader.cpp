#include "TFileUploader.h"

#include "TMessages.h"
#include "TUploadMessage.h"
#include "TWireText.h"

#include <QFile>

#include <algorithm>
#include <vector>

namespace {

QString Text(const char* code)
{
    return MessageText(QLatin1String(code));
}

} // namespace

QString TFileUploader::FormatBytes(qint64 n)
{
    QString digits = QString::number(n < 0 ? -n : n);
    for (int at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return n < 0 ? QLatin1Char('-') + digits : digits;
}

QString TFileUploader::TooLargeMessage(const QString& localName, qint64 size)
{
    return Text("000130a") + localName + Text("000130b") + Text("000130c") + FormatBytes(size) +
           Text("000130e") + Text("000130f") + QStringLiteral("Brisko Updating") + Text("000130g") +
           FormatBytes(MaxUploadFileSize) + Text("000130i") + QStringLiteral("\r\r") + Text("000130j") +
           localName + Text("000130k") + Text("000130l");
}

QString TFileUploader::PostMessage()
{
    try {
        const QByteArray reply =
            Post(QByteArray::fromRawData(Message.data(), static_cast<qsizetype>(Message.size())));
        return FromWire(std::string_view(reply.constData(), static_cast<std::size_t>(reply.size())));
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

TFileUploader::TOutcome TFileUploader::Fail(const QString& error)
{
    FError = error;
    return Failed;
}

TFileUploader::TOutcome TFileUploader::Send(const TSelectedFiles& file)
{
    FError.clear();
    FClosingFailed = false;
    QFile local(file.LocalPath);
    if (!local.open(QIODevice::ReadOnly))
        return Fail(local.errorString());
    const qint64 size = local.size();
    if (size > MaxUploadFileSize) {
        ShowError(TooLargeMessage(file.LocalName, size));
        return TooLarge;
    }
    if (Started)
        Started(size);

    const std::string remotePath = ToWire(file.RemotePath);
    std::vector<char> buffer(static_cast<std::size_t>(std::min<qint64>(size, UploadChunkSize)));
    TUploadPhase phase = TUploadPhase::First;
    int segment = 1;
    qint64 sent = 0;
    while (sent < size) {
        const qint64 want = std::min<qint64>(size - sent, UploadChunkSize);
        if (local.read(buffer.data(), want) != want)
            return Fail(local.error() != QFileDevice::NoError
                            ? local.errorString()
                            : QStringLiteral("The file \"%1\" ended early").arg(file.LocalPath));
        Message.clear();
        AppendUploadMessage(Message, phase, HostId, remotePath,
                            std::string_view(buffer.data(), static_cast<std::size_t>(want)));
        const QString reply = PostMessage();
        if (reply != QLatin1String("OK"))
            return Fail(reply == QLatin1String("Failed") ? Text("000641a") + QString::number(segment)
                                                         : reply);
        ++segment;
        phase = TUploadPhase::Further;
        sent += want;
        if (Progress)
            Progress(static_cast<int>(sent * 100 / size));
        if (StopRequested && StopRequested())
            return Cancelled;
    }
    Message.clear();
    AppendUploadMessage(Message, TUploadPhase::Closing, HostId, remotePath, {});
    try {
        Post(QByteArray::fromRawData(Message.data(), static_cast<qsizetype>(Message.size())));
    } catch (const std::exception& e) {
        FClosingFailed = true;
        return Fail(QString::fromUtf8(e.what()));
    }
    return Uploaded;
}
