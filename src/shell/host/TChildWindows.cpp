/*
 * Finds or makes a family window by kind key, then uses the same show path as website-wide
 * windows: restore, load only when off screen, bring to the front.
 */
#include "TChildWindows.h"

#include "TChildWindow.h"
#include "TFormInstance.h"
#include "TFormsCollection.h"

TChildWindow* OpenChildWindow(TModuleHost& host, TChildFamily family, qint64 kindKey,
                              const std::function<TChildWindow*()>& create,
                              const std::function<bool(TChildWindow&)>& load)
{
    TFormsCollection& collection = host.Collection(family);
    auto* window = static_cast<TChildWindow*>(collection.FindByKind(kindKey));
    if (!window) {
        window = create();
        collection.Add(window);
        TFormInstance::Attach(*window, kindKey);
    }
    OpenWebsiteWindow(*window, [&] { return load(*window); });
    return window;
}

void OpenWebsiteWindow(TChildWindow& window, const std::function<bool()>& load)
{
    // Restoring first means a minimized window is brought back rather than loaded again.
    if (window.isMinimized())
        window.showNormal();
    if (!window.isVisible() && !load())
        return;
    window.BringToFront();
}
