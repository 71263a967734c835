/*
 * Puts the products module's commands on the main window's own host, so they appear as its menu
 * items.
 */
#include "TProductsMainFixture.h"

#include "RegisterProductsModule.h"

void TProductsMainFixture::RegisterModules(TfrmMain& window)
{
    RegisterProductsModule(window.Host());
}
