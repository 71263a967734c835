// The request object and change detection against the reference service
// over real HTTP.

#include "TCallFaults.h"
#include "TLocking.h"
#include "TReplyParser.h"
#include "TServiceSettings.h"
#include "TTestServer.h"
#include "TfrmDataWebRqst.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The host id the fixture's requests use unless a test passes another.
constexpr int kDemoSite = 1;

// Each test gets its own TTestServer. SetUp points the global DataServiceUrl at it, so a fixture
// test never uses a URL an earlier test left there, such as the defaults the ServiceSettings test
// restores.
class ServiceTest : public ::testing::Test
{
protected:
    TTestServer Server;

    void SetUp() override { DataServiceUrl = Server.DataUrl(); }

    // Returns a fresh request on each call, so parameters added for one call never carry into the
    // next.
    TfrmDataWebRqst Request(int hostId = kDemoSite)
    {
        TfrmDataWebRqst rq(hostId);
        return rq;
    }

    // Writes the code as the value of module 2 through setModuleParam2. LoadAnalytics reads it
    // back with getModuleParam2 and the field moduleParam, so the two form the round trip the
    // tests check.
    void SaveAnalytics(const QString& code)
    {
        auto rq = Request();
        rq.AddIntParam(QStringLiteral("moduleId"), 2);
        rq.AddStrParam(QStringLiteral("value"), code);
        rq.Execute(QStringLiteral("setModuleParam2"));
    }

    QString LoadAnalytics()
    {
        auto rq = Request();
        rq.AddIntParam(QStringLiteral("moduleId"), 2);
        rq.Execute(QStringLiteral("getModuleParam2"));
        return rq.Results().AsString(QStringLiteral("moduleParam"));
    }
};

} // namespace

TEST_F(ServiceTest, ParametersOfEveryTypeArriveAsSent)
{
    // Row 0 gets an empty pageUrl1 and row 1 a non-ASCII one, so the data set's XML carries both
    // an empty value and a character beyond ASCII.
    TRemoteDataSet set;
    for (int i = 0; i < 2; ++i) {
        set.AddRow();
        set.AddField(QStringLiteral("pageId"), QString::number(10 + i), 2);
        set.AddField(QStringLiteral("pageUrl1"), i ? QString::fromUtf16(u"caf\u00e9") : QString(), 1);
    }
    // Uses host 0 rather than kDemoSite. echoParams returns one record per parameter, in the order
    // the parameters were added.
    auto rq = Request(0);
    rq.AddStrParam(QStringLiteral("s"), QStringLiteral("abc"));
    rq.AddIntParam(QStringLiteral("n"), -7);
    rq.AddBoolParam(QStringLiteral("b"), false);
    rq.AddDateTimeParam(QStringLiteral("d"), QDateTime(QDate(2026, 12, 12), QTime(15, 0, 1)));
    rq.AddDataSetParam(QStringLiteral("ds"), set);
    rq.Execute(QStringLiteral("echoParams"));

    auto& r = rq.Results();
    // The expected name, type and value of each record: false comes back as "0", the date as
    // "yyyy-MM-dd hh:mm:ss", and the data set as exactly the XML that ToXml produces for it.
    const QStringList expected[] = {
        {QStringLiteral("s"), QStringLiteral("str"), QStringLiteral("abc")},
        {QStringLiteral("n"), QStringLiteral("int"), QStringLiteral("-7")},
        {QStringLiteral("b"), QStringLiteral("bool"), QStringLiteral("0")},
        {QStringLiteral("d"), QStringLiteral("dt"), QStringLiteral("2026-12-12 15:00:01")},
        {QStringLiteral("ds"), QStringLiteral("dataset"), QString::fromStdString(set.ToXml())},
    };
    // Asserted first because the loop walks five records with Next and reads each one.
    ASSERT_EQ(r.RecordCount(), 5);
    for (const auto& e : expected) {
        EXPECT_EQ((QStringList{r.AsString(QStringLiteral("name")), r.AsString(QStringLiteral("type")),
                               r.AsString(QStringLiteral("value"))}),
                  e);
        r.Next();
    }
}

TEST_F(ServiceTest, TextThatWindows1252CannotHoldComesBackUnchanged)
{
    // Mixes characters that Windows-1252 holds with ones it cannot, a character beyond the basic
    // plane, text that already looks like character references, and U+0081. Every one of them must
    // come back as it was saved.
    const QString text =
        QString::fromUtf16(u"Caf\u00e9 \u20ac5 \u201cq\u201d \u4e2d\u6587 \U0001F600 &#60;kept&#62; \u0081");
    SaveAnalytics(text);
    EXPECT_EQ(LoadAnalytics(), text);
}

TEST_F(ServiceTest, ChangeTokensTellAnotherUsersSave)
{
    // Two lock trackers for the same site stand for two users. The saves the fixture makes count
    // as another user's for both.
    TLocking mine, theirs;
    mine.Reset(kDemoSite);
    theirs.Reset(kDemoSite);

    // Nobody has saved the analytics code yet: the service has no token, and
    // a record never remembered only counts as changed when there is one.
    EXPECT_FALSE(mine.ChangedByAnotherUser(LockArea::AnalyticsCode, 2));
    mine.Remember(LockArea::AnalyticsCode, 2);
    ASSERT_EQ(mine.Records().size(), 1u);
    EXPECT_EQ(mine.Records()[0].AreaId, 7);

    SaveAnalytics(QStringLiteral("UA-1"));
    EXPECT_TRUE(mine.ChangedByAnotherUser(LockArea::AnalyticsCode, 2));
    EXPECT_TRUE(theirs.ChangedByAnotherUser(LockArea::AnalyticsCode, 2)); // never remembered, now has a token
    // Keeps the token remembered before the save, so the renewed one can be compared with it.
    const QString token = mine.Records()[0].LockUid;

    // Our own save, then remembering again: the next save asks nothing.
    mine.Remember(LockArea::AnalyticsCode, 2);
    // Remembering an area already recorded replaces its record instead of adding a second one. The
    // token it now holds is the one the save created: 20 characters long and unlike the earlier
    // one.
    EXPECT_EQ(mine.Records().size(), 1u);
    EXPECT_EQ(mine.Records()[0].LockUid.size(), 20);
    EXPECT_NE(mine.Records()[0].LockUid, token);
    EXPECT_FALSE(mine.ChangedByAnotherUser(LockArea::AnalyticsCode, 2));

    // Every save renews the token, even with the same text.
    SaveAnalytics(QStringLiteral("UA-1"));
    EXPECT_TRUE(mine.ChangedByAnotherUser(LockArea::AnalyticsCode, 2));
    EXPECT_FALSE(mine.ChangedByAnotherUser(LockArea::SiteCss, 0)); // other records are not touched
}

TEST_F(ServiceTest, ErrorTextsOfTheServiceReachTheCaller)
{
    // An unknown procedure must make Execute throw EWebServiceException with a message that names
    // the procedure. Any other exception type leaves the body and fails the test.
    auto rq = Request();
    try {
        rq.Execute(QStringLiteral("noSuchProcedure"));
        FAIL() << "an unknown procedure was accepted";
    } catch (const EWebServiceException& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("noSuchProcedure"))) << e.what();
    }
}

TEST(ServiceSettings, TheOverrideFileReplacesTheDefaults)
{
    InitServiceSettingsFrom(QString());
    EXPECT_TRUE(DataServiceUrl.endsWith(QStringLiteral("/hub/wbqdata-ws.php")));
    EXPECT_TRUE(UploadServiceUrl.endsWith(QStringLiteral("/hub/wbqfile-upload-ws.php")));
    EXPECT_EQ(PreviewPrefix, QStringLiteral("https://www."));
    EXPECT_TRUE(DownloadUrl.endsWith(QStringLiteral("/download/")));
    EXPECT_EQ(DataServiceUrl.section(QLatin1Char('/'), 0, 2), DownloadUrl.section(QLatin1Char('/'), 0, 2));

    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("qorta.ini"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file sets only the data URL, under the DevTest group.
    f.write("[DevTest]\nWS_URL_DATA=http://127.0.0.1:1/hub/wbqdata-ws.php\n");
    f.close();
    InitServiceSettingsFrom(ini);
    EXPECT_EQ(DataServiceUrl, QStringLiteral("http://127.0.0.1:1/hub/wbqdata-ws.php"));
    // Values the file does not set are not taken from the defaults: the upload URL is empty and
    // the preview prefix becomes "local.".
    EXPECT_EQ(UploadServiceUrl, QString());
    EXPECT_EQ(PreviewPrefix, QStringLiteral("local."));
    // The help comes from the service the file points at.
    EXPECT_EQ(VendorAddress(QStringLiteral("/manual/")), QStringLiteral("http://127.0.0.1:1/manual/"));
    // Back to the defaults, so later tests in the process see them, and the help address follows
    // the download host again.
    InitServiceSettingsFrom(QString());
    EXPECT_EQ(VendorAddress(QStringLiteral("/manual/")).section(QLatin1Char('/'), 0, 2),
              DownloadUrl.section(QLatin1Char('/'), 0, 2));
}

// The seam with which tests fail one call in turn: each kind fails the call
// with the exception a real link gives, and only a cut reply has reached the
// service.
TEST_F(ServiceTest, EachTestFaultFailsOneCallAsARealLinkWould)
{
    enum class TRaised { Service, Http, Cancelled, Reply };
    const struct
    {
        TCallFaults::TKind Kind;
        TRaised Raised;
        bool Done; // the service did the work
    } cases[] = {
        {TCallFaults::TKind::ServerError, TRaised::Service, false},
        {TCallFaults::TKind::Refused, TRaised::Http, false},
        {TCallFaults::TKind::Cancelled, TRaised::Cancelled, false},
        {TCallFaults::TKind::CutReply, TRaised::Reply, true},
    };
    // Numbers each case's value, so a value saved in an earlier case cannot pass for this one.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(TCallFaults::Name(c.Kind));
        // A known value is saved before the failing call, so the later load shows whether the
        // failed call changed anything.
        SaveAnalytics(QStringLiteral("before"));
        const QString value = QStringLiteral("code %1").arg(++n);
        // The counter restarts, so FailCall(1, ...) fails the next call. The counts below show
        // that every call is counted, failed or not.
        TCallFaults::ResetCount();
        TCallFaults::FailCall(1, c.Kind);
        // failed stays true if any of the caught exceptions ends the save, and raised records
        // which one it was.
        TRaised raised = TRaised::Service;
        bool failed = true;
        try {
            SaveAnalytics(value);
            failed = false;
        } catch (const EWebServiceException&) {
            raised = TRaised::Service;
        } catch (const ECallCancelled&) {
            raised = TRaised::Cancelled;
        } catch (const EHttpError& e) {
            raised = TRaised::Http;
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QString::fromLatin1(kUnreachable)));
        } catch (const EReplyError&) {
            raised = TRaised::Reply;
        }
        ASSERT_TRUE(failed);
        EXPECT_EQ(raised, c.Raised);
        EXPECT_EQ(TCallFaults::Count(), 1);
        // Only that call: the next one goes through.
        EXPECT_EQ(LoadAnalytics(), c.Done ? value : QStringLiteral("before"));
        EXPECT_EQ(TCallFaults::Count(), 2);
    }
}
