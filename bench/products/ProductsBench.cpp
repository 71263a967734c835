// The product module against the local reference service with 100,000
// demo products, offscreen: an import of 10,000 pasted rows of 8 columns, a
// key typed in a Data box of 10,000 lines, opening the products window and
// "Next Page", and the editor built for all 65 spare columns with a product
// loaded into it. Prints median wall times against the goals.

#include "RegisterProductsModule.h"
#include "TMainWindowBench.h"
#include "TMessages.h"
#include "TProductEditor.h"
#include "TProductImport.h"
#include "TProductRecord.h"
#include "TServiceSettings.h"
#include "TShopConfig.h"
#include "TTempSettings.h"
#include "TTestServer.h"
#include "TfrmDataWebRqst.h"
#include "TfrmMain.h"
#include "TfrmProducts.h"
#include "TfrmProductsImport.h"

#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

#include <cstdio>
#include <optional>

namespace {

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
    // Clears the slots, then gives each listed column a position in order, named Field 1, Field 2
    // and so on, with the same options and format, and saves. Size 40 goes only to a kind "T"
    // column in an odd slot, so slot 3 gets 40 and slot 4 gets 0.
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

// Pastes rows lines into each of the eight columns, each matched to an import entry by its wire
// name. Names and codes carry the run, so run 2 row 5 gives "IMP2-5" and a later run repeats no
// code. optField1 cycles 1 to 3, and price1a runs from 0.99 to 49.99.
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
    PrepareBench();
    TTempSettings settings;
    TTestServer server({QStringLiteral("--demo-products"), QStringLiteral("100000")});
    TfrmMain window;
    RegisterProductsModule(window.Host());
    DataServiceUrl = server.DataUrl();
    window.show();
    LoginAsDemo(window, 1);
    const int host = window.HostId();
    TAnswerYes yes;
    // Prompts are answered yes until the responder is cleared at the end.
    SetMsgResponder(&yes);

    // The products window on 100,000 products.
    window.findChild<QAction*>(QStringLiteral("mnuProducts"))->trigger();
    // The menu action opens the window as a top-level widget, and the last TfrmProducts among
    // those widgets is used. A missing window or an empty list ends the bench with 1.
    TfrmProducts* products = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<TfrmProducts*>(w))
            products = p;
    if (!products || products->List().count() == 0) {
        std::printf("the products window did not open\n");
        return 1;
    }
    // The window is hidden before each of the 5 runs so the menu action opens it again.
    const double open = MedianMs(
        5, [&] { products->hide(); },
        [&] {
            window.findChild<QAction*>(QStringLiteral("mnuProducts"))->trigger();
            QApplication::processEvents();
        });
    // Each run moves one page further, so the 11 runs read different pages; the page reached is
    // printed.
    const double next = MedianMs(11, [&] {
        products->NextPage();
        QApplication::processEvents();
    });
    std::printf("100,000 products: open the products window %.1f ms, Next Page %.1f ms (medians of 5 and 11; "
                "goal < 1000 ms each), now on page %d\n",
                open, next, products->CurrentPage());

    // The editor of all 65 spare columns with a product loaded.
    UseEverySlot(host);
    // Read again after UseEverySlot saved it, so the editor is built for every named column.
    const TShopConfig config = LoadConfig(host);
    const int productId = products->CurrentId();
    TProductEditor editor(nullptr);
    editor.resize(700, 600);
    editor.show();
    // Each run rebuilds the editor, fetches with piShopGetProduct the product current in the
    // products window, and shows it.
    const double build = MedianMs(11, [&] {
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
    // A fresh import is built and filled before each of the 5 runs, and run counts up so the
    // inserted codes differ every time. A result other than OK is printed.
    std::optional<TProductImport> import;
    const double insert = MedianMs(
        5,
        [&] {
            import.emplace();
            import->Build(config);
            Fill(*import, run++, 10000);
        },
        [&] {
            TfrmDataWebRqst rq(host);
            rq.AddDataSetParam(QStringLiteral("dsProducts"), import->DataSet());
            rq.Execute(QStringLiteral("piShopInsertProducts"));
            if (rq.Results().AsString(QStringLiteral("result")) != QLatin1String("OK"))
                std::printf("refused: %s\n", qPrintable(rq.Results().AsString(QStringLiteral("result"))));
        });
    std::printf("10,000 pasted rows of 8 columns inserted: %.1f ms (median of 5; goal < 2000 ms)\n", insert);

    // A key typed in a Data box of 10,000 lines.
    TfrmProductsImport importer(nullptr, host);
    // Loaded, then given 10,000 lines in the Data box with the cursor at the end, so each key adds
    // a character to the last line.
    importer.Load();
    importer.show();
    QStringList lines;
    for (int r = 0; r < 10000; ++r)
        lines << QStringLiteral("Typed product number %1").arg(r);
    importer.DataBox()->setPlainText(lines.join(QLatin1Char('\n')));
    importer.DataBox()->moveCursor(QTextCursor::End);
    const double key = MedianMs(21, [&] {
        QTest::keyClick(importer.DataBox(), Qt::Key_A);
        QApplication::processEvents();
    });
    std::printf("a key typed in a Data box of %d lines: %.2f ms (median of 21; goal < 20 ms)\n",
                static_cast<int>(importer.Import().Entries[0].Lines.size()), key);
    SetMsgResponder(nullptr);
    return 0;
}
