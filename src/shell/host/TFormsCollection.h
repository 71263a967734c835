#pragma once
// An ordered list of child windows of one family (the articles windows of
// pages, the form designers, ...). The collection owns its windows: they are
// destroyed with it. A window destroyed earlier leaves the list by itself.

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

class TFormsCollection : public QObject
{
    Q_OBJECT
public:
    TFormsCollection() = default;
    ~TFormsCollection() override;
    TFormsCollection(const TFormsCollection&) = delete;
    TFormsCollection& operator=(const TFormsCollection&) = delete;

    // Takes the window over; adding a window twice keeps one entry.
    void Add(QWidget* window);
    int Count() const;
    QWidget* Window(int index) const;
    // The last window whose identity has the kind key; nullptr when none.
    QWidget* FindByKind(qint64 kindKey) const;

private:
    void Forget(QObject* window);

    QList<QPointer<QWidget>> Windows;
};

// Asks the child windows to close before the website is switched or the
// program ends: every visible one, website-wide windows first, is restored,
// shown and asked to close. The first refusal stops the chain: false.
bool AskChildWindowsToClose(const QList<QWidget*>& websiteWide, const QList<TFormsCollection*>& collections);
