#pragma once
// Opening the modules' windows the way every command does it.

#include "TModuleHost.h"

#include <QtGlobal>

#include <functional>

class TChildWindow;

// A per-page or per-record window of a family, found by its kind key: an
// open one is brought to the front; a hidden one is loaded again first; a
// missing one is made by create, kept in the family's collection under its
// kind key and loaded. load returns false (or raises) when the window must
// not show; it is then kept, hidden, for the next try. Returns the window.
TChildWindow* OpenChildWindow(TModuleHost& host, TChildFamily family, qint64 kindKey,
                              const std::function<TChildWindow*()>& create,
                              const std::function<bool(TChildWindow&)>& load);

template <class W>
W* OpenChild(TModuleHost& host, TChildFamily family, qint64 kindKey, const std::function<W*()>& create,
             const std::function<bool(W&)>& load)
{
    return static_cast<W*>(OpenChildWindow(
        host, family, kindKey, [&]() -> TChildWindow* { return create(); },
        [&](TChildWindow& w) { return load(static_cast<W&>(w)); }));
}

// A website-wide window: loaded first when it is not on screen (a failed or
// refused load keeps it hidden), then brought to the front.
void OpenWebsiteWindow(TChildWindow& window, const std::function<bool()>& load);

// The website-wide window of that kind key as the type its maker builds.
template <class W> W& WebsiteWindowOf(TModuleHost& host, qint64 kindKey)
{
    return static_cast<W&>(host.WebsiteWindow(kindKey));
}
