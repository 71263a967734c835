// The product module against the local reference service with 100,000
// demo products, offscreen: an import of 10,000 pasted rows of 8 columns, a
// key typed in a Data box of 10,000 lines, opening the products window and
// "Next Page", and the editor built for all 65 spare columns with a product
// loaded into it. Prints median wall times against the goals.

#include "RegisterProductsModule.h"
#include "TMainMenus.h"
#include "TMessages.h"
#include "TProductEditor.h"
#include "TProductImport.h"
#include "TProductRecord.h"
#include "TServiceSettings.h"
#include "TShopConfig.h"
#include "TShowStatus.h"
#include "TTempSettings.h"
#include "TTestServer.h"
#include "TUserOptions.h"
#include "TfrmDataWebRqst.h"
#include "TfrmMain.h"
#include "TfrmProducts.h"
#include "TfrmProductsImport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Times each run of work (set-up that must not count goes in before); the
// median in milliseconds.
double Median(int runs, const std::function<void(QElapsedTimer&)>& run)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        run(timer);
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[static_cast<std::size_t>(runs / 2)];
}

// Answers every question with its first button.
class TYes : public TMsgResponder
{
public:
    int Answer(const TMsgPrompt&) override { return MsgYes; }
};

TShopConfig LoadConfig(int hostId)
{
    TShopConfig config;
    config.HostId = hostId;
    config.Load();
    return config;
}

// Names every spare column the website offers: 65 fields of all kinds.
void UseEverySlot(int hostId)
{
    TShopConfig config = LoadConfig(hostId);
    config.ClearSlots();
    int position = 0;
    for (const TColumnEntry& c : config.ListColumns()) {
        TFieldProps p;
        p.Kind = c.Details.Kind;
        p.Slot = c.Details.Slot;
        p.Name = QStringLiteral("Field %1").arg(position + 1);
        p.Size = p.Kind == QLatin1String("T") && p.Slot % 2 ? 40 : 0;
        p.Options = QStringLiteral("1Small\r\n1Medium\r\n0Huge\r\n1Large\r\n");
        p.Format = QStringLiteral(",2");
        config.SetSlot(position++, p);
    }
    config.Save();
}

void Fill(TProductImport& import, int run, int rows)
{
    const char* const columns[] = {"productName", "productCode", "productSortCode", "units",
                                   "txtField1",   "txtField2",   "optField1",       "price1a"};
    for (const char* column : columns) {
        int entry = 0;
        while (entry < import.Entries.size() && import.Entries[entry].WireName() != QLatin1String(column))
            ++entry;
        QStringList lines;
        lines.reserve(rows);
        for (int r = 0; r < rows; ++r) {
            const QString name = QLatin1String(column);
            if (name == QLatin1String("productName"))
                lines << QStringLiteral("Imported %1-%2 Hanging Basket").arg(run).arg(r);
            else if (name == QLatin1String("productCode"))
                lines << QStringLiteral("IMP%1-%2").arg(run).arg(r);
            else if (name == QLatin1String("optField1"))
                lines << QString::number(r % 3 + 1);
            else if (name == QLatin1String("price1a"))
                lines << QStringLiteral("%1.99").arg(r % 50);
            else
                lines << QStringLiteral("value %1").arg(r % 97);
        }
        import.Pasted(entry, lines.join(QLatin1Char('\n')));
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("BRISKO_SERVER"))
        qputenv("BRISKO_SERVER",
                QByteArray(QCoreApplication::applicationDirPath().toUtf8() + "/brisko-server"));
    TShowStatus::FinishPauseMs = 0;
    TTempSettings settings;
    TTestServer server({QStringLiteral("--demo-products"), QStringLiteral("100000")});
    TfrmMain window;
    RegisterProductsModule(window);
    DataServiceUrl = server.DataUrl();
    window.show();
    TUserOptions o;
    o.Load();
    o.LoginName = QStringLiteral("demo");
    o.LoginPassword = QStringLiteral("demo");
    o.AutoLogin = true;
    o.DefaultSiteId = 1;
    o.Save();
    window.Menus().Login->trigger();
    const int host = window.HostId();
    TYes yes;
    SetMsgResponder(&yes);

    // The products window on 100,000 products.
    window.findChild<QAction*>(QStringLiteral("mnuProducts"))->trigger();
    TfrmProducts* products = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<TfrmProducts*>(w))
            products = p;
    if (!products || products->List().count() == 0) {
        std::printf("the products window did not open\n");
        return 1;
    }
    const double open = Median(5, [&](QElapsedTimer& t) {
        products->hide();
        t.start();
        window.findChild<QAction*>(QStringLiteral("mnuProducts"))->trigger();
        QApplication::processEvents();
    });
    const double next = Median(11, [&](QElapsedTimer& t) {
        t.start();
        products->NextPage();
        QApplication::processEvents();
    });
    std::printf("100,000 products: open the products window %.1f ms, Next Page %.1f ms (medians of 5 and 11; "
                "goal < 1000 ms each), now on page %d\n",
                open, next, products->CurrentPage());

    // The editor of all 65 spare columns with a product loaded.
    UseEverySlot(host);
    const TShopConfig config = LoadConfig(host);
    const int productId = products->CurrentId();
    TProductEditor editor(nullptr);
    editor.resize(700, 600);
    editor.show();
    const double build = Median(11, [&](QElapsedTimer& t) {
        t.start();
        editor.Build(config, host);
        TfrmDataWebRqst rq(host);
        rq.AddIntParam(QStringLiteral("productId"), productId);
        rq.Execute(QStringLiteral("piShopGetProduct"));
        editor.Show(TProductRecord::FromReply(rq.Results(), productId, editor.Fields()));
        QApplication::processEvents();
    });
    std::printf("editor of %d user-defined fields built and a product loaded: %.1f ms (median of 11; goal < "
                "150 ms)\n",
                static_cast<int>(editor.Fields().size()), build);

    // An import of 10,000 rows of 8 columns.
    int run = 0;
    const double insert = Median(5, [&](QElapsedTimer& t) {
        TProductImport import;
        import.Build(config);
        Fill(import, run++, 10000);
        t.start();
        TfrmDataWebRqst rq(host);
        rq.AddDataSetParam(QStringLiteral("dsProducts"), import.DataSet());
        rq.Execute(QStringLiteral("piShopInsertProducts"));
        if (rq.Results().AsString(QStringLiteral("result")) != QLatin1String("OK"))
            std::printf("refused: %s\n", qPrintable(rq.Results().AsString(QStringLiteral("result"))));
    });
    std::printf("10,000 pasted rows of 8 columns inserted: %.1f ms (median of 5; goal < 2000 ms)\n", insert);

    // A key typed in a Data box of 10,000 lines.
    TfrmProductsImport importer(nullptr, host);
    importer.Load();
    importer.show();
    QStringList lines;
    for (int r = 0; r < 10000; ++r)
        lines << QStringLiteral("Typed product number %1").arg(r);
    importer.DataBox()->setPlainText(lines.join(QLatin1Char('\n')));
    importer.DataBox()->moveCursor(QTextCursor::End);
    const double key = Median(21, [&](QElapsedTimer& t) {
        t.start();
        QTest::keyClick(importer.DataBox(), Qt::Key_A);
        QApplication::processEvents();
    });
    std::printf("a key typed in a Data box of %d lines: %.2f ms (median of 21; goal < 20 ms)\n",
                static_cast<int>(importer.Import().Entries[0].Lines.size()), key);
    SetMsgResponder(nullptr);
    return 0;
}
