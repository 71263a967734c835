// The live preview beside a 200 KB page: the time from the end of the pause
// after the last keystroke to the updated preview painted (the second
// animation frame after the update has run), the keystroke latency in the
// editor with the preview on, and the assembly of the page alone. Goals:
// under 100 ms and under 16 ms.

#include "TBenchTiming.h"
#include "TGuardedApplication.h"
#include "TLivePage.h"
#include "TLivePreview.h"
#include "TLivePreviewView.h"
#include "TLiveSplit.h"
#include "TSourceEdit.h"
#include "TTempSettings.h"

#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include <cstdio>

namespace {

constexpr int PageBytes = 200 * 1024;

// About 200 KB of the markup pages hold: headings, paragraphs with inline
// elements, lists and a table now and then.
QString Page()
{
    QString page;
    page.reserve(PageBytes + 1024);
    for (int i = 0; page.size() < PageBytes; ++i) {
        page += QStringLiteral("<h2>Section %1</h2>\r\n<p class=\"body\">Plants grown on our <b>own</b> nursery, "
                               "tools that <a href=\"page-%1.html\">last</a> and advice from people who "
                               "<i>garden</i>.</p>\r\n")
                    .arg(i);
        if (i % 5 == 0)
            page += QStringLiteral("<ul><li>Seeds</li><li>Bulbs</li><li>Trees</li></ul>\r\n");
        if (i % 20 == 0)
            page += QStringLiteral("<table><tr><td>Spring</td><td>Summer</td></tr></table>\r\n");
    }
    return page;
}

// Runs the event loop until the signal comes, at most 30 s.
template <class TSender, class TSignal> bool WaitFor(TSender* sender, TSignal signal)
{
    QEventLoop loop;
    bool came = false;
    const auto c = QObject::connect(sender, signal, &loop, [&] {
        came = true;
        loop.quit();
    });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(c);
    return came;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    TGuardedApplication app(argc, argv);
    TTempSettings settings;

    TSourceEdit editor;
    editor.LoadText(Page());
    std::printf("page: %lld KB\n", static_cast<long long>(editor.Text().size() / 1024));
    const auto parts = [&] {
        TLivePageParts p;
        p.Heading = QStringLiteral("Home");
        p.Content = editor.Text();
        return p;
    };

    const double assembly = MedianMs(15, [&] {
        const TLivePageParts p = parts();
        const QString script = TLivePage::UpdateScript(TLivePage::Body(p), 100, false);
        if (script.isEmpty())
            std::printf("!");
    });

    TLiveSplit split(new QWidget, editor, parts);
    split.resize(1400, 800);
    split.show();
    // No website to read a style sheet from: the page is shown plainly.
    split.SetWebsite(0, QStringLiteral("http://127.0.0.1:9/sites/bench.example/"));
    split.SetOn(true);
    TLivePreview& pane = *split.Preview();
    if (pane.Updates() == 0 && !WaitFor(&pane, &TLivePreview::Updated)) {
        std::printf("the preview never showed the page\n");
        return 1;
    }
    QWebEnginePage* page = pane.View()->page();

    // Painted: the page's title set from the second animation frame after
    // the update's script has run, then reported by the browser.
    int frame = 0;
    const auto painted = [&] {
        page->runJavaScript(QStringLiteral("requestAnimationFrame(function(){requestAnimationFrame(function(){"
                                           "document.title='painted %1';});});")
                                .arg(++frame),
                            QWebEngineScript::ApplicationWorld);
        if (!WaitFor(page, &QWebEnginePage::titleChanged))
            std::printf("a frame never came\n");
    };
    const int middle = static_cast<int>(editor.Text().size()) / 2;
    // A character typed in the middle of the page, then the pause over.
    const double update = MedianMs(
        15, [&] { editor.SetCaretChar(middle); editor.TypeText(QStringLiteral("x")); },
        [&] {
            pane.UpdateNow();
            painted();
        });
    // The heading typed in, and the left content turned on and off: the
    // whole body again.
    QString heading = QStringLiteral("Home");
    bool left = false;
    const auto partsWithHeading = [&] {
        TLivePageParts p = parts();
        p.Heading = heading;
        p.ShowLeft = left;
        p.Left = QStringLiteral("<p>Opening hours</p>");
        return p;
    };
    TLivePreview whole(editor, partsWithHeading);
    whole.resize(1400, 800);
    whole.SetWebsite(0, QStringLiteral("http://127.0.0.1:9/sites/bench.example/"));
    whole.show();
    if (whole.Updates() == 0)
        WaitFor(&whole, &TLivePreview::Updated);
    const double headed = MedianMs(
        15, [&] { heading += QLatin1Char('!'); },
        [&] {
            whole.UpdateNow();
            WaitFor(&whole, &TLivePreview::Updated);
        });
    const double full = MedianMs(
        7, [&] { left = !left; },
        [&] {
            whole.UpdateNow();
            WaitFor(&whole, &TLivePreview::Updated);
        });
    whole.hide();

    // A keystroke as the editor handles it with the preview waiting behind.
    editor.setFocus();
    editor.SetCaretChar(static_cast<int>(editor.Text().size()) / 2);
    QObject::connect(&editor, &TSourceEdit::TextEdited, &split, &TLiveSplit::Changed);
    const double key = MedianMs(51, [&] { QTest::keyClick(&editor, Qt::Key_A); });
    const bool pending = pane.PauseTimer().isActive();

    std::printf("assemble the page and its update script: %.1f ms (median of 15)\n", assembly);
    std::printf("last keystroke (after the pause) to the updated preview painted: %.1f ms (median of 15; goal "
                "< 100 ms)\n",
                update);
    std::printf("the heading typed in, laid out: %.1f ms (median of 15)\n", headed);
    std::printf("the whole page again (the left content turned on or off), laid out: %.1f ms (median of 7)\n",
                full);
    std::printf("keystroke in the editor with the preview on: %.2f ms (median of 51; goal < 16 ms)%s\n", key,
                pending ? "; the update waits for the pause" : "");
    return 0;
}
