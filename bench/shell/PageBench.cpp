// Page editing against the local reference service, through the offscreen
// main window: loading and saving a page with 200 KB of content, and opening
// a website of 5,000 pages from the login reply to the selected page loaded.
// Prints median wall times.

#include "TMainMenus.h"
#include "TMainWindowBench.h"
#include "TPageDocument.h"
#include "TPageTabs.h"
#include "TServiceSettings.h"
#include "TTempSettings.h"
#include "TTestServer.h"
#include "TframeHtmlEdit.h"
#include "TframeSiteTree.h"
#include "TfrmMain.h"

#include <QApplication>
#include <QLineEdit>

#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PrepareBench();
    TTempSettings settings;
    TTestServer server({QStringLiteral("--demo-pages"), QStringLiteral("5000")});
    TfrmMain window;
    DataServiceUrl = server.DataUrl();
    window.show();

    // A page with 200 KB of content on the demo website.
    LoginAsDemo(window, 1);
    QString content;
    while (content.size() < 200 * 1024)
        content +=
            QStringLiteral("<p>Paragraph of the garden page with some <b>bold</b> text and a link.</p>\n");
    TPageTabs& tabs = window.Tabs();
    tabs.htmlEditContent->SetText(content);
    int n = 0;
    const double save = MedianMs(11, [&] {
        tabs.edtPageTitle->setText(QStringLiteral("Title %1").arg(n++)); // an edit; the whole page is sent
        window.Editing().Save();
    });
    const double load = MedianMs(11, [&] { window.Editing().LoadSelectedPage(); });
    std::printf(
        "page with %lld KB of content: load %.1f ms, save %.1f ms (medians of 11; goals: load < 40 ms, save < 20 ms)\n",
        static_cast<long long>(tabs.htmlEditContent->Text().size() / 1024), load, save);

    // The large website: opening it and loading its selected page.
    int largeId = 0;
    for (const auto& s : window.Websites())
        if (s.Text.startsWith(QStringLiteral("large-demo")))
            largeId = s.Id;
    if (!largeId) {
        std::printf("the service has no large demo website\n");
        return 1;
    }
    const double open = MedianMs(5, [&] { window.Commands().ChooseWebsite(largeId); });
    std::printf(
        "website of %d pages: open and load the selected page %.0f ms (median of 5; goal < 1500 ms)\n",
        window.SiteTree().Pages().Count(), open);
    return 0;
}
