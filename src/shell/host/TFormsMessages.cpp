/*
 * Keeps one entry per message id, each with guarded pointers to the windows that handled it.
 * Receive walks Pending and Handled, so each window reloads once per posting.
 */
#include "TFormsMessages.h"

void TFormsMessages::Post(int id, const QString& text)
{
    for (TFormMessageData& message : Messages) {
        if (message.Id == id) {
            message.Text = text;
            // Clearing the handlers re-arms the message: every window, even one that handled the
            // old text, sees it as pending again.
            message.HandledBy.clear();
            return;
        }
    }
    Messages.append({id, text, {}});
}

int TFormsMessages::Count() const
{
    return static_cast<int>(Messages.size());
}

bool TFormsMessages::Pending(int index, const QObject* window, int id, QString* text) const
{
    if (index < 0 || index >= Messages.size() || !window)
        return false;
    const TFormMessageData& message = Messages[index];
    if (message.Id != id)
        return false;
    for (const QPointer<const QObject>& handler : message.HandledBy)
        if (handler == window)
            return false;
    if (text)
        *text = message.Text;
    return true;
}

void TFormsMessages::Handled(int index, const QObject* window)
{
    if (index < 0 || index >= Messages.size() || !window)
        return;
    TFormMessageData& message = Messages[index];
    // Guards of destroyed windows are pruned first, so the list does not keep growing.
    message.HandledBy.removeIf([](const QPointer<const QObject>& handler) { return handler.isNull(); });
    message.HandledBy.append(window);
}

int TFormsMessages::Receive(const QObject* window, int id, const std::function<void(const QString&)>& reload)
{
    int handled = 0;
    // Post keeps ids unique, so at most one message matches and the result is 0 or 1.
    for (int i = 0; i < Count(); ++i) {
        QString text;
        if (!Pending(i, window, id, &text))
            continue;
        reload(text);
        Handled(i, window);
        ++handled;
    }
    return handled;
}
