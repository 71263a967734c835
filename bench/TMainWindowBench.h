#pragma once
// What the benchmarks of the main window share: the reference service beside
// the benchmark program, no status pauses (they are for people, not for the
// measurement), logging in as the demo user, every question answered yes,
// and median wall times.

#include "TBenchTiming.h"
#include "TMainMenus.h"
#include "TMessages.h"
#include "TShowStatus.h"
#include "TUserOptions.h"
#include "TfrmMain.h"

#include <QByteArray>
#include <QCoreApplication>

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

// Answers every question with its first button.
class TAnswerYes : public TMsgResponder
{
public:
    int Answer(const TMsgPrompt&) override { return MsgYes; }
};
