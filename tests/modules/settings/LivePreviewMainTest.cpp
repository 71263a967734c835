// The live preview as the user meets it in the main window: Ctrl+F12 shows
// the selected page beside its editor in the website's style with its
// pictures, typing shows without any call to the service, a save of the
// CSS window restyles it, and the switch survives a restart.

#include "TSettingsMainFixture.h"

#include "TCallFaults.h"
#include "TLivePreview.h"
#include "TLivePreviewView.h"
#include "TLiveSplit.h"
#include "TMainMenus.h"
#include "TPageTabs.h"
#include "TSourceEdit.h"
#include "TUserOptions.h"
#include "TframeHtmlEdit.h"
#include "TfrmSiteCss.h"

#include <QAction>
#include <QEventLoop>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>

namespace {

// Milliseconds allowed for every wait on the preview's browser in these tests: both the signal
// waits and the QTRY polls.
const int Patience = 30000; // a browser starting on a loaded machine

class LivePreviewMain : public TSettingsMainFixture
{
protected:
    // Preview() stays null until the preview is first turned on, so Pane() may only be called
    // after TurnOn or after checking that Preview() is not null.
    TLiveSplit& Split() const { return *Window->Tabs().splContent; }
    TLivePreview& Pane() const { return *Split().Preview(); }
    TSourceEdit& Editor() const { return *Window->Tabs().htmlEditContent->Editor(); }

    void WaitForUpdate()
    {
        // The spy only records Updated signals emitted after it is made, so call this right after
        // the action that should cause an update; an update that already finished is missed, and
        // the wait then fails after Patience.
        QSignalSpy updated(&Pane(), &TLivePreview::Updated);
        ASSERT_TRUE(updated.wait(Patience));
    }
    // runJavaScript is asynchronous, so a local event loop spins until the callback delivers the
    // value; ApplicationWorld still reads the page's DOM. There is no timeout, so a callback that
    // never comes blocks the test.
    QVariant Js(const QString& script)
    {
        QVariant result;
        QEventLoop loop;
        Pane().View()->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                                             [&](const QVariant& v) {
                                                 result = v;
                                                 loop.quit();
                                             });
        loop.exec();
        return result;
    }
    void TurnOn()
    {
        // Ctrl+F12 toggles the switch, so calling TurnOn on a preview that is already on would
        // turn it off.
        Key(Window.get(), Qt::Key_F12, Qt::ControlModifier);
        ASSERT_NE(Split().Preview(), nullptr);
        // The first render may already be done by the time the key press returns; Updates() guards
        // against waiting for a signal that has already passed.
        if (Pane().Updates() == 0)
            WaitForUpdate();
    }
    // The browser reports the computed colour as "rgb(r, g, b)", which is the form the
    // expectations compare.
    QString Background() { return Js(QStringLiteral("getComputedStyle(document.body).backgroundColor")).toString(); }
};

TEST_F(LivePreviewMain, CtrlF12ShowsThePageStyledAndTypingShowsWithoutAnyCall)
{
    Start();
    // Preview() must still be null here, before the first Ctrl+F12.
    EXPECT_EQ(Split().Preview(), nullptr) << "no browser for a user who never turns it on";
    QAction* button = Window->findChild<QAction*>(QStringLiteral("btnLivePreview"));
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->toolTip().contains(QStringLiteral("(Ctrl+F12)")));
    TurnOn();
    EXPECT_TRUE(button->isChecked());
    EXPECT_EQ(Window->Tabs().currentWidget(), Window->Tabs().TabContent);
    EXPECT_EQ(Js(QStringLiteral("document.querySelector('.content h1').textContent")).toString(),
              Window->Tabs().edtPageTitle->text());
    EXPECT_TRUE(Js(QStringLiteral("document.querySelector('.content').textContent"))
                    .toString()
                    .contains(QStringLiteral("Plants grown on our own nursery")));
    EXPECT_EQ(Background(), QStringLiteral("rgb(244, 241, 234)"));
    // Pictures finish loading after Updated, so this is polled. naturalWidth > 0 tells a decoded
    // picture from a broken one, which also reports complete.
    QTRY_VERIFY_WITH_TIMEOUT(Js(QStringLiteral("(function(){var i=document.querySelector('.content img');"
                                                "return !!i&&i.complete&&i.naturalWidth>0;})()"))
                                 .toBool(),
                             Patience);

    // The count is zeroed after the first render, so only calls made by the typing below are
    // counted.
    TCallFaults::ResetCount();
    // With the caret at character 0, the typed paragraph is inserted ahead of the existing text.
    Editor().SetCaretChar(0);
    QTest::keyClicks(&Editor(), QStringLiteral("<p id=\"new\">Typed live</p>"));
    WaitForUpdate();
    // A change of the title field also triggers an update, and the h1 in the preview follows it.
    QTest::keyClicks(Window->Tabs().edtPageTitle, QStringLiteral(" too"));
    WaitForUpdate();
    EXPECT_EQ(Js(QStringLiteral("document.getElementById('new').textContent")).toString(),
              QStringLiteral("Typed live"));
    EXPECT_TRUE(Js(QStringLiteral("document.querySelector('.content h1').textContent"))
                    .toString()
                    .endsWith(QStringLiteral(" too")));
    EXPECT_EQ(TCallFaults::Count(), 0) << "an update never calls the data service";
    EXPECT_EQ(Answers.Count(), 0) << Answers.Texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(LivePreviewMain, ASaveOfTheCssWindowRestylesThePreview)
{
    Start();
    TurnOn();
    Key(Window.get(), Qt::Key_F10);
    ASSERT_TRUE(CssWindow().isVisible());
    TSourceEdit* memo = CssWindow().Editor(0);
    memo->SetCaretChar(static_cast<int>(memo->Text().size()));
    memo->TypeText(QStringLiteral("\rbody { background: #010203; }"));
    Key(&CssWindow(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(CssWindow().Modified()) << Answers.Texts().join(QLatin1Char('|')).toStdString();
    QTRY_COMPARE_WITH_TIMEOUT(Background(), QStringLiteral("rgb(1, 2, 3)"), Patience);
}

TEST_F(LivePreviewMain, TheSwitchSurvivesARestart)
{
    Start();
    TurnOn();
    TUserOptions options;
    options.Load();
    EXPECT_TRUE(options.LivePreviewOn);
    Restart();
    Window->Menus().Login->trigger();
    ASSERT_TRUE(Window->IsLoggedIn());
    ASSERT_NE(Split().Preview(), nullptr);
    EXPECT_TRUE(Split().IsOn());
    EXPECT_TRUE(Window->findChild<QAction*>(QStringLiteral("btnLivePreview"))->isChecked());
    if (Pane().Updates() == 0)
        WaitForUpdate();
    EXPECT_EQ(Js(QStringLiteral("document.querySelector('.content h1').textContent")).toString(),
              Window->Tabs().edtPageTitle->text());
    Key(Window.get(), Qt::Key_F12, Qt::ControlModifier);
    EXPECT_FALSE(Split().IsOn());
    EXPECT_FALSE(Pane().isVisible());
    options.Load();
    EXPECT_FALSE(options.LivePreviewOn);
}

} // namespace
