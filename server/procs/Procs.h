#pragma once
// Registration of the remote procedures, one function per area of the
// system; each area's handlers live together in their own file.

class TProcRegistry;
class TSiteFiles;
class TLoginThrottle;

void RegisterLockProcs(TProcRegistry& procs);                               // Locks.cpp
void RegisterModuleParamProcs(TProcRegistry& procs);                        // ModuleParams.cpp
void RegisterDiagnosticProcs(TProcRegistry& procs);                         // Diagnostics.cpp
void RegisterStartUpProcs(TProcRegistry& procs, TLoginThrottle& throttle);  // StartUp.cpp
void RegisterSiteConfigProcs(TProcRegistry& procs);                         // SiteConfig.cpp
void RegisterMemberProcs(TProcRegistry& procs);                             // Members.cpp
void RegisterSiteTreeProcs(TProcRegistry& procs);                           // SiteTree.cpp
void RegisterImageFileProcs(TProcRegistry& procs, const TSiteFiles& files); // ImageFiles.cpp
void RegisterSiteFileProcs(TProcRegistry& procs, const TSiteFiles& files);  // SiteFiles.cpp
void RegisterPageProcs(TProcRegistry& procs);                               // Pages.cpp
void RegisterPageVersionProcs(TProcRegistry& procs);                        // PageVersions.cpp
void RegisterTreeEditProcs(TProcRegistry& procs);                           // TreeEdits.cpp

// Every procedure the data web service offers. The files and throttle
// objects must live as long as the registry.
void RegisterAllProcs(TProcRegistry& procs, const TSiteFiles& files, TLoginThrottle& throttle);
