#pragma once
// How the main window runs a command from a slot: an exception it raises
// clears the status line and goes to the error box, and the window stays as
// the command left it (exceptions must not leave a slot).

#include "TMessages.h"
#include "TShowStatus.h"

#include <exception>

template <class F> void RunGuarded(TShowStatus& status, F&& command)
{
    try {
        command();
    } catch (const std::exception& e) {
        status.Clear();
        ShowException(e);
    }
}
