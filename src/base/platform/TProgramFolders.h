#pragma once
// Where the programs find their own files and keep the ones they write.
//
// Run from the build folder or an unpacked folder, everything sits beside the
// program: the help pages, and the folders and files the programs write
// ("bak", "temp", "formbuilder", "qorta.ini") when that folder is writable.
// Installed (the data folder lies where the installation puts it, relative to
// the program), the help pages come from the installed data folder and
// everything written goes to the user's data folder: the installation's
// folders are never the programs' own, even when writable (run as root).

#include <QString>

// The folder of the running program file.
QString ProgramDir();

// The installed data folder of a program in programDir (for the running
// program without an argument); empty when the program is not installed.
QString InstalledDataDir(const QString& programDir);
QString InstalledDataDir();

// The folder of the help pages: "help" in the installed data folder, else
// beside the program. It may be missing.
QString HelpDir(const QString& programDir);
QString HelpDir();

// The user's data folder, the same for every program of Brisko Updating.
QString UserDataDir();

// The folder that holds what a program in programDir writes: beside it when
// it is not installed and its folder is writable, else the user's data
// folder (made when missing).
QString WritableDir(const QString& programDir);

// The full path of a file or folder name that lives beside the program. With
// createFolder set the folder is made when missing.
QString BesideProgram(const QString& name, bool createFolder = false);
