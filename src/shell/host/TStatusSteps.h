#pragma once
// A command's work under the main window's status text: started with its
// steps, stepped when the work is done, cleared on every path.

#include "TShowStatus.h"

#include <QString>

#include <functional>

inline bool WithStatus(TShowStatus& status, const QString& text, int steps, const std::function<bool()>& work)
{
    status.Start(text, steps);
    try {
        const bool done = work();
        status.Step();
        status.Clear();
        return done;
    } catch (...) {
        status.Clear();
        throw;
    }
}
