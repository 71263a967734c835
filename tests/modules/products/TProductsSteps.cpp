/*
 * Runs the product module the way a user does, by triggering menu actions found by objectName and
 * retyping boxes key by key. It also acts as another user's client by calling the service directly
 * through TfrmDataWebRqst requests. Every step reaches the host only through ModuleHost(), so the
 * same steps work on a bare test host and on a full main window. The service helpers read
 * products, templates and the set-up, or save one changed value, with no window involved.
 */
#include "TProductsSteps.h"

#include "TModuleHost.h"
#include "TfrmDataWebRqst.h"
#include "TfrmProducts.h"
#include "TfrmShopConfig.h"

#include <QLineEdit>
#include <QTest>

// Looks up the QAction among the main window's children by objectName and triggers it, so a
// renamed menu item makes the lookup fail rather than run a different command.
void TProductsSteps::Command(const char* itemName)
{
    TriggerAction(FindNamed<QAction>(ModuleHost().MainWindow(), QLatin1String(itemName)));
}

TfrmProducts* TProductsSteps::OpenProducts()
{
    Command("mnuProducts");
    return TopLevel<TfrmProducts>("frmProducts");
}

TfrmShopConfig* TProductsSteps::OpenSetUp()
{
    Command("mnuProductsSetUp");
    return TopLevel<TfrmShopConfig>("frmShopConfig");
}

// Shows the window first, then makes it active for QApplication and through the window itself, so
// that QTest key clicks and QApplication::focusWidget treat it as the active window.
void TProductsSteps::Activate(QWidget* window)
{
    window->show();
    QApplication::setActiveWindow(window);
    window->activateWindow();
}

// Select all plus Delete empties the box, and keyClicks then sends one key per character, so any
// per-key filtering the box applies is exercised. The set-up tests rely on this when letters typed
// into the rows-per-page box are dropped.
void TProductsSteps::Retype(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// Searches by name with find type N and scans the rows for an exact name match, returning the
// first match's id.
int TProductsSteps::ProductId(const QString& name)
{
    TfrmDataWebRqst rq(ModuleHost().HostId());
    rq.AddStrParam(QStringLiteral("findWord"), name);
    rq.AddStrParam(QStringLiteral("findType"), QStringLiteral("N"));
    rq.AddStrParam(QStringLiteral("groupBy"), QString());
    rq.AddStrParam(QStringLiteral("orderBy"), QString());
    rq.Execute(QStringLiteral("piShopFindProduct"));
    for (TRemoteDataSet& r = rq.Results(); !r.Eof(); r.Next())
        if (r.AsString(QStringLiteral("productName")) == name)
            return r.AsInteger(QStringLiteral("productId"));
    return 0;
}

// Only row 0 of the reply is read, turning each field into a name and value entry.
QMap<QString, QString> TProductsSteps::ServerProduct(int id)
{
    TfrmDataWebRqst rq(ModuleHost().HostId());
    rq.AddIntParam(QStringLiteral("productId"), id);
    rq.Execute(QStringLiteral("piShopGetProduct"));
    QMap<QString, QString> fields;
    for (const TRemoteFieldSet& f : rq.Results().Row(0))
        fields[f.Name] = f.Value;
    return fields;
}

// Builds a one-row dataset holding the id and the single changed field, and sends it in the same
// way a client save does; the test fails here unless the service answers OK.
void TProductsSteps::SaveAsAnotherUser(int productId, const QString& field, const QString& value)
{
    TRemoteDataSet ds;
    ds.AddRow();
    ds.AddField(QStringLiteral("productId"), QString::number(productId), 2);
    ds.AddField(field, value, 1);
    TfrmDataWebRqst rq(ModuleHost().HostId());
    rq.AddDataSetParam(QStringLiteral("dsProduct"), ds);
    rq.Execute(QStringLiteral("piShopSaveProduct"));
    ASSERT_EQ(rq.Results().AsString(QStringLiteral("result")), QStringLiteral("OK"));
}

// Reads the whole stored set-up, copies every field into a one-row dataset with only the named one
// replaced, then clears the parameters and reuses the same request for the save.
void TProductsSteps::SaveConfigAsAnotherUser(const QString& field, const QString& value)
{
    TfrmDataWebRqst rq(ModuleHost().HostId());
    rq.Execute(QStringLiteral("piShopGetConfig"));
    TRemoteDataSet ds;
    ds.AddRow();
    for (const TRemoteFieldSet& f : rq.Results().Row(0))
        ds.AddField(f.Name, f.Name == field ? value : f.Value, 1);
    rq.ClearParams();
    rq.AddDataSetParam(QStringLiteral("dsConfig"), ds);
    rq.Execute(QStringLiteral("piShopSaveConfig"));
}
