#pragma once
// One call to the data web service as the client sends it in the form field
// "qryXml": the procedure name and its ordered, typed parameters, decoded and
// checked against the value form of each type word.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class TParamType { Str, Int, Bool, DateTime, DataSet };

// The word a parameter's type travels as: "str", "int", "bool", "dt", "dataset".
const char* ParamTypeWord(TParamType type) noexcept;
std::optional<TParamType> ParamTypeFromWord(std::string_view word) noexcept;

// Decimal digits with an optional leading "-", within the 32-bit range.
std::optional<std::int32_t> ParseInt32(std::string_view text) noexcept;

// One column of a data-set row: the field's name, its type word ("str",
// "int", "float", "date" or empty) and its decoded value.
struct TDataSetField
{
    std::string Name;
    std::string Type;
    std::string Value;
};
using TDataSetRow = std::vector<TDataSetField>;

// The column of that name, the later one when repeated; null when missing.
const TDataSetField* FindDataSetField(const TDataSetRow& row, std::string_view name);

// The data set written back as the row/col markup the client sends, every
// line ended by a carriage return, values hex-coded.
std::string DataSetToXml(const std::vector<TDataSetRow>& rows);

struct TQueryParam
{
    std::string Name;
    TParamType Type = TParamType::Str;
    // "str": the decoded bytes; "int": the number in canonical decimal;
    // "bool": "1" or "0"; "dt": "yyyy-mm-dd hh:mm:ss"; "dataset": empty.
    std::string Value;
    std::int32_t Int = 0;
    bool Bool = false;
    std::vector<TDataSetRow> Rows; // "dataset" only
};

struct TQuery
{
    std::string Proc;
    std::vector<TQueryParam> Params;

    // Throws EServiceError naming what is wrong with the text.
    static TQuery Parse(std::string_view text);
    // The same without a copy of the text, which it leaves changed.
    static TQuery ParseInPlace(std::string& text);

    // The last parameter of that name (the client does not prevent repeats,
    // and a later value is the one it meant), or null.
    const TQueryParam* Find(std::string_view name) const;
};
