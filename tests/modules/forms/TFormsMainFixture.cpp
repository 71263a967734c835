/*
 * Puts the form builder's commands on the host that the fixture's main window owns.
 */
#include "TFormsMainFixture.h"

#include "RegisterFormsModule.h"

void TFormsMainFixture::RegisterModules(TfrmMain& window)
{
    RegisterFormsModule(window.Host());
}
