#pragma once
// The application object of the programs and of the window tests. An
// exception that escapes an event handler or slot would unwind through Qt's
// event loop, which is undefined and in practice ends the program with every
// window's unsaved work. Here it stops at the event: the error box shows it,
// only the command that raised it is abandoned, and the loop goes on.
//
// Every slot that calls the web service guards itself; this is the last net,
// and tests count how often it caught something (never, when all is well).

#include <QApplication>

class TGuardedApplication : public QApplication
{
public:
    TGuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Exceptions that reached this guard since the program started.
    static int Caught();
    // The message of the last one, for a test's failure text.
    static QString LastCaught();
};
