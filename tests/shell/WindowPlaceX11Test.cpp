// Windows reopen where they were closed, and module windows stay above the
// main window, under a real window manager: the offscreen platform has no
// frames, and the fault was a frame position given back as a client one. The
// test starts an X server of its own on a free display, openbox on it, and
// the probe program there (see WindowPlaceProbe.cpp).

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A child process stopped when the test ends, however it ends.
struct TChild
{
    QProcess Process;
    ~TChild()
    {
        if (Process.state() != QProcess::NotRunning) {
            Process.terminate();
            if (!Process.waitForFinished(5000))
                Process.kill();
            Process.waitForFinished(5000);
        }
    }
};

} // namespace

TEST(WindowPlaceX11, WindowsReopenWhereTheyWereAndStayAboveTheMainWindow)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (xvfb.isEmpty() || openbox.isEmpty())
        GTEST_SKIP() << "Xvfb or openbox is not installed";

    // Xvfb picks a free display and writes its number once it accepts
    // connections.
    TChild server;
    server.Process.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                QStringLiteral("0"), QStringLiteral("1280x900x24"),
                                QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    ASSERT_TRUE(server.Process.waitForStarted(10000));
    QByteArray number;
    while (!number.contains('\n') && server.Process.waitForReadyRead(20000))
        number += server.Process.readAllStandardOutput();
    ASSERT_TRUE(number.contains('\n'))
        << "Xvfb gave no display: " << server.Process.readAllStandardError().constData();
    const QString display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());

    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));

    TChild manager;
    manager.Process.setProcessEnvironment(env);
    manager.Process.start(openbox, {});
    ASSERT_TRUE(manager.Process.waitForStarted(10000));

    // The probe waits for the window manager's frames itself (bounded).
    TChild probe;
    probe.Process.setProcessEnvironment(env);
    probe.Process.setProcessChannelMode(QProcess::MergedChannels);
    probe.Process.start(QStringLiteral(PLACE_PROBE), {});
    ASSERT_TRUE(probe.Process.waitForFinished(120000)) << "the probe did not finish";
    const QByteArray report = probe.Process.readAll();
    EXPECT_EQ(probe.Process.exitStatus(), QProcess::NormalExit) << report.constData();
    EXPECT_EQ(probe.Process.exitCode(), 0) << report.constData();
}
