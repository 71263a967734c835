// Change tokens of shared records and the module parameters that renew them,
// through the data web service.

#include "TServiceClient.h"
#include "TTestServer.h"
#include "TWireCharacters.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace {

// Each test gets its own fixture object, and with it a new TTestServer and a client bound to that
// server's port. The helpers wrap the three procedures these tests drive and pass the parameters
// in the wire form that the procedures expect.
class LockAndModuleParam : public ::testing::Test
{
protected:
    TTestServer Server;
    // Members are initialised in declaration order, so Server is already running when Port() is
    // read here; declaring Client above Server would read the port of an unbuilt object.
    TServiceClient Client{Server.Port()};

    // Returns only the "lockUid" field of readLock's reply for one area and record, so tests can
    // compare tokens directly.
    std::string LockUid(int area, int record)
    {
        return Client.Value("readLock", {IntParam("areaId", area), IntParam("recordId", record)}, "lockUid");
    }
    // Returns the whole reply rather than one value, so a test can check either the "result" row
    // of a save or the plain error body of a refusal.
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
        // The same value is saved each time, so the fresh token cannot come from a changed value:
        // every save renews it.
        const TReply reply = SetParam(2, "UA-1");
        ASSERT_EQ(reply.Rows.size(), 1u) << reply.Body;
        EXPECT_EQ(reply.Rows[0].at("result"), "OK");
        const std::string token = LockUid(7, 2);
        EXPECT_TRUE(std::regex_match(token, std::regex("[0-9A-Za-z]{20}"))) << token;
        EXPECT_NE(token, kNoToken);
        // std::set::insert gives false in .second when the token is already in the set, which
        // catches a repeat of any earlier token, not just the last one.
        EXPECT_TRUE(seen.insert(token).second) << "token repeated after a save: " << token;
        // Reading does not renew.
        EXPECT_EQ(LockUid(7, 2), token);
    }
}

TEST_F(LockAndModuleParam, SaveRenewsOnlyItsOwnRecord)
{
    // Module 2's save shows its token under area 7, record 2; the record next to it and the same
    // record number in another area must keep the unrenewed token.
    ASSERT_EQ(SetParam(2, "code").Rows.size(), 1u);
    EXPECT_EQ(LockUid(7, 5), kNoToken);
    EXPECT_EQ(LockUid(2, 2), kNoToken);
}

// Only the modules that keep a parameter take one; any other id would only
// fill the database.
TEST_F(LockAndModuleParam, UnknownModuleIdsAreRefused)
{
    // The ids cover zero, negatives and the largest 32-bit int. Both the save and the read give
    // the same plain refusal, and no rows.
    for (const int module : {0, 1, 3, 5, 9, -2, 2147483647}) {
        const std::string says = "Unknown module id " + std::to_string(module);
        EXPECT_EQ(SetParam(module, "other module").Body, says);
        EXPECT_EQ(Client.Call("getModuleParam2", {IntParam("moduleId", module)}).Body, says);
    }
    // After all the refusals, the demo website's stored code and its token are unchanged, so no
    // refused call wrote anything.
    EXPECT_EQ(GetParam(2), "UA-20240304-1");
    EXPECT_EQ(LockUid(7, 2), kNoToken) << "a refused save renewed the analytics code's token";
}

TEST_F(LockAndModuleParam, ParametersAreKeptPerWebsite)
{
    // The third argument of Call picks the website id. The lambda returns a telling text instead
    // of throwing when there is not exactly one row, so a failure shows the body.
    const auto get = [&](const std::string& host) {
        const TReply reply = Client.Call("getModuleParam2", {IntParam("moduleId", 2)}, host);
        return reply.Rows.size() == 1 ? reply.Rows[0].at("moduleParam") : "no one row: " + reply.Body;
    };
    const auto set = [&](const std::string& host, const std::string& value) {
        return Client.Call("setModuleParam2", {IntParam("moduleId", 2), StrParam("value", value)}, host);
    };
    ASSERT_TRUE(set("1", "first").IsXml());
    ASSERT_TRUE(set("2", "cafe").IsXml());
    ASSERT_TRUE(set("1", "second").IsXml());
    EXPECT_EQ(get("1"), "second");
    EXPECT_EQ(get("2"), "cafe");
    // An empty value is stored and read back as empty, for website 1 only; website 2 keeps its own
    // value.
    ASSERT_TRUE(set("1", "").IsXml());
    EXPECT_EQ(get("1"), "");
    EXPECT_EQ(get("2"), "cafe");
}

// Text is single-byte and must come back as it went, whatever the byte.
TEST_F(LockAndModuleParam, EveryByteValueIsStoredAsSent)
{
    // The 256 byte values go in two halves of 128, since all of them in one value would pass the
    // 255-character limit tested below.
    for (int from : {0, 128}) {
        std::string half;
        for (int b = from; b < from + 128; ++b)
            half += static_cast<char>(b);
        ASSERT_EQ(SetParam(2, half).Rows.size(), 1u) << from;
        EXPECT_EQ(GetParam(2), half);
    }
}

// 255 characters as the user typed them, whatever the alphabet: a character
// sent as a reference is one. A far larger value is read whole and refused.
TEST_F(LockAndModuleParam, TheAnalyticsCodeHasAtMost255Characters)
{
    // Appending one more character is reported as 256, so most holds exactly 255 characters in
    // every alphabet, however many bytes each one takes on the wire.
    for (const TAlphabet& alphabet : WideAlphabets()) {
        const std::string most = CharactersOf(alphabet, 254, "U");
        const TReply stored = SetParam(2, most);
        ASSERT_TRUE(stored.IsXml()) << alphabet.Name << ": " << stored.Body;
        EXPECT_EQ(GetParam(2), most);
        EXPECT_EQ(SetParam(2, most + alphabet.Character).Body,
                  "The analytics code may have at most 255 characters, not 256")
            << alphabet.Name;
        EXPECT_EQ(GetParam(2), most);
    }
    std::string big;
    // 300000 bytes cycling through a to z. The refusal reports the full count, so the value was
    // read whole rather than cut at the limit.
    for (int i = 0; i < 300000; ++i)
        big += static_cast<char>('a' + i % 26);
    EXPECT_EQ(SetParam(2, big).Body, "The analytics code may have at most 255 characters, not 300000");
}

TEST_F(LockAndModuleParam, ProceduresOnAWebsiteNeedAKnownWebsiteId)
{
    // Ids 0, 999, -1 and 3 are all refused before the procedure runs, whether it reads or writes.
    const std::vector<TWireParam> readLock = {IntParam("areaId", 7), IntParam("recordId", 2)};
    EXPECT_EQ(Client.Call("readLock", readLock, "0").Body, "Unknown website id 0");
    EXPECT_EQ(Client.Call("readLock", readLock, "999").Body, "Unknown website id 999");
    EXPECT_EQ(Client.Call("getModuleParam2", {IntParam("moduleId", 2)}, "-1").Body, "Unknown website id -1");
    EXPECT_EQ(Client.Call("setModuleParam2", {IntParam("moduleId", 2), StrParam("value", "x")}, "3").Body,
              "Unknown website id 3");
    // The refused save stored nothing: the demo website keeps its code.
    EXPECT_EQ(GetParam(2), "UA-20240304-1");
    // The save refused for website 3 also left the token unrenewed.
    EXPECT_EQ(LockUid(7, 2), kNoToken);
    // A procedure that works on no website takes any id.
    EXPECT_TRUE(Client.Call("echoParams", {}, "0").IsXml());
}

TEST_F(LockAndModuleParam, UnknownLockAreaIsRefused)
{
    // Area ids 19 and 0 are refused by name, while area 22 is accepted and answers the unrenewed
    // token.
    EXPECT_EQ(Client.Call("readLock", {IntParam("areaId", 19), IntParam("recordId", 0)}).Body,
              "Unknown lock area id 19");
    EXPECT_EQ(Client.Call("readLock", {IntParam("areaId", 0), IntParam("recordId", 0)}).Body,
              "Unknown lock area id 0");
    EXPECT_EQ(LockUid(22, 0), kNoToken);
}

} // namespace
