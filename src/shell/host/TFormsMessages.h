#pragma once
// The message board of the child windows: a window that saves shared
// configuration posts a message, and every window concerned reloads when it
// is next activated, once. Messages are never removed; posting the same id
// again re-arms it for every window.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace TFormMessage {
constexpr int ProductConfigSaved = 1;   // by Product Set Up; for Products, search set-up, templates
constexpr int ArticlesOptionsSaved = 2; // by Articles Setup; for the articles windows
} // namespace TFormMessage

struct TFormMessageData
{
    int Id = 0;
    QString Text;
    // Windows that have handled the message. Guarded pointers: a destroyed
    // window's successor at the same address must not count as handled.
    QList<QPointer<const QObject>> HandledBy;
};

class TFormsMessages
{
public:
    // Adds the message, or re-arms the one with this id (it takes the new
    // text) so that every window handles it again.
    void Post(int id, const QString& text);
    int Count() const;
    // True when the message at index has the id and the window has not handled
    // it yet; its text goes to text when given.
    bool Pending(int index, const QObject* window, int id, QString* text = nullptr) const;
    void Handled(int index, const QObject* window);

    // What a window does when it becomes active: for each message with the id
    // pending for it, calls reload with the text and marks it handled. Returns
    // how many were handled.
    int Receive(const QObject* window, int id, const std::function<void(const QString&)>& reload);

private:
    QList<TFormMessageData> Messages;
};
