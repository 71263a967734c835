#pragma once
// The form builder's commands behind the main window's menu items: the form
// designer of a form page, and adding, editing and deleting widget forms.

class TModuleHost;

void RegisterFormsModule(TModuleHost& host);
