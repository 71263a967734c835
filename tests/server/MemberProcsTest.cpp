// Members and member groups through the data web service.

#include "TSettingsService.h"
#include "TWireCharacters.h"

#include <QCoreApplication>

#include <set>

namespace {

// The values are kept as strings even for numeric fields, and Save turns them into ints with
// std::stoi. An Id of "0" asks updateMember to create a member, and the reply then carries the new
// id. Count is the number of failed logins.
struct TMember
{
    std::string Id = "0", Group, Name, Email, Login, Password, Home, Bus, Mob, Count = "0";
};

// The fixture comes from TSettingsService, which supplies Client, Server, Sql, Row and LockUid.
// SetUp reads the group list once per test, so later helpers can find groups by name.
class MemberProcs : public TSettingsService
{
protected:
    void SetUp() override
    {
        for (const auto& row : Client.Call("getMembersGroupList", {}).Rows)
            Groups[row.at("groupName")] = row.at("members_groupsId");
    }
    // Only the groups that exist at SetUp are held here; a group a test creates later must be
    // tracked by its own id.
    std::map<std::string, std::string> Groups; // name -> id

    std::vector<std::map<std::string, std::string>> Members(const std::string& group,
                                                            const std::string& host = "1")
    {
        // EXPECT rather than ASSERT: on an error reply, the test records the failure and gets an
        // empty list.
        const TReply reply = Client.Call("getMembersList", {IntParam("groupId", std::stoi(group))}, host);
        EXPECT_TRUE(reply.IsXml()) << reply.Body;
        return reply.Rows;
    }
    std::string IdOf(const std::string& name)
    {
        // Searches only website 1 and only the groups known at SetUp, taking the first exact name
        // match. When none matches, it records a failure and answers "0".
        for (const auto& [group, id] : Groups)
            for (const auto& m : Members(id))
                if (m.at("memberName") == name)
                    return m.at("members_membersId");
        ADD_FAILURE() << "no member " << name;
        return "0";
    }
    TReply Save(const TMember& m, const std::string& host = "1")
    {
        // std::stoi on Id, Group and Count throws for text that is not a number, so cases that
        // test bad counts still use numeric strings such as "-1".
        return Client.Call("updateMember",
                           {IntParam("id", std::stoi(m.Id)), IntParam("members_groupsId", std::stoi(m.Group)),
                            StrParam("memberName", m.Name), StrParam("email", m.Email),
                            StrParam("loginName", m.Login), StrParam("password", m.Password),
                            StrParam("phoneHome", m.Home), StrParam("phoneBus", m.Bus),
                            StrParam("phoneMob", m.Mob), IntParam("loginCount", std::stoi(m.Count))},
                           host);
    }
    TMember NewMember(const std::string& name, const std::string& email, const std::string& login = "")
    {
        TMember m;
        // New members go into Volunteers, which starts empty in the demo data, so counting
        // Volunteers afterwards shows whether a refused save stored anything.
        m.Group = Groups.at("Volunteers");
        m.Name = name;
        m.Email = email;
        m.Login = login;
        return m;
    }
    std::string Hash(const std::string& id)
    {
        // Reads the stored hash straight from the database, since getMember never answers it. The
        // id is pasted into the SQL, so it must be numeric.
        return Sql("SELECT password_hash FROM members WHERE id = " + id);
    }
};

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST_F(MemberProcs, TheDemoGroupsAndMembers)
{
    // The demo data: three groups; five club members listed in name order; two trade customers; no
    // volunteers.
    ASSERT_EQ(Groups.size(), 3u);
    const auto club = Members(Groups.at("Garden Club Members"));
    ASSERT_EQ(club.size(), 5u);
    for (std::size_t i = 1; i < club.size(); ++i)
        EXPECT_LT(club[i - 1].at("memberName"), club[i].at("memberName")) << "not in name order";
    EXPECT_EQ(Members(Groups.at("Trade Customers")).size(), 2u);
    EXPECT_TRUE(Members(Groups.at("Volunteers")).empty());

    int lockedOut = 0, withoutLogin = 0;
    for (const auto& entry : club) {
        const auto m = Row("getMember", {IntParam("id", std::stoi(entry.at("members_membersId")))});
        // The comparison gives a bool that adds 0 or 1. A failed-login count above 12 counts as
        // locked out, and the demo has exactly one such member.
        lockedOut += std::stoi(m.at("loginCount")) > 12;
        EXPECT_EQ(entry.at("loginCount"), m.at("loginCount")) << "the list tells who is locked out";
        withoutLogin += m.at("loginName").empty();
        EXPECT_EQ(m.at("members_groupsId"), Groups.at("Garden Club Members"));
    }
    EXPECT_EQ(lockedOut, 1);
    EXPECT_EQ(withoutLogin, 1);
}

TEST_F(MemberProcs, AMemberIsStoredWithASaltedHashThatIsNeverAnswered)
{
    TMember m = NewMember("Vera Vine", "vera@example.org", "vera");
    m.Password = "secret";
    m.Home = "0123";
    TReply reply = Save(m);
    ASSERT_EQ(reply.Rows.size(), 1u) << reply.Body;
    EXPECT_EQ(reply.Rows[0].at("result"), "OK");
    m.Id = reply.Rows[0].at("id");
    EXPECT_GT(std::stoi(m.Id), 0);
    // A new member's save renews its token under area 6, with the member's id as the record.
    EXPECT_NE(LockUid(6, std::stoi(m.Id)), "00000000000000000000");

    const TReply read = Client.Call("getMember", {IntParam("id", std::stoi(m.Id))});
    ASSERT_EQ(read.Rows.size(), 1u);
    EXPECT_EQ(read.Rows[0].count("password"), 0u);
    EXPECT_FALSE(Has(read.Body, "pbkdf2")) << "the reply carries the hash";
    EXPECT_EQ(read.Rows[0].at("phoneHome"), "0123");
    const std::string hash = Hash(m.Id);
    // rfind with position 0 only matches at the start, so this checks that the stored value begins
    // with that scheme prefix.
    EXPECT_EQ(hash.rfind("pbkdf2-sha256$", 0), 0u) << hash;
    EXPECT_FALSE(Has(hash, "secret"));

    // Saving with an empty password keeps the one stored; a new one replaces it.
    m.Password = "";
    // The failed-login count is saved along with the empty password, so one save both keeps the
    // hash and stores 13.
    m.Count = "13";
    ASSERT_EQ(Save(m).Rows.at(0).at("result"), "OK");
    EXPECT_EQ(Hash(m.Id), hash);
    EXPECT_EQ(Row("getMember", {IntParam("id", std::stoi(m.Id))}).at("loginCount"), "13");
    m.Password = "other";
    ASSERT_EQ(Save(m).Rows.at(0).at("result"), "OK");
    EXPECT_NE(Hash(m.Id), hash);

    // A second member with the same password has another salt.
    TMember twin = NewMember("Vera Twin", "twin@example.org");
    twin.Password = "other";
    const std::string twinId = Save(twin).Rows.at(0).at("id");
    // Both members saved the password "other", so different hashes show that each hash has its own
    // salt.
    EXPECT_NE(Hash(twinId), Hash(m.Id));
}

TEST_F(MemberProcs, DuplicatesAreRefusedWithTheirCodes)
{
    // Alice Green (login alice) and Carol Reed (no login: her address is it).
    const struct
    {
        TMember Member;
        const char* Result;
    } cases[] = {
        {NewMember("Alice Green", "new1@example.org", "new1"), "DUPNAME"},
        {NewMember("New Two", "ALICE.GREEN@Example.org", "new2"), "DUPADDRESS"},
        {NewMember("New Three", "new3@example.org", "ALICE"), "DUPLOGIN"},
        {NewMember("New Four", "new4@example.org", "carol.reed@example.org"), "DUPLOGIN"},
        {NewMember("alice green", "new5@example.org", "new5"), "OK"}, // names differ in case only
    };
    for (const auto& c : cases) {
        const TReply reply = Save(c.Member);
        ASSERT_EQ(reply.Rows.size(), 1u) << reply.Body;
        EXPECT_EQ(reply.Rows[0].at("result"), c.Result) << c.Member.Name;
    }
    EXPECT_EQ(Members(Groups.at("Volunteers")).size(), 1u) << "a refused member was stored";

    // A member keeps its own name, address and login when saved again.
    TMember alice = NewMember("Alice Green", "alice.green@example.org", "alice");
    alice.Id = IdOf("Alice Green");
    alice.Group = Groups.at("Garden Club Members");
    EXPECT_EQ(Save(alice).Rows.at(0).at("result"), "OK");
}

TEST_F(MemberProcs, RefusesValuesItWouldHaveToCutOrThatAreUnsafe)
{
    const struct
    {
        const char* What;
        std::function<void(TMember&)> Change;
        const char* Says;
    } cases[] = {
        {"long name", [](TMember& m) { m.Name = std::string(101, 'n'); }, "member name may have at most 100"},
        {"empty name", [](TMember& m) { m.Name = ""; }, "member name must not be empty"},
        {"long address", [](TMember& m) { m.Email = std::string(250, 'e') + "@x.org"; }, "at most 255"},
        {"no address", [](TMember& m) { m.Email = "nobody"; }, "not a valid e-mail address"},
        {"two at-signs", [](TMember& m) { m.Email = "a@b@c.org"; }, "not a valid e-mail address"},
        {"long login", [](TMember& m) { m.Login = std::string(26, 'l'); }, "login name may have at most 25"},
        {"long password", [](TMember& m) { m.Password = std::string(17, 'p'); },
         "password may have at most 16"},
        {"long phone", [](TMember& m) { m.Mob = std::string(21, '1'); }, "mobile phone may have at most 20"},
        {"line break", [](TMember& m) { m.Name = "Eve\r\nBcc: x"; }, "line break"},
        {"negative count", [](TMember& m) { m.Count = "-1"; }, "failed logins cannot be -1"},
        {"no group", [](TMember& m) { m.Group = "0"; }, "no member group with the id 0"},
    };
    for (const auto& c : cases) {
        TMember m = NewMember("Fine Name", "fine@example.org", "fine");
        c.Change(m);
        const TReply reply = Save(m);
        // A refusal is a plain text body, not XML rows, and nothing reaches Volunteers.
        EXPECT_FALSE(reply.IsXml()) << c.What;
        EXPECT_TRUE(Has(reply.Body, c.Says)) << c.What << ": " << reply.Body;
    }
    EXPECT_TRUE(Members(Groups.at("Volunteers")).empty());
}

TEST_F(MemberProcs, IdsOfAnotherWebsiteAreErrors)
{
    const std::string alice = IdOf("Alice Green");
    const std::string club = Groups.at("Garden Club Members");
    const struct
    {
        const char* Proc;
        std::vector<TWireParam> Params;
        const char* Says;
    } calls[] = {
        {"getMember", {IntParam("id", std::stoi(alice))}, "no member with the id"},
        {"deleteMember", {IntParam("id", std::stoi(alice))}, "no member with the id"},
        {"getMembersList", {IntParam("groupId", std::stoi(club))}, "no member group with the id"},
        {"getMemberGroup", {IntParam("id", std::stoi(club))}, "no member group with the id"},
        {"deleteMemberGroup", {IntParam("id", std::stoi(club))}, "no member group with the id"},
        {"updateMemberGroup",
         {IntParam("id", std::stoi(club)), StrParam("groupName", "Mine")},
         "no member group"},
    };
    for (const auto& c : calls) {
        // Website 2 sees none of website 1's ids, so reads, deletes and saves all answer "no
        // member" or "no member group".
        const TReply reply = Client.Call(c.Proc, c.Params, "2");
        EXPECT_TRUE(Has(reply.Body, c.Says)) << c.Proc << ": " << reply.Body;
    }
    TMember moved = NewMember("Alice Green", "alice.green@example.org", "alice");
    moved.Id = alice;
    moved.Group = club;
    // Moving Alice into website 1's club through website 2 is refused, and the club keeps its five
    // members and its name.
    EXPECT_TRUE(Has(Save(moved, "2").Body, "no member group with the id")) << "a member saved into the cafe";
    EXPECT_EQ(Members(club).size(), 5u);
    EXPECT_EQ(Row("getMemberGroup", {IntParam("id", std::stoi(club))}).at("groupName"),
              "Garden Club Members");
}

TEST_F(MemberProcs, GroupsAreNamedOnceAndDeletedOnlyWhenEmpty)
{
    const std::string club = Groups.at("Garden Club Members");
    TReply reply =
        Client.Call("updateMemberGroup", {IntParam("id", 0), StrParam("groupName", "Trade Customers")});
    ASSERT_EQ(reply.Rows.size(), 1u) << reply.Body;
    EXPECT_EQ(reply.Rows[0].at("result"), "DUPGRP");
    EXPECT_TRUE(Has(Client.Call("updateMemberGroup", {IntParam("id", 0), StrParam("groupName", "")}).Body,
                    "group name must not be empty"));
    EXPECT_TRUE(Has(
        Client.Call("updateMemberGroup", {IntParam("id", 0), StrParam("groupName", std::string(101, 'g'))})
            .Body,
        "at most 100"));

    reply = Client.Call("updateMemberGroup", {IntParam("id", 0), StrParam("groupName", "Friends")});
    ASSERT_EQ(reply.Rows.at(0).at("result"), "OK");
    const std::string friends = reply.Rows[0].at("id");
    // A new group's save renews its token under area 5.
    EXPECT_NE(LockUid(5, std::stoi(friends)), "00000000000000000000");
    reply = Client.Call("updateMemberGroup",
                        {IntParam("id", std::stoi(friends)), StrParam("groupName", "Friends")});
    EXPECT_EQ(reply.Rows.at(0).at("result"), "OK") << "a group keeps its own name";

    reply = Client.Call("deleteMemberGroup", {IntParam("id", std::stoi(club))});
    ASSERT_EQ(reply.Rows.size(), 1u) << reply.Body;
    // Deleting a group that still has members answers a result other than OK and removes nobody.
    // Once the two empty groups are deleted, two remain.
    EXPECT_NE(reply.Rows[0].at("result"), "OK");
    EXPECT_EQ(Members(club).size(), 5u);
    for (const std::string& empty : {friends, Groups.at("Volunteers")})
        EXPECT_EQ(Row("deleteMemberGroup", {IntParam("id", std::stoi(empty))}).at("result"), "OK");
    EXPECT_EQ(Client.Call("getMembersGroupList", {}).Rows.size(), 2u);

    ASSERT_TRUE(Client.Call("deleteMember", {IntParam("id", std::stoi(IdOf("Alice Green")))}).IsXml());
    EXPECT_EQ(Members(club).size(), 4u);
}

TEST_F(MemberProcs, GroupNamesAreTakenInAnyLetterCase)
{
    const int volunteers = std::stoi(Groups.at("Volunteers"));
    const struct
    {
        const char* Case;
        int Id;
        std::string Name;
        const char* Result;
    } cases[] = {
        {"exact duplicate", 0, "Trade Customers", "DUPGRP"},
        {"another group's name in other case", 0, "trade CUSTOMERS", "DUPGRP"},
        {"renamed to another group's name in other case", volunteers, "GARDEN CLUB MEMBERS", "DUPGRP"},
        {"Windows-1252 capitals", 0, "\xC9lan", "OK"},
        {"... and the same in small letters", 0, "\xE9LAN", "DUPGRP"},
        {"own name in other case", volunteers, "VOLUNTEERS", "OK"},
        {"distinct name", 0, "Trade Customers 2", "OK"},
    };
    for (const auto& c : cases) {
        const TReply reply =
            Client.Call("updateMemberGroup", {IntParam("id", c.Id), StrParam("groupName", c.Name)});
        ASSERT_EQ(reply.Rows.size(), 1u) << c.Case << ": " << reply.Body;
        EXPECT_EQ(reply.Rows[0].at("result"), c.Result) << c.Case;
    }
    std::set<std::string> names;
    for (const auto& row : Client.Call("getMembersGroupList", {}).Rows)
        names.insert(row.at("groupName"));
    EXPECT_EQ(names, (std::set<std::string>{"Garden Club Members", "Trade Customers", "VOLUNTEERS", "\xC9lan",
                                            "Trade Customers 2"}));
}

// Limits count characters as the user typed them, in any alphabet: one the
// client sent as a reference is one, not its eight or sixteen bytes.
TEST_F(MemberProcs, LimitsCountCharactersInEveryAlphabet)
{
    const struct
    {
        const char* Field;
        std::size_t Most;
        std::string TMember::*Text;
        std::string After;  // what the value ends with
        // Limits are tested per alphabet and field. Text points at the TMember field, and After is
        // a fixed ending that keeps an address valid.
        const char* Answer; // its field in "getMember"; none for the password
    } limits[] = {
        {"member name", 100, &TMember::Name, "", "memberName"},
        {"e-mail address", 255, &TMember::Email, "@x.org", "email"},
        {"login name", 25, &TMember::Login, "", "loginName"},
        {"password", 16, &TMember::Password, "", nullptr},
        {"home phone", 20, &TMember::Home, "", "phoneHome"},
        {"mobile phone", 20, &TMember::Mob, "", "phoneMob"},
    };
    int n = 0;
    for (const TAlphabet& alphabet : WideAlphabets())
        for (const auto& limit : limits) {
            const std::string what = std::string(alphabet.Name) + " " + limit.Field;
            const auto text = [&](std::size_t characters) {
                // The ending is counted in the total. For an address, 256 characters means 250
                // alphabet characters plus "@x.org".
                return CharactersOf(alphabet, characters - limit.After.size()) + limit.After;
            };
            // n runs over every alphabet and field, so each member has its own name, address and
            // login and is never refused as a duplicate.
            const std::string k = std::to_string(++n);
            TMember m = NewMember("Limit " + k, "limit" + k + "@example.org", "limit" + k);
            m.*limit.Text = text(limit.Most + 1);
            // For the password, the refusal gives the limit but not the count sent; every other
            // field also names the count.
            const std::string says = std::string("The ") + limit.Field + " may have at most " +
                                     std::to_string(limit.Most) + " characters" +
                                     (limit.Answer ? ", not " + std::to_string(limit.Most + 1) : "");
            EXPECT_EQ(Save(m).Body, says) << what;
            m.*limit.Text = text(limit.Most);
            const TReply saved = Save(m);
            ASSERT_EQ(saved.Rows.size(), 1u) << what << ": " << saved.Body;
            EXPECT_EQ(saved.Rows[0].at("result"), "OK") << what;
            // The password has no field in getMember's answer, so only the other fields are read
            // back and compared.
            if (limit.Answer)
                EXPECT_EQ(
                    Row("getMember", {IntParam("id", std::stoi(saved.Rows[0].at("id")))}).at(limit.Answer),
                    m.*limit.Text)
                    << what;
        }
    for (const TAlphabet& alphabet : WideAlphabets()) {
        const auto saveGroup = [&](std::size_t characters) {
            return Client.Call(
                "updateMemberGroup",
                {IntParam("id", 0), StrParam("groupName", CharactersOf(alphabet, characters))});
        };
        EXPECT_EQ(saveGroup(101).Body, "The group name may have at most 100 characters, not 101")
            << alphabet.Name;
        // The group names from each alphabet differ, so each 100-character name is accepted, not
        // refused as a duplicate.
        EXPECT_EQ(saveGroup(100).Rows.at(0).at("result"), "OK") << alphabet.Name;
    }
}

// A refused password is named, never quoted: the refusal is the reply, a
// line of the service's log and a message on the user's screen.
TEST_F(MemberProcs, ARefusedPasswordIsNeverQuotedInTheReplyOrTheLog)
{
    // Builds a valid new member's parameters with the given password parameter in its place, so
    // each case differs only in the password.
    const auto member = [&](const TWireParam& password) {
        const TMember m = NewMember("Fine Name", "fine@example.org", "fine");
        return std::vector<TWireParam>{IntParam("id", 0),
                                       IntParam("members_groupsId", std::stoi(m.Group)),
                                       StrParam("memberName", m.Name),
                                       StrParam("email", m.Email),
                                       StrParam("loginName", m.Login),
                                       password,
                                       StrParam("phoneHome", ""),
                                       StrParam("phoneBus", ""),
                                       StrParam("phoneMob", ""),
                                       IntParam("loginCount", 0)};
    };
    // userLogin is called with website id 0 and updateMember with 1, as the Call below chooses.
    const auto login = [](const TWireParam& password) {
        return std::vector<TWireParam>{StrParam("login", "demo"), password};
    };
    const struct
    {
        const char* What;
        std::string Proc;
        std::vector<TWireParam> Params;
        std::string Says;
    } cases[] = {
        {"line break", "updateMember", member(StrParam("password", "Hunter2\r\nHunter2")),
         "The password holds a line break or another control character"},
        {"too long", "updateMember", member(StrParam("password", "Hunter2-Hunter2-Hunter2")),
         "The password may have at most 16 characters"},
        {"too long in another alphabet", "updateMember",
         member(StrParam("password", CharactersOf(WideAlphabets()[1], 10, "Hunter2"))),
         "The password may have at most 16 characters"},
        {"member's as a number", "updateMember", member({"int", "password", "Hunter2"}),
         "The value of parameter \"password\" is not a 32-bit integer"},
        {"login's as a number", "userLogin", login({"int", "password", "Hunter2"}),
         "The value of parameter \"password\" is not a 32-bit integer"},
        {"login's as a boolean", "userLogin", login({"bool", "password", "Hunter2"}),
         "The value of parameter \"password\" is not a boolean (1 or 0)"},
        {"login's as a date", "userLogin", login({"dt", "password", "Hunter2 10:00:00"}),
         "The value of parameter \"password\" is not a date and time (yyyy-mm-dd hh:mm:ss)"},
    };
    for (const auto& c : cases) {
        const TReply reply = Client.Call(c.Proc, c.Params, c.Proc == "userLogin" ? "0" : "1");
        EXPECT_EQ(reply.Body, c.Says) << c.What;
    }
    EXPECT_TRUE(Members(Groups.at("Volunteers")).empty());

    // The log line of a reply is written before the reply goes out: once the
    // log shows this last call, it shows every one before it.
    const std::string last = "Unknown procedure \"endOfPasswordCases\"";
    // An unknown procedure serves as a marker; its refusal is the last log line these calls
    // produce.
    ASSERT_EQ(Client.Call("endOfPasswordCases", {}).Body, last);
    std::string log;
    // Events are pumped until the server's output shows the marker. After that, every refusal must
    // be in the log, and the password itself nowhere in it.
    while ((log = Server.Output().toStdString()).find(last) == std::string::npos)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    for (const auto& c : cases)
        EXPECT_TRUE(Has(log, c.Says)) << c.What << " is not in the log:\n" << log;
    EXPECT_FALSE(Has(log, "Hunter2")) << log;
}

} // namespace
