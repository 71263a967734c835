#pragma once
// The columns of a stored product by their wire names: the standard fields,
// the freight data and the pool of spare columns that a website turns into
// fields of its own. Every procedure that reads, writes, sorts or imports
// products takes its column names and value rules from here, so a name that
// is not in this table never reaches SQL.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class TProductValue {
    Text,   // bytes as sent
    Number, // a decimal number with "."; stored as REAL
    Option, // the 1-based line of an option, 0 for none
    Check,  // 1 or 0
    Date,   // "yyyy-mm-dd hh:mm:ss", the zero date for none
};

struct TProductColumn
{
    std::string Name; // wire key and SQL column name
    TProductValue Value = TProductValue::Text;
    char Kind = 0; // the spare kind ("T", "I", ...), 0 for a standard column
    int Slot = 0;  // 1-based slot of a spare column
};

// A kind of spare column: its letter, column prefix, name and limit keys and
// how many columns of it the products table has.
struct TSpareKind
{
    char Code;
    const char* Prefix;   // "txtField"
    const char* NameKey;  // "txtFieldName"
    const char* LimitKey; // "maxTxtFields"
    const char* Property; // key suffix of the slot's property ("Size", "Opts", "Format"), or null
    int Pool;             // columns in the table
    TProductValue Value;
};

class TProductColumns
{
public:
    // T, I, R, O, B, N, D in this order.
    static const std::vector<TSpareKind>& Kinds();
    static const TSpareKind* KindOf(char code);

    // Every column of the products table: the standard ones (the 28 fields a
    // list may be grouped and ordered by, then the ten freight factors),
    // then the spare pool kind by kind.
    static const std::vector<TProductColumn>& All();
    // The column of that wire name; null for anything else.
    static const TProductColumn* Find(std::string_view name);
    // Whether lists may be grouped or ordered by the column: the 28 standard
    // fields and the spare columns.
    static bool IsListKey(const TProductColumn& column);

    // The value as stored, or an error text saying why it cannot be.
    // Numbers, options and checks take an empty text as 0, dates as the zero
    // date; a date may come without its time.
    static std::optional<std::string> Stored(TProductValue value, std::string_view text, std::string& error);

    static constexpr const char* ZeroDate = "0000-00-00 00:00:00";
};
