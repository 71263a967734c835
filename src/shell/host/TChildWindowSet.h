#pragma once
// The child windows of the main window: the five collections of per-page and
// per-record windows, the windows that live for the whole run, the Windows
// menus that list them and the message board between them. Owns them all.

#include "TFormsMessages.h"
#include "TModuleHost.h"

#include <QList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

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

    // Keeps how to make the website-wide window of that kind key; a second
    // maker for one key is a programming error.
    void AddWebsiteWindow(qint64 kindKey, std::function<TChildWindow*()> make);
    // The window of that kind key: on first use made, taken over and given
    // its kind key. A key nobody added is a programming error.
    TChildWindow& WebsiteWindow(qint64 kindKey);

    // Asks every open window to close, the website-wide ones first; the
    // first refusal stops the chain: false.
    bool AskToClose();

    // Every child window made so far, open or hidden.
    QList<TChildWindow*> Windows() const;

private:
    TFormsWindowsMenuManager* Menus; // a child of the main window
    TFormsMessages Board;
    struct TWebsiteWide
    {
        qint64 KindKey;
        std::function<TChildWindow*()> Make;
        TChildWindow* Window; // nullptr until first wanted
    };
    // In the order the modules added them: the order they are asked to close.
    std::vector<TWebsiteWide> WebsiteWide;
    QList<TChildWindow*> BuiltWebsiteWide() const;
    std::array<std::unique_ptr<TFormsCollection>, 5> Collections;
};
