// The site settings against the local reference service, through the
// offscreen main window: opening the website options (F9), the CSS window
// with a style sheet of a megabyte (opening, saving one change, a keystroke
// at its end), and the members window with 10,000 members in the first
// group. Prints median wall times.

#include "TChildWindows.h"
#include "TFormKindKeys.h"
#include "TMainMenus.h"
#include "TMainWindowBench.h"
#include "TServiceSettings.h"
#include "TSettingsModule.h"
#include "TSiteCssCalls.h"
#include "TSourceEdit.h"
#include "TTempSettings.h"
#include "TTestServer.h"
#include "TfrmMain.h"
#include "TfrmPasswording.h"
#include "TfrmSiteCss.h"
#include "TfrmSiteOptions.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>

#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PrepareBench();
    TTempSettings settings;
    TTestServer server({QStringLiteral("--demo-members"), QStringLiteral("10000")});
    TfrmMain window;
    RegisterSettingsModule(window.Host());
    DataServiceUrl = server.DataUrl();
    window.show();
    LoginAsDemo(window, 1);
    if (!window.IsLoggedIn()) {
        std::printf("could not log in\n");
        return 1;
    }

    // Made before the clock runs: the figure is the opening of a built window.
    TfrmSiteOptions& options = WebsiteWindowOf<TfrmSiteOptions>(window.Host(), TFormKind::WebsiteOptions);
    const double f9 = MedianMs(
        11, [&] { options.hide(); }, [&] { window.Menus().WebsiteOptions->trigger(); });
    if (!options.isVisible()) {
        std::printf("the website options did not open\n");
        return 1;
    }
    std::printf("F9 to the loaded website options window: %.1f ms (median of 11; goal < 200 ms)\n", f9);

    // A style sheet of a megabyte.
    QString big;
    for (int rule = 0; big.size() < 1024 * 1024; ++rule)
        big += QStringLiteral(".rule%1 { color: #2f5d34; margin: 0 4px; padding: 2px; }\r\n").arg(rule);
    TSiteCssCalls::WriteSheet(window.HostId(), QStringLiteral("css/style.css"), big);
    TfrmSiteCss& css = WebsiteWindowOf<TfrmSiteCss>(window.Host(), TFormKind::WebsiteCss);
    const double open = MedianMs(
        7, [&] { css.hide(); }, [&] { window.Menus().WebsiteCss->trigger(); });
    TSourceEdit& memo = *css.Editor(0);
    if (!css.isVisible() || memo.Text().size() < big.size()) {
        std::printf("the style sheet did not open\n");
        return 1;
    }
    int n = 0;
    const double save = MedianMs(
        7,
        [&] {
            memo.SetCaretChar(static_cast<int>(memo.Text().size()));
            memo.TypeText(QStringLiteral("/* %1 */").arg(n++));
        },
        [&] { css.SaveCss(); });
    memo.setFocus();
    memo.SetCaretChar(static_cast<int>(memo.Text().size()));
    const double key = MedianMs(21, [&] { QTest::keyClick(&memo, Qt::Key_A); });
    std::printf(
        "CSS window with a %lld KB style sheet: open %.1f ms (goal < 400 ms), save one change %.1f ms "
        "(goal < 300 ms), a keystroke at its end %.1f ms (goal < 20 ms)\n",
        static_cast<long long>(big.size() / 1024), open, save, key);

    int shown = 0;
    const double members = MedianMs(7, [&] {
        TfrmPasswording dialog(&window, window.HostId(), window.Host().StatusReporter());
        dialog.LoadGroups(0);
        dialog.show();
        QCoreApplication::processEvents();
        shown = dialog.lstUsers->count();
    });
    std::printf(
        "Passwording with %d members in the first group, both lists shown: %.1f ms (median of 7; goal < "
        "300 ms)\n",
        shown, members);
    return 0;
}
