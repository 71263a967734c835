#pragma once
// Figures about the user and the computer, shown in the About box.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

struct TMemoryFigures
{
    quint64 TotalBytes = 0;     // physical memory installed
    quint64 AvailableBytes = 0; // physical memory free for new programs
};

// The login name of the current user.
QString CurrentUserName();

// The operating system's name and version, e.g. "Debian GNU/Linux 12 (bookworm), kernel 6.1.0".
QString OsNameAndVersion();

// Total and available physical memory; zeros when the system does not say.
TMemoryFigures PhysicalMemory();

// Reads the figures from the text of /proc/meminfo ("MemTotal:  16318412 kB").
// Older kernels have no "MemAvailable": free + buffers + cached stands in.
TMemoryFigures ParseMemInfo(const QByteArray& text);
