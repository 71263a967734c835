#pragma once
// The child windows of the main window: the five collections of per-page and
// per-record windows, the windows that live for the whole run, the Windows
// menus that list them and the message board between them. Owns them all.

#include "TFormsMessages.h"
#include "TModuleHost.h"

#include <QList>

#include <array>
#include <memory>

class QWidget;
class TChildWindow;
class TFormsCollection;
class TFormsWindowsMenuManager;

class TChildWindowSet
{
public:
    explicit TChildWindowSet(QWidget& mainWindow);
    ~TChildWindowSet();
    TChildWindowSet(const TChildWindowSet&) = delete;
    TChildWindowSet& operator=(const TChildWindowSet&) = delete;

    TFormsCollection& Collection(TChildFamily family);
    TFormsWindowsMenuManager& WindowsMenus() { return *Menus; }
    TFormsMessages& Messages() { return Board; }

    // Takes the window over and gives it its kind key.
    void AddWebsiteWindow(TChildWindow& window, qint64 kindKey);

    // Asks every open window to close, the website-wide ones first; the
    // first refusal stops the chain: false.
    bool AskToClose();

    // Every child window there is, open or hidden.
    QList<TChildWindow*> Windows() const;

private:
    TFormsWindowsMenuManager* Menus; // a child of the main window
    TFormsMessages Board;
    QList<TChildWindow*> WebsiteWide;
    std::array<std::unique_ptr<TFormsCollection>, 5> Collections;
};
