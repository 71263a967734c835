// Several calls at once against the reference service: the same replies as
// one after the other, a failing call fails the group with its own error,
// the test faults count each call, and one Cancel stops them all.

#include "TCallFaults.h"
#include "TCallGroup.h"
#include "THostileListener.h"
#include "THttpPost.h"
#include "TLatencyProxy.h"
#include "TServiceSettings.h"
#include "TServiceWait.h"
#include "TTestServer.h"
#include "TfrmDataWebRqst.h"
#include "TfrmWaitService.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kDemoSite = 1;

using TRows = std::vector<std::vector<std::pair<QString, QString>>>;

TRows Rows(TfrmDataWebRqst& rq)
{
    TRows rows;
    for (int r = 0; r < rq.Results().RecordCount(); ++r) {
        rows.emplace_back();
        for (const TRemoteFieldSet& f : rq.Results().Row(r))
            rows.back().emplace_back(f.Name, f.Value);
    }
    return rows;
}

class CallGroup : public ::testing::Test
{
protected:
    TTestServer Server;
    std::vector<std::unique_ptr<TfrmDataWebRqst>> Requests;
    std::vector<QString> Procs;

    void SetUp() override { DataServiceUrl = Server.DataUrl(); }
    void TearDown() override
    {
        TCallFaults::Clear();
        TServiceWait::ShowAfterMs = 2000;
        TServiceWait::Install(nullptr);
    }

    // The calls of a page change: the tree, a page and its options, a lock.
    void Prepare(long page)
    {
        Requests.clear();
        Procs.clear();
        const auto add = [this](const char* proc) {
            Requests.push_back(std::make_unique<TfrmDataWebRqst>(kDemoSite));
            Procs.push_back(QString::fromLatin1(proc));
            return Requests.back().get();
        };
        add("getSiteTree");
        add("getPageData")->AddIntParam(QStringLiteral("pageId"), static_cast<int>(page));
        add("getPageOptions")->AddIntParam(QStringLiteral("pageId"), static_cast<int>(page));
        auto* lock = add("readLock");
        lock->AddIntParam(QStringLiteral("areaId"), 1);
        lock->AddIntParam(QStringLiteral("recordId"), static_cast<int>(page));
        add("getAboutData")->HostId = 0;
    }

    void RunGroup()
    {
        TCallGroup group;
        for (std::size_t i = 0; i < Requests.size(); ++i)
            group.Add(*Requests[i], Procs[i]);
        EXPECT_EQ(group.Count(), static_cast<int>(Requests.size()));
        group.Execute();
    }

    long FirstPage()
    {
        TfrmDataWebRqst rq(kDemoSite);
        rq.Execute(QStringLiteral("getSiteTree"));
        return rq.Results().AsInteger(QStringLiteral("pageId"));
    }
};

} // namespace

TEST_F(CallGroup, RepliesEqualThoseOfCallsOneAfterTheOther)
{
    const long page = FirstPage();
    Prepare(page);
    std::vector<TRows> one;
    for (std::size_t i = 0; i < Requests.size(); ++i) {
        Requests[i]->Execute(Procs[i]);
        one.push_back(Rows(*Requests[i]));
    }
    EXPECT_FALSE(one.front().empty());
    Prepare(page);
    RunGroup();
    for (std::size_t i = 0; i < Requests.size(); ++i) {
        EXPECT_EQ(Rows(*Requests[i]), one[i]) << Procs[i].toStdString();
    }
    EXPECT_FALSE(Requests[0]->Results().Eof());
}

TEST_F(CallGroup, AFailingCallFailsTheGroupWithItsOwnErrorAndTheOthersAreRead)
{
    Prepare(FirstPage());
    Procs[2] = QStringLiteral("noSuchProcedure");
    QString alone;
    try {
        Requests[2]->Execute(Procs[2]);
    } catch (const EWebServiceException& e) {
        alone = e.Message();
    }
    ASSERT_FALSE(alone.isEmpty());
    Prepare(FirstPage());
    Procs[2] = QStringLiteral("noSuchProcedure");
    try {
        RunGroup();
        ADD_FAILURE() << "no exception";
    } catch (const EWebServiceException& e) {
        EXPECT_EQ(e.Message(), alone);
    }
    EXPECT_FALSE(Requests[0]->Results().Eof());
    EXPECT_FALSE(Requests[4]->Results().Eof());
}

TEST_F(CallGroup, TestFaultsCountEachCallAndFailTheChosenOne)
{
    const long page = FirstPage();
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        Prepare(page);
        TCallFaults::ResetCount();
        TCallFaults::FailCall(n, TCallFaults::TKind::Refused);
        EXPECT_THROW(RunGroup(), EHttpError);
        EXPECT_EQ(TCallFaults::Count(), 5);
        // The chosen call read nothing; the others their rows.
        EXPECT_TRUE(Requests[n - 1]->Results().Eof());
        EXPECT_EQ(Requests[0]->Results().Eof(), n == 1);
        EXPECT_EQ(Requests[4]->Results().Eof(), n == 5);
    }
    Prepare(page);
    TCallFaults::FailCall(4, TCallFaults::TKind::ServerError);
    EXPECT_THROW(RunGroup(), EWebServiceException);
    Prepare(page);
    TCallFaults::FailCall(1, TCallFaults::TKind::Cancelled);
    EXPECT_THROW(RunGroup(), ECallCancelled);
}

// Calls the group makes itself: each reply function gets its own call's
// reply, in the order added, and runs only when that call succeeded, also
// when another of the group failed.
TEST_F(CallGroup, ItsOwnCallsHandEachReplyToItsFunctionInOrder)
{
    const long page = FirstPage();
    const char* procs[] = {"getSiteTree", "getPageData", "getPageOptions"};
    std::vector<TRows> alone;
    for (const char* proc : procs) {
        TfrmDataWebRqst rq(kDemoSite);
        rq.AddIntParam(QStringLiteral("pageId"), static_cast<int>(page));
        rq.Execute(QString::fromLatin1(proc));
        alone.push_back(Rows(rq));
    }
    for (int failing = 0; failing <= 3; ++failing) {
        SCOPED_TRACE(failing);
        TCallGroup group;
        std::vector<int> replied;
        std::vector<TRows> rows(3);
        for (int i = 0; i < 3; ++i)
            group
                .Add(kDemoSite, QString::fromLatin1(procs[i]),
                     [&replied, &rows, i](TfrmDataWebRqst& rq) {
                         replied.push_back(i);
                         rows[i] = Rows(rq);
                     })
                .AddIntParam(QStringLiteral("pageId"), static_cast<int>(page));
        TCallFaults::ResetCount();
        if (failing > 0) {
            TCallFaults::FailCall(failing, TCallFaults::TKind::Refused);
            EXPECT_THROW(group.Execute(), EHttpError);
        } else {
            group.Execute();
        }
        EXPECT_EQ(TCallFaults::Count(), 3);
        std::vector<int> expected;
        for (int i = 0; i < 3; ++i)
            if (i != failing - 1) {
                expected.push_back(i);
                EXPECT_EQ(rows[i], alone[i]) << procs[i];
            }
        EXPECT_EQ(replied, expected);
    }
}

// One Cancel of the wait stops every call of the group, also one whose
// server never answers.
TEST_F(CallGroup, OneCancelStopsTheWholeGroup)
{
    InstallServiceWaitWindow();
    TServiceWait::ShowAfterMs = 0;
    THostileListener stall(THostileListener::Stall);
    Prepare(FirstPage());
    Requests[1]->ServiceUrl = QString::fromStdString(stall.Url());
    Requests[3]->ServiceUrl = QString::fromStdString(stall.Url());
    int shown = 0;
    class TCancelOnShow : public QObject
    {
    public:
        explicit TCancelOnShow(int& shown) : Shown(shown) { qApp->installEventFilter(this); }
        ~TCancelOnShow() override { qApp->removeEventFilter(this); }

    protected:
        bool eventFilter(QObject* watched, QEvent* e) override
        {
            if (e->type() == QEvent::Show && watched->objectName() == QLatin1String("frmWaitService")) {
                ++Shown;
                QTest::mouseClick(static_cast<TfrmWaitService*>(watched)->btnCancel, Qt::LeftButton);
            }
            return false;
        }

    private:
        int& Shown;
    } cancel(shown);
    // A call to a server that never answers has no time-out of its own:
    // the group comes back at all only because the Cancel stopped it.
    EXPECT_THROW(RunGroup(), ECallCancelled);
    EXPECT_EQ(shown, 1);
}

// The point of it: the calls of a group are out at the service together,
// where calls made one after the other never overlap; so over a distant link
// the group costs about one round trip (timed by bench/remote, not here).
TEST_F(CallGroup, ItsCallsAreOutTogetherWhereCallsOneByOneNeverOverlap)
{
    TLatencyProxy proxy(Server.Port(), {});
    DataServiceUrl = QStringLiteral("http://127.0.0.1:%1/hub/wbqdata-ws.php").arg(proxy.Port());
    const long page = FirstPage();
    Prepare(page);
    proxy.ResetCounts();
    for (std::size_t i = 0; i < Requests.size(); ++i)
        Requests[i]->Execute(Procs[i]);
    EXPECT_EQ(proxy.MostInFlight(), 1);
    // Each request of the group waits at the proxy until all of them are
    // there: the group comes back only if it sent every call before any
    // answer.
    Prepare(page);
    proxy.ResetCounts();
    proxy.HoldRequests(static_cast<int>(Requests.size()));
    RunGroup();
    EXPECT_EQ(proxy.MostInFlight(), static_cast<int>(Requests.size()));
    EXPECT_FALSE(Requests.front()->Results().Eof());
    THttpPost::DropKeptConnections();
}
