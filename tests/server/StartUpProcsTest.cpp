// Logging in, the client version check, the websites of a login and the
// About lines, through the data web service with its demo data.

#include "TServiceClient.h"
#include "TTestServer.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The right columns of a login row. The editor test accepts only "1" or "0" in each of them.
const char* const kRights[] = {"enable_csstab",      "enable_sysfile_access", "enable_bannertab",
                               "enable_formbuilder", "enable_shopconfig",     "enable_custphp",
                               "enable_filterforms", "enable_sitesearch",     "enable_techadvanced"};

// One server for the suite: logging in and reading change nothing.
class StartUpProcs : public ::testing::Test
{
protected:
    // One server serves the whole suite, since logging in and reading change no data.
    static void SetUpTestSuite() { Server = std::make_unique<TTestServer>(); }
    static void TearDownTestSuite() { Server.reset(); }

    TReply Login(const std::string& login, const std::string& password)
    {
        // Sent to host "0": these procedures don't need a chosen website.
        return Client.Call("userLogin", {StrParam("login", login), StrParam("password", password)}, "0");
    }
    TReply Websites(std::int64_t userId)
    {
        return Client.Call("getWebsites", {IntParam("userId", userId)}, "0");
    }

    TServiceClient Client{Server->Port()};
    static std::unique_ptr<TTestServer> Server;
};
std::unique_ptr<TTestServer> StartUpProcs::Server;

TEST_F(StartUpProcs, DemoLoginAnswersOneRowWithEveryRight)
{
    const TReply reply = Login("demo", "demo");
    ASSERT_EQ(reply.Rows.size(), 1u) << reply.Body;
    const auto& row = reply.Rows[0];
    EXPECT_EQ(row.at("login_name"), "demo");
    EXPECT_EQ(row.at("full_name"), "Demo User");
    EXPECT_GT(std::stoi(row.at("q7_user_id")), 0);
    for (const char* right : kRights)
        EXPECT_EQ(row.at(right), "1") << right;
}

TEST_F(StartUpProcs, EditorLoginHasFewRights)
{
    const TReply reply = Login("editor", "editor");
    ASSERT_EQ(reply.Rows.size(), 1u) << reply.Body;
    int held = 0;
    for (const char* right : kRights) {
        const std::string& value = reply.Rows[0].at(right);
        EXPECT_TRUE(value == "1" || value == "0") << right << " = " << value;
        held += value == "1";
    }
    // The editor holds one or two rights, and shop configuration is never among them.
    EXPECT_GE(held, 1);
    EXPECT_LE(held, 2);
    EXPECT_EQ(reply.Rows[0].at("enable_shopconfig"), "0");
}

// Wrong credentials are an ordinary answer without rows, never an error text.
TEST_F(StartUpProcs, WrongCredentialsAnswerNoRow)
{
    // Each pair differs from a valid login in one way: letter case, a trailing space, an empty
    // field, swapped passwords, a quoting attempt, or a trailing NUL byte, which the length 5
    // keeps.
    const std::pair<std::string, std::string> cases[] = {
        {"demo", "Demo"},
        {"demo", "demo "},
        {"demo", ""},
        {"Demo", "demo"},
        {"nobody", "demo"},
        {"", ""},
        {"demo", "editor"},
        {"editor", "demo"},
        {"demo' OR '1'='1", "x"},
        {std::string("demo\0", 5), "demo"},
    };
    for (const auto& [login, password] : cases) {
        const TReply reply = Login(login, password);
        // Every case must come back as XML with no rows, never as an error text.
        EXPECT_TRUE(reply.IsXml()) << login << " / " << password << ": " << reply.Body;
        EXPECT_TRUE(reply.Rows.empty()) << login << " / " << password;
    }
}

TEST_F(StartUpProcs, WebsitesAreThoseAssignedToTheUser)
{
    const std::string demoId = Login("demo", "demo").Rows.at(0).at("q7_user_id");
    const std::string editorId = Login("editor", "editor").Rows.at(0).at("q7_user_id");

    // Rows come in websites_id order: the garden is 1 and the cafe is 2.
    const TReply demo = Websites(std::stoi(demoId));
    ASSERT_EQ(demo.Rows.size(), 2u) << demo.Body;
    EXPECT_EQ(demo.Rows[0].at("url"), "demo-garden.example");
    EXPECT_EQ(demo.Rows[0].at("websites_id"), "1");
    EXPECT_EQ(demo.Rows[1].at("url"), "harbour-cafe.example");
    EXPECT_EQ(demo.Rows[1].at("websites_id"), "2");

    const TReply editor = Websites(std::stoi(editorId));
    ASSERT_EQ(editor.Rows.size(), 1u) << editor.Body;
    EXPECT_EQ(editor.Rows[0].at("websites_id"), "1");

    // 999 is no login's id; an unknown user gets an empty XML answer rather than an error.
    const TReply nobody = Websites(999);
    EXPECT_TRUE(nobody.IsXml()) << nobody.Body;
    EXPECT_TRUE(nobody.Rows.empty());
}

TEST_F(StartUpProcs, AboutDataNamesTheServiceAndItsDatabase)
{
    const TReply reply = Client.Call("getAboutData", {}, "-1");
    ASSERT_GE(reply.Rows.size(), 2u) << reply.Body;
    std::string all;
    for (const auto& row : reply.Rows) {
        ASSERT_TRUE(row.count("item"));
        EXPECT_FALSE(row.at("item").empty());
        all += row.at("item") + "\n";
    }
    EXPECT_NE(all.find("brisko-server"), std::string::npos) << all;
    EXPECT_NE(all.find("SQLite"), std::string::npos) << all;
}

TEST_F(StartUpProcs, ProceduresOfTheLoginWorkBeforeAWebsiteIsChosen)
{
    // None of these hosts names a demo website, yet both procedures answer, so they don't depend
    // on a chosen website.
    for (const char* host : {"0", "-1", "12345"}) {
        EXPECT_EQ(Client.Call("userLogin", {StrParam("login", "demo"), StrParam("password", "demo")}, host)
                      .Rows.size(),
                  1u)
            << host;
        EXPECT_TRUE(Client.Call("getAboutData", {}, host).IsXml()) << host;
    }
}

TEST_F(StartUpProcs, MalformedVersionIsAnErrorText)
{
    // Each value breaks the four-numbers-joined-by-dots form in one way: too few or too many
    // parts, a letter, an empty part, spaces, a sign, a prefix, or a ten-digit part. The error
    // text quotes the value back.
    for (const std::string bad : {"", "1.0.0", "1.0.0.1.2", "1.0.0.x", "1..0.1", " 1.0.0.1", "1.0.0.1 ",
                                  "-1.0.0.1", "1.0.0.1234567890", "v1.0.0.1"}) {
        const TReply reply = Client.Call("checkVersion", {StrParam("myVersion", bad)}, "0");
        EXPECT_EQ(reply.Body, "The client version \"" + bad +
                                  "\" is not four numbers joined by dots (such as "
                                  "1.0.0.1)");
    }
    // A value sent as int is refused by its type before any format check takes place.
    EXPECT_EQ(Client.Call("checkVersion", {IntParam("myVersion", 1)}, "0").Body,
              "Parameter \"myVersion\" for \"checkVersion\" must be of type str, not int");
}

struct TVersionCase
{
    QStringList Options;
    std::string Mine;
    int Status;
};

// The stored versions come from the command line; the numbers compare as
// numbers, not as text.
TEST(CheckVersion, AnswersByTheStoredVersions)
{
    const QString current = QStringLiteral("--client-version");
    const QString lowest = QStringLiteral("--lowest-client-version");
    const TVersionCase cases[] = {
        {{}, "1.0.0.1", 3},
        {{}, "1.0.0.0", 1},
        {{}, "2.0.0.0", 3},
        {{current, QStringLiteral("1.2.0.0")}, "1.0.0.1", 2},
        {{current, QStringLiteral("1.2.0.0")}, "1.2.0.0", 3},
        {{current, QStringLiteral("1.10.0.0")}, "1.9.0.0", 2},
        {{current, QStringLiteral("1.10.0.0"), lowest, QStringLiteral("1.9.5.0")}, "1.9.0.0", 1},
        {{current, QStringLiteral("1.10.0.0"), lowest, QStringLiteral("1.9.5.0")}, "1.9.5.0", 2},
        {{current, QStringLiteral("1.10.0.0"), lowest, QStringLiteral("1.9.5.0")}, "1.10.0.0", 3},
        {{current, QStringLiteral("3.0.0.0"), lowest, QStringLiteral("3.0.0.0")}, "2.99.99.99", 1},
        {{current, QStringLiteral("1.0.0.10")}, "1.0.0.9", 2},
    };
    for (const TVersionCase& c : cases) {
        // Each case needs a fresh server because the versions are given on its command line.
        TTestServer server(c.Options);
        TServiceClient client(server.Port());
        const TReply reply = client.Call("checkVersion", {StrParam("myVersion", c.Mine)}, "0");
        ASSERT_EQ(reply.Rows.size(), 1u) << reply.Body;
        EXPECT_EQ(reply.Rows[0].at("versionStatus"), std::to_string(c.Status))
            << c.Options.join(u' ').toStdString() << " client " << c.Mine;
    }
}

QString ServerProgram()
{
    // The path of the server program comes from the BRISKO_SERVER environment variable.
    return qEnvironmentVariable("BRISKO_SERVER");
}

TEST(CheckVersion, StoredVersionsOutliveARestart)
{
    // Both servers use the same temporary data directory. The first is destroyed at the end of its
    // block, and the second, started without version options, must still answer by the stored
    // versions.
    QTemporaryDir dir;
    const QStringList data = {QStringLiteral("--data"), dir.path()};
    {
        TTestServer server(data + QStringList{QStringLiteral("--client-version"), QStringLiteral("2.0.0.0"),
                                              QStringLiteral("--lowest-client-version"),
                                              QStringLiteral("1.5.0.0")});
    }
    TTestServer server(data);
    TServiceClient client(server.Port());
    EXPECT_EQ(client.Value("checkVersion", {StrParam("myVersion", "1.0.0.1")}, "versionStatus"), "1");
    EXPECT_EQ(client.Value("checkVersion", {StrParam("myVersion", "1.5.0.0")}, "versionStatus"), "2");
}

// A lowest accepted version above the current one would tell an up-to-date
// client to upgrade: the service refuses to start and stores nothing.
TEST(CheckVersion, LowestAboveCurrentRefusesToStart)
{
    QTemporaryDir dir;
    QProcess p;
    // Started directly as a process so its exit code and error output can be read.
    p.start(ServerProgram(),
            {QStringLiteral("--data"), dir.path(), QStringLiteral("--port"), QStringLiteral("0"),
             QStringLiteral("--lowest-client-version"), QStringLiteral("1.0.0.2")});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(p.readAllStandardError().contains("above the current client version 1.0.0.1"));

    TTestServer server({QStringLiteral("--data"), dir.path()});
    TServiceClient client(server.Port());
    EXPECT_EQ(client.Value("checkVersion", {StrParam("myVersion", "1.0.0.1")}, "versionStatus"), "3");
}

TEST(CheckVersion, MalformedVersionOptionsPrintUsage)
{
    QTemporaryDir dir;
    // A malformed version option ends with exit code 2 and the usage text, unlike the exit code 1
    // that the refused lowest-above-current start gives.
    for (const char* option : {"--client-version", "--lowest-client-version"})
        for (const char* value : {"1.0.0", "1.0.0.a", "latest"}) {
            QProcess p;
            p.start(ServerProgram(), {QStringLiteral("--data"), dir.path(), QString::fromLatin1(option),
                                      QString::fromLatin1(value)});
            ASSERT_TRUE(p.waitForFinished(60000));
            EXPECT_EQ(p.exitCode(), 2) << option << " " << value;
            EXPECT_TRUE(p.readAllStandardError().contains("usage: brisko-server")) << option << " " << value;
        }
}

} // namespace
