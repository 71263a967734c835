/*
 * Holds the shell's child windows in two shapes: five TFormsCollection lists indexed by
 * TChildFamily, and website-wide windows kept as a kind key and a maker, built only when
 * WebsiteWindow first asks for them. Closing, listing and destruction handle the built
 * website-wide windows first and the collections after them, in family order. The Windows-menu
 * manager is parented to the main window and tracks it from construction.
 */
#include "TChildWindowSet.h"

#include "TChildWindow.h"
#include "TFormInstance.h"
#include "TFormsCollection.h"
#include "TFormsWindowsMenuManager.h"

#include <QWidget>

#include <stdexcept>

TChildWindowSet::TChildWindowSet(QWidget& mainWindow) : Menus(new TFormsWindowsMenuManager(&mainWindow))
{
    for (auto& c : Collections)
        c = std::make_unique<TFormsCollection>();
    Menus->Track(&mainWindow);
}

TChildWindowSet::~TChildWindowSet()
{
    // Runs before the members are destroyed, so the website-wide windows go first and the
    // collections then delete their own windows. Entries never built hold nullptr and are skipped.
    qDeleteAll(BuiltWebsiteWide());
}

TFormsCollection& TChildWindowSet::Collection(TChildFamily family)
{
    return *Collections[static_cast<size_t>(family)];
}

void TChildWindowSet::AddWebsiteWindow(qint64 kindKey, std::function<TChildWindow*()> make)
{
    for (const TWebsiteWide& w : WebsiteWide)
        if (w.KindKey == kindKey)
            throw std::logic_error("A website-wide window was added twice under kind key " +
                                   std::to_string(kindKey));
    WebsiteWide.push_back({kindKey, std::move(make), nullptr});
}

TChildWindow& TChildWindowSet::WebsiteWindow(qint64 kindKey)
{
    for (TWebsiteWide& w : WebsiteWide) {
        if (w.KindKey != kindKey)
            continue;
        if (!w.Window) {
            // Each window is made only once; Attach then gives it its kind key and a fresh
            // creation key.
            w.Window = w.Make();
            TFormInstance::Attach(*w.Window, kindKey);
        }
        return *w.Window;
    }
    throw std::logic_error("No website-wide window was added under kind key " + std::to_string(kindKey));
}

QList<TChildWindow*> TChildWindowSet::BuiltWebsiteWide() const
{
    QList<TChildWindow*> built;
    for (const TWebsiteWide& w : WebsiteWide)
        if (w.Window)
            built.append(w.Window);
    return built;
}

bool TChildWindowSet::AskToClose()
{
    QList<QWidget*> wide;
    for (TChildWindow* w : BuiltWebsiteWide())
        wide.append(w);
    QList<TFormsCollection*> collections;
    for (auto& c : Collections)
        collections.append(c.get());
    return AskChildWindowsToClose(wide, collections);
}

QList<TChildWindow*> TChildWindowSet::Windows() const
{
    QList<TChildWindow*> all = BuiltWebsiteWide();
    for (const auto& c : Collections)
        for (int i = 0; i < c->Count(); ++i)
            if (auto* w = qobject_cast<TChildWindow*>(c->Window(i)))
                all.append(w);
    return all;
}
