/*
 * Registers the articles module through the main window's own module host.
 */
#include "TArticlesMainFixture.h"

#include "RegisterArticlesModule.h"

void TArticlesMainFixture::RegisterModules(TfrmMain& window)
{
    RegisterArticlesModule(window.Host());
}
