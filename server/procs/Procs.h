#pragma once
// Registration of the remote procedures, one function per area of the
// system; each area's handlers live together in their own file.

class TProcRegistry;

void RegisterLockProcs(TProcRegistry& procs);        // Locks.cpp
void RegisterModuleParamProcs(TProcRegistry& procs); // ModuleParams.cpp
void RegisterDiagnosticProcs(TProcRegistry& procs);  // Diagnostics.cpp

// Every procedure the data web service offers.
void RegisterAllProcs(TProcRegistry& procs);
