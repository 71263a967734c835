/*
 * Starts detached programs and opens addresses through the desktop. StartProgram reports failure
 * as text, using QProcess's error string or a built message when that is empty.
 */
#include "TProcessStart.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

QString StartProgram(const QString& path, const QStringList& args)
{
    QProcess process;
    process.setProgram(path);
    process.setArguments(args);
    if (process.startDetached())
        return QString();
    QString text = process.errorString();
    if (text.isEmpty())
        text = QStringLiteral("The program \"%1\" could not be started.").arg(path);
    return text;
}

bool ShellOpen(const QString& address)
{
    // fromUserInput turns a bare path or host name into a file or web URL first.
    return QDesktopServices::openUrl(QUrl::fromUserInput(address));
}
