#pragma once
// "--help" and "--version": read before the application object exists, so
// that they work without a display.

#include <QString>
#include <QStringList>

#include <optional>

// For "--help" (or "-h") or "--version" as the only argument, the text the
// program prints before it ends: usage, or the program's name and version.
// None for any other command line, which the program reads as usual.
std::optional<QString> InfoRequest(const QStringList& args, const QString& program, const QString& usage);

// The arguments of main() after the program's name.
QStringList ArgumentsOf(int argc, char** argv);

// Prints the text of InfoRequest on the standard output and tells whether
// there was one, so that main() ends at once (exit code 0).
bool PrintInfoRequest(int argc, char** argv, const QString& program, const QString& usage);
