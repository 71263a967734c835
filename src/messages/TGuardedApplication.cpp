/*
 * Wraps every event delivery in a try block, counting each caught exception and keeping its
 * message in file-level state that Caught and LastCaught read.
 */
#include "TGuardedApplication.h"

#include "TMessages.h"

#include <exception>

namespace {
int g_caught = 0;
QString g_last;
} // namespace

TGuardedApplication::TGuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TGuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ++g_caught;
        g_last = QString::fromUtf8(e.what());
        ShowException(e);
    } catch (...) {
        ++g_caught;
        g_last = QStringLiteral("(not a standard exception)");
        ShowError(
            QStringLiteral("The command stopped because of an unexpected error; nothing else was changed."));
    }
    // Reached only after a catch: the event counts as not handled, and event delivery goes on.
    return false;
}

int TGuardedApplication::Caught()
{
    return g_caught;
}

QString TGuardedApplication::LastCaught()
{
    return g_last;
}
