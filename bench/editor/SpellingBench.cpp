// Spelling on a 200 KB page: checking it whole (with the dictionary's
// answers already known, and with a dictionary just loaded), and one typed
// key with everything the idle check then does for it.

#include "TSourceEdit.h"
#include "TSpellChecker.h"
#include "TSpellMarker.h"
#include "TframeHtmlEdit.h"

#include <QFile>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

namespace {
constexpr int PageBytes = 200 * 1024;
const QString Language = QStringLiteral("en_US");

// Prose of the dictionary's own words, many of them different as on a real
// site, every fiftieth misspelt, in paragraphs with links and images.
QString SpellingPage()
{
    QStringList vocabulary;
    QFile dic(QStringLiteral("/usr/share/hunspell/en_US.dic"));
    if (dic.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> lines = dic.readAll().split('\n');
        for (int i = 1; i < lines.size() && vocabulary.size() < 8000; i += 6) {
            const QString word = QString::fromUtf8(lines[i].split('/').first()).trimmed();
            if (word.size() > 1 && word.at(0).isLower())
                vocabulary << word;
        }
    }
    if (vocabulary.isEmpty())
        vocabulary << QStringLiteral("text");
    QString page;
    page.reserve(PageBytes + 1024);
    quint32 seed = 12345;
    int words = 0;
    while (page.size() < PageBytes) {
        page += QStringLiteral("<p class=\"body\">");
        for (int w = 0; w < 40; ++w) {
            seed = seed * 1103515245u + 12345u;
            const double r = static_cast<double>((seed >> 8) & 0xFFFF) / 65536.0;
            QString word = vocabulary[static_cast<int>(vocabulary.size() * r * r * r)];
            if (++words % 50 == 0)
                word += QStringLiteral("xq");
            page += word + QLatin1Char(' ');
            if (w == 20)
                page += QStringLiteral("<a href=\"http://example.com/page\">link</a> <img src=\"a.jpg\" alt=\"a picture\"> ");
        }
        page += QStringLiteral("</p>\r\n");
    }
    return page;
}

struct TFixture
{
    TFixture()
    {
        Frame = std::make_unique<TframeHtmlEdit>();
        Frame->resize(800, 600);
        Frame->show();
        Frame->Spelling()->SetLanguage(Language);
    }
    std::unique_ptr<TframeHtmlEdit> Frame;
};

// range(0) = 1: the dictionary loaded afresh before each run, so that no
// word's answer is known yet.
void CheckWholePage(benchmark::State& state)
{
    TFixture f;
    const QString page = SpellingPage();
    for (auto _ : state) {
        state.PauseTiming();
        if (state.range(0)) {
            TSpelling::Instance().SetFolders(TSpelling::Instance().Folders());
            TSpelling::Instance().Checker(Language);
            f.Frame->Spelling()->SetLanguage(QString());
            f.Frame->Spelling()->SetLanguage(Language);
        }
        f.Frame->SetText(page);
        state.ResumeTiming();
        f.Frame->Spelling()->CheckAll();
    }
    state.SetBytesProcessed(state.iterations() * PageBytes);
}
BENCHMARK(CheckWholePage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A key typed in the middle of the page, then the idle slices it causes
// until every line is checked again.
void TypeKeyWithChecking(benchmark::State& state)
{
    TFixture f;
    f.Frame->SetText(SpellingPage());
    f.Frame->Spelling()->CheckAll();
    TSourceEdit& editor = *f.Frame->Editor();
    editor.setCursorPosition(editor.lines() / 2, 30);
    editor.ensureCursorVisible();
    for (auto _ : state) {
        QTest::keyClick(&editor, Qt::Key_X);
        while (f.Frame->Spelling()->Pending())
            f.Frame->Spelling()->RunSlice();
    }
}
BENCHMARK(TypeKeyWithChecking)->Unit(benchmark::kMillisecond);
} // namespace
