#pragma once
// What the benchmarks of the main window share: the reference service beside
// the benchmark program, no status pauses (they are for people, not for the
// measurement), logging in as the demo user, and median wall times.

#include "TMainMenus.h"
#include "TShowStatus.h"
#include "TUserOptions.h"
#include "TfrmMain.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <vector>

// Call once the application object exists.
inline void PrepareBench()
{
    if (qEnvironmentVariableIsEmpty("BRISKO_SERVER"))
        qputenv("BRISKO_SERVER",
                QByteArray(QCoreApplication::applicationDirPath().toUtf8() + "/brisko-server"));
    TShowStatus::FinishPauseMs = 0;
}

// Logs in as demo, opening the website with that id.
inline void LoginAsDemo(TfrmMain& window, int siteId)
{
    TUserOptions o;
    o.Load();
    o.LoginName = QStringLiteral("demo");
    o.LoginPassword = QStringLiteral("demo");
    o.AutoLogin = true;
    o.DefaultSiteId = siteId;
    o.Save();
    window.Menus().Login->trigger();
}

// The median of runs timings of work, each after an untimed prepare.
inline double MedianMs(int runs, const std::function<void()>& prepare, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        prepare();
        QElapsedTimer t;
        t.start();
        work();
        times.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

inline double MedianMs(int runs, const std::function<void()>& work)
{
    return MedianMs(
        runs, [] {}, work);
}
