// The services driven in-process, where a test needs to turn the clock or
// look at the database lock: staged uploads that are given up, and the work
// a procedure does outside the lock.

#include "TBriskoServer.h"
#include "TDatabase.h"
#include "TFormFields.h"
#include "TServiceClient.h"
#include "TUploadMessage.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TFormFields UploadForm(TUploadPhase phase, const std::string& path, const std::string& data)
{
    std::string message;
    AppendUploadMessage(message, phase, 1, path, data);
    TFormFields form;
    form.Set("qryStr", message);
    return form;
}

int StagingFiles(const QTemporaryDir& dir)
{
    return static_cast<int>(QDir(dir.filePath(QStringLiteral("uploads"))).entryList(QDir::Files).size());
}

// A cancelled upload never sends its closing message; its part must not hold
// the service's space until a restart.
TEST(UploadStaging, PartsOfAbandonedUploadsExpireAndFreeTheirSpace)
{
    QTemporaryDir dir;
    TServerOptions options;
    options.DataDir = dir.path().toStdString();
    options.UploadSpace = 1000000;
    options.UploadIdle = std::chrono::minutes(10);
    TBriskoServer server(options);
    TUploadService& upload = server.UploadService();
    auto now = std::chrono::steady_clock::now();
    upload.Clock = [&now] { return now; };
    const std::string part(499001, 'x');

    EXPECT_EQ(upload.Handle(UploadForm(TUploadPhase::First, "images/a.jpg", part)).Body, "OK");
    now += std::chrono::minutes(6);
    EXPECT_EQ(upload.Handle(UploadForm(TUploadPhase::First, "images/b.jpg", part)).Body, "OK");
    EXPECT_EQ(upload.Handle(UploadForm(TUploadPhase::First, "images/c.jpg", part)).Body, "Failed");
    EXPECT_EQ(StagingFiles(dir), 2);

    // a.jpg has waited ten minutes: it is dropped; b.jpg is kept.
    now += std::chrono::minutes(4);
    EXPECT_EQ(upload.Handle(UploadForm(TUploadPhase::First, "images/c.jpg", part)).Body, "OK");
    EXPECT_EQ(upload.StagedCount(), 2u);
    EXPECT_EQ(upload.StagedSpace(), 2u * part.size());
    EXPECT_EQ(StagingFiles(dir), 2);
    EXPECT_NE(upload.Handle(UploadForm(TUploadPhase::Further, "images/a.jpg", "more")).Body.find("not begun"),
              std::string::npos);

    // A message keeps its upload alive; b.jpg still completes.
    now += std::chrono::minutes(3);
    EXPECT_EQ(upload.Handle(UploadForm(TUploadPhase::Further, "images/b.jpg", "tail")).Body, "OK");
    now += std::chrono::minutes(9);
    EXPECT_EQ(upload.Handle(UploadForm(TUploadPhase::Closing, "images/b.jpg", {})).Body, "OK");
    EXPECT_EQ(QFileInfo(dir.filePath(QStringLiteral("sites/1/images/b.jpg"))).size(),
              static_cast<qint64>(part.size() + 4));
    EXPECT_EQ(upload.StagedCount(), 0u); // c.jpg expired meanwhile
    EXPECT_EQ(upload.StagedSpace(), 0u);
    EXPECT_EQ(StagingFiles(dir), 0);
}

// The text names what went wrong, not what the clean-up after it left.
TEST(UploadStaging, AFailedCloseNamesItsCause)
{
    QTemporaryDir dir;
    TBriskoServer server(dir.path().toStdString());
    TUploadService& upload = server.UploadService();
    ASSERT_EQ(upload.Handle(UploadForm(TUploadPhase::First, "images/a.jpg", "abc")).Body, "OK");
    for (const QString& part : QDir(dir.filePath(QStringLiteral("uploads"))).entryList(QDir::Files))
        QFile::remove(dir.filePath(QStringLiteral("uploads/") + part));
    EXPECT_EQ(upload.Handle(UploadForm(TUploadPhase::Closing, "images/a.jpg", {})).Body,
              "The file \"images/a.jpg\" cannot be stored: No such file or directory");
}

// Decoding a picture must not make every other call wait for the database.
TEST(DataService, WorkAProcedureLeavesForLaterRunsAfterCommitWithoutTheLock)
{
    QTemporaryDir dir;
    TDatabase db(dir.filePath(QStringLiteral("db.sqlite3")).toStdString());
    db.Exec("CREATE TABLE t(v INTEGER)");
    TProcRegistry procs;
    bool lockFree = false;
    std::int64_t rowsSeen = -1;
    procs.Add({"probe", {}, /*NeedsWebsite=*/false, [&](TProcContext& ctx) {
                   ctx.Db.Exec("INSERT INTO t VALUES (1)");
                   ctx.Later([&] {
                       lockFree = db.Mutex().try_lock();
                       if (lockFree) {
                           TStatement st = db.Prepare("SELECT COUNT(*) FROM t");
                           st.Step();
                           rowsSeen = st.Int(0);
                           db.Mutex().unlock();
                       }
                       return TReplyRows{{{"done", "1"}}};
                   });
                   return TReplyRows{};
               }});
    TDataService service(db, procs);
    TFormFields form;
    form.Set("qryXml", QueryText("probe", {}));
    form.Set("hostId", "0");
    const TServiceReply reply = service.Handle(form);
    EXPECT_TRUE(reply.IsXml) << reply.Body;
    EXPECT_NE(reply.Body.find("<done>31</done>"), std::string::npos) << reply.Body;
    EXPECT_TRUE(lockFree);
    EXPECT_EQ(rowsSeen, 1); // committed before
}

} // namespace

namespace {

// The body is decoded as it arrives, in pieces cut anywhere: the fields are
// those of standard form decoding whatever the cuts.
TEST(FormDecoding, PiecesCutAnywhereGiveTheSameFields)
{
    const struct
    {
        const char* Body;
        std::vector<std::pair<std::string, std::string>> Fields;
    } cases[] = {
        {"qryXml=%3C%3Fxml+a%3D1&hostId=-42", {{"qryXml", "<?xml a=1"}, {"hostId", "-42"}}},
        {"a=%zz%4&b=%%41%", {{"a", "%zz%4"}, {"b", "%A%"}}},
        {"a=1=2&&b&a=3", {{"a", "3"}, {"b", ""}}},
        {"%41%42=%00%ff", {{"AB", std::string("\0\xff", 2)}}},
    };
    for (const auto& c : cases) {
        const std::string body = c.Body;
        for (std::size_t cut1 = 0; cut1 <= body.size(); ++cut1)
            for (std::size_t cut2 = cut1; cut2 <= body.size(); ++cut2) {
                TFormDecoder decoder;
                decoder.Feed(std::string_view(body).substr(0, cut1));
                decoder.Feed(std::string_view(body).substr(cut1, cut2 - cut1));
                decoder.Feed(std::string_view(body).substr(cut2));
                const TFormFields form = decoder.Finish();
                for (const auto& [name, value] : c.Fields) {
                    const std::string* got = form.Find(name);
                    ASSERT_TRUE(got) << body << " cut at " << cut1 << ", " << cut2 << ": no " << name;
                    EXPECT_EQ(*got, value) << body << " cut at " << cut1 << ", " << cut2;
                }
            }
    }
}

} // namespace
