#pragma once
// The status of a command with several calls on a status reporter: started
// with its activity and steps, and cleared when the command stops early (a
// failed call, a refusal), so that no stale percentage stays on screen.

#include "TShowStatus.h"

#include <QString>

class TStatusRun
{
public:
    TStatusRun(TShowStatus& status, const QString& activity, int steps) : Status(status)
    {
        Status.Start(activity, steps);
    }
    ~TStatusRun()
    {
        if (!Finished)
            Status.Clear();
    }
    TStatusRun(const TStatusRun&) = delete;
    TStatusRun& operator=(const TStatusRun&) = delete;

    void Step() { Status.Step(); }
    void Finish()
    {
        Finished = true;
        Status.Finish();
    }

private:
    TShowStatus& Status;
    bool Finished = false;
};
