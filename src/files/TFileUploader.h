#pragma once
// Sends one local file to the file-upload web service: numbered data
// messages of at most 499001 bytes (more where the service said it takes
// more), each read from the file as it is sent (memory stays bounded by one
// message whatever the file's size), then the closing message. Between messages it reports progress and asks whether to
// stop; the window behind it answers from its own events.

#include "TSelectedFiles.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <string>

class TFileUploader
{
public:
    // Posts one message and returns the reply body; may throw, and the
    // exception's text then stands for the reply.
    using TPoster = std::function<QByteArray(const QByteArray& message)>;

    enum TOutcome {
        Uploaded,  // every data message answered "OK", closing message sent
        TooLarge,  // larger than the limit: nothing sent, the size message shown
        Cancelled, // the user stopped it between messages: no closing message
        Failed     // the error is in Error; the whole upload ends
    };

    TFileUploader(int hostId, TPoster poster) : HostId(hostId), Post(std::move(poster)) {}

    // Called with sent × 100 / size (cut, never rounded up) after each data
    // message, then given the chance to stop: true stops this file.
    std::function<void(int percent)> Progress;
    std::function<bool()> StopRequested;
    // Called once the file is open and its size known, before any message.
    std::function<void(qint64 size)> Started;
    // The most data bytes the service said it takes in one message, asked
    // before each message (0, or not set: the protocol's 499001). Messages
    // then grow from 499001 towards it, each as large as the link carried
    // in about three seconds: fewer answers to wait for on a distant link,
    // and still frequent progress and chances to stop on a slow one.
    std::function<std::size_t()> PartLimit;

    TOutcome Send(const TSelectedFiles& file);
    // The text to show for Failed.
    QString Error() const { return FError; }
    // Failed at the closing message: every part arrived, and the service may
    // have stored the file although its answer never came.
    bool ClosingFailed() const { return FClosingFailed; }
    // The closing message was answered, with an error text rather than
    // "OK": should the file be there whole all the same, that answer was
    // no failure.
    bool ClosingAnswered() const { return FClosingAnswered; }

    // The message shown for a file above the limit.
    static QString TooLargeMessage(const QString& localName, qint64 size);
    // Digits with "," between thousands ("#," of the message catalogue).
    static QString FormatBytes(qint64 n);

private:
    int HostId;
    TPoster Post;
    QString FError;
    bool FClosingFailed = false;
    bool FClosingAnswered = false;
    std::string Message; // reused for every message of the file

    // The reply, or the text of the exception posting raised (raised then
    // set, when given).
    QString PostMessage(bool* raised = nullptr);
    TOutcome Fail(const QString& error);
};
