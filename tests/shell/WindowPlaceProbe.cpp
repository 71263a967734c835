// Run by the window-place test on an X display of its own with a window
// manager: opens, closes and reopens a module window and the main window and
// reports on standard output where they stood. Exit code 0 when every
// window reopened exactly where it was and module windows stayed above the
// main window; 1 otherwise, with the reason.

#include "TChildWindow.h"
#include "TGuardedApplication.h"
#include "TfrmMain.h"

#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>

#include <cstdio>

namespace {

class TProbeWindow : public TChildWindow
{
public:
    explicit TProbeWindow(TModuleHost& host) : TChildWindow(host, QStringLiteral("frmPlaceProbe"))
    {
        setWindowTitle(QStringLiteral("Place Probe"));
        setCentralWidget(new QLabel(QStringLiteral("probe"), this));
        resize(420, 260);
    }

protected:
    bool SaveChanges() override { return true; }
    void CancelChanges() override {}
    TBrMsgYnc CloseQuestion() const override { return {}; }
};

int Failures = 0;

void Fail(const QString& what)
{
    std::printf("FAIL: %s\n", qPrintable(what));
    ++Failures;
}

QString Text(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Shown, and framed by the window manager (the frame is what moved windows
// before, so its arrival is waited for), within a bound.
bool WaitFramed(QWidget& window)
{
    return QTest::qWaitFor(
        [&] {
            return window.windowHandle() && window.windowHandle()->isExposed() &&
                   window.windowHandle()->frameMargins().top() > 0;
        },
        10000);
}

// Waits (bounded) for the window to reach the place; true when it did.
bool WaitAt(QWidget& window, const QRect& place)
{
    return QTest::qWaitFor([&] { return window.geometry() == place; }, 3000);
}

// Opens and closes the window several times: it must reopen where it was.
void Reopen(QWidget& window, const QString& name, int times)
{
    window.show();
    if (!WaitFramed(window)) {
        Fail(name + QStringLiteral(" was never shown with a frame"));
        return;
    }
    const QRect first = window.geometry();
    std::printf("%s opened at %s\n", qPrintable(name), qPrintable(Text(first)));
    for (int i = 0; i < times; ++i) {
        window.close();
        QTest::qWaitFor([&] { return !window.windowHandle()->isExposed(); }, 3000);
        window.show();
        if (!WaitFramed(window)) {
            Fail(name + QStringLiteral(" was never shown again"));
            return;
        }
        if (!WaitAt(window, first)) {
            Fail(name + QStringLiteral(" reopened at %1 instead of %2 (opening %3)")
                            .arg(Text(window.geometry()), Text(first))
                            .arg(i + 2));
            return;
        }
    }
}

// The client windows in the window manager's stacking order, bottom first.
QStringList Stacking()
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    if (!xprop.waitForFinished(5000))
        return {};
    QStringList ids;
    const QRegularExpression id(QStringLiteral("0x[0-9a-f]+"));
    for (auto m = id.globalMatch(QString::fromLatin1(xprop.readAllStandardOutput())); m.hasNext();)
        ids << QString::number(m.next().captured(0).toULongLong(nullptr, 16));
    return ids;
}

} // namespace

int main(int argc, char** argv)
{
    TGuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brisko Updating"));
    {
        TfrmMain main;
        TProbeWindow probe(main.Host());
        main.show();
        if (!WaitFramed(main)) {
            Fail(QStringLiteral("the main window was never shown with a frame"));
            return 1;
        }
        Reopen(probe, QStringLiteral("module window"), 4);

        // Moved by the user, it reopens at its new place.
        const QRect moved = probe.geometry().translated(-37, 41);
        probe.setGeometry(moved);
        if (!WaitAt(probe, moved))
            Fail(QStringLiteral("the module window could not be moved"));
        Reopen(probe, QStringLiteral("moved module window"), 2);

        // Owned by the main window: activating the main window leaves it above.
        if (probe.windowHandle()->transientParent() != main.windowHandle())
            Fail(QStringLiteral("the module window is not owned by the main window"));
        main.raise();
        main.activateWindow();
        QTest::qWaitFor([&] { return main.isActiveWindow(); }, 3000);
        const QStringList order = Stacking();
        const qsizetype mainAt = order.indexOf(QString::number(main.winId()));
        const qsizetype probeAt = order.indexOf(QString::number(probe.winId()));
        if (order.isEmpty())
            std::printf("no stacking order (xprop missing): not checked\n");
        else if (mainAt < 0 || probeAt < 0 || probeAt < mainAt)
            Fail(QStringLiteral("the module window is below the main window (stacking %1)")
                     .arg(order.join(QLatin1Char(' '))));
        probe.close();

        // Windows made afresh for each opening (dialogs, windows of a record)
        // open where the last one was closed.
        QRect last;
        for (int i = 0; i < 4; ++i) {
            TProbeWindow fresh(main.Host());
            fresh.show();
            if (!WaitFramed(fresh)) {
                Fail(QStringLiteral("a new module window was never shown with a frame"));
                break;
            }
            if (i > 0 && !WaitAt(fresh, last)) {
                Fail(QStringLiteral("new module window %1 opened at %2 instead of %3")
                         .arg(i + 1)
                         .arg(Text(fresh.geometry()), Text(last)));
                break;
            }
            last = fresh.geometry();
            fresh.close();
        }
        main.close();
    }
    // The main window after a restart of the program.
    {
        TfrmMain main;
        Reopen(main, QStringLiteral("main window"), 0);
        const QRect before = main.geometry();
        main.close();
        TfrmMain again;
        again.show();
        if (!WaitFramed(again) || !WaitAt(again, before))
            Fail(QStringLiteral("the main window restarted at %1 instead of %2")
                     .arg(Text(again.geometry()), Text(before)));
        again.close();
    }
    std::printf("%s\n", Failures ? "failed" : "passed");
    return Failures ? 1 : 0;
}
