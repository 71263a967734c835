// Sending files to the reference file-upload service the way the file
// manager does: every byte stored, parts numbered, the replies "Failed" and
// error texts, a cancel between parts, a file that cannot be opened or is
// too large.

#include "TFileUploader.h"
#include "THttpPost.h"
#include "TLatencyProxy.h"
#include "TScriptedResponder.h"
#include "TServiceOffers.h"
#include "TServiceSettings.h"
#include "TTempSettings.h"
#include "TTestServer.h"
#include "TfrmDataWebRqst.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

class Uploader : public ::testing::Test
{
protected:
    explicit Uploader(const QStringList& serverArgs = {}) : Server(serverArgs) {}

    TTempSettings Settings;
    TTestServer Server;
    QTemporaryDir Local;
    int Posts = 0;

    TFileUploader Make(int hostId = 1)
    {
        TFileUploader up(hostId, [this, hostId](const QByteArray& message) {
            ++Posts;
            TfrmDataWebRqst rq;
            rq.ServiceUrl = Server.UploadUrl();
            rq.HostId = hostId;
            return rq.PostRaw(message);
        });
        return up;
    }

    QString WriteLocal(const QString& name, const QByteArray& bytes)
    {
        QFile f(Local.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }

    TSelectedFiles File(const QString& name, const QString& remote)
    {
        return {Local.filePath(name), remote, name};
    }

    QByteArray Stored(const QString& reference) const
    {
        QFile f(Server.DataDir() + QStringLiteral("/sites/1/") + reference);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }
};

QByteArray RandomBytes(int n)
{
    std::mt19937 random(11);
    QByteArray bytes(n, '\0');
    for (int i = 0; i < n; ++i)
        bytes[i] = static_cast<char>(i < 256 ? i : random() & 0xFF);
    return bytes;
}

TEST_F(Uploader, StoresEveryByteValueAndReportsProgressPerPart)
{
    const QByteArray bytes = RandomBytes(1200000);
    WriteLocal(QStringLiteral("Photo 1.JPG"), bytes);
    TFileUploader up = Make();
    std::vector<int> progress;
    up.Progress = [&](int percent) { progress.push_back(percent); };
    EXPECT_EQ(up.Send(File(QStringLiteral("Photo 1.JPG"), QStringLiteral("images/photos/photo-1.jpg"))),
              TFileUploader::Uploaded)
        << up.Error().toStdString();
    EXPECT_EQ(Stored(QStringLiteral("images/photos/photo-1.jpg")), bytes);
    EXPECT_EQ(progress, (std::vector<int>{41, 83, 100})); // 499001 * 100 / 1200000 is 41.58
    EXPECT_EQ(Posts, 4);

    // An empty file is the closing message alone.
    WriteLocal(QStringLiteral("empty.txt"), {});
    Posts = 0;
    EXPECT_EQ(up.Send(File(QStringLiteral("empty.txt"), QStringLiteral("files/empty.txt"))),
              TFileUploader::Uploaded);
    EXPECT_EQ(Posts, 1);
    EXPECT_EQ(Stored(QStringLiteral("files/empty.txt")), QByteArray());
}

TEST_F(Uploader, CancelBetweenPartsSendsNoClosingMessageAndKeepsTheOldFile)
{
    const QByteArray before = Stored(QStringLiteral("images/logo.png"));
    WriteLocal(QStringLiteral("logo.png"), RandomBytes(1000000));
    TFileUploader up = Make();
    int asked = 0;
    up.StopRequested = [&] { return ++asked == 1; };
    EXPECT_EQ(up.Send(File(QStringLiteral("logo.png"), QStringLiteral("images/logo.png"))),
              TFileUploader::Cancelled);
    EXPECT_EQ(Posts, 1);
    EXPECT_EQ(Stored(QStringLiteral("images/logo.png")), before);
}

TEST_F(Uploader, ErrorTextsEndTheFile)
{
    WriteLocal(QStringLiteral("photos"), "x");
    TFileUploader up = Make();
    // The name of a folder: the service refuses to put a file there.
    EXPECT_EQ(up.Send(File(QStringLiteral("photos"), QStringLiteral("images/photos"))),
              TFileUploader::Failed);
    EXPECT_EQ(up.Error(), QStringLiteral("\"images/photos\" is a folder; a file cannot replace it"));
    // A website the service does not know.
    TFileUploader other = Make(99);
    EXPECT_EQ(other.Send(File(QStringLiteral("photos"), QStringLiteral("images/x.jpg"))),
              TFileUploader::Failed);
    EXPECT_EQ(other.Error(), QStringLiteral("Unknown website id 99"));
    // A local file that cannot be opened: its error, nothing sent.
    Posts = 0;
    EXPECT_EQ(up.Send(File(QStringLiteral("missing.jpg"), QStringLiteral("images/missing.jpg"))),
              TFileUploader::Failed);
    EXPECT_FALSE(up.Error().isEmpty());
    EXPECT_EQ(Posts, 0);
    // A service that cannot be reached: the error text of the post.
    TFileUploader lost(1, [](const QByteArray& message) {
        TfrmDataWebRqst rq;
        rq.ServiceUrl = QStringLiteral("http://127.0.0.1:1/hub/wbqfile-upload-ws.php");
        return rq.PostRaw(message);
    });
    EXPECT_EQ(lost.Send(File(QStringLiteral("photos"), QStringLiteral("images/x.jpg"))),
              TFileUploader::Failed);
    EXPECT_TRUE(lost.Error().startsWith(QStringLiteral("Could not reach your website's server")))
        << lost.Error().toStdString();
}

TEST_F(Uploader, AFileAboveTheLimitIsNotSentAndNamesBothSizes)
{
    QFile big(Local.filePath(QStringLiteral("Big File.jpg")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(100000001));
    big.close();
    TScriptedResponder responder;
    TFileUploader up = Make();
    EXPECT_EQ(up.Send(File(QStringLiteral("Big File.jpg"), QStringLiteral("images/big-file.jpg"))),
              TFileUploader::TooLarge);
    EXPECT_EQ(Posts, 0);
    EXPECT_EQ(
        responder.Last().Text.left(MaxBoxTextLength),
        QStringLiteral("File \"Big File.jpg\" has a file size of 100,000,001 bytes The max file size Brisko "
                       "Updating can load is 100,000,000 bytes. \r\rFile \"Big File.jpg\" will not be "
                       "uploaded.")
            .left(MaxBoxTextLength));
    EXPECT_EQ(responder.Last().Kind, TMsgKind::Error);
}

// The service has no room for the second part: "Failed" names the part.
class UploaderWithoutSpace : public Uploader
{
protected:
    UploaderWithoutSpace() : Uploader({QStringLiteral("--upload-space"), QStringLiteral("600000")}) {}
};

TEST_F(UploaderWithoutSpace, FailedNamesTheSegmentThatWasNotWritten)
{
    WriteLocal(QStringLiteral("a.jpg"), RandomBytes(1200000));
    TFileUploader up = Make();
    EXPECT_EQ(up.Send(File(QStringLiteral("a.jpg"), QStringLiteral("images/a.jpg"))), TFileUploader::Failed);
    EXPECT_EQ(up.Error(), QStringLiteral("File write failed in file segment 2"));
    EXPECT_EQ(Posts, 2);
    EXPECT_EQ(Stored(QStringLiteral("images/a.jpg")), QByteArray("(missing)"));
}

} // namespace

namespace {

// Where the service says it takes larger messages, they grow from the
// protocol's 499001 towards that, as fast as the link answers; the file
// arrives whole. A service that says nothing gets 499001 at most. The
// service's word is taken from its answers (multipart posts).
TEST_F(Uploader, MessagesGrowToWhatTheServiceSaysItTakes)
{
    const QByteArray bytes = RandomBytes(5 * 1000 * 1000);
    WriteLocal(QStringLiteral("big.bin"), bytes);
    std::vector<int> sizes;
    TServiceOffers::Clear();
    const QString url = Server.UploadUrl();
    TFileUploader up(1, [&](const QByteArray& message) {
        sizes.push_back(message.size());
        TfrmDataWebRqst rq;
        rq.ServiceUrl = url;
        rq.HostId = 1;
        return rq.PostRaw(message);
    });
    up.PartLimit = [&] { return TServiceOffers::UploadPartLimit(url); };
    ASSERT_EQ(up.Send(File(QStringLiteral("big.bin"), QStringLiteral("files/big.bin"))), TFileUploader::Uploaded)
        << up.Error().toStdString();
    EXPECT_EQ(Stored(QStringLiteral("files/big.bin")), bytes);
    EXPECT_EQ(TServiceOffers::UploadPartLimit(url), 8388608u);
    ASSERT_FALSE(sizes.empty());
    const int header = sizes.back(); // the closing message carries no data
    // The first as the protocol has it, the rest in far fewer messages than
    // its twelve (a local service answers at once: one or two more).
    EXPECT_EQ(sizes.front(), 499001 + header);
    EXPECT_LE(sizes.size(), 4u);
    EXPECT_LE(*std::max_element(sizes.begin(), sizes.end()), 8388608 + header);

    // A limit below the protocol's, or none, is the protocol's.
    for (const std::size_t limit : {std::size_t(0), std::size_t(1000)}) {
        sizes.clear();
        up.PartLimit = [limit] { return limit; };
        ASSERT_EQ(up.Send(File(QStringLiteral("big.bin"), QStringLiteral("files/big.bin"))),
                  TFileUploader::Uploaded);
        EXPECT_EQ(sizes.size(), 12u);
        EXPECT_EQ(*std::max_element(sizes.begin(), sizes.end()), 499001 + header);
    }
    TServiceOffers::Clear();
}

// The file manager's sender (one request object, one post per message)
// sends a whole file over one kept connection.
TEST_F(Uploader, AFileTravelsOverOneConnection)
{
    THttpPost::DropKeptConnections();
    TLatencyProxy proxy(Server.Port(), {});
    const QByteArray bytes = RandomBytes(2600000);
    WriteLocal(QStringLiteral("big.bin"), bytes);
    TfrmDataWebRqst request;
    request.ServiceUrl = QStringLiteral("http://127.0.0.1:%1/hub/wbqfile-upload-ws.php").arg(proxy.Port());
    request.HostId = 1;
    int posts = 0;
    TFileUploader up(1, [&](const QByteArray& m) {
        ++posts;
        return request.PostRaw(m);
    });
    EXPECT_EQ(up.Send(File(QStringLiteral("big.bin"), QStringLiteral("files/big.bin"))), TFileUploader::Uploaded)
        << up.Error().toStdString();
    EXPECT_EQ(Stored(QStringLiteral("files/big.bin")), bytes);
    EXPECT_GE(posts, 6);
    EXPECT_EQ(proxy.Connections(), 1);
    THttpPost::DropKeptConnections();
}

} // namespace
