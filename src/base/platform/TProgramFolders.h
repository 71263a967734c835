#pragma once
// The folders and files that the programs keep beside themselves ("bak",
// "temp", "formbuilder", "qorta.ini"): beside the program when its folder is
// writable, otherwise in the user's data folder.

#include <QString>

// The folder of the running program file.
QString ProgramDir();

// The full path of a file or folder name that lives beside the program. With
// createFolder set the folder is made when missing.
QString BesideProgram(const QString& name, bool createFolder = false);
