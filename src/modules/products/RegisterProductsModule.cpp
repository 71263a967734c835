#include "RegisterProductsModule.h"

#include "TChildWindows.h"
#include "TFormKindKeys.h"
#include "TModuleHost.h"
#include "TfrmProducts.h"
#include "TfrmShopConfig.h"

void RegisterProductsModule(TModuleHost& host)
{
    auto* products = new TfrmProducts(host);
    host.AddWebsiteWindow(*products, TFormKind::Products);
    host.AddCommand(QStringLiteral("mnuProducts"), [products] {
        OpenWebsiteWindow(*products, [products] {
            products->Open();
            return true;
        });
    });

    auto* setUp = new TfrmShopConfig(host);
    host.AddWebsiteWindow(*setUp, TFormKind::ProductSetUp);
    host.AddCommand(QStringLiteral("mnuProductsSetUp"), [&host, setUp] {
        OpenWebsiteWindow(*setUp, [&host, setUp] {
            setUp->setWindowTitle(QStringLiteral("Product Database Set Up - ") + host.WebsiteName());
            setUp->Open();
            return true;
        });
    });
}
