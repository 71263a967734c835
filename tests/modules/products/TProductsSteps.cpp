#include "TProductsFixture.h"

#include "RegisterProductsModule.h"
#include "TPageProps.h"
#include "TWidgetFinder.h"
#include "TframeSiteTree.h"
#include "TfrmDataWebRqst.h"
#include "TfrmProducts.h"
#include "TfrmShopConfig.h"

#include <QLineEdit>
#include <QTest>

void TProductsFixture::RegisterModules(TfrmMain& window)
{
    RegisterProductsModule(window);
}

void TProductsFixture::Command(const char* itemName)
{
    TriggerAction(FindNamed<QAction>(Window.get(), QLatin1String(itemName)));
}

TfrmProducts* TProductsFixture::OpenProducts()
{
    Command("mnuProducts");
    return TopLevel<TfrmProducts>("frmProducts");
}

TfrmShopConfig* TProductsFixture::OpenSetUp()
{
    Command("mnuProductsSetUp");
    return TopLevel<TfrmShopConfig>("frmShopConfig");
}

void TProductsFixture::Activate(QWidget* window)
{
    window->show();
    QApplication::setActiveWindow(window);
    window->activateWindow();
}

void TProductsFixture::Retype(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

int TProductsFixture::ProductId(const QString& name)
{
    TfrmDataWebRqst rq(Window->HostId());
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

QMap<QString, QString> TProductsFixture::ServerProduct(int id)
{
    TfrmDataWebRqst rq(Window->HostId());
    rq.AddIntParam(QStringLiteral("productId"), id);
    rq.Execute(QStringLiteral("piShopGetProduct"));
    QMap<QString, QString> fields;
    for (const TRemoteFieldSet& f : rq.Results().Row(0))
        fields[f.Name] = f.Value;
    return fields;
}

void TProductsFixture::SaveAsAnotherUser(int productId, const QString& field, const QString& value)
{
    TRemoteDataSet ds;
    ds.AddRow();
    ds.AddField(QStringLiteral("productId"), QString::number(productId), 2);
    ds.AddField(field, value, 1);
    TfrmDataWebRqst rq(Window->HostId());
    rq.AddDataSetParam(QStringLiteral("dsProduct"), ds);
    rq.Execute(QStringLiteral("piShopSaveProduct"));
    ASSERT_EQ(rq.Results().AsString(QStringLiteral("result")), QStringLiteral("OK"));
}

void TProductsFixture::SaveConfigAsAnotherUser(const QString& field, const QString& value)
{
    TfrmDataWebRqst rq(Window->HostId());
    rq.Execute(QStringLiteral("piShopGetConfig"));
    TRemoteDataSet ds;
    ds.AddRow();
    for (const TRemoteFieldSet& f : rq.Results().Row(0))
        ds.AddField(f.Name, f.Name == field ? value : f.Value, 1);
    rq.ClearParams();
    rq.AddDataSetParam(QStringLiteral("dsConfig"), ds);
    rq.Execute(QStringLiteral("piShopSaveConfig"));
}
