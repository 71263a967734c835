/*
 * Runs a blocking service call on a worker thread while the user-interface thread keeps pumping
 * events, so the caller still sees a synchronous call. If a view is installed, an alarm thread
 * marks it due after ShowAfterMs unless the work ends first. A TWaker posted event wakes the loop
 * both at the end and at that moment. While waiting, a TInputGate filter swallows input not aimed
 * at the view and turns close requests into a single cancel. Any exception from the work is
 * rethrown to the caller after both threads are joined.
 */
#include "TServiceWait.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

int TServiceWait::ShowAfterMs = 2000;

namespace {

TServiceWaitView*& InstalledView()
{
    static TServiceWaitView* view = nullptr;
    return view;
}

bool IsInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
    case QEvent::Gesture:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

// Holds back every input event that is not for the view, and turns a close
// into a cancel, for as long as it lives.
class TInputGate : public QObject
{
public:
    TInputGate(TServiceWaitView* view, std::function<void()> cancel) : View(view), Cancel(std::move(cancel))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~TInputGate() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::Close && !IsInput(type)) || (View && View->Owns(receiver)))
            return false;
        if (type == QEvent::Close) {
            // Ignoring the close keeps the window open, and the cancel goes through cancelOnce, so
            // repeated closes cancel only once.
            event->ignore();
            Cancel();
        }
        return true;
    }

private:
    TServiceWaitView* View;
    std::function<void()> Cancel;
};

// Wakes the waiting user-interface thread: when the work is done, and once
// when the view is due.
class TWaker : public QObject
{
public:
    // Each wake is a posted event; processEvents with WaitForMoreEvents returns after handling it,
    // so the loop checks done and due again.
    void Wake() { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }

protected:
    bool event(QEvent* e) override { return e->type() == QEvent::User || QObject::event(e); }
};

} // namespace

void TServiceWait::Install(TServiceWaitView* view)
{
    InstalledView() = view;
}

TServiceWaitView* TServiceWait::View()
{
    return InstalledView();
}

void TServiceWait::Run(const QString& address, const std::function<void()>& work,
                       const std::function<void()>& cancel)
{
    QCoreApplication* app = QCoreApplication::instance();
    // Without an application, or off its thread, there is no loop to pump, so the work runs on the
    // calling thread and its exceptions pass straight through.
    if (!app || QThread::currentThread() != app->thread()) {
        work();
        return;
    }
    TServiceWaitView* view = InstalledView();
    TWaker waker;
    std::atomic<bool> done{false};
    std::atomic<bool> due{false}; // the view's time has come
    std::exception_ptr failure;
    std::mutex lock;
    std::condition_variable finished;

    // Whatever happens below, the threads are joined before the frame goes.
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        {
            // done is set under the lock the alarm waits with, so the alarm cannot miss the notify
            // between testing its predicate and sleeping.
            std::lock_guard<std::mutex> guard(lock);
            done = true;
        }
        finished.notify_all();
        waker.Wake();
    });
    std::thread alarm;
    if (view)
        alarm = std::thread([&] {
            std::unique_lock<std::mutex> guard(lock);
            // wait_for gives false only when ShowAfterMs passed with done still false, so an early
            // finish leaves due false and the view never shows.
            if (!finished.wait_for(guard, std::chrono::milliseconds(ShowAfterMs),
                                   [&] { return done.load(); })) {
                due = true;
                waker.Wake();
            }
        });

    bool cancelled = false;
    const auto cancelOnce = [&] {
        if (!cancelled) {
            cancelled = true;
            cancel();
        }
    };
    bool shown = false;
    {
        TInputGate gate(view, cancelOnce);
        // The worker's Wake after setting done guarantees one more pass that sees it.
        while (!done) {
            if (due && !shown) {
                view->Show(address, cancelOnce);
                shown = true;
            }
            // Before the view shows, input waits for after the call, as typed
            // ahead; once it shows, its Cancel button must be pressable.
            QEventLoop::ProcessEventsFlags flags = QEventLoop::ExcludeSocketNotifiers |
                                                   QEventLoop::X11ExcludeTimers |
                                                   QEventLoop::WaitForMoreEvents;
            if (!shown)
                flags |= QEventLoop::ExcludeUserInputEvents;
            QCoreApplication::processEvents(flags);
        }
        if (shown)
            view->Hide();
    }
    worker.join();
    if (alarm.joinable())
        alarm.join();
    // Removes any wake still queued for waker, which is destroyed when this frame ends.
    QCoreApplication::removePostedEvents(&waker);
    // failure is read only after the join, which makes the worker's write visible here.
    if (failure)
        std::rethrow_exception(failure);
}
