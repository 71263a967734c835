// Two pages of about 1 MB with 1,000 changed lines scattered over them: the
// comparison of lines and words, the comparison window from the compared
// fields to the first paint of its panes, and the two together (the goal:
// under 200 ms).

#include "TSourceEdit.h"
#include "TfrmCompare.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>

#include <benchmark/benchmark.h>

#include <memory>

namespace {
constexpr int PageBytes = 1 << 20;
constexpr int ChangedLines = 1000;

struct TPages
{
    QString Left;
    QString Right;
};

// Lines of HTML with their number in them, so that they differ as in a real
// page; every so many lines on the right one word is changed.
const TPages& Pages()
{
    static const TPages pages = [] {
        TPages p;
        const QString body =
            QStringLiteral("<p class=\"body\">Lorem ipsum dolor sit amet, %1 consectetur elit.</p>");
        const int lines = PageBytes / (body.size() + 6);
        const int every = lines / ChangedLines;
        p.Left.reserve(PageBytes + PageBytes / 8);
        p.Right.reserve(PageBytes + PageBytes / 8);
        for (int i = 0; i < lines; ++i) {
            const QString line = body.arg(i) + QStringLiteral("\r\n");
            p.Left += line;
            if (i % every == every / 2 && i / every < ChangedLines)
                p.Right += QString(line).replace(QStringLiteral("dolor"), QStringLiteral("dolores"));
            else
                p.Right += line;
        }
        return p;
    }();
    return pages;
}

std::vector<TCompareField> Compare()
{
    std::vector<TCompareField> fields;
    fields.push_back({QStringLiteral("Content"), TTextCompare(Pages().Left, Pages().Right)});
    fields.push_back(
        {QStringLiteral("Page Heading"), TTextCompare(QStringLiteral("a"), QStringLiteral("b"))});
    return fields;
}

// Notes the first paint of a widget.
class TPaintWatch : public QObject
{
public:
    bool Painted = false;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            Painted = true;
        return QObject::eventFilter(watched, event);
    }
};

// Builds and shows the window; returns it once both panes have painted, or
// nothing after ten seconds without.
std::unique_ptr<TfrmCompare> ShowUntilPainted(std::vector<TCompareField> fields)
{
    auto window = std::make_unique<TfrmCompare>();
    TPaintWatch left;
    TPaintWatch right;
    window->LeftPane()->viewport()->installEventFilter(&left);
    window->RightPane()->viewport()->installEventFilter(&right);
    window->Setup(QStringLiteral("Version 001"), QStringLiteral("The text on screen"), std::move(fields));
    window->show();
    QElapsedTimer guard;
    guard.start();
    while (!(left.Painted && right.Painted) && guard.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    window->LeftPane()->viewport()->removeEventFilter(&left);
    window->RightPane()->viewport()->removeEventFilter(&right);
    if (!(left.Painted && right.Painted))
        window.reset();
    return window;
}

// Closing the window is not part of what is timed.
void Close(benchmark::State& state, std::unique_ptr<TfrmCompare> window)
{
    state.PauseTiming();
    if (!window)
        state.SkipWithError("the window did not paint");
    window.reset();
    state.ResumeTiming();
}

void CompareOnly(benchmark::State& state)
{
    int changes = 0;
    for (auto _ : state) {
        const TTextCompare compare(Pages().Left, Pages().Right);
        changes = compare.ChangeCount();
    }
    if (changes != ChangedLines)
        state.SkipWithError("wrong number of changes");
    state.counters["changes"] = changes;
}
BENCHMARK(CompareOnly)->Unit(benchmark::kMillisecond);

void WindowToFirstPaint(benchmark::State& state)
{
    const std::vector<TCompareField> compared = Compare();
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<TCompareField> fields = compared;
        state.ResumeTiming();
        Close(state, ShowUntilPainted(std::move(fields)));
    }
}
BENCHMARK(WindowToFirstPaint)->Unit(benchmark::kMillisecond);

void CompareAndWindowToFirstPaint(benchmark::State& state)
{
    for (auto _ : state)
        Close(state, ShowUntilPainted(Compare()));
}
BENCHMARK(CompareAndWindowToFirstPaint)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Pages();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
