/*
 * Parses the XML query a client sends into a procedure name and an ordered list of typed
 * parameters. Each value is checked against its type word. ParseInPlace loads the text with
 * pugixml, refuses document type declarations, then walks query/proc and query/params/param.
 * ParseParam reads name, type and value, and hex-decodes strings and data-set values through
 * TMime. Every malformed piece raises EServiceError through Fail, with text naming where it was
 * found.
 */
#include "TQuery.h"

#include "EServiceError.h"
#include "TDataSetMarkup.h"
#include "TMime.h"

#include <pugixml.hpp>

#include <charconv>
#include <cstring>

namespace {

// Marked noreturn so callers can end a value-returning path with Fail, as DecodeHex does.
[[noreturn]] void Fail(const std::string& why)
{
    throw EServiceError(why);
}

// The text directly inside an element. Child elements are refused: only a
// data set's value holds markup. A single piece of text is read where it
// stands (a page's content is megabytes); several are joined in `joined`.
std::string_view TextView(const pugi::xml_node& node, const std::string& what, std::string& joined)
{
    const pugi::xml_node_type text = pugi::node_pcdata, cdata = pugi::node_cdata;
    int pieces = 0;
    std::string_view only;
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == text || child.type() == cdata) {
            if (++pieces == 1)
                only = child.value();
            else if (pieces == 2)
                joined.assign(only).append(child.value());
            else
                joined += child.value();
        } else if (child.type() == pugi::node_element) {
            Fail("The " + what + " holds an element <" + child.name() + "> where only text belongs");
        }
    }
    // The result points into the document's buffer or into joined, so it is valid only while both
    // live. Text "ab" followed by CDATA "cd" is joined as "abcd".
    return pieces > 1 ? std::string_view(joined) : only;
}

std::string TextOf(const pugi::xml_node& node, const std::string& what)
{
    std::string joined;
    return std::string(TextView(node, what, joined));
}

// The single child element of that name; missing or repeated is malformed.
pugi::xml_node OnlyChild(const pugi::xml_node& parent, const char* name, const std::string& where)
{
    // Walks every same-named child instead of taking the first, so a second one is reported rather
    // than ignored.
    pugi::xml_node found;
    for (const pugi::xml_node& child : parent.children(name)) {
        if (found)
            Fail("The " + where + " has more than one <" + name + "> element");
        found = child;
    }
    if (!found)
        Fail("The " + where + " has no <" + name + "> element");
    return found;
}

std::string DecodeHex(std::string_view hex, const std::string& what)
{
    try {
        return TMime::Decode(hex);
    } catch (const EMimeError&) {
        // Any decoding failure is reported as an odd digit count or as a non-hex character, chosen
        // by the length alone.
        if (hex.size() % 2 != 0)
            Fail("The value of " + what + " has an odd number of hex digits");
        Fail("The value of " + what + " is not hex-coded: it holds a character that is not a hex digit");
    }
}

bool AllDigits(std::string_view text)
{
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Callers have checked that every character is a digit, so from_chars only converts here.
int Number(std::string_view text, std::size_t at, std::size_t len)
{
    int value = 0;
    std::from_chars(text.data() + at, text.data() + at + len, value);
    return value;
}

// "yyyy-mm-dd hh:mm:ss" naming a real date and time, or the empty date
// "0000-00-00 00:00:00".
bool IsWsDateTime(std::string_view text)
{
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return false;
    // Offsets of year, month, day, hour, minute and second; the year has four digits, the rest
    // two.
    for (std::size_t at : {0, 5, 8, 11, 14, 17})
        if (!AllDigits(text.substr(at, at == 0 ? 4 : 2)))
            return false;
    // The empty date is accepted before the range checks, which would refuse a year, month or day
    // of 0.
    if (text == "0000-00-00 00:00:00")
        return true;
    const int year = Number(text, 0, 4), month = Number(text, 5, 2), day = Number(text, 8, 2);
    const int hour = Number(text, 11, 2), minute = Number(text, 14, 2), second = Number(text, 17, 2);
    if (year < 1 || month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 || second > 59)
        return false;
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // February gains a day in years divisible by 4 but not 100, or by 400.
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

// The child elements of node, every one of them named name. Text between
// them, or an element of another name, makes the markup malformed; subject
// names node in the error text.
std::vector<pugi::xml_node> Elements(const pugi::xml_node& node, const char* name, const std::string& subject)
{
    std::vector<pugi::xml_node> found;
    for (const pugi::xml_node& child : node.children()) {
        // With pugixml's default flags whitespace-only text is dropped, so indentation between
        // elements passes; other text fails.
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            Fail(subject + " holds text outside its <" + name + "> elements");
        if (child.type() != pugi::node_element)
            continue;
        if (std::strcmp(child.name(), name) != 0)
            Fail(subject + " holds an element <" + child.name() + "> where only <" + name + "> belongs");
        found.push_back(child);
    }
    return found;
}

// The type words of data-set fields, or the empty word the client writes for
// an unknown type code.
bool IsFieldTypeWord(const std::string& word)
{
    for (int code = 0; code <= 4; ++code)
        if (word == FieldTypeName(code))
            return true;
    return false;
}

// Each row becomes one TDataSetRow and each col one field; a value with no rows yields an empty
// vector.
std::vector<TDataSetRow> ParseDataSet(const pugi::xml_node& value, const std::string& param)
{
    std::vector<TDataSetRow> rows;
    const std::string what = "data set " + QuoteForError(param);
    for (const pugi::xml_node& row : Elements(value, "row", "The " + what)) {
        TDataSetRow& fields = rows.emplace_back();
        for (const pugi::xml_node& col : Elements(row, "col", "A row of the " + what)) {
            const std::string where = "column of the " + what;
            TDataSetField field;
            field.Name = TextOf(OnlyChild(col, "name", where), "name of a " + where);
            field.Type = TextOf(OnlyChild(col, "type", where), "type of a " + where);
            if (field.Name.empty())
                Fail("A column of the " + what + " has no name");
            if (!IsFieldTypeWord(field.Type))
                Fail("Column " + QuoteForError(field.Name) + " of the " + what + " has the unknown type " +
                     QuoteForError(field.Type));
            // The value is decoded straight from the view, so large text is not copied before
            // decoding.
            std::string joined;
            field.Value = DecodeHex(TextView(OnlyChild(col, "value", where), "value of a " + where, joined),
                                    "column " + QuoteForError(field.Name) + " of the " + what);
            fields.push_back(std::move(field));
        }
    }
    return rows;
}

// position counts from 1 and names the parameter in errors until its name is known.
TQueryParam ParseParam(const pugi::xml_node& node, std::size_t position)
{
    const std::string where = "parameter number " + std::to_string(position);
    TQueryParam param;
    param.Name = TextOf(OnlyChild(node, "name", where), "name of " + where);
    if (param.Name.empty())
        Fail("The " + where + " has an empty name");
    const std::string what = "parameter " + QuoteForError(param.Name);
    const std::string word = TextOf(OnlyChild(node, "type", what), "type of " + what);
    const auto type = ParamTypeFromWord(word);
    if (!type)
        Fail("The " + what + " has the unknown type " + QuoteForError(word));
    param.Type = *type;
    const pugi::xml_node value = OnlyChild(node, "value", what);
    // A data set's value holds row markup, which TextView would refuse as an element.
    if (param.Type == TParamType::DataSet) {
        param.Rows = ParseDataSet(value, param.Name);
        return param;
    }
    std::string joined;
    const std::string_view text = TextView(value, "value of " + what, joined);
    // A password sent with the wrong type word is refused without its value.
    const auto refuse = [&](const char* why) {
        Fail((IsSecretName(param.Name) ? "The value of " : "The value " + QuoteForError(text) + " of ") +
             what + why);
    };
    switch (param.Type) {
    case TParamType::Str:
        param.Value = DecodeHex(text, what);
        break;
    case TParamType::Int: {
        // Rejects blanks, '+', trailing text and out-of-range numbers; Value keeps the normalised
        // text, so "-007" is stored as -7 and "-7".
        const auto n = ParseInt32(text);
        if (!n)
            refuse(" is not a 32-bit integer");
        param.Int = *n;
        param.Value = std::to_string(*n);
        break;
    }
    case TParamType::Bool:
        if (text != "1" && text != "0")
            refuse(" is not a boolean (1 or 0)");
        param.Bool = text == "1";
        // Value holds the text as sent for Bool and DateTime, and the decoded bytes for Str.
        param.Value = text;
        break;
    case TParamType::DateTime:
        if (!IsWsDateTime(text))
            refuse(" is not a date and time (yyyy-mm-dd hh:mm:ss)");
        param.Value = text;
        break;
    case TParamType::DataSet:
        break;
    }
    return param;
}

} // namespace

// The words clients write in <type>; the empty text is reached only for a value outside the enum.
const char* ParamTypeWord(TParamType type) noexcept
{
    switch (type) {
    case TParamType::Str:
        return "str";
    case TParamType::Int:
        return "int";
    case TParamType::Bool:
        return "bool";
    case TParamType::DateTime:
        return "dt";
    case TParamType::DataSet:
        return "dataset";
    }
    return "";
}

std::optional<TParamType> ParamTypeFromWord(std::string_view word) noexcept
{
    // Tries every type through ParamTypeWord, so both directions share one mapping.
    for (TParamType type :
         {TParamType::Str, TParamType::Int, TParamType::Bool, TParamType::DateTime, TParamType::DataSet})
        if (word == ParamTypeWord(type))
            return type;
    return std::nullopt;
}

std::optional<std::int32_t> ParseInt32(std::string_view text) noexcept
{
    // An optional '-' then digits only, so "+5", " 5" and "" fail. "2147483648" passes this check,
    // but from_chars reports it out of range.
    const std::string_view digits = !text.empty() && text[0] == '-' ? text.substr(1) : text;
    if (digits.empty() || !AllDigits(digits))
        return std::nullopt;
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string DataSetToXml(const std::vector<TDataSetRow>& rows)
{
    TDataSetMarkup xml;
    for (const TDataSetRow& row : rows) {
        xml.BeginRow();
        for (const TDataSetField& field : row)
            xml.Field(field.Name, field.Type, field.Value);
        xml.EndRow();
    }
    return xml.Finish();
}

TQuery TQuery::Parse(std::string_view text)
{
    // ParseInPlace needs a writable buffer, since pugixml parses it in place.
    std::string copy(text);
    return ParseInPlace(copy);
}

TQuery TQuery::ParseInPlace(std::string& text)
{
    // Markup declarations are refused rather than skipped: a query never needs
    // one, and entity definitions are how hostile XML blows up a parser.
    pugi::xml_document doc;
    // parse_doctype keeps a doctype as a node so it can be refused below instead of being skipped
    // silently.
    const pugi::xml_parse_result parsed = doc.load_buffer_inplace(
        text.data(), text.size(), pugi::parse_default | pugi::parse_doctype, pugi::encoding_utf8);
    if (!parsed) {
        if (parsed.status == pugi::status_bad_doctype)
            Fail("The query may not contain a document type declaration");
        Fail(std::string("The query is not well-formed XML: ") + parsed.description() + " at offset " +
             std::to_string(parsed.offset));
    }
    pugi::xml_node root;
    // The last element at document level is taken as the root, and it must be <query>.
    for (const pugi::xml_node& node : doc.children()) {
        if (node.type() == pugi::node_doctype)
            Fail("The query may not contain a document type declaration");
        if (node.type() == pugi::node_element)
            root = node;
    }
    if (!root || std::strcmp(root.name(), "query") != 0)
        Fail("The query is not a <query> document");

    TQuery query;
    query.Proc = TextOf(OnlyChild(root, "proc", "query"), "procedure name");
    if (query.Proc.empty())
        Fail("The query names no procedure");
    const pugi::xml_node params = OnlyChild(root, "params", "query");
    std::size_t position = 0;
    for (const pugi::xml_node& node : Elements(params, "param", "The <params> element"))
        query.Params.push_back(ParseParam(node, ++position));
    return query;
}

const TQueryParam* TQuery::Find(std::string_view name) const
{
    // Searches from the back, so when a name repeats the last one sent wins.
    for (auto it = Params.rbegin(); it != Params.rend(); ++it)
        if (it->Name == name)
            return &*it;
    return nullptr;
}

// Same rule as TQuery::Find: the last field of that name in the row is returned.
const TDataSetField* FindDataSetField(const TDataSetRow& row, std::string_view name)
{
    const TDataSetField* found = nullptr;
    for (const TDataSetField& f : row)
        if (f.Name == name)
            found = &f;
    return found;
}
