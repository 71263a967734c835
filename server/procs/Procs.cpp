#include "Procs.h"

void RegisterAllProcs(TProcRegistry& procs)
{
    RegisterLockProcs(procs);
    RegisterModuleParamProcs(procs);
    RegisterDiagnosticProcs(procs);
}
