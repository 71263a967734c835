// How the data web service reads a call: the query text, the parameter
// types and values, the form it arrives in, and the one-line error text it
// answers for every kind of bad call.

#include "TServiceClient.h"
#include "TTestServer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// One server for the suite: none of these calls changes stored data.
class QueryParsing : public ::testing::Test
{
protected:
    // Runs once before the suite's first test, so the Client member of each test, built after it,
    // can read the port.
    static void SetUpTestSuite() { Server = std::make_unique<TTestServer>(); }
    static void TearDownTestSuite() { Server.reset(); }

    TServiceClient Client{Server->Port()};
    static std::unique_ptr<TTestServer> Server;
};
// A static data member needs this definition outside the class.
std::unique_ptr<TTestServer> QueryParsing::Server;

// Raw queries below are built from this declaration, which ends in a carriage return.
const std::string kDecl = "<?xml version='1.0' standalone='yes'?>\r";

std::string ReadLockQuery(const std::string& areaType, const std::string& areaValue)
{
    // Only the type word and the raw text of areaId vary; recordId is a valid int, so the error
    // can only be about areaId.
    return QueryText("readLock", {{areaType, "areaId", areaValue}, IntParam("recordId", 2)});
}

std::string SetQuery(const std::string& hex)
{
    // Sends the hex text as a str value of setModuleParam2, so the hex checks see the malformed
    // text.
    return QueryText("setModuleParam2", {IntParam("moduleId", 9), {"str", "value", hex}});
}

std::string EchoQuery(const std::string& type, const std::string& value)
{
    // echoParams takes any parameter name, so p can carry any type word and value.
    return QueryText("echoParams", {{type, "p", value}});
}

struct TBadCall
{
    const char* Case;
    std::string Query;
    std::string HostId;
    std::string Error; // the whole reply, or its start when it ends with "..."
};

// gtest prints a parameter with this function, so a failure shows the case name instead of the
// struct's bytes.
void PrintTo(const TBadCall& c, std::ostream* os)
{
    *os << c.Case;
}

// The static server is inherited, so the parameterized cases share the one server of QueryParsing.
class BadCalls : public QueryParsing, public ::testing::WithParamInterface<TBadCall>
{
};

TEST_P(BadCalls, AnswerOneLineErrorText)
{
    const TBadCall& c = GetParam();
    // The form is posted directly, so the query text and hostId reach the service exactly as the
    // case builds them.
    const TReply reply = Client.PostForm(kDataPath, {{"qryXml", c.Query}, {"hostId", c.HostId}});
    // A refused call still answers HTTP 200; only a body that is not XML marks the error.
    EXPECT_EQ(reply.Status, 200);
    EXPECT_FALSE(reply.IsXml()) << reply.Body;
    EXPECT_EQ(reply.Body.find('\n'), std::string::npos) << reply.Body;
    const std::string& e = c.Error;
    // An expected text ending in "..." is compared as a prefix. "The query is not well-formed XML:
    // ..." checks its first 34 characters and leaves the parser's detail free.
    if (e.size() > 3 && e.compare(e.size() - 3, 3, "...") == 0)
        EXPECT_EQ(reply.Body.substr(0, e.size() - 3), e.substr(0, e.size() - 3)) << reply.Body;
    else
        EXPECT_EQ(reply.Body, e);
}

// The entity b expands to ten copies of a. The test expects the document type refusal, so the
// service rejects the declaration rather than expand it.
const std::string kBillionLaughs = kDecl + "<!DOCTYPE query [\r<!ENTITY a \"aaaaaaaaaa\">\r"
                                           "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\r]>\r"
                                           "<query><proc>echoParams</proc><params><param><type>str</type>"
                                           "<name>p</name><value>&b;</value></param></params></query>";

INSTANTIATE_TEST_SUITE_P(
    DataService, BadCalls,
    ::testing::Values(
        TBadCall{"UnknownProcedure", QueryText("fooBar", {}), "1", "Unknown procedure \"fooBar\""},
        TBadCall{"LongNameQuotedOnOneLine", QueryText("line\rbreak" + std::string(70, 'x'), {}), "1",
                 "Unknown procedure \"line break" + std::string(50, 'x') + "...\""},
        TBadCall{"MissingParameter", QueryText("readLock", {IntParam("recordId", 2)}), "1",
                 "Missing parameter \"areaId\" for \"readLock\""},
        TBadCall{"IntNotANumber", ReadLockQuery("int", "12a"), "1",
                 "The value \"12a\" of parameter \"areaId\" is not a 32-bit integer"},
        TBadCall{"IntBeyond32Bits", ReadLockQuery("int", "2147483648"), "1",
                 "The value \"2147483648\" of parameter \"areaId\" is not a 32-bit integer"},
        TBadCall{"IntWithBlank", ReadLockQuery("int", " 7"), "1",
                 "The value \" 7\" of parameter \"areaId\" is not a 32-bit integer"},
        TBadCall{"IntEmpty", ReadLockQuery("int", ""), "1",
                 "The value \"\" of parameter \"areaId\" is not a 32-bit integer"},
        TBadCall{"DeclaredIntSentAsStr", ReadLockQuery("str", "37"), "1",
                 "Parameter \"areaId\" for \"readLock\" must be of type int, not str"},
        TBadCall{"UnknownTypeWord", ReadLockQuery("float", "7"), "1",
                 "The parameter \"areaId\" has the unknown type \"float\""},
        TBadCall{"BadHex", SetQuery("61zz"), "1",
                 "The value of parameter \"value\" is not hex-coded: it holds a character that is not a hex "
                 "digit"},
        TBadCall{"OddLengthHex", SetQuery("616"), "1",
                 "The value of parameter \"value\" has an odd number of hex digits"},
        TBadCall{"BoolNotOneOrZero", EchoQuery("bool", "true"), "0",
                 "The value \"true\" of parameter \"p\" is not a boolean (1 or 0)"},
        TBadCall{"DateTimeImpossible", EchoQuery("dt", "2023-02-29 10:00:00"), "0",
                 "The value \"2023-02-29 10:00:00\" of parameter \"p\" is not a date and time "
                 "(yyyy-mm-dd hh:mm:ss)"},
        TBadCall{"DateTimeShape", EchoQuery("dt", "2024-1-5 10:00:00"), "0",
                 "The value \"2024-1-5 10:00:00\" of parameter \"p\" is not a date and time "
                 "(yyyy-mm-dd hh:mm:ss)"},
        TBadCall{"DataSetBadHex",
                 EchoQuery("dataset", "<row><col><name>a</name><type>str</type><value>6</value></col></row>"),
                 "0", "The value of column \"a\" of the data set \"p\" has an odd number of hex digits"},
        TBadCall{"DataSetStrayElement", EchoQuery("dataset", "<row><field>1</field></row>"), "0",
                 "A row of the data set \"p\" holds an element <field> where only <col> belongs"},
        TBadCall{"MarkupInStrValue", EchoQuery("str", "<row/>"), "0",
                 "The value of parameter \"p\" holds an element <row> where only text belongs"},
        TBadCall{"MissingParamsElement", kDecl + "<query>\r  <proc>echoParams</proc>\r</query>", "0",
                 "The query has no <params> element"},
        TBadCall{"MissingProcElement", kDecl + "<query><params/></query>", "0",
                 "The query has no <proc> element"},
        TBadCall{"ParamWithoutName",
                 kDecl + "<query><proc>echoParams</proc><params><param><type>int</type>"
                         "<value>1</value></param></params></query>",
                 "0", "The parameter number 1 has no <name> element"},
        TBadCall{"WrongRoot", kDecl + "<data><rows/></data>", "0", "The query is not a <query> document"},
        TBadCall{"DoctypeRefused",
                 kDecl + "<!DOCTYPE query>\r" + QueryText("echoParams", {}).substr(kDecl.size()), "0",
                 "The query may not contain a document type declaration"},
        TBadCall{"EntityDefinitionsRefused", kBillionLaughs, "0",
                 "The query may not contain a document type declaration"},
        TBadCall{"NotXmlAtAll", "readLock areaId=7", "1", "The query is not well-formed XML: ..."},
        TBadCall{"TruncatedXml", QueryText("echoParams", {}).substr(0, 60), "1",
                 "The query is not well-formed XML: ..."},
        TBadCall{"HostIdNotANumber", QueryText("echoParams", {}), "one",
                 "The website id \"one\" is not a 32-bit integer"}),
    [](const auto& info) { return std::string(info.param.Case); });

TEST_F(QueryParsing, GoodQueryAnswersRowsAsXml)
{
    const TReply reply = Client.Call("readLock", {IntParam("areaId", 3), IntParam("recordId", 0)});
    EXPECT_EQ(reply.Status, 200);
    ASSERT_TRUE(reply.IsXml()) << reply.Body;
    ASSERT_EQ(reply.Rows.size(), 1u);
    // The zero uid comes back for area 3, record 0.
    EXPECT_EQ(reply.Rows[0].at("lockUid"), "00000000000000000000");
}

TEST_F(QueryParsing, FormFieldsAreRequired)
{
    // Each missing field is named on its own, checked while the other field is present.
    EXPECT_EQ(Client.PostForm(kDataPath, {{"hostId", "1"}}).Body, "Missing form field \"qryXml\"");
    EXPECT_EQ(Client.PostForm(kDataPath, {{"qryXml", QueryText("echoParams", {})}}).Body,
              "Missing form field \"hostId\"");
}

TEST_F(QueryParsing, MultipartFormIsReadLikeUrlEncoded)
{
    const TReply reply =
        Client.PostForm(kDataPath,
                        {{"qryXml", QueryText("readLock", {IntParam("areaId", 7), IntParam("recordId", 2)})},
                         {"hostId", "1"}},
                        true);
    ASSERT_EQ(reply.Rows.size(), 1u) << reply.Body;
    EXPECT_EQ(reply.Rows[0].at("lockUid"), "00000000000000000000");
}

// Encoded by hand as other form encoders do: "+" for blanks, escapes in
// either case, fields in any order.
TEST_F(QueryParsing, UrlEncodedFormIsDecodedAsStandard)
{
    // hostId comes first, "+" stands for blanks, "%3f" is lower case, and "%0d" is the carriage
    // return after the declaration. Decoding gives the int -5 back.
    const std::string body =
        "hostId=0&qryXml=%3C%3fxml+version%3D'1.0'%3F%3E%0d%3Cquery%3E%3Cproc%3EechoParams"
        "%3C/proc%3E%3Cparams%3E%3Cparam%3E%3Ctype%3Eint%3C/type%3E%3Cname%3Ea%3C/name%3E"
        "%3Cvalue%3E-5%3C/value%3E%3C/param%3E%3C/params%3E%3C/query%3E";
    const TReply reply = Client.PostRaw(kDataPath, body, "application/x-www-form-urlencoded");
    ASSERT_EQ(reply.Rows.size(), 1u) << reply.Body;
    EXPECT_EQ(reply.Rows[0].at("value"), "-5");
}

// Each type word comes back as the service understood it.
TEST_F(QueryParsing, EchoShowsEveryTypeDecoded)
{
    // The last argument is the hostId "0".
    const TReply reply = Client.Call("echoParams",
                                     {StrParam("s", "abc"),
                                      StrParam("empty", ""),
                                      IntParam("min", INT32_MIN),
                                      {"int", "padded", "007"},
                                      {"bool", "b", "1"},
                                      {"dt", "when", "2024-02-29 23:59:59"},
                                      {"dt", "never", "0000-00-00 00:00:00"}},
                                     "0");
    // The str values come back decoded. "007" comes back as 7, showing an int is parsed and
    // written again. 2024-02-29 is valid as a leap day, and the zero date is accepted.
    ASSERT_EQ(reply.Rows.size(), 7u) << reply.Body;
    const std::vector<std::vector<std::string>> expected = {{"s", "str", "abc"},
                                                            {"empty", "str", ""},
                                                            {"min", "int", "-2147483648"},
                                                            {"padded", "int", "7"},
                                                            {"b", "bool", "1"},
                                                            {"when", "dt", "2024-02-29 23:59:59"},
                                                            {"never", "dt", "0000-00-00 00:00:00"}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(reply.Rows[i].at("name"), expected[i][0]);
        EXPECT_EQ(reply.Rows[i].at("type"), expected[i][1]);
        EXPECT_EQ(reply.Rows[i].at("value"), expected[i][2]);
    }
}

// The client compares the echo with its own markup, so it must come back
// line for line, carriage returns included.
TEST_F(QueryParsing, EchoWritesDataSetBackAsSent)
{
    // The str column holds hex ("0d0a3c26"), and the echo must return it in that coded form with
    // every "\r".
    const std::string sent =
        "<row>\r<col>\r<name>pageId</name>\r<type>int</type>\r<value>3132</value>\r</col>\r"
        "<col>\r<name>pageUrl1</name>\r<type>str</type>\r<value></value>\r</col>\r</row>\r"
        "<row>\r<col>\r<name>pageId</name>\r<type>int</type>\r<value>3133</value>\r</col>\r"
        "<col>\r<name>pageUrl1</name>\r<type>str</type>\r<value>0d0a3c26</value>\r</col>\r"
        "</row>\r";
    const TReply reply =
        Client.Call("echoParams", {{"dataset", "dsPage", sent}, {"dataset", "none", ""}}, "0");
    ASSERT_EQ(reply.Rows.size(), 2u) << reply.Body;
    EXPECT_EQ(reply.Rows[0].at("type"), "dataset");
    EXPECT_EQ(reply.Rows[0].at("value"), sent);
    EXPECT_EQ(reply.Rows[1].at("value"), "");
}

// The desktop client never repeats a name, but nothing stops a caller: the
// later value is the one a procedure sees.
TEST_F(QueryParsing, RepeatedParameterTakesLastValue)
{
    const TReply reply =
        Client.Call("readLock", {StrParam("areaId", "x"), IntParam("areaId", 7), IntParam("recordId", 2)});
    ASSERT_TRUE(reply.IsXml()) << reply.Body;
}

} // namespace
