// The articles window against the local reference service, offscreen, on an
// articles page of 100,000 articles listed 25 to a page: changing to a list
// page (the page table, the entries, the page box and the first article),
// the last one included; opening an article of 200 KB; saving one (the
// change check, the save, the list and the article read again). Prints
// median wall times.

#include "RegisterArticlesModule.h"
#include "TArticleCalls.h"
#include "TArticlesPaging.h"
#include "TMainMenus.h"
#include "TMainWindowBench.h"
#include "TMessages.h"
#include "TPageInfo.h"
#include "TServiceSettings.h"
#include "TShowStatus.h"
#include "TTempSettings.h"
#include "TTestServer.h"
#include "TUserOptions.h"
#include "TframeArticle.h"
#include "TframeSiteTree.h"
#include "TfrmArts.h"
#include "TfrmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kArticles = 100000;

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PrepareBench();
    TTempSettings settings;
    TTestServer server({QStringLiteral("--demo-articles"), QString::number(kArticles)});
    TfrmMain window;
    RegisterArticlesModule(window.Host());
    DataServiceUrl = server.DataUrl();
    window.show();
    LoginAsDemo(window, 1);
    int archive = 0;
    const TPageList& pages = window.SiteTree().Pages();
    for (int i = 0; i < pages.Count(); ++i)
        if (pages[i].Url() == QLatin1String("news/archive"))
            archive = pages[i].PageThreadId;
    if (!archive) {
        std::printf("the service has no page news/archive\n");
        return 1;
    }
    TAnswerYes yes;
    SetMsgResponder(&yes);

    // An article of 200 KB at the top of the list.
    TArticleRecord large;
    large.Title = QStringLiteral("A Long Read");
    large.Slug = QStringLiteral("a-long-read");
    for (int i = 0; large.Content.size() < 200 * 1024; ++i)
        large.Content +=
            QStringLiteral("<p>Paragraph %1 of a long article about hedges and borders.</p>\r\n").arg(i);
    large.ItemDateTime = QDateTime::currentDateTime().addDays(365); // first in the list
    large.Author = QStringLiteral("Jo Marsh");
    TArticleSaveKeys keys;
    keys.PageThreadId = archive;
    keys.HeaderId = TArticleCalls::GetHeader(window.HostId(), archive);
    keys.Publish = true;
    TArticleCalls::SaveItem(window.HostId(), keys, large);

    TfrmArts arts(window.Host());
    QElapsedTimer opening;
    opening.start();
    arts.Open(archive, QStringLiteral("Archive"), 0);
    arts.show();
    QApplication::processEvents();
    const double open = static_cast<double>(opening.nsecsElapsed()) / 1e6;
    const int count = arts.Paging().PageCount();

    // Pages spread over the list, the last one every third time.
    const double change = MedianMs(15, [&](int i) {
        const int page = i % 3 == 0 ? count : 1 + (i * 977) % count;
        arts.ChangePage(page);
        QApplication::processEvents();
    });
    arts.ChangePage(1);
    const double table = MedianMs(7, [&](int) {
        TPageInfo info;
        TArticleCalls::GetCount(window.HostId(), arts.HeaderId(), 25, info);
    });
    const double items = MedianMs(7, [&](int i) {
        TArticleCalls::GetItems(window.HostId(), arts.HeaderId(), (i * 977 % count) * 25, 25);
    });
    std::printf("of which the page table %.1f ms, a list page's entries %.1f ms\n", table, items);
    std::printf("%d articles, %d list pages of %d: open the window %.1f ms; change to a list page %.1f ms "
                "(median of 15, the last page every third; goal < 300 ms)\n",
                arts.Paging().Pages().Count(), count, arts.PagingMaxRows(), open, change);

    // The long article (entry 0), each time after a short one (untimed).
    std::vector<double> reads;
    for (int i = 0; i < 15; ++i) {
        arts.Posts()->setCurrentRow(1);
        QApplication::processEvents();
        QElapsedTimer t;
        t.start();
        arts.Posts()->setCurrentRow(0);
        QApplication::processEvents();
        reads.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    std::sort(reads.begin(), reads.end());
    std::printf("open an article of %lld KB: %.1f ms (median of 15; goal < 100 ms)\n",
                static_cast<long long>(arts.Article().Collect().Content.size() / 1024),
                reads[reads.size() / 2]);

    // Saves that each read the list and the article again: save and publish
    // by turns.
    const double save = MedianMs(15, [&](int i) {
        arts.Article().TitleBox()->setText(QStringLiteral("A Long Read %1").arg(i));
        if (i % 2 == 0)
            arts.SaveChanges();
        else
            arts.Publish();
        QApplication::processEvents();
    });
    std::printf(
        "save the 200 KB article (change check, save, list and article read again): %.1f ms (median of "
        "15, save and publish by turns; goal < 500 ms)\n",
        save);
    SetMsgResponder(nullptr);
    return arts.Modified() ? 1 : 0;
}
