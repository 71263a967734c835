#pragma once
// The columns of a stored form and of its variables, by the names they have
// on the wire, with how each is checked when a client saves it. Shared by
// the procedures and the demo records so that both write the same rows.
// Also what other modules share about forms and names: the searches the
// articles and products modules keep on forms, and the name rules.

#include "TProcRegistry.h"
#include "TQuery.h"
#include "TUrlSlug.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TDatabase;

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

// Searches on the website's forms, kept by the articles and the products
// modules alike, each in its own table whose page column names the page the
// results show on.
struct TFormSearch
{
    std::string Name;
    std::int64_t FormId = 0;
    std::int64_t PageThreadId = 0;
    std::string Query;
    bool Sticky = false;
};

bool FormExists(TDatabase& db, std::int32_t hostId, std::int64_t formId);
// What a search's form is called in the lists: a widget form's name, a page
// form's page title; empty when the form is gone.
std::string FormDesc(TDatabase& db, std::int32_t hostId, std::int64_t formId);
// The stored searches in their order, as the client reads them: the page
// column under its own name, then "formDesc" and the page's address as
// "listPage" (empty when the page is gone).
TReplyRows ReadSearches(TDatabase& db, std::int32_t hostId, const char* table, const char* pageColumn);
// Replaces the website's searches with these, in this order.
void ReplaceSearches(TDatabase& db, std::int32_t hostId, const char* table, const char* pageColumn,
                     const std::vector<TFormSearch>& searches);

// The one place the form's change token lives: area 12, record the page
// thread id, 0 for every widget form.
constexpr std::int32_t kFormLockArea = 12;
