#include "TReplyParser.h"

#include "TWireText.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The characters below the blank that XML allows: tab, line feed, return.
// Any other (a zero byte above all) means the transfer was corrupted.
constexpr std::array<bool, 256> MakeControls()
{
    std::array<bool, 256> t{};
    for (int c = 0; c < 0x20; ++c)
        t[c] = c != '\t' && c != '\n' && c != '\r';
    return t;
}
constexpr auto kControl = MakeControls();

constexpr std::array<bool, 256> MakeNameStops()
{
    std::array<bool, 256> t = kControl;
    for (const char c : std::string_view(" \t\r\n/>=<?!\"'&;", 15))
        t[static_cast<unsigned char>(c)] = true;
    return t;
}
constexpr auto kNameStop = MakeNameStops();

class TReader
{
public:
    TReader(const std::string& text, TReplyRowsBuilder& rows)
        : Begin(text.data()), P(text.data()), End(text.data() + text.size()), Out(rows)
    {
    }

    void Parse();

private:
    const char* Begin;
    const char* P;
    const char* End;
    TReplyRowsBuilder& Out;

    [[noreturn]] void Fail(const std::string& what) const
    {
        throw EReplyError("The reply of the web service is not well-formed XML: " + what + " (at character " +
                          std::to_string(P - Begin) + ").");
    }

    // Refuses a control character in [from, to), text the reader skips or
    // keeps as it is.
    void CheckNoControl(const char* from, const char* to)
    {
        for (const char* q = from; q < to; ++q)
            if (kControl[static_cast<unsigned char>(*q)]) {
                P = q;
                FailControl();
            }
    }

    [[noreturn]] void FailControl() const
    {
        static const char hex[] = "0123456789ABCDEF";
        const auto c = static_cast<unsigned char>(*P);
        Fail(std::string("it holds the control character 0x") + hex[c >> 4] + hex[c & 15] +
             ", which no reply holds outside a value; the transfer may have been corrupted");
    }

    bool Starts(std::string_view s) const
    {
        return static_cast<std::size_t>(End - P) >= s.size() && std::memcmp(P, s.data(), s.size()) == 0;
    }

    void SkipSpace()
    {
        while (P < End && IsSpace(*P))
            ++P;
    }

    void Expect(char c, const char* what)
    {
        if (P >= End || *P != c)
            Fail(what);
        ++P;
    }

    // Skips to just past `terminator`; fails when it never comes.
    void SkipPast(std::string_view terminator, const char* what)
    {
        for (const char* q = P; q < End;) {
            q = static_cast<const char*>(std::memchr(q, terminator[0], static_cast<std::size_t>(End - q)));
            if (!q)
                break;
            if (static_cast<std::size_t>(End - q) >= terminator.size() &&
                std::memcmp(q, terminator.data(), terminator.size()) == 0) {
                CheckNoControl(P, q);
                P = q + terminator.size();
                return;
            }
            ++q;
        }
        P = End;
        Fail(what);
    }

    std::string_view Name()
    {
        const char* start = P;
        while (P < End && !kNameStop[static_cast<unsigned char>(*P)])
            ++P;
        if (P < End && kControl[static_cast<unsigned char>(*P)])
            FailControl();
        if (P == start)
            Fail("a name is missing");
        const char c = *start;
        if ((c >= '0' && c <= '9') || c == '-' || c == '.')
            Fail("a name begins with a character that cannot begin a name");
        return std::string_view(start, static_cast<std::size_t>(P - start));
    }

    // A reference after "&": one of the five predefined entities or a
    // character number. Appends its character to `out` when given.
    void Reference(std::string* out)
    {
        // Of any length: leading zeros make a character number as long as
        // its writer likes.
        const char* semi = P;
        while (semi < End && !kNameStop[static_cast<unsigned char>(*semi)])
            ++semi;
        if (semi >= End || *semi != ';')
            Fail("a reference has no closing semicolon");
        const std::string_view ref(P, static_cast<std::size_t>(semi - P));
        char c = 0;
        if (ref == "lt")
            c = '<';
        else if (ref == "gt")
            c = '>';
        else if (ref == "amp")
            c = '&';
        else if (ref == "quot")
            c = '"';
        else if (ref == "apos")
            c = '\'';
        else if (ref.size() >= 2 && ref[0] == '#') {
            const bool hex = ref[1] == 'x';
            const std::string_view digits = ref.substr(hex ? 2 : 1);
            unsigned long v = 0;
            if (digits.empty())
                Fail("a character reference has no digits");
            for (const char d : digits) {
                int x;
                if (d >= '0' && d <= '9')
                    x = d - '0';
                else if (hex && d >= 'a' && d <= 'f')
                    x = d - 'a' + 10;
                else if (hex && d >= 'A' && d <= 'F')
                    x = d - 'A' + 10;
                else
                    Fail("a character reference holds a character that is not a digit");
                v = v * (hex ? 16 : 10) + static_cast<unsigned long>(x);
                if (v > 0x10FFFF)
                    Fail("a character reference is out of range");
            }
            if (v == 0)
                Fail("a character reference names character 0");
            // Hex-coded values only ever hold ASCII digits; a reference beyond
            // a single byte cannot stand for one.
            if (out && v > 0xFF)
                Fail("a character reference in a value is not a single-byte character");
            c = static_cast<char>(v);
        } else {
            Fail("the reply refers to an entity that is not defined");
        }
        if (out)
            *out += c;
        P = semi + 1;
    }

    // Text up to the next "<", checked for references; appended to `out`
    // when given (with references resolved).
    void Text(std::string* out)
    {
        while (P < End && *P != '<') {
            const char* lt = static_cast<const char*>(std::memchr(P, '<', static_cast<std::size_t>(End - P)));
            const char* stop = lt ? lt : End;
            const char* amp =
                static_cast<const char*>(std::memchr(P, '&', static_cast<std::size_t>(stop - P)));
            const char* plain = amp ? amp : stop;
            CheckNoControl(P, plain);
            if (out)
                out->append(P, static_cast<std::size_t>(plain - P));
            P = plain;
            if (amp) {
                ++P;
                Reference(out);
            }
        }
    }

    // Comments, processing instructions, CDATA and declarations after "<!"
    // or "<?"; returns false when P is not at one of them.
    bool Special(std::string* cdataOut, bool allowCdata)
    {
        if (Starts("<!--")) {
            P += 4;
            SkipPast("-->", "a comment is not closed");
            return true;
        }
        if (Starts("<?")) {
            P += 2;
            Name();
            SkipPast("?>", "a processing instruction is not closed");
            return true;
        }
        if (Starts("<![CDATA[")) {
            if (!allowCdata)
                Fail("character data outside the document element");
            P += 9;
            const char* start = P;
            SkipPast("]]>", "a CDATA section is not closed");
            if (cdataOut)
                cdataOut->append(start, static_cast<std::size_t>(P - 3 - start));
            return true;
        }
        if (Starts("<!DOCTYPE") || Starts("<!ENTITY"))
            throw EReplyError(
                "The reply of the web service holds a document type declaration, which is not accepted.");
        if (Starts("<!"))
            Fail("an unknown declaration");
        return false;
    }

    // After "<" + name: the attributes and the end of the start tag. Returns
    // true for an empty-element tag ("/>").
    bool StartTagRest()
    {
        for (;;) {
            const bool spaced = P < End && IsSpace(*P);
            SkipSpace();
            if (P >= End)
                Fail("a start tag is not closed");
            if (*P == '>') {
                ++P;
                return false;
            }
            if (*P == '/') {
                ++P;
                Expect('>', "\"/\" in a start tag is not followed by \">\"");
                return true;
            }
            if (!spaced)
                Fail("attributes are not separated by blanks");
            Name();
            SkipSpace();
            Expect('=', "an attribute has no value");
            SkipSpace();
            if (P >= End || (*P != '"' && *P != '\''))
                Fail("an attribute value is not quoted");
            const char quote = *P++;
            const char* close =
                static_cast<const char*>(std::memchr(P, quote, static_cast<std::size_t>(End - P)));
            if (!close)
                Fail("an attribute value is not closed");
            if (std::memchr(P, '<', static_cast<std::size_t>(close - P)))
                Fail("an attribute value holds \"<\"");
            const char* saved = End;
            End = close;
            Text(nullptr);
            End = saved;
            P = close + 1;
        }
    }

    // After "</": the name must close `name`.
    void EndTagRest(std::string_view name)
    {
        const std::string_view got = Name();
        if (got != name)
            Fail("the end tag </" + std::string(got) + "> does not close <" + std::string(name) + ">");
        SkipSpace();
        Expect('>', "an end tag is not closed");
    }

    // Walks the content of the element `name` (its start tag read and not
    // empty) to its end tag. With `text` set, gathers the text of the element
    // and every element in it, as a document's text content does.
    void Content(std::string_view name, std::string* text)
    {
        std::vector<std::string_view> open{name};
        while (!open.empty()) {
            Text(text);
            if (P >= End)
                Fail("the reply ends inside <" + std::string(open.back()) + ">");
            if (Starts("</")) {
                P += 2;
                EndTagRest(open.back());
                open.pop_back();
            } else if (!Special(text, true)) {
                ++P;
                const std::string_view child = Name();
                if (!StartTagRest())
                    open.push_back(child);
            }
        }
    }

    // Everything that may stand outside the document element.
    void Misc()
    {
        for (;;) {
            SkipSpace();
            if (P >= End || *P != '<' || !Special(nullptr, false))
                return;
        }
    }

    // Reads the children of an element through `child`, which gets each
    // child's name and whether its tag was empty, and must consume its content.
    template <class F> void Children(std::string_view parent, F&& child)
    {
        for (;;) {
            Text(nullptr);
            if (P >= End)
                Fail("the reply ends inside <" + std::string(parent) + ">");
            if (Starts("</")) {
                P += 2;
                EndTagRest(parent);
                return;
            }
            if (Special(nullptr, true))
                continue;
            ++P;
            const std::string_view name = Name();
            child(name, StartTagRest());
        }
    }

    void Field(std::string_view name, bool empty)
    {
        const std::uint32_t column = Out.Name(Out.FieldsInRow(), name);
        if (empty) {
            Out.HexField(column, 0, 0);
            return;
        }
        const char* start = P;
        const char* lt = static_cast<const char*>(std::memchr(P, '<', static_cast<std::size_t>(End - P)));
        const std::size_t length = lt ? static_cast<std::size_t>(lt - start) : 0;
        if (lt && lt + 1 < End && lt[1] == '/' && length % 2 == 0 && AllHexDigits(start, length)) {
            Out.HexField(column, static_cast<std::size_t>(start - Begin), length);
            P = lt + 2;
            EndTagRest(name);
            return;
        }
        // References, CDATA or markup inside the value, or a bad value. The
        // gathered digits are kept as digits, so the value's bytes are the
        // same however it was spelled.
        std::string hex;
        Content(name, &hex);
        if (hex.size() % 2 != 0 || !AllHexDigits(hex.data(), hex.size()))
            throw EReplyError("The reply of the web service holds a value of the field \"" +
                              std::string(name) + "\" that is not hex-coded text.");
        Out.GatheredHexField(column, hex);
    }

    void Rows()
    {
        Children("rows", [&](std::string_view rowName, bool empty) {
            Out.BeginRow();
            if (!empty)
                Children(rowName,
                         [&](std::string_view fieldName, bool fieldEmpty) { Field(fieldName, fieldEmpty); });
        });
    }
};

void TReader::Parse()
{
    if (!Starts("<?xml"))
        Fail("the reply does not begin with an XML declaration");
    P += 5;
    SkipPast("?>", "the XML declaration is not closed");
    Misc();
    if (P >= End || *P != '<')
        Fail("the document element is missing");
    ++P;
    const std::string_view root = Name();
    if (root != "data")
        throw EReplyError("The reply of the web service has no \"data\" element.");
    if (!StartTagRest()) {
        bool seenRows = false;
        Children(root, [&](std::string_view name, bool empty) {
            if (name == "rows" && !seenRows) {
                seenRows = true;
                if (!empty)
                    Rows();
            } else if (!empty) {
                Content(name, nullptr);
            }
        });
    }
    Misc();
    if (P != End)
        Fail("there is more after the document element");
}

} // namespace

void ParseReply(std::shared_ptr<const std::string> reply, TRemoteDataSet& into)
{
    TRemoteDataSet parsed;
    TReplyRowsBuilder rows(parsed, reply);
    TReader(*reply, rows).Parse();
    parsed.First();
    into.Swap(parsed);
}

void ParseReply(std::string_view reply, TRemoteDataSet& into)
{
    ParseReply(std::make_shared<const std::string>(reply), into);
}
