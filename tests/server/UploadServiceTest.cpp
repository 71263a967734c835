// The file-upload web service: messages assembled into the file only when
// the closing message arrives, every byte value kept, its replies "OK",
// "Failed" and error texts, and the paths it refuses.

#include "TServiceClient.h"
#include "TTestServer.h"
#include "TUploadMessage.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <random>

namespace {

// Drives the upload service over HTTP and checks both its replies and the files it leaves on disk.
// The fixture starts a TTestServer, with extra arguments in the derived fixtures, and points a
// client at its port. Send posts one message built by AppendUploadMessage as the form field
// "qryStr". Upload sends a whole file as a First part, Further parts and a Closing message without
// data. Stored then reads website 1's copy back from the server's data directory.
class UploadService : public ::testing::Test
{
protected:
    explicit UploadService(const QStringList& serverArgs = {}) : Server(serverArgs) {}

    TTestServer Server;
    // Declared after Server, so it is initialised after it and Server.Port() is already valid;
    // reversing the two declarations would read the port of a server not yet constructed.
    TServiceClient Client{Server.Port()};

    std::string Send(TUploadPhase phase, const std::string& path, const std::string& data = {},
                     std::int64_t host = 1)
    {
        std::string message;
        AppendUploadMessage(message, phase, host, path, data);
        return SendRaw(message);
    }
    std::string SendRaw(const std::string& message)
    {
        // EXPECT rather than ASSERT, because gtest's ASSERT cannot be used in a function that
        // returns a value; the body is still returned for the caller's own check.
        const TReply reply = Client.PostForm(kUploadPath, {{"qryStr", message}});
        EXPECT_EQ(reply.Status, 200);
        return reply.Body;
    }

    // Sends a whole file the way the client does.
    void Upload(const std::string& path, const std::string& bytes)
    {
        std::size_t at = 0;
        TUploadPhase phase = TUploadPhase::First;
        // Segments are cut at the running offset, so together they join back into bytes; only the
        // first is sent as First.
        for (const std::size_t n : UploadSegmentSizes(bytes.size())) {
            // A failed ASSERT returns from Upload only, which skips the closing message; the test
            // itself carries on.
            ASSERT_EQ(Send(phase, path, bytes.substr(at, n)), "OK") << path << " at " << at;
            at += n;
            phase = TUploadPhase::Further;
        }
        ASSERT_EQ(Send(TUploadPhase::Closing, path), "OK") << path;
    }

    QByteArray Stored(const QString& reference) const
    {
        QFile f(Server.DataDir() + QStringLiteral("/sites/1/") + reference);
        // A file that cannot be opened reads as "(missing)", which differs from any expected
        // content, even the empty array of an empty upload.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }
};

std::string RandomBytes(std::size_t n, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<char>(i < 256 ? i : random() & 0xFF); // every byte value first
    return bytes;
}

TEST_F(UploadService, StoresEveryByteOfMultiPartAndEmptyFiles)
{
    const std::string big = RandomBytes(1200000, 7);
    Upload("images/photos/big.jpg", big);
    EXPECT_EQ(Stored(QStringLiteral("images/photos/big.jpg")), QByteArray::fromStdString(big));
    // Into a folder that is new, and in the resources tree.
    Upload("files/new/notes.txt", "a\r\nb");
    EXPECT_EQ(Stored(QStringLiteral("files/new/notes.txt")), QByteArray("a\r\nb", 4));
    Upload("images/empty.gif", "");
    EXPECT_EQ(Stored(QStringLiteral("images/empty.gif")), QByteArray());
    // Multipart forms carry the same message.
    std::string message;
    // The length 2 is needed because the literal begins with a zero byte.
    AppendUploadMessage(message, TUploadPhase::First, 1, "images/m.png", std::string("\x00\xff", 2));
    EXPECT_EQ(Client.PostForm(kUploadPath, {{"qryStr", message}}, true).Body, "OK");
    EXPECT_EQ(Send(TUploadPhase::Closing, "images/m.png"), "OK");
    EXPECT_EQ(Stored(QStringLiteral("images/m.png")), QByteArray("\x00\xff", 2));
}

TEST_F(UploadService, AnUnfinishedUploadNeverReplacesTheFile)
{
    const QByteArray before = Stored(QStringLiteral("images/logo.png"));
    ASSERT_EQ(Send(TUploadPhase::First, "images/logo.png", std::string(UploadChunkSize, 'a')), "OK");
    ASSERT_EQ(Send(TUploadPhase::Further, "images/logo.png", "bbb"), "OK");
    // No Closing message was sent, so the staged parts must leave the stored file as it was.
    EXPECT_EQ(Stored(QStringLiteral("images/logo.png")), before);
    // A new first part starts the file again.
    ASSERT_EQ(Send(TUploadPhase::First, "images/logo.png", "new"), "OK");
    ASSERT_EQ(Send(TUploadPhase::Closing, "images/logo.png"), "OK");
    EXPECT_EQ(Stored(QStringLiteral("images/logo.png")), QByteArray("new"));
    // Each website has its own uploads of the same path.
    ASSERT_EQ(Send(TUploadPhase::First, "images/a.jpg", "one", 1), "OK");
    ASSERT_EQ(Send(TUploadPhase::First, "images/a.jpg", "two", 2), "OK");
    // Each host stages the same path separately: closing host 1 stores "one", while host 2's "two"
    // stays staged.
    ASSERT_EQ(Send(TUploadPhase::Closing, "images/a.jpg", {}, 1), "OK");
    EXPECT_EQ(Stored(QStringLiteral("images/a.jpg")), QByteArray("one"));
}

TEST_F(UploadService, RefusesMessagesItCannotPlace)
{
    EXPECT_EQ(Client.PostForm(kUploadPath, {{"other", "1"}}).Body, "Missing form field \"qryStr\"");
    // A message is one phase character, then right-aligned 20-character fields for host, path
    // length and data length, then the path and the data. The closing message built by hand below
    // shows this layout, with its path length of 12 matching images/a.jpg. This header holds phase
    // 2, host 1 and path length 8.
    const std::string header = "2" + std::string(19, ' ') + "1" + std::string(19, ' ') + "8";
    const struct
    {
        std::string Message;
        const char* Says;
    } cases[] = {
        {"2", "shorter than its header"},
        {"5" + std::string(60, ' '), "unknown phase"},
        {header + std::string(19, ' ') + "5images/a.jpgabc", "not the path and data lengths"},
        {header + std::string(18, ' ') + "x5images/a.jpgabcde", "data length"},
        {header.substr(0, 21) + std::string(19, ' ') + "-" + std::string(19, ' ') + "0", "path length"},
    };
    // In the third case the lengths promise 8 + 5 = 13 bytes but 15 follow; the fourth has an x in
    // the data length field, and the fifth has a minus sign as its path length.
    for (const auto& c : cases)
        EXPECT_NE(SendRaw(c.Message).find(c.Says), std::string::npos) << c.Message;

    const struct
    {
        std::string Path;
        std::int64_t Host;
        const char* Says;
    } places[] = {
        {"images/../brisko.sqlite3", 1, "\"..\""},
        {"/images/a.jpg", 1, "absolute"},
        {"images\\a.jpg", 1, "backslash"},
        {std::string("images/a\0.jpg", 13), 1, "zero byte"},
        {"bak/a.jpg", 1, "\"images\" or \"files\""},
        {"images/photos", 1, "is a folder"},
        {"images/a.jpg", 99, "Unknown website id 99"},
    };
    for (const auto& p : places)
        EXPECT_NE(Send(TUploadPhase::First, p.Path, "x", p.Host).find(p.Says), std::string::npos) << p.Path;

    EXPECT_NE(Send(TUploadPhase::Further, "images/never-begun.jpg", "x").find("was not begun"),
              std::string::npos);
    // Phase 4, data length 1 and the data x: a Closing message may not carry data.
    EXPECT_NE(SendRaw("4" + std::string(19, ' ') + "1" + std::string(18, ' ') + "12" + std::string(19, ' ') +
                      "1images/a.jpgx")
                  .find("closing upload message carries data"),
              std::string::npos);
    // Several refused messages above named images/a.jpg for website 1, and none of them may have
    // created the file.
    EXPECT_FALSE(QFileInfo::exists(Server.DataDir() + QStringLiteral("/sites/1/images/a.jpg")));
}

// Every answer names the most data bytes a message may carry: more than the
// protocol's 499001, within the largest request the service takes, never
// less than 499001. Messages up to it are stored; larger ones refused.
TEST_F(UploadService, SaysHowLargeAMessageItTakesAndTakesIt)
{
    const std::string bytes = RandomBytes(3 * 1000 * 1000, 7);
    std::string message;
    AppendUploadMessage(message, TUploadPhase::First, 1, "files/large.bin", bytes);
    const TReply first = Client.PostForm(kUploadPath, {{"qryStr", message}}, /*multipart=*/true);
    EXPECT_EQ(first.Body, "OK");
    EXPECT_EQ(first.Header("X-Upload-Part-Limit"), "8388608");
    EXPECT_EQ(Send(TUploadPhase::Closing, "files/large.bin"), "OK");
    EXPECT_EQ(Stored(QStringLiteral("files/large.bin")), QByteArray::fromStdString(bytes));

    message.clear();
    // One byte over the announced limit of 8388608.
    AppendUploadMessage(message, TUploadPhase::First, 1, "files/larger.bin", std::string(8388609, 'x'));
    const TReply refused = Client.PostForm(kUploadPath, {{"qryStr", message}}, /*multipart=*/true);
    EXPECT_NE(refused.Body.find("carries more than 8388608 data bytes"), std::string::npos) << refused.Body;
    EXPECT_EQ(refused.Header("X-Upload-Part-Limit"), "8388608") << "an error answer says it too";
}

class UploadServiceWithSmallRequests : public UploadService
{
protected:
    // With requests capped at 520000 bytes, the announced limit falls to the protocol's 499001,
    // and a message with exactly that much data is still taken.
    UploadServiceWithSmallRequests() : UploadService({QStringLiteral("--max-request"), QStringLiteral("520000")}) {}
};

TEST_F(UploadServiceWithSmallRequests, SaysTheProtocolsLimitAtLeast)
{
    std::string message;
    AppendUploadMessage(message, TUploadPhase::First, 1, "files/a.bin", std::string(499001, 'a'));
    const TReply reply = Client.PostForm(kUploadPath, {{"qryStr", message}}, /*multipart=*/true);
    EXPECT_EQ(reply.Body, "OK");
    EXPECT_EQ(reply.Header("X-Upload-Part-Limit"), "499001");
}

// The service's space for unfinished uploads is full: the part is not
// written and the answer is "Failed"; what was sent before stays staged.
class UploadServiceWithoutSpace : public UploadService
{
protected:
    // Ten bytes of space: after the 8-byte first part, "abc" would make 11 and fails, while "ab"
    // makes exactly 10 and fits.
    UploadServiceWithoutSpace() : UploadService({QStringLiteral("--upload-space"), QStringLiteral("10")}) {}
};

TEST_F(UploadServiceWithoutSpace, AnswersFailedWhenThePartCannotBeWritten)
{
    EXPECT_EQ(Send(TUploadPhase::First, "images/a.jpg", "12345678"), "OK");
    EXPECT_EQ(Send(TUploadPhase::Further, "images/a.jpg", "abc"), "Failed");
    EXPECT_EQ(Send(TUploadPhase::Further, "images/a.jpg", "ab"), "OK");
    EXPECT_EQ(Send(TUploadPhase::Closing, "images/a.jpg"), "OK");
    EXPECT_EQ(Stored(QStringLiteral("images/a.jpg")), QByteArray("12345678ab"));
    // The space is free again once a file is complete.
    EXPECT_EQ(Send(TUploadPhase::First, "images/b.jpg", "0123456789"), "OK");
}

} // namespace
