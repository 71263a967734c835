/*
 * Puts the articles module's commands on the fixture's test module host.
 */
#include "TArticlesFixture.h"

#include "RegisterArticlesModule.h"

void TArticlesFixture::RegisterModules(TModuleHost& host)
{
    RegisterArticlesModule(host);
}
