/*
 * Keeps guarded pointers to one family's windows and drops each from the list on its destroyed
 * signal. The windows still listed are deleted when the collection dies. FindByKind and the close
 * loop read the list through identities and visibility.
 */
#include "TFormsCollection.h"

#include "TFormInstance.h"

#include <QWidget>

TFormsCollection::~TFormsCollection()
{
    // Deleting a window runs Forget on Windows, so the loop walks a copy of the list that has
    // already been emptied. Guards that are already null delete nothing.
    const QList<QPointer<QWidget>> windows = Windows;
    Windows.clear();
    for (const QPointer<QWidget>& window : windows)
        delete window.data();
}

void TFormsCollection::Add(QWidget* window)
{
    if (!window || Windows.contains(window))
        return;
    Windows.append(window);
    connect(window, &QObject::destroyed, this, &TFormsCollection::Forget);
}

int TFormsCollection::Count() const
{
    return static_cast<int>(Windows.size());
}

QWidget* TFormsCollection::Window(int index) const
{
    return index >= 0 && index < Windows.size() ? Windows[index].data() : nullptr;
}

QWidget* TFormsCollection::FindByKind(qint64 kindKey) const
{
    // Searching from the end returns the newest window when two share a kind key.
    for (auto it = Windows.crbegin(); it != Windows.crend(); ++it) {
        const TFormInstance* instance = TFormInstance::Of(it->data());
        if (instance && instance->KindKey() == kindKey)
            return it->data();
    }
    return nullptr;
}

void TFormsCollection::Forget(QObject* window)
{
    // A widget reports its destruction before its guards are cleared, so
    // compare the pointer as well.
    Windows.removeIf([window](const QPointer<QWidget>& entry) {
        return entry.isNull() || static_cast<QObject*>(entry.data()) == window;
    });
}

namespace {
bool AskToClose(QWidget* window)
{
    // A missing or hidden window counts as agreeing. A shown one is restored and raised so the
    // user sees it, and close() returns false on a refusal.
    if (!window || !window->isVisible())
        return true;
    if (window->isMinimized())
        window->showNormal();
    window->show();
    window->raise();
    return window->close();
}
} // namespace

bool AskChildWindowsToClose(const QList<QWidget*>& websiteWide, const QList<TFormsCollection*>& collections)
{
    for (QWidget* window : websiteWide)
        if (!AskToClose(window))
            return false;
    for (const TFormsCollection* collection : collections)
        for (int i = 0; i < collection->Count(); ++i)
            if (!AskToClose(collection->Window(i)))
                return false;
    return true;
}
