#pragma once
// The wait of a web-service call. The transfer runs on a worker thread while
// the calling (user-interface) thread keeps painting its windows; the caller
// still gets its answer synchronously. The wait is modal for the whole
// program: no key, click, shortcut, timer or socket event reaches a window
// meanwhile, so no other command can start in the middle of the running one.
// Closing a window during the wait cancels the call instead of closing it.
//
// After a short while a view shows the address and a Cancel button. The view
// is a window, so it lives in a library of its own and is installed at
// program start; without one the call simply waits.

#include <QString>

#include <functional>

class QObject;

class TServiceWaitView
{
public:
    virtual ~TServiceWaitView() = default;
    // Shows that the call to address waits; cancel stops it.
    virtual void Show(const QString& address, std::function<void()> cancel) = 0;
    virtual void Hide() = 0;
    // Whether events for receiver belong to the view (they pass while all
    // others are held back).
    virtual bool Owns(const QObject* receiver) const = 0;
};

class TServiceWait
{
public:
    // The view every later wait shows; not owned; null for none.
    static void Install(TServiceWaitView* view);
    static TServiceWaitView* View();

    // How long a call waits before the view shows.
    static int ShowAfterMs;

    // Runs work on a worker thread and waits for it as described above;
    // cancel is called (on this thread) when the user cancels or closes a
    // window, and must make work end soon. Off the user-interface thread, or
    // without an application, work runs right here. An exception from work
    // is raised here.
    static void Run(const QString& address, const std::function<void()>& work,
                    const std::function<void()>& cancel);
};
