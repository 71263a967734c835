/*
 * Puts the form builder's commands on the test fixture's module host.
 */
#include "TFormsFixture.h"

#include "RegisterFormsModule.h"

void TFormsFixture::RegisterModules(TModuleHost& host)
{
    RegisterFormsModule(host);
}
