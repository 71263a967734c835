/*
 * Holds the column lists of form records and form variables and the checks that turn a client's
 * data-set field into a stored value. It also holds the blank and case folding for form names, and
 * lookups of a form's name and page. The searches of the articles and products modules are read
 * and replaced here; their table and page-column names are pasted into the SQL text rather than
 * bound, so they must be real names.
 */
#include "TFormTables.h"

#include "EServiceError.h"
#include "TDatabase.h"

// Built once on the first call and returned by reference. Its order is the order the client sends
// the columns in.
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

// Built once on the first call like FormColumns. Its Int columns go through IntField when a row is
// saved.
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

// Gives ColumnValue and IntField one error for an absent field that names both the data set and
// the field.
const TDataSetField& Require(const TDataSetRow& row, const char* dataSet, const char* name)
{
    const TDataSetField* field = FindDataSetField(row, name);
    if (!field)
        throw EServiceError("The data set \"" + std::string(dataSet) + "\" has no field \"" + name + "\"");
    return *field;
}

} // namespace

// Any value ParseInt32 rejects, for example a non-number or one outside 32 bits, is refused with
// the raw value quoted in the error.
std::int32_t IntField(const TDataSetRow& row, const char* dataSet, const char* name)
{
    const TDataSetField& field = Require(row, dataSet, name);
    const auto n = ParseInt32(field.Value);
    if (!n)
        throw EServiceError("The field \"" + std::string(name) + "\" of \"" + dataSet + "\" is " +
                            QuoteForError(field.Value) + ", not a 32-bit integer");
    return *n;
}

// Int values are returned through std::to_string of the parsed number, so the stored text is its
// plain decimal form. Bool accepts exactly "0" or "1", so "true" or " 1" throw.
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
    // Reached only for a Kind value outside the three enumerators.
    return {};
}

// Only space, tab, CR and LF count as blanks, and blanks inside the text are kept. For example, "
// Contact Us\r\n" becomes "Contact Us", and text that is all blanks becomes empty.
std::string TrimBlanks(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

// Works byte by byte, so each byte maps alone. For example, 'A' (0x41) becomes 'a' (0x61). Bytes
// that are not listed pass unchanged.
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

// The host_id test makes a form of another website count as absent.
bool FormExists(TDatabase& db, std::int32_t hostId, std::int64_t formId)
{
    TStatement st = db.Prepare("SELECT 1 FROM forms WHERE id = ?1 AND host_id = ?2");
    st.Bind(1, formId).Bind(2, hostId);
    return st.Step();
}

// Returns an empty string when no form with this id exists on the website.
std::string FormDesc(TDatabase& db, std::int32_t hostId, std::int64_t formId)
{
    // A page's title is its menu title, the live version's before the draft's.
    TStatement st =
        db.Prepare("SELECT f.formName, f.page_thread_id IS NOT NULL, v.menu_title FROM forms f "
                   "LEFT JOIN page_threads t ON t.id = f.page_thread_id AND t.host_id = f.host_id "
                   "LEFT JOIN page_versions v ON v.id = COALESCE(t.published_id, t.pending_id) "
                   "WHERE f.id = ?1 AND f.host_id = ?2");
    st.Bind(1, formId).Bind(2, hostId);
    if (!st.Step())
        return {};
    // Column 1 is 1 when the form belongs to a page. In that case the page's menu title is used
    // instead of the form's own name.
    return st.Int(1) ? st.Bytes(2) : st.Bytes(0);
}

namespace {

// The page's URL segments joined by "/", empty when the website has no such
// page.
std::string PageAddress(TDatabase& db, std::int32_t hostId, std::int64_t threadId)
{
    TStatement st =
        db.Prepare("SELECT page_url1, page_url2, page_url3 FROM page_threads WHERE id = ?1 AND host_id = ?2");
    st.Bind(1, threadId).Bind(2, hostId);
    if (!st.Step())
        return {};
    std::string url = st.Bytes(0);
    // Only segments that are not empty are appended. For example, "about", "" and "team" give
    // "about/team".
    for (int i = 1; i <= 2; ++i)
        if (!st.Bytes(i).empty())
            url += "/" + st.Bytes(i);
    return url;
}

} // namespace

// For each row, this runs two more queries (FormDesc and PageAddress) while the outer statement is
// still stepping. Rows come back in the stored position order.
TReplyRows ReadSearches(TDatabase& db, std::int32_t hostId, const char* table, const char* pageColumn)
{
    TStatement st =
        db.Prepare(std::string("SELECT searchName, formId, ") + pageColumn + ", searchQuery, isSticky FROM " +
                   table + " WHERE host_id = ?1 ORDER BY position");
    st.Bind(1, hostId);
    TReplyRows rows;
    while (st.Step())
        rows.push_back({{"searchName", st.Bytes(0)},
                        {"formId", std::to_string(st.Int(1))},
                        {pageColumn, std::to_string(st.Int(2))},
                        {"searchQuery", st.Bytes(3)},
                        {"isSticky", std::to_string(st.Int(4))},
                        {"formDesc", FormDesc(db, hostId, st.Int(1))},
                        {"listPage", PageAddress(db, hostId, st.Int(2))}});
    return rows;
}

// Deletes every search of the website, then inserts these with positions 1, 2, 3 and so on, so
// ReadSearches returns them in this vector's order. An empty vector leaves the website with no
// searches.
void ReplaceSearches(TDatabase& db, std::int32_t hostId, const char* table, const char* pageColumn,
                     const std::vector<TFormSearch>& searches)
{
    db.Prepare(std::string("DELETE FROM ") + table + " WHERE host_id = ?1").Bind(1, hostId).Run();
    TStatement insert =
        db.Prepare(std::string("INSERT INTO ") + table + " (host_id, position, searchName, formId, " +
                   pageColumn + ", searchQuery, isSticky) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    std::int64_t position = 0;
    for (const TFormSearch& s : searches)
        insert.Reset()
            .Bind(1, hostId)
            .Bind(2, ++position)
            .BindBytes(3, s.Name)
            .Bind(4, s.FormId)
            .Bind(5, s.PageThreadId)
            .BindBytes(6, s.Query)
            .Bind(7, s.Sticky ? 1 : 0)
            .Run();
}
