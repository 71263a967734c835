/*
 * Puts the products module's commands on the test module host that each test here runs against.
 */
#include "TProductsFixture.h"

#include "RegisterProductsModule.h"

void TProductsFixture::RegisterModules(TModuleHost& host)
{
    RegisterProductsModule(host);
}
