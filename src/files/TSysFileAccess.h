#pragma once
// Whether the user may change the website's system files: from the login
// in the main program, from the command line in the file-manager program.

bool SysFileAccess();
void SetSysFileAccess(bool allowed);
