/*
 * Lets one process bring a window of another process forward over a local socket whose name is
 * derived from the user, the window's class and its title. The window side listens with
 * TWindowBeacon and answers a one-line request: "raise " followed by comma-separated dialog class
 * names. BringWindowToFront connects, sends that line and waits a while for the reply "ok".
 */
#include "TWindowLookup.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QWidget>

namespace {

const QByteArray kRaise = "raise ";
constexpr int kConnectWaitMs = 1000;
// A window busy in a web-service call answers late; it exists all the same.
constexpr int kAnswerWaitMs = 3000;

// The minimized bit is cleared before show, raise and activate, so a minimized window is restored
// rather than only raised.
void Forward(QWidget& w)
{
    if (w.isMinimized())
        w.setWindowState(w.windowState() & ~Qt::WindowMinimized);
    w.show();
    w.raise();
    w.activateWindow();
}

} // namespace

QString WindowLookupName(const QString& className, const QString& title)
{
    // One name per user, as the same window of two users must not meet.
    const QByteArray key =
        qgetenv("USER") + qgetenv("USERNAME") + '\n' + className.toUtf8() + '\n' + title.toUtf8();
    return QStringLiteral("brisko-window-") +
           QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(24));
}

TWindowBeacon::TWindowBeacon(QWidget& window)
    : QObject(&window), Window(window), Server(new QLocalServer(this))
{
    // UserAccessOption limits the socket to the user who created it.
    Server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(Server, &QLocalServer::newConnection, this, &TWindowBeacon::Answer);
}

TWindowBeacon::~TWindowBeacon() = default;

bool TWindowBeacon::Listen()
{
    // Closing first lets a second call take the name for the window's current title.
    Server->close();
    const QString name =
        WindowLookupName(QString::fromLatin1(Window.metaObject()->className()), Window.windowTitle());
    if (Server->listen(name))
        return true;
    // A socket left by a process that ended without closing it.
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(kConnectWaitMs))
        return false; // a live window has the name
    QLocalServer::removeServer(name);
    return Server->listen(name);
}

void TWindowBeacon::Close()
{
    Server->close();
}

void TWindowBeacon::Answer()
{
    while (QLocalSocket* socket = Server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine())
                return;
            const QByteArray line = socket->readLine().trimmed();
            // The prefix is compared without its trailing space, so a bare "raise" with no dialog
            // classes is accepted too. For that line, mid(6) is empty and asks for no dialogs.
            if (!line.startsWith(kRaise.trimmed()))
                return;
            const QStringList dialogs =
                QString::fromUtf8(line.mid(kRaise.size())).split(QLatin1Char(','), Qt::SkipEmptyParts);
            Forward(Window);
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != &Window && w->isVisible() &&
                    dialogs.contains(QString::fromLatin1(w->metaObject()->className())))
                    Forward(*w);
            socket->write("ok\n");
            socket->flush();
        });
    }
}

bool BringWindowToFront(const QString& className, const QString& title, const QStringList& dialogClasses)
{
    QLocalSocket socket;
    socket.connectToServer(WindowLookupName(className, title));
    if (!socket.waitForConnected(kConnectWaitMs))
        return false;
    socket.write(kRaise + dialogClasses.join(QLatin1Char(',')).toUtf8() + '\n');
    socket.flush();
    socket.waitForReadyRead(kAnswerWaitMs);
    return true;
}
