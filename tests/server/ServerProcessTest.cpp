// brisko-server as a program: its command line, stopping, keeping its data
// across a restart, the upload address, and surviving any body posted to it.

#include "TServiceClient.h"
#include "TTestServer.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <random>
#include <thread>

namespace {

QString ServerProgram()
{
    // Every test starts the program named by the BRISKO_SERVER environment variable, so the test
    // run has to set it.
    return qEnvironmentVariable("BRISKO_SERVER");
}

TEST(ServerCommandLine, BadArgumentsPrintUsageAndExitWithTwo)
{
    QTemporaryDir dir;
    // No arguments, a missing --data, a port that is not a number, a port past 65535, an unknown
    // option and --data without its value; "--port 0" alone fails only because --data is missing.
    const QList<QStringList> cases = {
        {},
        {QStringLiteral("--port"), QStringLiteral("0")},
        {QStringLiteral("--data"), dir.path(), QStringLiteral("--port"), QStringLiteral("http")},
        {QStringLiteral("--data"), dir.path(), QStringLiteral("--port"), QStringLiteral("65536")},
        {QStringLiteral("--data"), dir.path(), QStringLiteral("--verbose")},
        {QStringLiteral("--data")},
    };
    for (const QStringList& args : cases) {
        QProcess p;
        p.start(ServerProgram(), args);
        // A 60-second limit turns a hanging program into a failed case instead of a stuck run.
        ASSERT_TRUE(p.waitForFinished(60000)) << args.join(u' ').toStdString();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 2) << args.join(u' ').toStdString();
        EXPECT_TRUE(p.readAllStandardError().contains("usage: brisko-server"))
            << args.join(u' ').toStdString();
        // Usage goes to standard error alone; standard output must stay empty.
        EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
    }
}

// Asking for help or the version is no mistake: printed on standard output,
// exit code 0, whatever else stands on the line.
TEST(ServerCommandLine, HelpListsEveryOptionAndVersionPrintsTheVersion)
{
    // Every option the help text must describe, each on exactly one line of its own.
    const char* options[] = {
        "--data",        "--port",         "--host",          "--client-version", "--lowest-client-version",
        "--demo-pages",  "--demo-members", "--demo-articles", "--demo-products",  "--upload-space",
        "--upload-idle", "--max-request",  "--help-dir",      "--help",           "--version"};
    // Runs the program and expects exit code 0 with nothing on standard error, returning what it
    // printed on standard output.
    const auto run = [](const QStringList& args) {
        QProcess p;
        p.start(ServerProgram(), args);
        EXPECT_TRUE(p.waitForFinished(60000)) << args.join(u' ').toStdString();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0) << args.join(u' ').toStdString();
        EXPECT_TRUE(p.readAllStandardError().isEmpty()) << args.join(u' ').toStdString();
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    // The long and short forms, and --help after an invalid port value, which must still win over
    // that error.
    for (const QStringList& args :
         {QStringList{QStringLiteral("--help")}, QStringList{QStringLiteral("-h")},
          QStringList{QStringLiteral("--port"), QStringLiteral("http"), QStringLiteral("--help")}}) {
        const QString help = run(args);
        EXPECT_TRUE(help.startsWith(QStringLiteral("usage: brisko-server"))) << help.toStdString();
        const QStringList lines = help.split(u'\n');
        for (const char* option : options) {
            const QString name = QString::fromLatin1(option);
            // Counts lines that begin with two spaces, the option and then a space or comma;
            // "--demo-pages" therefore never counts for a shorter option it starts with, and a
            // count of 1 means neither missing nor listed twice.
            const auto described = std::count_if(lines.begin(), lines.end(), [&](const QString& line) {
                return line.startsWith(QStringLiteral("  ") + name + u' ') ||
                       line.startsWith(QStringLiteral("  ") + name + u',');
            });
            EXPECT_EQ(described, 1) << option << " in\n" << help.toStdString();
        }
    }
    const QString version = run({QStringLiteral("--version")});
    // The whole of standard output is the program name, BRISKO_VERSION_TEXT and one newline.
    EXPECT_EQ(version, QStringLiteral("brisko-server %1\n").arg(QStringLiteral(BRISKO_VERSION_TEXT)));
}

TEST(ServerCommandLine, StopsCleanlyOnTermAndInt)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        QTemporaryDir dir;
        QProcess p;
        // Port 0 leaves the choice of a free port to the system.
        p.start(ServerProgram(),
                {QStringLiteral("--data"), dir.path(), QStringLiteral("--port"), QStringLiteral("0")});
        QByteArray printed;
        // Output can arrive in pieces, so it is read until the first full line; that line shows
        // the server is listening before the signal is sent.
        while (!printed.contains('\n')) {
            ASSERT_TRUE(p.waitForReadyRead(60000)) << printed.toStdString();
            printed += p.readAllStandardOutput();
        }
        ASSERT_TRUE(printed.startsWith("listening on http://127.0.0.1:")) << printed.toStdString();
        ::kill(static_cast<pid_t>(p.processId()), signal);
        ASSERT_TRUE(p.waitForFinished(60000));
        // A normal exit with code 0 means the program handled the signal and ended by itself
        // instead of being killed by it.
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << "signal " << signal;
        EXPECT_EQ(p.exitCode(), 0) << "signal " << signal;
    }
}

TEST(ServerData, KeptAcrossRestartInAFolderItCreates)
{
    QTemporaryDir base;
    // Two folder levels that do not exist yet, both of which the server has to create.
    const QString data = QDir(base.path()).filePath(QStringLiteral("new/data"));
    std::string token;
    {
        TTestServer server({QStringLiteral("--data"), data});
        TServiceClient client(server.Port());
        // The value carries a byte outside ASCII, so the restart also checks that the value's
        // bytes are kept unchanged.
        ASSERT_TRUE(
            client.Call("setModuleParam2", {IntParam("moduleId", 2), StrParam("value", "kept\xe9")}).IsXml());
        token = client.Value("readLock", {IntParam("areaId", 7), IntParam("recordId", 2)}, "lockUid");
    }
    TTestServer server({QStringLiteral("--data"), data});
    TServiceClient client(server.Port());
    EXPECT_EQ(client.Value("getModuleParam2", {IntParam("moduleId", 2)}, "moduleParam"), "kept\xe9");
    // The same lock uid after the restart shows that the lock is kept in the data folder along
    // with the module parameter.
    EXPECT_EQ(client.Value("readLock", {IntParam("areaId", 7), IntParam("recordId", 2)}, "lockUid"), token);
}

// A second service on the same folder would clear the first one's staged
// uploads and number its parts from 1 again.
TEST(ServerData, ASecondServiceOnTheSameFolderRefusesToStart)
{
    TTestServer first;
    QProcess second;
    // The second program is pointed at the folder the first is still serving.
    second.start(ServerProgram(),
                 {QStringLiteral("--data"), first.DataDir(), QStringLiteral("--port"), QStringLiteral("0")});
    ASSERT_TRUE(second.waitForFinished(60000));
    // Exit code 1 here, not the 2 given for command line errors.
    EXPECT_EQ(second.exitCode(), 1);
    const QByteArray said = second.readAllStandardError();
    EXPECT_TRUE(said.contains("is in use by another brisko-server")) << said.toStdString();
    EXPECT_TRUE(second.readAllStandardOutput().isEmpty());
    // The first one goes on serving.
    TServiceClient client(first.Port());
    // Refusing the second program must not disturb the first.
    EXPECT_TRUE(client.Call("getAboutData", {}).IsXml());
}

// Only the loopback addresses go without the warning that the service trusts
// every caller.
TEST(ServerCommandLine, ListeningBeyondLoopbackSaysTheServiceTrustsEveryCaller)
{
    const struct
    {
        const char* Host;
        bool Warned;
    } cases[] = {{"127.0.0.1", false}, {"127.0.0.2", false}, {"localhost", false}, {"0.0.0.0", true}};
    for (const auto& c : cases) {
        TTestServer server({QStringLiteral("--host"), QString::fromLatin1(c.Host)});
        EXPECT_EQ(server.Output().contains(QStringLiteral("WARNING: this service trusts every caller")),
                  c.Warned)
            << c.Host << ": " << server.Output().toStdString();
    }
}

// Whatever arrives, the answer is status 200 with a text that is not XML, and
// the service is still there for the next call.
TEST(ServerRobustness, GarbageBodiesGetErrorTextNotFailure)
{
    TTestServer server;
    TServiceClient client(server.Port());
    const std::string form = "application/x-www-form-urlencoded";
    // 100000 percent-encoded "<a>" tags in a row give a document nested 100000 levels deep.
    std::string deep = "qryXml=";
    for (int i = 0; i < 100000; ++i)
        deep += "%3Ca%3E";
    deep += "&hostId=1";
    struct TBody
    {
        std::string Type, Body;
    };
    // Empty and malformed forms, bytes that are not valid text, a 1 MiB value, deep nesting,
    // content types the service does not take, multipart without a boundary, without parts, and
    // with a part that never ends.
    std::vector<TBody> bodies = {
        {form, ""},
        {form, "&&&==&%"},
        {form, "qryXml=%00%ff%fe&hostId=1"},
        {form, "qryXml=" + std::string(1 << 20, 'x') + "&hostId=1"},
        {form, deep},
        {"text/plain", "qryXml=x&hostId=1"},
        {"application/json", "{\"qryXml\": 1}"},
        {"multipart/form-data", "--x\r\n\r\n"},
        {"multipart/form-data; boundary=xyz", "garbage without parts"},
        {"multipart/form-data; boundary=xyz",
         "--xyz\r\nContent-Disposition: form-data; name=\"qryXml\"\r\n\r\nabc"},
    };
    // A fixed seed makes the random bodies the same on every run, so a failing body index can be
    // reproduced.
    std::mt19937 random(20240611);
    for (int i = 0; i < 40; ++i) {
        // Each body is 0 to 3999 bytes of any value; odd indexes are sent as a form, even ones as
        // multipart with boundary q.
        std::string junk(random() % 4000, '\0');
        for (char& c : junk)
            c = static_cast<char>(random());
        bodies.push_back({i % 2 ? form : "multipart/form-data; boundary=q", junk});
    }
    // Every body goes to both the data path and the upload path.
    for (const char* path : {kDataPath, kUploadPath}) {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            const TReply reply = client.PostRaw(path, bodies[i].Body, bodies[i].Type);
            EXPECT_EQ(reply.Status, 200) << path << " body " << i;
            EXPECT_FALSE(reply.Body.empty()) << path << " body " << i;
            EXPECT_FALSE(reply.IsXml()) << path << " body " << i;
        }
    }
    // A normal call after all the garbage proves the process is still serving.
    EXPECT_TRUE(client.Call("readLock", {IntParam("areaId", 7), IntParam("recordId", 2)}).IsXml())
        << server.Output().toStdString();
}

// A body above the limit is refused with a line that says so, before the
// service reads it, and the service goes on.
TEST(ServerRobustness, ABodyAboveTheLimitGets413)
{
    TTestServer server({QStringLiteral("--max-request"), QStringLiteral("100000")});
    TServiceClient client(server.Port());
    // The body is "qryXml=" (7 bytes) plus 200000 letters plus "&hostId=1" (9 bytes), which is the
    // 200016 the expected text quotes.
    const TReply big = client.PostForm(kDataPath, {{"qryXml", std::string(200000, 'a')}, {"hostId", "1"}});
    EXPECT_EQ(big.Status, 413);
    EXPECT_EQ(big.Body, "The request of 200016 bytes is larger than the 100000 bytes the web service takes");
    EXPECT_TRUE(client.Call("getAboutData", {}).IsXml());
}

// Calls arrive on several connections at once; each save must stay whole.
TEST(ServerRobustness, ConcurrentSavesAllSucceed)
{
    // Four threads with a client each make 25 saves apiece, 100 in all, over separate connections.
    TTestServer server;
    std::vector<std::thread> threads;
    // One counter per thread, so no two threads ever write the same element; they are read only
    // after every join.
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            TServiceClient client(server.Port());
            for (int i = 0; i < 25; ++i) {
                const TReply reply =
                    client.Call("setModuleParam2",
                                {IntParam("moduleId", 2), StrParam("value", std::to_string(t * 100 + i))});
                if (!reply.IsXml())
                    ++failures[t];
            }
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(failures, std::vector<int>(4, 0)) << server.Output().toStdString();
}

} // namespace
