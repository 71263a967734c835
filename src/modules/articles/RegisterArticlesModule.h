#pragma once
// Puts the articles module's windows and commands behind the main window's
// menu items: the articles of a page, its options, the website-wide options,
// list templates and searches.

class TModuleHost;

void RegisterArticlesModule(TModuleHost& host);
