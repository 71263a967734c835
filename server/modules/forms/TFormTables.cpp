/*
 * Keeps the column lists of forms and form variables in one place, and checks values from client
 * data sets against those lists. ColumnValue and IntField look a field up by name and throw
 * EServiceError, naming the data set and field, when it is absent or malformed. The name helpers
 * normalise widget-form names, so they compare trimmed and case-folded.
 */
#include "TFormTables.h"

#include "EServiceError.h"

// Built once, on the first call; C++ initialises a local static only once, even across threads.
// The order is significant: AddForm binds column i to placeholder ?(i+3). That puts formName 16th
// here, not where it sits in the table.
const std::vector<TFormColumn>& FormColumns()
{
    static const std::vector<TFormColumn> columns = {
        {"formTemplate", TColumnKind::Text},
        {"vendEmailTemplate", TColumnKind::Text},
        {"rspEmailTemplate", TColumnKind::Text},
        {"rspPageTemplate", TColumnKind::Text},
        {"vendEmailHeader", TColumnKind::Text},
        {"vendEmailToName", TColumnKind::Text},
        {"vendEmailToAddr", TColumnKind::Text},
        {"vendEmailCopyToName", TColumnKind::Text},
        {"vendEmailCopyToAddr", TColumnKind::Text},
        {"vendEmailFromNameField", TColumnKind::Text},
        {"vendEmailFromAddrField", TColumnKind::Text},
        {"rspEmailHeader", TColumnKind::Text},
        {"rptEmailToName", TColumnKind::Text},
        {"rptEmailToAddr", TColumnKind::Text},
        {"bounceEmailToAddr", TColumnKind::Text},
        {"formName", TColumnKind::Text},
        {"sendRspEmail", TColumnKind::Bool},
        {"useRspPage", TColumnKind::Bool},
        {"returnPageUrl", TColumnKind::Text},
        {"onLoadIncFile", TColumnKind::Text},
        {"onValidateIncFile", TColumnKind::Text},
        {"onSaveIncFile", TColumnKind::Text},
        {"onCloseIncFile", TColumnKind::Text},
        {"sendEmail", TColumnKind::Bool},
        {"actionUrl", TColumnKind::Text},
    };
    return columns;
}

// Like FormColumns, but for the per-variable columns of form_data_defs.
const std::vector<TFormColumn>& DataDefColumns()
{
    static const std::vector<TFormColumn> columns = {
        {"varName", TColumnKind::Text},
        {"varLabel", TColumnKind::Text},
        {"varIsRequired", TColumnKind::Bool},
        {"varIsRequiredPrompt", TColumnKind::Text},
        {"pleaseSelectPrompt", TColumnKind::Text},
        {"varCustValidateCode", TColumnKind::Text},
        {"controlTypeId", TColumnKind::Int},
        {"controlRows", TColumnKind::Int},
        {"controlCols", TColumnKind::Int},
        {"controlSize", TColumnKind::Int},
        {"controlMaxLen", TColumnKind::Int},
        {"controlOptions", TColumnKind::Text},
        {"controlClass", TColumnKind::Text},
        {"defaultValue", TColumnKind::Text},
    };
    return columns;
}

namespace {

// A name that is absent from the row throws, so callers never handle a null field.
const TDataSetField& Require(const TDataSetRow& row, const char* dataSet, const char* name)
{
    const TDataSetField* field = FindDataSetField(row, name);
    if (!field)
        throw EServiceError("The data set \"" + std::string(dataSet) + "\" has no field \"" + name + "\"");
    return *field;
}

} // namespace

std::int32_t IntField(const TDataSetRow& row, const char* dataSet, const char* name)
{
    const TDataSetField& field = Require(row, dataSet, name);
    // An empty result means the text is not a 32-bit integer, for example "abc" or a value beyond
    // 2147483647.
    const auto n = ParseInt32(field.Value);
    if (!n)
        throw EServiceError("The field \"" + std::string(name) + "\" of \"" + dataSet + "\" is " +
                            QuoteForError(field.Value) + ", not a 32-bit integer");
    return *n;
}

// Text comes back byte for byte. An Int is parsed and re-printed with std::to_string, so the
// caller always gets plain decimal. A Bool must be exactly "0" or "1"; "true" or " 1" throw.
std::string ColumnValue(const TDataSetRow& row, const char* dataSet, const TFormColumn& column)
{
    switch (column.Kind) {
    case TColumnKind::Text:
        return Require(row, dataSet, column.Name).Value;
    case TColumnKind::Int:
        return std::to_string(IntField(row, dataSet, column.Name));
    case TColumnKind::Bool: {
        const TDataSetField& field = Require(row, dataSet, column.Name);
        if (field.Value != "0" && field.Value != "1")
            throw EServiceError("The field \"" + std::string(column.Name) + "\" of \"" + dataSet + "\" is " +
                                QuoteForError(field.Value) + ", not 1 or 0");
        return field.Value;
    }
    }
    // Reached only if Kind holds a value outside the three enumerators.
    return {};
}

// Only space, tab, CR and LF count as blanks. A text made only of blanks becomes empty.
std::string TrimBlanks(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

// Folds case byte by byte, one letter per byte, and leaves the length unchanged. ASCII A..Z gain
// 32. 0xC0..0xDE gain 32 as well, so 0xC9 becomes 0xE9, but 0xD7 is skipped. Š, Œ and Ž gain 16,
// so 0x8A becomes 0x9A, and 0x9F becomes 0xFF. Every other byte is copied as it is.
std::string FoldCase(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 'A' && b <= 'Z')
            c = static_cast<char>(b + 32);
        else if (b >= 0xC0 && b <= 0xDE && b != 0xD7) // À..Þ but ×
            c = static_cast<char>(b + 32);
        else if (b == 0x8A || b == 0x8C || b == 0x8E) // Š Œ Ž
            c = static_cast<char>(b + 16);
        else if (b == 0x9F) // Ÿ
            c = static_cast<char>(0xFF);
    }
    return out;
}
