#pragma once
// A command's work under the main window's status text: started with its
// steps, stepped when the work is done, cleared on every path.

#include "TStatusRun.h"

#include <QString>

#include <functional>

inline bool WithStatus(TShowStatus& status, const QString& text, int steps, const std::function<bool()>& work)
{
    // Never finished: the run clears the status as it ends, thrown or not.
    TStatusRun run(status, text, steps);
    const bool done = work();
    run.Step();
    return done;
}
