// The live preview pane in a browser against the reference service: the
// page updated in place from the editor with the website's style sheet and
// pictures, no web-service call from any update, the sheet read once per
// website and again after it was written, a pending update cancelled by the
// next edit, a click putting the caret at the clicked element's source, the
// page's scripts off until allowed, links kept out of the pane, and the
// switch and divider remembered.

#include "TCallFaults.h"
#include "TLivePreview.h"
#include "TLivePreviewView.h"
#include "TLiveSheets.h"
#include "TLiveSplit.h"
#include "TMessages.h"
#include "TScriptedResponder.h"
#include "TServiceSettings.h"
#include "TSiteCssCalls.h"
#include "TSourceEdit.h"
#include "TSourceMarks.h"
#include "TTempSettings.h"
#include "TTestServer.h"
#include "TUserOptions.h"

#include <QAction>
#include <QDesktopServices>
#include <QEventLoop>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Website id shared by every test here: the pane, the sheet cache and the sheet read and write
// calls all use it. The first test forgets it in TLiveSheets so that its own first read is
// counted.
constexpr int GardenId = 1;
// Milliseconds, used for every signal wait and QTRY timeout in this file. A wait that runs out
// fails the check instead of hanging the run.
const int Patience = 30000; // a browser starting on a loaded machine

// Catches what the pane hands to the default browser.
class TUrlCatcher : public QObject
{
    Q_OBJECT
public:
    // URLs passed to Open, in the order they arrive; the link test expects exactly one.
    QList<QUrl> Opened;
public slots:
    // Must stay a slot named Open. QDesktopServices::setUrlHandler gets this name as a string and
    // calls it through the meta-object system, which needs Q_OBJECT and the moc include at the end
    // of the file.
    void Open(const QUrl& url) { Opened << url; }
};

// Each test gets a fresh editor, scripted responder and pane, while one test server serves every
// test of the suite.
class LivePreviewPane : public ::testing::Test
{
protected:
    // Created once before the first test; SetUp reads its data and base addresses for every test.
    static void SetUpTestSuite() { Server = new TTestServer; }
    // The pointer is reset so nothing reaches the deleted server after the suite.
    static void TearDownTestSuite()
    {
        delete Server;
        Server = nullptr;
    }

    // The service address and responder are set before any pane exists, so the pane's first sheet
    // read goes to the test server and any message lands in Answers instead of a dialog.
    void SetUp() override
    {
        DataServiceUrl = Server->DataUrl();
        PreviewPrefix = Server->BaseUrl() + QStringLiteral("/sites/");
        // The responder in place before the test is kept so TearDown can put it back.
        Previous = SetMsgResponder(&Answers);
        Editor = std::make_unique<TSourceEdit>();
        // Default content is a classed paragraph and a picture at a path relative to the website,
        // which the pane must resolve against Base(). Tests that need other text call LoadText
        // again before Open.
        Editor->LoadText(QStringLiteral("<p class=\"x\">Hello</p>\r\n<p><img src=\"images/photos/garden.gif\"></p>"));
    }
    // The pane is destroyed first because it was built on a reference to *Editor; the responder is
    // restored last.
    void TearDown() override
    {
        Pane.reset();
        Editor.reset();
        SetMsgResponder(Previous);
    }

    QString Base() const
    {
        // The website's preview address: the server's /sites/ prefix joined with the website's
        // name. The picture check expects relative images to come from this folder.
        return TLivePage::BaseAddress(PreviewPrefix, QStringLiteral("demo-garden.example"));
    }

    TLivePreview& Open()
    {
        // The pane calls this for each update, and it reads Heading and the editor's text at that
        // moment. Changing Heading between updates therefore changes the shown heading.
        Pane = std::make_unique<TLivePreview>(*Editor, [this] {
            TLivePageParts parts;
            parts.Heading = Heading;
            parts.Content = Editor->Text();
            return parts;
        });
        Pane->resize(700, 500);
        Pane->SetWebsite(GardenId, Base());
        // The spy exists before show, so an update emitted during show is not missed.
        QSignalSpy updated(Pane.get(), &TLivePreview::Updated);
        Pane->show();
        // Waits only when nothing came yet; a second wait would block for an update that may never
        // follow.
        if (updated.isEmpty())
            EXPECT_TRUE(updated.wait(Patience)) << "the first update";
        return *Pane;
    }

    // Runs the script in the application world, which page scripts do not share, and spins a local
    // event loop until the result callback fires. Numbers, strings, booleans and arrays come back
    // as QVariant values, and window variables set here stay for later calls on the same page.
    QVariant Js(const QString& script)
    {
        QVariant result;
        QEventLoop loop;
        Pane->View()->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                                            [&](const QVariant& v) {
                                                result = v;
                                                loop.quit();
                                            });
        // Returns only after the callback has run, so result and loop, captured by reference, are
        // still alive when the callback writes them.
        loop.exec();
        return result;
    }

    // Appends text at the end of the editor and waits for the resulting update. An ASSERT failure
    // here returns from this helper only, and the calling test carries on.
    void TypeAndWait(const QString& text)
    {
        QSignalSpy updated(Pane.get(), &TLivePreview::Updated);
        // The caret goes to the end so typed text follows the existing content; size() is cast
        // because the caret takes an int.
        Editor->SetCaretChar(static_cast<int>(Editor->Text().size()));
        Editor->TypeText(text);
        // Every test requests the update with Schedule after typing. It starts the pause timer
        // that ANewEditCancelsThePendingUpdate checks.
        Pane->Schedule();
        ASSERT_TRUE(updated.wait(Patience));
    }

    static TTestServer* Server;
    // Records every message raised while a test runs; BrokenHtmlShowsAsTheBrowserShowsIt expects
    // none.
    TScriptedResponder Answers;
    TMsgResponder* Previous = nullptr;
    std::unique_ptr<TSourceEdit> Editor;
    // Reset explicitly in TearDown before Editor, because the pane refers to the editor.
    std::unique_ptr<TLivePreview> Pane;
    // Read by Open's parts callback at each update, not captured once.
    QString Heading = QStringLiteral("Welcome");
};

TTestServer* LivePreviewPane::Server = nullptr;

TEST_F(LivePreviewPane, ShowsTheEditedPageStyledAndNeverCallsTheServiceWhileTyping)
{
    // Forgetting the website's sheet makes Open read it afresh, so exactly one data-service call
    // is expected there.
    TLiveSheets::Instance().Forget(GardenId);
    TCallFaults::ResetCount();
    Open();
    EXPECT_EQ(TCallFaults::Count(), 1) << "the style sheet, read once";
    EXPECT_EQ(Js(QStringLiteral("document.querySelector('.content h1').textContent")).toString(),
              QStringLiteral("Welcome"));
    // The colour comes from the style sheet the test server holds for this website, which shows
    // the sheet is applied and not just read.
    EXPECT_EQ(Js(QStringLiteral("getComputedStyle(document.body).backgroundColor")).toString(),
              QStringLiteral("rgb(244, 241, 234)"))
        << "the website's own style sheet";

    // From here every call is counted: two updates, one with a changed heading, must make none.
    TCallFaults::ResetCount();
    TypeAndWait(QStringLiteral("<p id=\"typed\">Fresh words</p>"));
    Heading = QStringLiteral("New heading");
    TypeAndWait(QStringLiteral("<b>more</b>"));
    EXPECT_EQ(Js(QStringLiteral("document.getElementById('typed').textContent")).toString(),
              QStringLiteral("Fresh words"));
    EXPECT_EQ(Js(QStringLiteral("document.querySelector('.content h1').textContent")).toString(),
              QStringLiteral("New heading"));
    EXPECT_EQ(TCallFaults::Count(), 0) << "an update never calls the data service";

    // The picture comes from the service's images folder.
    QTRY_VERIFY_WITH_TIMEOUT(Js(QStringLiteral("(function(){var i=document.querySelector('img');"
                                                "return i.complete&&i.naturalWidth>0;})()"))
                                 .toBool(),
                             Patience);
    // The relative src, resolved against Base(), lands in the website's images folder on the test
    // server.
    EXPECT_TRUE(Js(QStringLiteral("document.querySelector('img').src"))
                    .toString()
                    .startsWith(Server->BaseUrl() + QStringLiteral("/sites/demo-garden.example/images/")));

    // A second pane of the same website reads nothing.
    TCallFaults::ResetCount();
    // A second editor and pane on the same id, with empty parts. The count is checked right after
    // show, without waiting for an update.
    TSourceEdit other;
    TLivePreview second(other, [] { return TLivePageParts(); });
    second.SetWebsite(GardenId, Base());
    second.show();
    EXPECT_EQ(TCallFaults::Count(), 0) << "the sheet is read once per website";
}

TEST_F(LivePreviewPane, StyleSheetReadAgainAfterItWasWritten)
{
    // Open reads the sheet once; the count is reset after it so only the calls below are counted.
    Open();
    TCallFaults::ResetCount();
    // Each read and each write is one counted call, so after this read and the other sheet's write
    // the count is 2.
    const QString before = TSiteCssCalls::ReadSheet(GardenId, QStringLiteral("css/style.css"));
    TSiteCssCalls::WriteSheet(GardenId, QStringLiteral("css/ie6.css"), QStringLiteral("p{}\r\n"));
    EXPECT_EQ(TCallFaults::Count(), 2) << "another sheet written: nothing read again";

    // Appends a body rule to the sheet the pane uses. This write is call 3, and the pane must not
    // read during it.
    TSiteCssCalls::WriteSheet(GardenId, QStringLiteral("css/style.css"),
                              before + QStringLiteral("\r\nbody { background: #010203; }\r\n"));
    EXPECT_EQ(TCallFaults::Count(), 3) << "not read in the middle of the command that wrote it";
    // Polled because the pane reads the sheet again only after the write command has returned;
    // that re-read is call 4.
    QTRY_COMPARE_WITH_TIMEOUT(Js(QStringLiteral("getComputedStyle(document.body).backgroundColor")).toString(),
                              QStringLiteral("rgb(1, 2, 3)"), Patience);
    EXPECT_EQ(TCallFaults::Count(), 4) << "the written sheet read once more";
    TCallFaults::ResetCount();
    // After the re-read, an edit again reads nothing.
    TypeAndWait(QStringLiteral("x"));
    EXPECT_EQ(TCallFaults::Count(), 0);
    // Puts the server's sheet back as it was, so later tests see the original colours.
    TSiteCssCalls::WriteSheet(GardenId, QStringLiteral("css/style.css"), before);
}

TEST_F(LivePreviewPane, OnlyTheChangedPiecesAreReplacedAndTheMarksFollow)
{
    // Three paragraphs, the last with a child element, so edits can be made before, inside and
    // after pieces.
    Editor->LoadText(QStringLiteral("<p id=\"a\">A</p>\r\n<p id=\"b\">B</p>\r\n<p id=\"c\">C <i>i</i></p>"));
    Open();
    // Stored in the application world's window. A node taken out and put back in would no longer
    // be identical to these.
    Js(QStringLiteral("window.keptA=document.getElementById('a');window.keptC=document.getElementById('c');"));
    // data-lp holds the source offset of an element's start tag, read back as an int.
    const auto markOf = [&](const char* selector) {
        return Js(QStringLiteral("document.querySelector('%1').getAttribute('data-lp')").arg(QLatin1String(selector)))
            .toString()
            .toInt();
    };
    // After each edit, the marks of #c and its <i> must equal their current offsets in the text,
    // and nodes a and c must still be the original objects.
    const auto check = [&](const char* why) {
        const QString text = Editor->Text();
        EXPECT_EQ(markOf("#c"), text.indexOf(QStringLiteral("<p id=\"c\""))) << why;
        EXPECT_EQ(markOf("#c i"), text.indexOf(QStringLiteral("<i>"))) << why;
        EXPECT_EQ(Js(QStringLiteral("window.keptC===document.getElementById('c')")).toBool(), true)
            << why << ": a piece after the change was put in again";
        EXPECT_EQ(Js(QStringLiteral("window.keptA===document.getElementById('a')")).toBool(), true) << why;
    };

    QSignalSpy updated(Pane.get(), &TLivePreview::Updated);
    // One past the B, so the words land inside paragraph b. <p id="c" moves from offset 34 to 40,
    // and its mark must follow.
    Editor->SetCaretChar(static_cast<int>(Editor->Text().indexOf(QStringLiteral("B</p>"))) + 1);
    Editor->TypeText(QStringLiteral(" typed"));
    Pane->Schedule();
    ASSERT_TRUE(updated.wait(Patience));
    EXPECT_EQ(Js(QStringLiteral("document.getElementById('b').textContent")).toString(), QStringLiteral("B typed"));
    check("text typed in a paragraph");

    // Inserting before c adds 19 characters, which moves c's start from 40 to 59.
    Editor->SetCaretChar(static_cast<int>(Editor->Text().indexOf(QStringLiteral("<p id=\"c\""))));
    Editor->TypeText(QStringLiteral("<h3 id=\"n\">New</h3>"));
    Pane->Schedule();
    ASSERT_TRUE(updated.wait(Patience));
    EXPECT_EQ(Js(QStringLiteral("document.getElementById('n').textContent")).toString(), QStringLiteral("New"));
    check("a new element between two");

    // The browser moves a division out of a paragraph: the pieces no
    // longer match the nodes, and the whole content shows as it parses.
    Editor->SetCaretChar(static_cast<int>(Editor->Text().indexOf(QStringLiteral("A</p>"))) + 1);
    Editor->TypeText(QStringLiteral("<div id=\"d\">in</div>"));
    Pane->Schedule();
    ASSERT_TRUE(updated.wait(Patience));
    // A div cannot sit inside a p, so the browser closes the paragraph and puts the div directly
    // in the .content element. Until then the expression yields false and the poll goes on.
    QTRY_COMPARE_WITH_TIMEOUT(Js(QStringLiteral("!!document.getElementById('d') && "
                                                "document.getElementById('d').parentNode.className")).toString(),
                              QStringLiteral("content"), Patience);
    // Even after the whole content was redrawn, c's mark matches its offset.
    EXPECT_EQ(markOf("#c"), Editor->Text().indexOf(QStringLiteral("<p id=\"c\"")));
    // A later edit inside the new heading must still show, with c's mark still right.
    Editor->SetCaretChar(static_cast<int>(Editor->Text().indexOf(QStringLiteral("New"))));
    Editor->TypeText(QStringLiteral("Brand "));
    Pane->Schedule();
    ASSERT_TRUE(updated.wait(Patience));
    QTRY_COMPARE_WITH_TIMEOUT(Js(QStringLiteral("document.getElementById('n').textContent")).toString(),
                              QStringLiteral("Brand New"), Patience);
    EXPECT_EQ(markOf("#c"), Editor->Text().indexOf(QStringLiteral("<p id=\"c\"")));
}

TEST_F(LivePreviewPane, ANewEditCancelsThePendingUpdate)
{
    // Updates counts the updates shown so far; only the difference is checked.
    TLivePreview& pane = Open();
    const int before = pane.Updates();
    Editor->SetCaretChar(static_cast<int>(Editor->Text().size()));
    Editor->TypeText(QStringLiteral("a"));
    pane.Schedule();
    // Schedule starts the pause timer instead of updating at once.
    EXPECT_TRUE(pane.PauseTimer().isActive());
    Editor->TypeText(QStringLiteral("b"));
    // A second Schedule within the pause restarts the same timer instead of queueing another
    // update.
    pane.Schedule();
    // The spy can be made this late because the timer cannot fire before wait runs the event loop.
    QSignalSpy updated(&pane, &TLivePreview::Updated);
    ASSERT_TRUE(updated.wait(Patience));
    EXPECT_FALSE(pane.PauseTimer().isActive()) << "nothing else pending";
    EXPECT_EQ(pane.Updates(), before + 1) << "two edits within the pause: one update";
    // The single update showed both edits.
    EXPECT_TRUE(pane.ShownContent().endsWith(QStringLiteral("ab")));
}

TEST_F(LivePreviewPane, AClickPutsTheCaretAtTheClickedElementsSource)
{
    // The fixed 40-pixel height leaves room below the text, where the click at top+30 hits the
    // paragraph rather than the link.
    Editor->LoadText(QStringLiteral("<h2>Top</h2>\r\n<p>First</p>\r\n<p id=\"second\" style=\"height:40px\">Second "
                                    "<a href=\"http://example.org/x\" id=\"link\">out</a></p>"));
    Open();
    const QVariantList box =
        Js(QStringLiteral("(function(){var r=document.getElementById('second').getBoundingClientRect();"
                          "return [r.left+3,r.top+30];})()"))
            .toList();
    ASSERT_EQ(box.size(), 2);
    // Mouse events go to the view's focus proxy, the widget that renders the page, not to the view
    // itself.
    QWidget* target = Pane->View()->focusProxy();
    ASSERT_TRUE(target);
    const QPoint at(qRound(box[0].toDouble()), qRound(box[1].toDouble()));
    QSignalSpy placed(Pane.get(), &TLivePreview::CaretPlaced);
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_TRUE(placed.wait(Patience));
    const QString text = Editor->Text();
    const int tag = static_cast<int>(text.indexOf(QStringLiteral("<p id=\"second\"")));
    // CaretPlaced carries the caret position worked out from the clicked element's start tag.
    EXPECT_EQ(placed.at(0).at(0).toInt(), TSourceMarks::CaretFor(text, tag));
    // The editor caret lands at the paragraph's first text, just past its start tag.
    EXPECT_EQ(Editor->CaretChar(), static_cast<int>(text.indexOf(QStringLiteral("Second "))));

    // A link goes to the default browser; the pane keeps its page.
    TUrlCatcher catcher;
    // http URLs opened through QDesktopServices go to catcher.Open instead of a browser. The
    // handler is removed again once the click has been seen.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "Open");
    const QVariantList link =
        Js(QStringLiteral("(function(){var r=document.getElementById('link').getBoundingClientRect();"
                          "return [r.left+2,r.top+2];})()"))
            .toList();
    ASSERT_EQ(link.size(), 2);
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier,
                      QPoint(qRound(link[0].toDouble()), qRound(link[1].toDouble())));
    // Polled because the page handles the click asynchronously.
    QTRY_COMPARE_WITH_TIMEOUT(catcher.Opened.size(), 1, Patience);
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    EXPECT_EQ(catcher.Opened.at(0), QUrl(QStringLiteral("http://example.org/x")));
    // #second still exists, so the pane did not navigate to the link.
    EXPECT_EQ(Js(QStringLiteral("document.getElementById('second') !== null")).toBool(), true)
        << "still the preview, not the link's page";
}

TEST_F(LivePreviewPane, PageScriptsRunOnlyWhenAllowed)
{
    // The inline script would change s to 'ran'; with scripts off it keeps 'quiet'.
    Editor->LoadText(QStringLiteral("<p id=\"s\">quiet</p><script>document.getElementById('s').textContent="
                                    "'ran';</script><p id=\"t\" onclick=\"this.textContent='clicked'\">t</p>"));
    TLivePreview& pane = Open();
    EXPECT_EQ(Js(QStringLiteral("document.getElementById('s').textContent")).toString(), QStringLiteral("quiet"));

    // One spy serves both toggles, because each wait returns at the next Updated after those
    // already recorded.
    QSignalSpy updated(&pane, &TLivePreview::Updated);
    // Switching scripts on updates the page again, and this time the inline script runs.
    pane.View()->ScriptsAction()->setChecked(true);
    ASSERT_TRUE(updated.wait(Patience));
    EXPECT_EQ(Js(QStringLiteral("document.getElementById('s').textContent")).toString(), QStringLiteral("ran"));

    // Switching them off shows the page again without running the script.
    pane.View()->ScriptsAction()->setChecked(false);
    ASSERT_TRUE(updated.wait(Patience));
    EXPECT_EQ(Js(QStringLiteral("document.getElementById('s').textContent")).toString(), QStringLiteral("quiet"));
}

TEST_F(LivePreviewPane, BrokenHtmlShowsAsTheBrowserShowsIt)
{
    // Unclosed, misnested and stray tags; the pane shows whatever the browser's parser makes of
    // them.
    Editor->LoadText(QStringLiteral("<div><p>open <b>never closed <i>x</div></span><table><td>cell"));
    TLivePreview& pane = Open();
    EXPECT_EQ(Js(QStringLiteral("document.querySelector('td').textContent.trim()")).toString(),
              QStringLiteral("cell"));
    // An unfinished tag at the end must still produce an update.
    TypeAndWait(QStringLiteral("<p"));
    EXPECT_GE(pane.Updates(), 2);
    // No message may have been raised; on failure the recorded texts are printed, joined by |.
    EXPECT_TRUE(Answers.Texts().isEmpty()) << Answers.Texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(LivePreviewPane, TheSwitchAndTheDividerAreRemembered)
{
    TTempSettings settings;
    {
        // The first split lives in this block, so it is destroyed before the options are loaded
        // again.
        TLiveSplit split(new QWidget, *Editor, [] { return TLivePageParts(); });
        split.resize(1000, 400);
        split.show();
        // The browser pane is created only when the preview is switched on.
        EXPECT_EQ(split.Preview(), nullptr) << "no browser until the preview is wanted";
        split.SetOn(true);
        ASSERT_NE(split.Preview(), nullptr);
        // setSizes does not emit splitterMoved, so the signal is emitted by hand. It starts the
        // divider timer, whose timeout saves the share.
        split.setSizes({300, 700});
        QSignalSpy saved(&split.DividerTimer(), &QTimer::timeout);
        emit split.splitterMoved(300, 1);
        ASSERT_TRUE(saved.wait(Patience));
    }
    TUserOptions options;
    options.Load();
    EXPECT_TRUE(options.LivePreviewOn);
    // The split is 1000 wide, so a divider at 300 gives a saved share of about 300, checked with a
    // margin.
    EXPECT_NEAR(options.LivePreviewShare, 300, 10);

    TLiveSplit again(new QWidget, *Editor, [] { return TLivePageParts(); });
    again.resize(1000, 400);
    again.show();
    // ApplyRemembered restores the switch and the divider from the saved options.
    again.ApplyRemembered();
    EXPECT_TRUE(again.IsOn());
    // Polled because sizes are known only after layout.
    QTRY_VERIFY(again.sizes().value(0) > 0);
    // The first pane's share in thousandths. For sizes 297 and 697, 297 * 1000 / 994 is 298 in
    // integer arithmetic.
    EXPECT_NEAR(again.sizes()[0] * 1000 / (again.sizes()[0] + again.sizes()[1]), 300, 20);
    // Switching off is saved at once, so the next Load sees it without waiting for a timer.
    again.SetOn(false);
    options.Load();
    EXPECT_FALSE(options.LivePreviewOn);
}

} // namespace

#include "LivePreviewPaneTest.moc"
