/*
 * Gathers user, operating-system and memory figures. The user name comes from the password
 * database on Unix, with the environment as fallback. The memory figures come from parsing
 * /proc/meminfo, a separate parser that can also be given text directly.
 */
#include "TSystemInfo.h"

#include <QFile>
#include <QList>
#include <QSysInfo>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

QString CurrentUserName()
{
#ifdef Q_OS_UNIX
    // The effective user's entry is used; a missing entry or name falls back to the USER variable.
    if (const passwd* entry = getpwuid(geteuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER");
#else
    return qEnvironmentVariable("USERNAME");
#endif
}

QString OsNameAndVersion()
{
    const QString kernel = QSysInfo::kernelVersion();
    QString text = QSysInfo::prettyProductName();
    // The kernel version is appended only when the product name does not already contain it.
    if (!kernel.isEmpty() && !text.contains(kernel))
        text += QStringLiteral(", kernel ") + kernel;
    return text;
}

TMemoryFigures ParseMemInfo(const QByteArray& text)
{
    quint64 total = 0, available = 0, free = 0, buffers = 0, cached = 0;
    bool haveAvailable = false;
    for (const QByteArray& line : text.split('\n')) {
        const int colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray name = line.left(colon).trimmed();
        // simplified collapses the runs of blanks, so "  16318412 kB" splits into "16318412" and
        // "kB".
        const QList<QByteArray> parts = line.mid(colon + 1).simplified().split(' ');
        bool ok = false;
        quint64 value = parts.value(0).toULongLong(&ok);
        if (!ok)
            continue;
        // Only values marked in kB are scaled: 16318412 kB becomes 16710053888 bytes; values
        // without a unit stay as read.
        if (parts.value(1).compare("kB", Qt::CaseInsensitive) == 0)
            value *= 1024;
        if (name == "MemTotal")
            total = value;
        else if (name == "MemAvailable") {
            available = value;
            haveAvailable = true;
        } else if (name == "MemFree")
            free = value;
        else if (name == "Buffers")
            buffers = value;
        else if (name == "Cached")
            cached = value;
    }
    // The flag, not a zero value, decides the fallback, so a reported MemAvailable of 0 is kept as
    // 0.
    return {total, haveAvailable ? available : free + buffers + cached};
}

TMemoryFigures PhysicalMemory()
{
    QFile file(QStringLiteral("/proc/meminfo"));
    // An unreadable file, as on systems without /proc, gives zeros for both figures.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // /proc files report size 0, so read until the end rather than by size.
    return ParseMemInfo(file.readAll());
}
