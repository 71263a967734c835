#pragma once
// The product database's windows and the main window's commands that open
// them.

class TModuleHost;

void RegisterProductsModule(TModuleHost& host);
