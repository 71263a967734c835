/*
 * Send drives one upload. It opens the file and refuses it when it is larger than
 * MaxUploadFileSize. It then reads and posts one data message at a time through PostMessage,
 * sizing each message from the link speed, and ends with the closing message. Fail stores the text
 * that Error returns, and the two closing flags tell a closing answer that never came from one
 * that came back with an error text.
 */
#include "TFileUploader.h"

#include "TMessages.h"
#include "TUploadMessage.h"
#include "TWireText.h"

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <vector>

namespace {

QString Text(const char* code)
{
    return MessageText(QLatin1String(code));
}

} // namespace

// Example: 1234567 gives "1234567", with commas inserted at 4 and then at 1, for "1,234,567"; a
// minus sign is put back in front.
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

QString TFileUploader::PostMessage(bool* raised)
{
    try {
        // fromRawData wraps Message without copying, so Message must stay unchanged until Post
        // returns.
        const QByteArray reply =
            Post(QByteArray::fromRawData(Message.data(), static_cast<qsizetype>(Message.size())));
        return FromWire(std::string_view(reply.constData(), static_cast<std::size_t>(reply.size())));
    } catch (const std::exception& e) {
        if (raised)
            *raised = true;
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
    FClosingAnswered = false;
    QFile local(file.LocalPath);
    if (!local.open(QIODevice::ReadOnly))
        return Fail(local.errorString());
    const qint64 size = local.size();
    // The size is checked after opening but before Started, so a file that is too large sends
    // nothing and reports no start.
    if (size > MaxUploadFileSize) {
        ShowError(TooLargeMessage(file.LocalName, size));
        return TooLarge;
    }
    if (Started)
        Started(size);

    const std::string remotePath = ToWire(file.RemotePath);
    std::vector<char> buffer;
    TUploadPhase phase = TUploadPhase::First;
    int segment = 1;
    qint64 sent = 0;
    qint64 part = static_cast<qint64>(UploadChunkSize);
    QElapsedTimer answered;
    // An empty file skips the loop and sends only the closing message.
    while (sent < size) {
        // part never falls below UploadChunkSize: it starts there, limit is at least that, and the
        // clamp's lower bound is that. So the clamp's bounds stay in order.
        const qint64 limit = std::max<qint64>(static_cast<qint64>(PartLimit ? PartLimit() : 0), UploadChunkSize);
        part = std::min(part, limit);
        const qint64 want = std::min<qint64>(size - sent, part);
        buffer.resize(static_cast<std::size_t>(want));
        // A short read with no device error means the file shrank after its size was taken.
        if (local.read(buffer.data(), want) != want)
            return Fail(local.error() != QFileDevice::NoError
                            ? local.errorString()
                            : QStringLiteral("The file \"%1\" ended early").arg(file.LocalPath));
        Message.clear();
        AppendUploadMessage(Message, phase, HostId, remotePath,
                            std::string_view(buffer.data(), static_cast<std::size_t>(want)));
        answered.start();
        const QString reply = PostMessage();
        // The next message as large as the link carries in about three
        // seconds (answer included), at most sixteen times this one; capped
        // by the service's word, read again before it.
        const double seconds = std::max(1e-3, static_cast<double>(answered.nsecsElapsed()) / 1e9);
        // Only the post and its answer are timed. Example: 500000 bytes answered in 0.5 s give
        // 3000000, within 16 times the part, so the next message is 3000000 bytes unless the
        // service's limit cuts it. The 1 ms floor keeps the division finite.
        part = std::clamp(static_cast<qint64>(static_cast<double>(want) / seconds * 3.0),
                          static_cast<qint64>(UploadChunkSize), 16 * part);
        // "Failed" becomes the catalogue text followed by the 1-based segment number; any other
        // reply that is not "OK" is shown as it came.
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
    bool raised = false;
    const QString closing = PostMessage(&raised);
    // An exception means no answer came, so ClosingFailed is set without ClosingAnswered.
    if (raised) {
        FClosingFailed = true;
        return Fail(closing);
    }
    // A service need not confirm the file; but one that answers with an
    // error text has said why the file is not there, and that is shown.
    if (!closing.isEmpty() && closing != QLatin1String("OK")) {
        FClosingFailed = true;
        FClosingAnswered = true;
        return Fail(closing);
    }
    return Uploaded;
}
