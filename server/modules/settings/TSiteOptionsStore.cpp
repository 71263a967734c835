/*
 * Reads, checks and replaces the 32 site options of a website. Write checks each option against
 * kRules, where index i must describe TPageOptions::Names()[i]. It then rejects any unknown field,
 * and only after every check has passed does Put replace the stored rows. Read and Value serve
 * readers, and Value treats empty stored text as absent.
 */
#include "TSiteOptionsStore.h"

#include "EServiceError.h"
#include "TDatabase.h"
#include "TFieldRules.h"
#include "TPageOptions.h"

#include <array>

namespace {

// How each option travels, in the order of TPageOptions::Names(): a text
// (with its longest length, 0 for HTML of any length) or a number (with its
// range).
struct TOptionRule
{
    // When true, the field must have type "int" and lie within Least..Most; when false, it must
    // have type "str".
    bool Number;
    std::int64_t Least; // numbers
    std::int64_t Most;
    std::size_t MaxLength; // texts; 0: any length, several lines
};

// A 0-or-1 flag.
constexpr TOptionRule Tick{true, 0, 1, 0};
// HTML text with no length or line check.
constexpr TOptionRule Html{false, 0, 0, 0};
// A single line of at most 255 characters, checked by TFieldRules::CheckLine.
constexpr TOptionRule Line{false, 0, 0, 255};

// clang-format off
constexpr std::array<TOptionRule, 32> kRules{{
    {true, 1, 5, 0},        // navOption: Top 1, Left 2, Split 3, Standard 4, None 5
    Tick, Tick, Tick,       // layoutWide, breadcrumbsUse, flashbannerUse
    Line,                   // flashbannerSource
    {true, 0, 9999, 0},     // flashbannerWidth (four digits)
    {true, 0, 9999, 0},     // flashbannerHeight
    {false, 0, 0, 7},       // flashbannerBgColor
    {false, 0, 0, 25},      // flashbannerLoop
    Line,                   // bannerSource
    Html, Tick, Html, Tick, Html, Tick, Html, Tick, Html, Tick, // snippets, navbar, sidebars
    Line, Line, Line,       // company, contactAddress, siteTitle
    Html, Tick, Tick,       // footerTop, footerTopUse, footerUse
    Line, Line, Line,       // footerText1..3
    Html, Tick, Tick,       // footerBottom, footerBottomUse, showEmail
}};
// clang-format on

const char* const kDataSet = "dsSiteOptions";

// Looks up the option's field by name and checks its type, then its number range or line length. A
// number is stored as std::to_string of the parsed value. For example, navOption 6 fails with
// "must lie between 1 and 5, not 6".
std::string Checked(const TDataSetRow& row, std::size_t index)
{
    const char* name = TPageOptions::Names()[index];
    const TOptionRule& rule = kRules[index];
    const TDataSetField* field = FindDataSetField(row, name);
    if (!field)
        throw EServiceError("The data set \"" + std::string(kDataSet) + "\" has no field \"" + name + "\"");
    const std::string wanted = rule.Number ? "int" : "str";
    if (field->Type != wanted)
        throw EServiceError("The field \"" + std::string(name) + "\" of \"" + kDataSet +
                            "\" must be of type " + wanted + ", not " + QuoteForError(field->Type));
    if (rule.Number) {
        const auto n = ParseInt32(field->Value);
        if (!n)
            throw EServiceError("The field \"" + std::string(name) + "\" of \"" + kDataSet + "\" is " +
                                QuoteForError(field->Value) + ", not a whole number");
        if (*n < rule.Least || *n > rule.Most)
            throw EServiceError("The field \"" + std::string(name) + "\" of \"" + kDataSet +
                                "\" must lie between " + std::to_string(rule.Least) + " and " +
                                std::to_string(rule.Most) + ", not " + std::to_string(*n));
        return std::to_string(*n);
    }
    // Texts whose MaxLength is 0 are stored exactly as sent.
    if (rule.MaxLength > 0)
        TFieldRules::CheckLine("option \"" + std::string(name) + "\"", field->Value, rule.MaxLength);
    return field->Value;
}

} // namespace

TSiteOptionsStore::TValues TSiteOptionsStore::Read(TDatabase& db, std::int32_t hostId)
{
    TStatement st = db.Prepare("SELECT name, value FROM site_options WHERE host_id = ?1");
    st.Bind(1, hostId);
    TValues values;
    while (st.Step())
        values[st.Bytes(0)] = st.Bytes(1);
    return values;
}

// All 32 options are checked first, so a missing field throws before any unknown field is
// reported. Nothing is stored unless the whole row passes.
void TSiteOptionsStore::Write(TDatabase& db, std::int32_t hostId, const TDataSetRow& row)
{
    TValues values;
    for (std::size_t i = 0; i < kRules.size(); ++i)
        values[TPageOptions::Names()[i]] = Checked(row, i);
    for (const TDataSetField& field : row)
        if (!values.count(field.Name))
            throw EServiceError("The data set \"" + std::string(kDataSet) + "\" has the unknown field " +
                                QuoteForError(field.Name));
    Put(db, hostId, values);
}

// Deletes every row of the host, then inserts the given map, so an option left out of values
// disappears from the store.
void TSiteOptionsStore::Put(TDatabase& db, std::int32_t hostId, const TValues& values)
{
    db.Prepare("DELETE FROM site_options WHERE host_id = ?1").Bind(1, hostId).Run();
    TStatement insert = db.Prepare("INSERT INTO site_options (host_id, name, value) VALUES (?1, ?2, ?3)");
    for (const auto& [name, value] : values)
        insert.Reset().Bind(1, hostId).BindText(2, name).BindBytes(3, value).Run();
}

// An empty stored value counts as missing, so the fallback is returned for it too.
std::string TSiteOptionsStore::Value(const TValues& values, const char* name, const std::string& fallback)
{
    const auto it = values.find(name);
    return it == values.end() || it->second.empty() ? fallback : it->second;
}
