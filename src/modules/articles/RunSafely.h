#pragma once
// A dialog's command: a failing call shows its error in the error box and
// the dialog stays as the command left it (exceptions must not leave a
// slot).

#include "TMessages.h"

#include <exception>
#include <functional>

inline void RunSafely(const std::function<void()>& command)
{
    try {
        command();
    } catch (const std::exception& e) {
        ShowException(e);
    }
}
