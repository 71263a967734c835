// Building the site tree from the page list: a website of 2,000 and one of
// 20,000 pages over three levels. The build must grow linearly with the
// pages: the larger one may take at most 12 times the smaller, and under
// 50 ms.

#include "TPageList.h"
#include "TSiteTreeModel.h"
#include "TframeSiteTree.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <random>

namespace {

// Per level-1 page 7 children with 6 children each: 50 pages per section,
// listed in a shuffled order as a server may send them. The pages are made
// in list order, as reading a reply makes them.
TPageList Website(int pages)
{
    struct TPlace
    {
        int Level;
        QString Url1, Url2, Url3;
    };
    std::vector<TPlace> places;
    for (int a = 0; a < pages / 50; ++a) {
        const QString u1 = QStringLiteral("section-%1").arg(a);
        places.push_back({1, u1, {}, {}});
        for (int b = 0; b < 7; ++b) {
            const QString u2 = QStringLiteral("topic-%1").arg(b);
            places.push_back({2, u1, u2, {}});
            for (int c = 0; c < 6; ++c)
                places.push_back({3, u1, u2, QStringLiteral("article-%1").arg(c)});
        }
    }
    std::shuffle(places.begin(), places.end(), std::mt19937(2024));
    TPageList list;
    for (const TPlace& s : places) {
        auto p = std::make_shared<TPageProps>();
        p->PageId = list.Count() + 1;
        p->PageThreadId = p->PageId;
        p->PageLevel = s.Level;
        p->PageUrl1 = QString(s.Url1.constData(), s.Url1.size()); // own copies, as read from a reply
        p->PageUrl2 = QString(s.Url2.constData(), s.Url2.size());
        p->PageUrl3 = QString(s.Url3.constData(), s.Url3.size());
        p->MenuTitle = s.Level == 1 ? p->PageUrl1 : s.Level == 2 ? p->PageUrl2 : p->PageUrl3;
        list.Append(std::move(p));
    }
    return list;
}

void BM_BuildSiteTree(benchmark::State& state)
{
    TPageList pages = Website(static_cast<int>(state.range(0)));
    const int select = pages[pages.Count() / 2].PageId;
    for (auto _ : state) {
        TSiteTreeModel tree = BuildSiteTree(pages, select);
        benchmark::DoNotOptimize(tree.Selected);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * pages.Count());
}
// For reference: only reading what the build reads of each page (level,
// id, two segments) and writing PageOrder back, with no tree. Its growth
// from 2,000 to 20,000 pages is what the caches alone add.
void BM_ReadPagesOnly(benchmark::State& state)
{
    TPageList pages = Website(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::size_t sum = 0;
        for (int i = 0; i < pages.Count(); ++i) {
            const TPageProps& p = pages[i];
            sum += static_cast<std::size_t>(p.PageId + p.PageLevel);
            for (const QChar c : p.PageUrl1)
                sum += c.unicode();
            for (const QChar c : p.PageUrl2)
                sum += c.unicode();
        }
        for (int i = pages.Count() - 1; i >= 0; --i)
            pages[i].PageOrder = 2 * (i + 1);
        benchmark::DoNotOptimize(sum);
    }
}

// The frame's build: the same tree with its nodes made as tree items.
void BM_FrameBuild(benchmark::State& state)
{
    TframeSiteTree frame;
    frame.Pages() = Website(static_cast<int>(state.range(0)));
    const int select = frame.Pages()[frame.Pages().Count() / 2].PageId;
    for (auto _ : state)
        benchmark::DoNotOptimize(frame.Build(select, false));
}
BENCHMARK(BM_FrameBuild)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Repetitions(3);

// The machine is shared: each size is measured several times and its
// fastest run counts, the one least disturbed by other work.
BENCHMARK(BM_BuildSiteTree)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Repetitions(7);
BENCHMARK(BM_ReadPagesOnly)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Repetitions(7);

class TSummary : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> Milliseconds; // fastest run by benchmark and size

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& r : runs) {
            if (r.run_type != Run::RT_Iteration)
                continue;
            const std::string name = r.run_name.function_name + "/" + r.run_name.args;
            const double ms = r.GetAdjustedRealTime(); // in the unit set above
            const auto it = Milliseconds.find(name);
            if (it == Milliseconds.end() || ms < it->second)
                Milliseconds[name] = ms;
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TSummary summary;
    benchmark::RunSpecifiedBenchmarks(&summary);
    const double small = summary.Milliseconds["BM_BuildSiteTree/2000"];
    const double large = summary.Milliseconds["BM_BuildSiteTree/20000"];
    if (small <= 0 || large <= 0)
        return 0; // a filter left one of them out
    std::printf("\nsite tree build, three levels (fastest of the runs)\n");
    std::printf("   2,000 pages  %8.3f ms\n", small);
    std::printf("  20,000 pages  %8.3f ms   (goal < 50)\n", large);
    std::printf("  ratio         %8.2f      (goal <= 12)\n", large / small);
    const double readSmall = summary.Milliseconds["BM_ReadPagesOnly/2000"];
    const double readLarge = summary.Milliseconds["BM_ReadPagesOnly/20000"];
    if (readSmall > 0 && readLarge > 0)
        std::printf("  reading the pages alone: %.3f ms and %.3f ms, ratio %.2f\n", readSmall, readLarge,
                    readLarge / readSmall);
    const double frameSmall = summary.Milliseconds["BM_FrameBuild/2000"];
    const double frameLarge = summary.Milliseconds["BM_FrameBuild/20000"];
    if (frameSmall > 0 && frameLarge > 0)
        std::printf("  the frame's build with its tree items: %.2f ms and %.2f ms, ratio %.2f\n", frameSmall,
                    frameLarge, frameLarge / frameSmall);
    return 0;
}
