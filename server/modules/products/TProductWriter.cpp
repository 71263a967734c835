/*
 * Builds an INSERT and an UPDATE for one website and a chosen list of columns. In both, ?1 is the
 * host or the id, ?2 to ?4 are the name, URL and code keys, and ?5 onward are the columns in list
 * order, so BindAll can fill both from ?2. The insert statement is prepared on first use and kept,
 * while updates and key lookups prepare theirs on each call.
 */
#include "TProductWriter.h"

#include "EServiceError.h"
#include "TDatabase.h"
#include "modules/shared/TFormTables.h"

std::string ProductKey(std::string_view text)
{
    return FoldCase(TrimBlanks(text));
}

bool NormaliseIdentity(std::string& name, std::string& code, std::string& url, std::string& sortCode)
{
    name = TrimBlanks(name);
    if (name.empty())
        return false;
    code = TrimBlanks(code);
    // The name is trimmed before it can become the URL slug; a sort code is replaced only when it
    // is blank, and otherwise it is kept exactly as given.
    url = UrlSlug(url);
    if (url.empty())
        url = UrlSlug(name);
    if (TrimBlanks(sortCode).empty())
        sortCode = UrlSlug(name);
    return true;
}

TProductWriter::TProductWriter(TDatabase& db, std::int32_t hostId, std::vector<const TProductColumn*> columns)
    : Db(db), HostId(hostId), FColumns(std::move(columns))
{
    // Checked up front because BindAll reads these three values without testing IndexOf for -1.
    if (IndexOf("productName") < 0 || IndexOf("productCode") < 0 || IndexOf("productUrl") < 0)
        throw std::logic_error("a product writer needs the name, code and URL columns");
    std::string names, marks, sets;
    // Column parameters start at 5: with the columns productName, productCode and productUrl, the
    // insert ends with VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7).
    int n = 5;
    for (const TProductColumn* c : FColumns) {
        names += ", " + c->Name;
        marks += ", ?" + std::to_string(n);
        sets += ", " + c->Name + " = ?" + std::to_string(n);
        ++n;
    }
    InsertSql = "INSERT INTO products (host_id, name_key, url_key, code_key" + names +
                ") VALUES (?1, ?2, ?3, ?4" + marks + ")";
    UpdateSql = "UPDATE products SET name_key = ?2, url_key = ?3, code_key = ?4" + sets + " WHERE id = ?1";
}

TProductWriter::~TProductWriter() = default;

int TProductWriter::IndexOf(std::string_view name) const
{
    for (std::size_t i = 0; i < FColumns.size(); ++i)
        if (FColumns[i]->Name == name)
            return static_cast<int>(i);
    return -1;
}

void TProductWriter::BindAll(TStatement& st, int first, const std::vector<std::string>& values) const
{
    const auto value = [&](const char* name) { return values[static_cast<std::size_t>(IndexOf(name))]; };
    st.BindBytes(first, ProductKey(value("productName")));
    st.BindBytes(first + 1, ProductKey(value("productUrl")));
    st.BindBytes(first + 2, ProductKey(value("productCode")));
    for (std::size_t i = 0; i < FColumns.size(); ++i) {
        const int at = first + 3 + static_cast<int>(i);
        switch (FColumns[i]->Value) {
        case TProductValue::Text:
            st.BindBytes(at, values[i]);
            break;
        case TProductValue::Option:
        case TProductValue::Check:
            // Stored gives options and checks as plain digits, so stoll receives an integer here.
            st.Bind(at, std::stoll(values[i]));
            break;
        case TProductValue::Number: // a text, which the REAL column takes as its number
        case TProductValue::Date:
            st.BindText(at, values[i]);
            break;
        }
    }
}

std::int64_t TProductWriter::Insert(const std::vector<std::string>& values)
{
    if (!InsertSt)
        InsertSt = std::make_unique<TStatement>(Db.Prepare(InsertSql));
    // Every parameter is bound again: a reset statement keeps the last ones.
    InsertSt->Reset().Bind(1, HostId);
    BindAll(*InsertSt, 2, values);
    InsertSt->Run();
    return Db.LastInsertId();
}

void TProductWriter::Update(std::int64_t id, const std::vector<std::string>& values)
{
    TStatement st = Db.Prepare(UpdateSql);
    st.Bind(1, id);
    BindAll(st, 2, values);
    st.Run();
}

std::int64_t TProductWriter::Holder(const char* keyColumn, const std::string& key, std::int64_t except)
{
    TStatement st = Db.Prepare(std::string("SELECT id FROM products WHERE host_id = ?1 AND ") + keyColumn +
                               " = ?2 AND id <> ?3 LIMIT 1");
    st.Bind(1, HostId).BindBytes(2, key).Bind(3, except);
    // Only the first match is returned, and 0 stands for none.
    return st.Step() ? st.Int(0) : 0;
}
