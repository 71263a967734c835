#pragma once
// Starting other programs and opening addresses with the desktop's default
// handler.

#include <QString>
#include <QStringList>

// Starts the program as a separate process with default settings and does not
// wait for it. Returns the empty text on success, otherwise the operating
// system's text for the failure.
QString StartProgram(const QString& path, const QStringList& args);

// Opens an address (a web page, a file) with the user's default handler.
// False when no handler took it.
bool ShellOpen(const QString& address);
