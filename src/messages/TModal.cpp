#include "TModal.h"

#include <QDialog>

#include <utility>

namespace {
TModalHook g_hook;
}

TModalHook SetModalHook(TModalHook hook)
{
    TModalHook previous = std::move(g_hook);
    g_hook = std::move(hook);
    return previous;
}

int ShowModal(QDialog& dialog)
{
    if (g_hook) {
        // A copy, so that a hook may replace itself while it runs.
        TModalHook hook = g_hook;
        return hook(dialog);
    }
    return dialog.exec();
}
