#include "TChildWindowSet.h"

#include "TChildWindow.h"
#include "TFormInstance.h"
#include "TFormsCollection.h"
#include "TFormsWindowsMenuManager.h"

#include <QWidget>

TChildWindowSet::TChildWindowSet(QWidget& mainWindow) : Menus(new TFormsWindowsMenuManager(&mainWindow))
{
    for (auto& c : Collections)
        c = std::make_unique<TFormsCollection>();
    Menus->Track(&mainWindow);
}

TChildWindowSet::~TChildWindowSet()
{
    qDeleteAll(WebsiteWide);
}

TFormsCollection& TChildWindowSet::Collection(TChildFamily family)
{
    return *Collections[static_cast<size_t>(family)];
}

void TChildWindowSet::AddWebsiteWindow(TChildWindow& window, qint64 kindKey)
{
    if (!WebsiteWide.contains(&window))
        WebsiteWide.append(&window);
    TFormInstance::Attach(window, kindKey);
}

bool TChildWindowSet::AskToClose()
{
    QList<QWidget*> wide;
    for (TChildWindow* w : WebsiteWide)
        wide.append(w);
    QList<TFormsCollection*> collections;
    for (auto& c : Collections)
        collections.append(c.get());
    return AskChildWindowsToClose(wide, collections);
}

QList<TChildWindow*> TChildWindowSet::Windows() const
{
    QList<TChildWindow*> all = WebsiteWide;
    for (const auto& c : Collections)
        for (int i = 0; i < c->Count(); ++i)
            if (auto* w = qobject_cast<TChildWindow*>(c->Window(i)))
                all.append(w);
    return all;
}
