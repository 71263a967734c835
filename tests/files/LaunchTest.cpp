// Finding the open file manager from the main program, and starting the
// file-manager program when there is none.

#include "TFileKind.h"
#include "TFileManagerLaunch.h"
#include "TScriptedResponder.h"
#include "TServiceSettings.h"
#include "TTempSettings.h"
#include "TTestServer.h"
#include "TWindowLookup.h"
#include "TfrmSitefiles.h"

#include <QDialog>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <thread>

namespace {

// Runs a look-up on another thread while this one answers it, as the
// window's own process would.
template <class F> auto FromAnotherProcess(F lookUp)
{
    decltype(lookUp()) result{};
    QEventLoop loop;
    std::thread asker([&] {
        result = lookUp();
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    asker.join();
    return result;
}

TEST(WindowLookup, FindsTheWindowByClassAndTitleAndRestoresIt)
{
    QDialog window;
    window.setWindowTitle(QStringLiteral("Brisko File Manager - lookup.example (Image Files)"));
    window.showMinimized();
    QDialog dialog(&window);
    dialog.show();
    TWindowBeacon beacon(window);
    ASSERT_TRUE(beacon.Listen());

    EXPECT_TRUE(FromAnotherProcess([&] {
        return BringWindowToFront(QStringLiteral("QDialog"), window.windowTitle(),
                                  {QStringLiteral("QDialog")});
    }));
    EXPECT_FALSE(window.isMinimized());
    // Another title, or another class, is another window.
    EXPECT_FALSE(BringWindowToFront(QStringLiteral("QDialog"), window.windowTitle() + QLatin1Char('x'), {}));
    EXPECT_FALSE(BringWindowToFront(QStringLiteral("TfrmSitefiles"), window.windowTitle(), {}));
    beacon.Close();
    EXPECT_FALSE(BringWindowToFront(QStringLiteral("QDialog"), window.windowTitle(), {}));
}

class Launch : public ::testing::Test
{
protected:
    TTempSettings Settings;
    TScriptedResponder Responder;
    QTemporaryDir Dir;
};

TEST_F(Launch, AnOpenFileManagerIsBroughtForwardInsteadOfStartingAnother)
{
    TTestServer server;
    DataServiceUrl = server.DataUrl();
    TfrmSitefiles window;
    window.StandAlone = true;
    window.FileKind = FileKindImages;
    window.HostId = 1;
    window.SiteName = QStringLiteral("demo-garden.example");
    window.PrepareToShow();
    window.show();
    const QString missing = Dir.filePath(QStringLiteral("no-such-program"));
    EXPECT_TRUE(FromAnotherProcess([&] {
        return LaunchFileManagerFrom(missing, 1, FileKindImages, false,
                                     QStringLiteral("demo-garden.example"));
    }));
    EXPECT_EQ(Responder.Count(), 0);
    // The other kind is another window: starting it fails here.
    EXPECT_FALSE(
        LaunchFileManagerFrom(missing, 1, FileKindResources, false, QStringLiteral("demo-garden.example")));
    EXPECT_EQ(Responder.Count(), 1);
    EXPECT_EQ(Responder.Last().Kind, TMsgKind::Error);
    EXPECT_FALSE(Responder.Last().Text.isEmpty());
}

TEST_F(Launch, StartsTheProgramWithItsFiveArguments)
{
    // A stand-in program that hands its arguments back through a pipe.
    const QString pipe = Dir.filePath(QStringLiteral("args"));
    ASSERT_EQ(mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    const QString program = Dir.filePath(QStringLiteral("sitefiles"));
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\necho \"$@\" > '" + pipe.toLocal8Bit() + "'\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::ExeOwner);

    ASSERT_TRUE(LaunchFileManagerFrom(program, 7, FileKindResources, true, QStringLiteral("site.example")));
    QFile answer(pipe);
    ASSERT_TRUE(answer.open(QIODevice::ReadOnly)); // waits for the program to write
    EXPECT_EQ(answer.readAll(), QByteArray("7 2 1 site.example Hw3TqZ8pLm2Vx7c\n"));
    EXPECT_EQ(Responder.Count(), 0);
}

} // namespace
