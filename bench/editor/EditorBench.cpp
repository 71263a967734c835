// The editor on a 1 MB page: one backup write, one command insertion, one
// typed key with its backup, and find, find again and replace-all over
// 10,000 matches.

#include "TCurrentEditor.h"
#include "TSourceEdit.h"
#include "TframeHtmlEdit.h"

#include <QApplication>
#include <QFile>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

namespace {
constexpr int PageBytes = 1 << 20;
constexpr int Matches = 10000;

// About 1 MB of HTML lines; with needles, exactly Matches of them.
QString Page(bool needles)
{
    const QString line =
        QStringLiteral("<p class=\"body\">Lorem ipsum dolor sit amet, consectetur &amp; elit.</p>\r\n");
    const int lines = PageBytes / static_cast<int>(line.size());
    QString page;
    page.reserve(PageBytes + Matches * 8);
    for (int i = 0; i < lines; ++i) {
        page += line;
        if (needles && i % (lines / Matches) == 0 && i / (lines / Matches) < Matches)
            page += QStringLiteral("needle ");
    }
    return page;
}

struct TFixture
{
    explicit TFixture(const QString& text)
    {
        Frame = std::make_unique<TframeHtmlEdit>();
        Frame->setObjectName(QStringLiteral("htmlEditBench"));
        Frame->resize(800, 600);
        Frame->show();
        Frame->SetText(text);
        Current = std::make_unique<TCurrentEditor>(Frame.get());
        Current->SetFrame(Frame.get());
        Current->BackupId = 1;
    }
    ~TFixture() { QFile::remove(Current->BackupFileName()); }

    std::unique_ptr<TframeHtmlEdit> Frame;
    std::unique_ptr<TCurrentEditor> Current;
};

void SaveBackup(benchmark::State& state)
{
    TFixture f(Page(false));
    for (auto _ : state)
        benchmark::DoNotOptimize(f.Current->SaveBackup());
    state.SetBytesProcessed(state.iterations() * f.Frame->Text().size());
}
BENCHMARK(SaveBackup)->Unit(benchmark::kMillisecond);

// A page of 200 KB into the editor, as a page load does, with the lines
// wrapped (range(0) = 1) or not.
void LoadPage(benchmark::State& state)
{
    TFixture f{QString()};
    f.Frame->Editor()->setWrapMode(state.range(0) ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
    const QString page = Page(false).left(200 * 1024);
    for (auto _ : state) {
        f.Frame->SetText(page);
        if (state.range(1))
            QCoreApplication::processEvents();
    }
}
BENCHMARK(LoadPage)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMillisecond);

void InsertText(benchmark::State& state)
{
    TFixture f(Page(false));
    f.Frame->Editor()->SetCaretChar(PageBytes / 2);
    for (auto _ : state) {
        f.Frame->InsertText(QStringLiteral("<p style=\"text-align: center\">\r</p>"), 32);
        state.PauseTiming();
        f.Frame->Editor()->undo();
        state.ResumeTiming();
    }
}
BENCHMARK(InsertText)->Unit(benchmark::kMillisecond);

// What one key costs while typing: the key itself, the change notification
// and the backup the window writes on it.
void TypeKeyWithBackup(benchmark::State& state)
{
    TFixture f(Page(false));
    QObject::connect(f.Frame.get(), &TframeHtmlEdit::Changed, [&] { f.Current->SaveBackup(); });
    f.Frame->Editor()->SetCaretChar(PageBytes / 2);
    for (auto _ : state)
        QTest::keyClick(f.Frame->Editor(), Qt::Key_X);
}
BENCHMARK(TypeKeyWithBackup)->Unit(benchmark::kMillisecond);

void FindAndFindAgain(benchmark::State& state)
{
    TFixture f(Page(true));
    f.Current->FindText = QStringLiteral("needle");
    f.Current->ShowNotFound = false;
    int found = 0;
    for (auto _ : state) {
        f.Frame->Editor()->SetCaretChar(0);
        found = 0;
        while (f.Current->FindNext())
            ++found;
    }
    if (found != Matches)
        state.SkipWithError("wrong number of matches");
}
BENCHMARK(FindAndFindAgain)->Unit(benchmark::kMillisecond);

void ReplaceAll(benchmark::State& state)
{
    TFixture f(Page(true));
    f.Current->FindText = QStringLiteral("needle");
    f.Current->ReplaceText = QStringLiteral("pin");
    f.Current->ReplaceAll = true;
    f.Current->ShowNotFound = false;
    // The window's backup on every change: one for the whole run.
    QObject::connect(f.Frame.get(), &TframeHtmlEdit::Changed, [&] { f.Current->SaveBackup(); });
    for (auto _ : state) {
        state.PauseTiming();
        f.Frame->SetText(Page(true));
        state.ResumeTiming();
        f.Current->Replace();
    }
    if (f.Frame->Text().contains(QStringLiteral("needle")))
        state.SkipWithError("matches left");
}
BENCHMARK(ReplaceAll)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
