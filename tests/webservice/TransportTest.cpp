// The client's transport against servers that misbehave: one that never
// answers, one whose answer never ends, one that cannot be reached. The wait
// keeps the program alive and modal; Cancel gives control back.

#include "TCaptureListener.h"
#include "THostileListener.h"
#include "TServiceWait.h"
#include "TfrmDataWebRqst.h"
#include "TfrmWaitService.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <functional>

namespace {

// Runs `act` as soon as the wait window shows (the event the test waits for).
class TOnWaitWindow : public QObject
{
public:
    // Installed on the application, so it sees events of every object while it lives. The
    // destructor removes it at the end of its scope.
    explicit TOnWaitWindow(std::function<void(TfrmWaitService&)> act) : Act(std::move(act))
    {
        qApp->installEventFilter(this);
    }
    ~TOnWaitWindow() override { qApp->removeEventFilter(this); }
    int Shown = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // The wait window is recognised by its object name, and the cast relies on only a
        // TfrmWaitService carrying that name. Returning false lets the Show event go on as usual.
        if (e->type() == QEvent::Show && watched->objectName() == QLatin1String("frmWaitService")) {
            ++Shown;
            Act(*static_cast<TfrmWaitService*>(watched));
        }
        return false;
    }

private:
    std::function<void(TfrmWaitService&)> Act;
};

class Transport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // ShowAfterMs 0 shows the wait window at once, so TOnWaitWindow fires as soon as a call
        // waits.
        InstallServiceWaitWindow();
        TServiceWait::ShowAfterMs = 0;
    }
    void TearDown() override
    {
        // Puts the process-wide settings back to fixed values because tests here change them: one
        // removes the wait window and another sets ConnectTimeoutMs to 300. 256 * 1024 * 1024 is
        // 268,435,456, the limit named in the refusal message below.
        TServiceWait::ShowAfterMs = 2000;
        TServiceWait::Install(nullptr);
        TfrmDataWebRqst::MaxReplyBytes = 256 * 1024 * 1024;
        TfrmDataWebRqst::ConnectTimeoutMs = 20000;
    }
};

TEST_F(Transport, CancelEndsTheWaitForAServerThatNeverAnswers)
{
    // Both a data call and a raw upload post must end with ECallCancelled when Cancel is clicked.
    const std::vector<std::pair<const char*, std::function<void(TfrmDataWebRqst&)>>> calls = {
        {"data call", [](TfrmDataWebRqst& rq) { rq.Execute(QStringLiteral("getSiteTree")); }},
        {"upload message", [](TfrmDataWebRqst& rq) { rq.PostRaw("2 message"); }},
    };
    for (const auto& [what, call] : calls) {
        // A new stalling server for each call; leaving the scope releases the connection it holds.
        THostileListener server(THostileListener::Stall);
        QString address;
        // Clicks Cancel on the first show and keeps the address the window displays, which must be
        // the service URL.
        TOnWaitWindow cancel([&](TfrmWaitService& w) {
            address = w.lblAddress->text();
            EXPECT_TRUE(w.btnCancel->isEnabled());
            QTest::mouseClick(w.btnCancel, Qt::LeftButton);
        });
        TfrmDataWebRqst rq;
        rq.ServiceUrl = QString::fromStdString(server.Url());
        try {
            call(rq);
            ADD_FAILURE() << what << ": no exception";
        } catch (const ECallCancelled& e) {
            EXPECT_EQ(std::string(e.what()), "Cancelled while waiting for the web service at " +
                                                 server.Url() + ": the command was stopped.");
        }
        EXPECT_EQ(cancel.Shown, 1) << what;
        EXPECT_EQ(address, rq.ServiceUrl) << what;
        // View may be null. Either way, the window must not stay visible once the call is
        // cancelled.
        EXPECT_FALSE(TServiceWait::View() &&
                     static_cast<TfrmWaitService*>(TServiceWait::View())->isVisible());
    }
    // The program goes on: the next call works.
    TCaptureListener good(
        TCaptureListener::Answer("<?xml version='1.0'?><data><rows><row><v>61</v></row></rows></data>"));
    TfrmDataWebRqst rq;
    rq.ServiceUrl = QString::fromStdString(good.Url());
    rq.Execute(QStringLiteral("p"));
    EXPECT_EQ(rq.Results().AsString(QStringLiteral("v")), QStringLiteral("a"));
}

// While a call waits, no key, click or timer reaches the program's windows,
// and closing one cancels the call instead of closing it.
TEST_F(Transport, TheWaitIsModalForTheWholeProgram)
{
    // A window with an editor, a button and a zero-interval timer. The timer's ticks count every
    // pass of an event loop that delivers timers.
    QWidget window;
    auto* edit = new QLineEdit(&window);
    auto* button = new QPushButton(QStringLiteral("Go"), &window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(edit);
    layout->addWidget(button);
    window.show();
    int clicks = 0, ticks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start();

    THostileListener server(THostileListener::Stall);
    int ticksDuringWait = -1;
    bool closed = true;
    // While the call waits, this types, clicks, reads the ticks so far and tries to close the
    // window. Each of these must be held back, and the close refused.
    TOnWaitWindow act([&](TfrmWaitService&) {
        QTest::keyClicks(edit, QStringLiteral("typed"));
        QTest::mouseClick(button, Qt::LeftButton);
        ticksDuringWait = ticks;
        closed = window.close();
    });
    TfrmDataWebRqst rq;
    rq.ServiceUrl = QString::fromStdString(server.Url());
    EXPECT_THROW(rq.Execute(QStringLiteral("p")), ECallCancelled);

    EXPECT_EQ(edit->text(), QString());
    EXPECT_EQ(clicks, 0);
    // No event loop ran between starting the timer and the wait, so 0 means the wait's own loop
    // delivered no tick either.
    EXPECT_EQ(ticksDuringWait, 0);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(window.isVisible());
    // Afterwards everything works again.
    QCoreApplication::processEvents();
    EXPECT_GT(ticks, 0);
    QTest::keyClicks(edit, QStringLiteral("typed"));
    EXPECT_EQ(edit->text(), QStringLiteral("typed"));
}

// Peak resident size of the process, in kilobytes on Linux. A peak never falls, so a difference
// measures growth since the earlier reading.
long PeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST_F(Transport, AReplyAboveTheLimitIsRefusedWithMemoryBounded)
{
    TServiceWait::Install(nullptr); // no Cancel: the limit alone must end it
    const long before = PeakKilobytes();
    // An endless body and a header that announces a huge one must both end in the same refusal.
    for (const auto fault : {THostileListener::EndlessReply, THostileListener::HugeLength}) {
        THostileListener server(fault);
        TfrmDataWebRqst rq;
        rq.ServiceUrl = QString::fromStdString(server.Url());
        try {
            rq.Execute(QStringLiteral("p"));
            ADD_FAILURE() << "accepted";
        } catch (const EHttpError& e) {
            // The message names 268,435,456, the MaxReplyBytes value TearDown sets. The peak check
            // below allows that limit plus 32 MiB: (256 + 32) * 1024 kilobytes.
            EXPECT_EQ(std::string(e.what()),
                      "The web service at " + server.Url() +
                          " sent a reply of more than 268,435,456 bytes, far more than "
                          "any real reply; it was refused.");
        }
    }
    // The reply buffer never grows past the limit. Under the address
    // sanitizer the peak is the sanitizer's bookkeeping as much as ours.
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(PeakKilobytes() - before, (256 + 32) * 1024);
#else
    (void)before;
#endif
}

TEST_F(Transport, AConnectionThatCannotBeMadeFailsWithinTheConnectTime)
{
    // A short connect time keeps the test quick. The NoAccept listener's full queue means the
    // connection is never made, so the call must fail on its own with EHttpError rather than be
    // cancelled.
    TfrmDataWebRqst::ConnectTimeoutMs = 300;
    THostileListener server(THostileListener::NoAccept);
    TfrmDataWebRqst rq;
    rq.ServiceUrl = QString::fromStdString(server.Url());
    try {
        rq.Execute(QStringLiteral("p"));
        FAIL() << "no exception";
    } catch (const ECallCancelled&) {
        FAIL() << "the wait was cancelled instead of failing by itself";
    } catch (const EHttpError& e) {
        // A plain sentence first, then where and why.
        EXPECT_EQ(std::string(e.what()).rfind(kUnreachable, 0), 0u) << e.what();
        EXPECT_NE(std::string(e.what()).find("(" + server.Url() + ")"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Timeout"), std::string::npos) << e.what();
        // NoAccept starts no worker, so this confirms that no connection was ever taken.
        EXPECT_EQ(server.Accepted(), 0);
    }
}

} // namespace
