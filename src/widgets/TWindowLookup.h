#pragma once
// Finding a top-level window of another process of ours by its class and
// title, and bringing it to the front. The window announces itself with a
// TWindowBeacon: a local socket named after its class and title, on which
// it answers a request to come forward (with its open dialogs of the
// classes asked for, restored if minimised).

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;
class QWidget;

// The name of the local socket of a window of that class and title.
QString WindowLookupName(const QString& className, const QString& title);

class TWindowBeacon : public QObject
{
    Q_OBJECT
public:
    // The window is found by its class name and its title as they are when
    // Listen is called.
    explicit TWindowBeacon(QWidget& window);
    ~TWindowBeacon() override;

    // False when the name could not be taken.
    bool Listen();
    void Close();

private:
    QWidget& Window;
    QLocalServer* Server;

    void Answer();
};

// True when a window of that class and title exists; it was asked to come
// to the front with its open dialogs of the given classes.
bool BringWindowToFront(const QString& className, const QString& title, const QStringList& dialogClasses);
