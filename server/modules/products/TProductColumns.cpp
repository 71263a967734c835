/*
 * Holds the fixed tables of product columns and spare kinds, each built once on first use, and
 * turns client text into the stored form that a column's value rule demands. All takes the spare
 * pools from Kinds and lists the standard columns first. Find and KindOf scan these static tables
 * and return pointers into them, which stay valid for the life of the program. Stored is the check
 * every written value passes: it returns the canonical text, or it sets error and returns nothing.
 */
#include "TProductColumns.h"

#include "TQuery.h"

#include <cstdio>

const std::vector<TSpareKind>& TProductColumns::Kinds()
{
    // The order of the entries is the order in which All lists the pools and FieldList walks the
    // kinds; the pools add up to 65 spare columns.
    static const std::vector<TSpareKind> kinds = {
        {'T', "txtField", "txtFieldName", "maxTxtFields", "Size", 20, TProductValue::Text},
        {'I', "imgField", "imgFieldName", "maxImgFields", nullptr, 5, TProductValue::Text},
        {'R', "resField", "resFieldName", "maxResFields", nullptr, 5, TProductValue::Text},
        {'O', "optField", "optFieldName", "maxOptFields", "Opts", 10, TProductValue::Option},
        {'B', "boolField", "boolFieldName", "maxBoolFields", nullptr, 10, TProductValue::Check},
        {'N', "numField", "numFieldName", "maxNumFields", "Format", 10, TProductValue::Number},
        {'D', "dateField", "dateFieldName", "maxDateFields", "Format", 5, TProductValue::Date},
    };
    return kinds;
}

const TSpareKind* TProductColumns::KindOf(char code)
{
    for (const TSpareKind& k : Kinds())
        if (k.Code == code)
            return &k;
    return nullptr;
}

const std::vector<TProductColumn>& TProductColumns::All()
{
    // The standard part is 8 text fields, 5 price descriptions and 15 prices (price1a to price5a,
    // then the b and c rows), 28 in all, followed by 10 freight factors; with the spare slots the
    // table has 103 columns.
    static const std::vector<TProductColumn> columns = [] {
        std::vector<TProductColumn> all;
        for (const char* name : {"productName", "productCode", "productSortCode", "productUrl", "seoTitle",
                                 "seoDescription", "seoKeywords", "units"})
            all.push_back({name, TProductValue::Text});
        for (int i = 1; i <= 5; ++i)
            all.push_back({"priceDesc" + std::to_string(i), TProductValue::Text});
        for (const char column : {'a', 'b', 'c'})
            for (int i = 1; i <= 5; ++i)
                all.push_back({"price" + std::to_string(i) + column, TProductValue::Number});
        for (int i = 1; i <= 10; ++i)
            all.push_back({"freightFactor" + std::to_string(i), TProductValue::Number});
        for (const TSpareKind& k : Kinds())
            for (int slot = 1; slot <= k.Pool; ++slot)
                all.push_back({k.Prefix + std::to_string(slot), k.Value, k.Code, slot});
        return all;
    }();
    return columns;
}

const TProductColumn* TProductColumns::Find(std::string_view name)
{
    for (const TProductColumn& c : All())
        if (c.Name == name)
            return &c;
    return nullptr;
}

bool TProductColumns::IsListKey(const TProductColumn& column)
{
    // Spare columns always qualify; a standard one qualifies unless its name starts with
    // freightFactor, which leaves exactly the 28 fields before the freight factors.
    return column.Kind != 0 || column.Name.rfind("freightFactor", 0) != 0;
}

namespace {

bool Digits(std::string_view text)
{
    if (text.empty())
        return false;
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Only called on runs that Digits has accepted, 2 or 4 characters long, so the result fits an int.
int Number(std::string_view digits)
{
    int n = 0;
    for (const char c : digits)
        n = n * 10 + (c - '0');
    return n;
}

bool LeapYear(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// "yyyy-mm-dd hh:mm:ss" naming a real moment.
bool IsDateTime(std::string_view t)
{
    if (t.size() != 19 || t[4] != '-' || t[7] != '-' || t[10] != ' ' || t[13] != ':' || t[16] != ':')
        return false;
    // These are the positions of year, month, day, hour, minute and second; the year run is 4 long
    // and the others 2.
    for (const std::size_t at : {0u, 5u, 8u, 11u, 14u, 17u})
        if (!Digits(t.substr(at, at == 0 ? 4 : 2)))
            return false;
    const int year = Number(t.substr(0, 4)), month = Number(t.substr(5, 2)), day = Number(t.substr(8, 2));
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month range is checked first because the month indexes kDays.
    if (year < 1 || month < 1 || month > 12 || day < 1)
        return false;
    // February gets a 29th day only in a leap year, so a year divisible by 100 but not by 400
    // keeps 28 days.
    if (day > kDays[month - 1] + (month == 2 && LeapYear(year) ? 1 : 0))
        return false;
    return Number(t.substr(11, 2)) < 24 && Number(t.substr(14, 2)) < 60 && Number(t.substr(17, 2)) < 60;
}

} // namespace

std::optional<std::string> TProductColumns::Stored(TProductValue value, std::string_view text,
                                                   std::string& error)
{
    switch (value) {
    case TProductValue::Text:
        return std::string(text);
    case TProductValue::Number: {
        if (text.empty())
            return std::string("0");
        // A leading minus is kept and the rest is split at the first dot: "-.5" becomes "-0.5" and
        // "12." becomes "12", while "-", "." and "1.2.3" are refused because nothing, or a second
        // dot, is left.
        std::string_view rest = text;
        std::string out;
        if (rest.front() == '-') {
            out = "-";
            rest.remove_prefix(1);
        }
        const std::size_t dot = rest.find('.');
        const std::string_view whole = rest.substr(0, dot);
        const std::string_view part =
            dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
        const bool wholeOk = whole.empty() || Digits(whole);
        const bool partOk = part.empty() || Digits(part);
        if (!wholeOk || !partOk || (whole.empty() && part.empty()) || text.size() > 30) {
            error = "is not a number";
            return std::nullopt;
        }
        out += whole.empty() ? std::string("0") : std::string(whole);
        if (!part.empty())
            out += "." + std::string(part);
        return out;
    }
    case TProductValue::Option: {
        if (text.empty())
            return std::string("0");
        // A negative number is refused, and a valid one is re-rendered so that the stored text is
        // its plain decimal form.
        const auto n = ParseInt32(text);
        if (!n || *n < 0) {
            error = "is not an option number";
            return std::nullopt;
        }
        return std::to_string(*n);
    }
    case TProductValue::Check:
        if (text.empty())
            return std::string("0");
        if (text != "0" && text != "1") {
            error = "is not 1 or 0";
            return std::nullopt;
        }
        return std::string(text);
    case TProductValue::Date: {
        // The zero date in either form, or empty text, becomes the full zero date without reaching
        // IsDateTime, which would reject month 0.
        if (text.empty() || text == ZeroDate || text == "0000-00-00")
            return std::string(ZeroDate);
        // A 10-character text is taken as a date alone and given midnight; any other length must
        // already be the full 19-character form.
        const std::string full = text.size() == 10 ? std::string(text) + " 00:00:00" : std::string(text);
        if (!IsDateTime(full)) {
            error = "is not a date of the form yyyy-mm-dd hh:mm:ss";
            return std::nullopt;
        }
        return full;
    }
    }
    return std::string(text);
}
