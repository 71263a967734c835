/*
 * Starts the service binary named by BRISKO_SERVER on the owned temporary data folder with port 0,
 * then reads its merged output until the listening line gives the bound port. The output read so
 * far stays in Printed, which Output extends and the start-up error reports; the URL getters build
 * on that port. The destructor asks the process to stop and kills it if it has not finished after
 * ten seconds.
 */
#include "TTestServer.h"

#include <QRegularExpression>

#include <stdexcept>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

TTestServer::TTestServer(const QStringList& extraArgs)
{
    const QString program = qEnvironmentVariable("BRISKO_SERVER");
    if (program.isEmpty())
        throw std::runtime_error("BRISKO_SERVER is not set: run the test through CTest");
    Process.setProgram(program);
    Process.setArguments(
        QStringList{QStringLiteral("--data"), Dir.path(), QStringLiteral("--port"), QStringLiteral("0")} +
        extraArgs);
    Process.setProcessChannelMode(QProcess::MergedChannels);
    // A test that aborts never reaches the destructor: the service must not
    // outlive it.
    const pid_t parent = getpid();
    // This runs in the child before the service starts: the parent-death signal sends it SIGTERM
    // when the test process dies, and the getppid check catches a parent that died before the
    // signal was set.
    Process.setChildProcessModifier([parent] {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) // the test ended before the line above
            _exit(1);
    });
    Process.start();
    if (!Process.waitForStarted())
        throw std::runtime_error("brisko-server did not start: " + Process.errorString().toStdString());

    // The service prints "listening on http://HOST:PORT" once its socket is bound.
    static const QRegularExpression listening(QStringLiteral("listening on http://[^:]+:(\\d+)"));
    while (FPort == 0) {
        if (!Process.waitForReadyRead(60000))
            throw std::runtime_error("brisko-server did not report its port: " + Printed.toStdString());
        Printed += Process.readAll();
        const auto m = listening.match(QString::fromUtf8(Printed));
        if (m.hasMatch())
            FPort = m.captured(1).toInt();
    }
}

TTestServer::~TTestServer()
{
    Process.terminate();
    if (!Process.waitForFinished(10000)) {
        Process.kill();
        Process.waitForFinished();
    }
}

QString TTestServer::BaseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(FPort);
}

QString TTestServer::DataUrl() const
{
    return BaseUrl() + QStringLiteral("/hub/wbqdata-ws.php");
}

QString TTestServer::UploadUrl() const
{
    return BaseUrl() + QStringLiteral("/hub/wbqfile-upload-ws.php");
}

QString TTestServer::Output()
{
    Printed += Process.readAll();
    return QString::fromUtf8(Printed);
}
