#pragma once
// The columns of a stored form and of its variables, by the names they have
// on the wire, with how each is checked when a client saves it. Shared by
// the procedures and the demo records so that both write the same rows.

#include "TQuery.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class TColumnKind { Text, Int, Bool };

struct TFormColumn
{
    const char* Name; // wire key and column name
    TColumnKind Kind;
};

// The form record's settings and templates, without "formId" and
// "pageThreadId", in the order the client sends them.
const std::vector<TFormColumn>& FormColumns();
// A variable's columns, without "formDataDefId" and "formId".
const std::vector<TFormColumn>& DataDefColumns();

// The value of a column as the client sent it in a data-set row: texts as
// they are, numbers in canonical decimal, booleans "1" or "0". Throws
// EServiceError naming the data set and the field when it is missing or is
// not of its kind.
std::string ColumnValue(const TDataSetRow& row, const char* dataSet, const TFormColumn& column);
std::int32_t IntField(const TDataSetRow& row, const char* dataSet, const char* name);

// Widget-form names compare trimmed of blanks and regardless of letter case
// (Windows-1252 letters included).
std::string TrimBlanks(std::string_view text);
std::string FoldCase(std::string_view text);

// The one place the form's change token lives: area 12, record the page
// thread id, 0 for every widget form.
constexpr std::int32_t kFormLockArea = 12;
