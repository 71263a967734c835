/*
 * ParseReply turns reply XML into the rows of a TRemoteDataSet, each field value hex-coded as
 * TMime::Encode writes it. Replies come from TReplyWriter or from hand-written bodies that Reply
 * prefixes with the XML declaration. Accepted shapes are checked by reading every row's "v" back,
 * refused ones by a piece of the EReplyError message. Further tests require that a failed parse
 * leaves earlier rows and cursor alone, that deep nesting ends in an exception, and that value
 * bytes come back exactly.
 */
#include "TReplyParser.h"

#include "TMime.h"
#include "TReplyWriter.h"

#include <gtest/gtest.h>

namespace {

const std::string kDecl = "<?xml version='1.0' standalone='yes'?>";

std::string Reply(const std::string& body)
{
    return kDecl + body;
}

// Moves the cursor from First to Eof, so it leaves the set at its end.
QStringList Values(TRemoteDataSet& s, const QString& field)
{
    QStringList out;
    for (s.First(); !s.Eof(); s.Next())
        out << s.AsString(field);
    return out;
}

} // namespace

TEST(ReplyParser, ReadsWhatTheServiceWrites)
{
    TReplyWriter w;
    w.BeginRow();
    w.Field("pageId", "12");
    // Raw non-ASCII bytes go in; the writer codes them, and the parser must return the characters
    // expected below.
    w.Field("title", "Caf\xe9 \x80");
    w.Field("empty", "");
    w.BeginRow();
    w.Field("pageId", "13");
    w.Field("title", "&#x4E2D;");
    w.Field("empty", "");
    TRemoteDataSet s;
    ParseReply(w.Finish(), s);
    ASSERT_EQ(s.RecordCount(), 2);
    EXPECT_FALSE(s.Eof()); // the cursor stands on the first row
    EXPECT_EQ(s.AsInteger(QStringLiteral("pageId")), 12);
    EXPECT_EQ(s.AsString(QStringLiteral("title")), QString::fromUtf16(u"Caf\u00e9 \u20ac"));
    EXPECT_EQ(s.AsString(QStringLiteral("empty")), QString());
    s.Next();
    EXPECT_EQ(s.AsString(QStringLiteral("title")), QString::fromUtf16(u"\u4e2d"));
}

TEST(ReplyParser, AcceptsWhatAnyXmlWriterMayProduce)
{
    // All accepted: only the first rows element directly under data counts, row and attribute
    // names do not matter, an empty v reads as an empty value, and text, CDATA and character
    // references are joined before hex decoding, so <![CDATA[61]]>62 reads as 6162.
    const struct
    {
        const char* Body;
        const char* Values; // the field "v" of every row, joined by "|"
    } cases[] = {
        {"<data><rows/></data>", ""},
        {"<data><rows></rows></data>", ""},
        {"<data></data>", ""},
        {"<data/>", ""},
        {"\n<!-- made by hand -->\n<data>\n <rows>\n  <row>\n   <v>61</v>\n  </row>\n </rows>\n</data>\n",
         "a"},
        {"<data><other><rows><row><v>62</v></row></rows></other><rows><row><v>61</v></row></rows></data>",
         "a"},
        {"<data><rows><row><v>61</v></row></rows><rows><row><v>62</v></row></rows></data>", "a"},
        {"<data a='1' b=\"&amp;\"><rows><r x='y'><v z='1'>61</v></r><record><v/></record></rows></data>",
         "a|"},
        {"<data><rows><row><v><![CDATA[61]]>62</v></row></rows></data>", "ab"},
        {"<data><rows><row><v>&#x36;1&#54;2</v></row></rows></data>", "ab"},
        {"<data><rows><row><v>4A</v></row></rows></data>", "J"},
        {"<data><rows><row><v>61</v ></row></rows></data>", "a"},
        {"<data><rows><?pi inside?><row><v>61<!-- c --></v></row></rows></data><?after?>", "a"},
        // A character number may be as long as its writer likes.
        {"<data><rows><row><v>&#x0000000036;1&#00000000054;2</v></row></rows></data>", "ab"},
    };
    for (const auto& c : cases) {
        TRemoteDataSet s;
        ASSERT_NO_THROW(ParseReply(Reply(c.Body), s)) << c.Body;
        EXPECT_EQ(Values(s, QStringLiteral("v")).join(QLatin1Char('|')), QString::fromLatin1(c.Values))
            << c.Body;
    }
}

TEST(ReplyParser, RefusesMalformedRepliesWithAMessage)
{
    // Refused: a document type declaration even when its entity would give a valid value, hex that
    // is odd, non-hex or led by a space, a reference above one byte, and any control character
    // outside a value, named by its code in upper-case hex, while 0x7F passes.
    const struct
    {
        const char* Body;
        const char* Message; // a piece of the message
    } cases[] = {
        {"<result><rows/></result>", "no \"data\" element"},
        {"<!DOCTYPE data [<!ENTITY e \"6161\">]><data><rows><row><v>&e;</v></row></rows></data>",
         "document type declaration"},
        {"<data><rows><row><v>616</v></row></rows></data>", "not hex-coded"},
        {"<data><rows><row><v>6g</v></row></rows></data>", "not hex-coded"},
        {"<data><rows><row><v> 61</v></row></rows></data>", "not hex-coded"},
        {"<data><rows><row><v>&e;</v></row></rows></data>", "entity that is not defined"},
        {"<data><rows><row><v>61</w></row></rows></data>", "does not close"},
        {"<data><rows><row><v>61</v></row></rows>", "ends inside"},
        {"<data><rows><row><v>61", "ends inside"},
        {"<data></data><data></data>", "more after the document element"},
        {"<data></data>trailing", "more after the document element"},
        {"<data><rows><row><v a=1>61</v></row></rows></data>", "not quoted"},
        {"<data><rows><row><1v>61</1v></row></rows></data>", "cannot begin a name"},
        {"<data><!-- open", "not closed"},
        {"", "document element is missing"},
        {"<data><rows><row><v>&#x100;</v></row></rows></data>", "single-byte"},
        {"<data><rows><row><v>&#x36 ;</v></row></rows></data>", "no closing semicolon"},
        // A zero byte or another control character outside a value: the
        // transfer was corrupted, and the rows around it cannot be trusted.
        {"<data><rows><row><v>61</v></row>\x01<row><v>62</v></row></rows></data>", "control character 0x01"},
        {"<data><rows><row><v>61</v>\x1b</row></rows></data>", "control character 0x1B"},
        {"<data><rows><row\x02><v>61</v></row></rows></data>", "control character 0x02"},
        {"<data><!-- \x7f is fine, \x03 is not --></data>", "control character 0x03"},
        {"<data a='\x04'></data>", "control character 0x04"},
    };
    // A case that parses is reported and the loop goes on; an exception of another type escapes
    // and fails the test.
    for (const auto& c : cases) {
        TRemoteDataSet s;
        try {
            ParseReply(Reply(c.Body), s);
            ADD_FAILURE() << "accepted: " << c.Body;
        } catch (const EReplyError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos)
                << c.Body << " -> " << e.what();
        }
    }
}

TEST(ReplyParser, AZeroByteBetweenRowsIsRefused)
{
    // Built apart because the cases above are C strings, which would end at the zero byte.
    const std::string body =
        "<data><rows><row><v>61</v></row>" + std::string(1, '\0') + "<row><v>62</v></row></rows></data>";
    TRemoteDataSet s;
    try {
        ParseReply(Reply(body), s);
        ADD_FAILURE() << "both rows were read past the zero byte";
    } catch (const EReplyError& e) {
        EXPECT_NE(std::string(e.what()).find("control character 0x00"), std::string::npos) << e.what();
    }
}

TEST(ReplyParser, AFailedReplyLeavesThePreviousRows)
{
    TRemoteDataSet s;
    ParseReply(Reply("<data><rows><row><v>61</v></row><row><v>62</v></row></rows></data>"), s);
    s.Next();
    // The second row's value has one digit, so parsing fails after a valid first row; nothing of s
    // may change.
    EXPECT_THROW(ParseReply(Reply("<data><rows><row><v>61</v></row><row><v>6</v></row></rows></data>"), s),
                 EReplyError);
    EXPECT_EQ(s.RecordCount(), 2);
    // "b" since Next had moved the cursor to the second row.
    EXPECT_EQ(s.AsString(QStringLiteral("v")), QStringLiteral("b")); // the cursor did not move either
}

TEST(ReplyParser, DeepNestingIsNoThreatToTheStack)
{
    // 200000 open elements that never close: an error is due anyway, and it must come as
    // EReplyError rather than a stack overflow.
    std::string body = "<data>";
    for (int i = 0; i < 200000; ++i)
        body += "<x>";
    TRemoteDataSet s;
    EXPECT_THROW(ParseReply(Reply(body), s), EReplyError);
}

TEST(ReplyParser, BytesOfAValueComeBackExactly)
{
    // An icon file may hold anything, including what looks like a character
    // reference; text conversion must not touch it.
    const std::string bytes = std::string("\x00\x81&#x4e2d;\xff", 12);
    TReplyWriter w;
    w.BeginRow();
    w.Field("dat1", bytes);
    TRemoteDataSet s;
    ParseReply(w.Finish(), s);
    EXPECT_EQ(s.AsBytes(QStringLiteral("dat1")), QByteArray(bytes.data(), 12));

    // However the value is spelled, its bytes are the ones sent.
    const std::string sent = std::string("\0&#x0100;\0", 10);
    // sent starts with a zero byte, so its hex starts "00"; the last spelling swaps that first "0"
    // for &#x30;, the reference for the same digit.
    const std::string hex = TMime::Encode(sent);
    const std::string spellings[] = {
        "<v>" + hex + "</v>",
        "<v><![CDATA[" + hex + "]]></v>",
        "<v>" + hex.substr(0, 6) + "<!-- c -->" + hex.substr(6) + "</v>",
        "<v>&#x30;" + hex.substr(1) + "</v>",
    };
    for (const std::string& v : spellings) {
        TRemoteDataSet r;
        ParseReply(Reply("<data><rows><row>" + v + "</row></rows></data>"), r);
        EXPECT_EQ(r.AsBytes(QStringLiteral("v")), QByteArray(sent.data(), 10)) << v;
        // The text view resolves the reference carried inside the bytes to U+0100, while AsBytes
        // keeps all 10 bytes as sent.
        EXPECT_EQ(r.AsString(QStringLiteral("v")), QString(QChar(0)) + QChar(0x100) + QChar(0)) << v;
    }

    TRemoteDataSet built;
    built.AddRow();
    // Type code 1 is the one FieldTypeName calls "str"; a field built from text gives its
    // character as one byte, here é as 0xE9.
    built.AddField(QStringLiteral("dat1"), QStringLiteral("\u00e9"), 1);
    built.First();
    EXPECT_EQ(built.AsBytes(QStringLiteral("dat1")), QByteArray("\xe9"));
}
