// Change tokens of shared records and the module parameters that renew them,
// through the data web service.

#include "TServiceClient.h"
#include "TTestServer.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace {

class LockAndModuleParam : public ::testing::Test
{
protected:
    TTestServer Server;
    TServiceClient Client{Server.Port()};

    std::string LockUid(int area, int record)
    {
        return Client.Value("readLock", {IntParam("areaId", area), IntParam("recordId", record)}, "lockUid");
    }
    TReply SetParam(int module, const std::string& value)
    {
        return Client.Call("setModuleParam2", {IntParam("moduleId", module), StrParam("value", value)});
    }
    std::string GetParam(int module)
    {
        return Client.Value("getModuleParam2", {IntParam("moduleId", module)}, "moduleParam");
    }
};

const std::string kNoToken = "00000000000000000000";

TEST_F(LockAndModuleParam, AnalyticsSaveRenewsItsTokenEveryTime)
{
    EXPECT_EQ(LockUid(7, 2), kNoToken);
    std::set<std::string> seen;
    for (int save = 0; save < 3; ++save) {
        const TReply reply = SetParam(2, "UA-1");
        ASSERT_EQ(reply.Rows.size(), 1u) << reply.Body;
        EXPECT_EQ(reply.Rows[0].at("result"), "OK");
        const std::string token = LockUid(7, 2);
        EXPECT_TRUE(std::regex_match(token, std::regex("[0-9A-Za-z]{20}"))) << token;
        EXPECT_NE(token, kNoToken);
        EXPECT_TRUE(seen.insert(token).second) << "token repeated after a save: " << token;
        // Reading does not renew.
        EXPECT_EQ(LockUid(7, 2), token);
    }
}

TEST_F(LockAndModuleParam, SaveRenewsOnlyItsOwnRecord)
{
    ASSERT_EQ(SetParam(5, "other module").Rows.size(), 1u);
    EXPECT_EQ(LockUid(7, 2), kNoToken) << "a module other than the analytics code renewed its token";
    ASSERT_EQ(SetParam(2, "code").Rows.size(), 1u);
    EXPECT_EQ(LockUid(7, 5), kNoToken);
    EXPECT_EQ(LockUid(2, 2), kNoToken);
}

TEST_F(LockAndModuleParam, ParametersAreKeptPerModule)
{
    EXPECT_EQ(GetParam(3), "") << "a parameter never set reads as empty";
    ASSERT_EQ(SetParam(2, "first").Rows.size(), 1u);
    ASSERT_EQ(SetParam(3, "third").Rows.size(), 1u);
    ASSERT_EQ(SetParam(2, "second").Rows.size(), 1u);
    EXPECT_EQ(GetParam(2), "second");
    EXPECT_EQ(GetParam(3), "third");
    ASSERT_EQ(SetParam(2, "").Rows.size(), 1u);
    EXPECT_EQ(GetParam(2), "");
}

// Text is single-byte and must come back as it went, whatever the byte.
TEST_F(LockAndModuleParam, EveryByteValueIsStoredAsSent)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    ASSERT_EQ(SetParam(2, all + all).Rows.size(), 1u);
    EXPECT_EQ(GetParam(2), all + all);
}

// Far beyond the few kilobytes some form decoders stop at.
TEST_F(LockAndModuleParam, LargeValueIsStoredWhole)
{
    std::string big;
    for (int i = 0; i < 300000; ++i)
        big += static_cast<char>('a' + i % 26);
    const TReply reply = SetParam(4, big);
    ASSERT_TRUE(reply.IsXml()) << reply.Body.substr(0, 200);
    EXPECT_EQ(GetParam(4), big);
}

TEST_F(LockAndModuleParam, ProceduresOnAWebsiteNeedAKnownWebsiteId)
{
    const std::vector<TWireParam> readLock = {IntParam("areaId", 7), IntParam("recordId", 2)};
    EXPECT_EQ(Client.Call("readLock", readLock, "0").Body, "Unknown website id 0");
    EXPECT_EQ(Client.Call("readLock", readLock, "999").Body, "Unknown website id 999");
    EXPECT_EQ(Client.Call("getModuleParam2", {IntParam("moduleId", 2)}, "-1").Body, "Unknown website id -1");
    EXPECT_EQ(Client.Call("setModuleParam2", {IntParam("moduleId", 2), StrParam("value", "x")}, "3").Body,
              "Unknown website id 3");
    // The refused save stored nothing: the demo website keeps its code.
    EXPECT_EQ(GetParam(2), "UA-20240304-1");
    EXPECT_EQ(LockUid(7, 2), kNoToken);
    // A procedure that works on no website takes any id.
    EXPECT_TRUE(Client.Call("echoParams", {}, "0").IsXml());
}

TEST_F(LockAndModuleParam, UnknownLockAreaIsRefused)
{
    EXPECT_EQ(Client.Call("readLock", {IntParam("areaId", 19), IntParam("recordId", 0)}).Body,
              "Unknown lock area id 19");
    EXPECT_EQ(Client.Call("readLock", {IntParam("areaId", 0), IntParam("recordId", 0)}).Body,
              "Unknown lock area id 0");
    EXPECT_EQ(LockUid(22, 0), kNoToken);
}

} // namespace
