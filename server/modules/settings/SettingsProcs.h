#pragma once
// The remote procedures of the site settings, one function per area; each
// area's handlers live together in their own file.

class TProcRegistry;
class TSiteFiles;

void RegisterSiteOptionProcs(TProcRegistry& procs, const TSiteFiles& files); // SiteOptionProcs.cpp
void RegisterMemberRecordProcs(TProcRegistry& procs);                        // MemberProcs.cpp
void RegisterCustPhpProcs(TProcRegistry& procs);                             // CustPhpProcs.cpp
void RegisterBackupProcs(TProcRegistry& procs, const TSiteFiles& files);     // BackupProcs.cpp
void RegisterSiteSearchProcs(TProcRegistry& procs);                          // SiteSearchProcs.cpp
