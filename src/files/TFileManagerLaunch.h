#pragma once
// The main program's "Images..." and "Resources..." (F11, F12): bring the
// open file manager of the website and kind to the front, or start the
// file-manager program for it.

#include <QString>

// fileKind 1 images, 2 resources. Shows the system's error text and
// returns false when the program cannot be started.
bool LaunchFileManager(int hostId, int fileKind, bool sysFileAccess, const QString& websiteName);
// The same with a given program file (tests).
bool LaunchFileManagerFrom(const QString& program, int hostId, int fileKind, bool sysFileAccess,
                           const QString& websiteName);

// "sitefiles" beside the running program (".exe" on Windows).
QString FileManagerProgram();
// The fixed fifth argument the program checks.
inline constexpr const char* FileManagerAccessCode = "Hw3TqZ8pLm2Vx7c";
