#pragma once
// The form builder's part of the service: the forms of form pages and the
// widget forms, their variables, and the demo forms.

struct TServerModule;
class TDatabase;
class TProcRegistry;
class TSiteFiles;
struct TServerOptions;

TServerModule FormsModule();

void RegisterFormProcs(TProcRegistry& procs, const TSiteFiles& files);                     // FormProcs.cpp
void SeedFormsDemo(TDatabase& db, const TSiteFiles& files, const TServerOptions& options); // FormsDemo.cpp
