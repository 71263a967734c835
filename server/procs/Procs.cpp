#include "Procs.h"

void RegisterAllProcs(TProcRegistry& procs, const TSiteFiles& files)
{
    RegisterLockProcs(procs);
    RegisterModuleParamProcs(procs);
    RegisterDiagnosticProcs(procs);
    RegisterStartUpProcs(procs);
    RegisterSiteConfigProcs(procs);
    RegisterMemberProcs(procs);
    RegisterSiteTreeProcs(procs);
    RegisterImageFileProcs(procs, files);
    RegisterSiteFileProcs(procs, files);
    RegisterPageProcs(procs);
    RegisterPageVersionProcs(procs);
    RegisterTreeEditProcs(procs);
}
