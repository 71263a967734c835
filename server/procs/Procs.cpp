/*
 * Builds the service's full procedure table by calling the twelve area registration functions in
 * turn, passing the shared site files to the two file areas and the login throttle to start-up.
 */
#include "Procs.h"

void RegisterAllProcs(TProcRegistry& procs, const TSiteFiles& files, TLoginThrottle& throttle)
{
    RegisterLockProcs(procs);
    RegisterModuleParamProcs(procs);
    RegisterDiagnosticProcs(procs);
    RegisterStartUpProcs(procs, throttle);
    RegisterSiteConfigProcs(procs);
    RegisterMemberProcs(procs);
    RegisterSiteTreeProcs(procs);
    RegisterImageFileProcs(procs, files);
    RegisterSiteFileProcs(procs, files);
    RegisterPageProcs(procs);
    RegisterPageVersionProcs(procs);
    RegisterTreeEditProcs(procs);
}
