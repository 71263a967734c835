#pragma once
// Writes products of one website: the values of a fixed set of columns, with
// the keys that make name, URL and code unique kept beside them. One writer
// prepares its statements once, so an import of many rows compiles its SQL
// a single time.

#include "TProductColumns.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TDatabase;
class TStatement;

// The trimmed, case-folded text that must be unique.
std::string ProductKey(std::string_view text);

// The rules a product's identity follows however it is saved: the name and
// code trimmed, the URL cleaned or else made from the name, a blank sort
// code made from the name. False, for the caller to refuse, when the name
// is empty.
bool NormaliseIdentity(std::string& name, std::string& code, std::string& url, std::string& sortCode);

class TProductWriter
{
public:
    // columns must hold "productName", "productCode" and "productUrl".
    TProductWriter(TDatabase& db, std::int32_t hostId, std::vector<const TProductColumn*> columns);
    ~TProductWriter();

    const std::vector<const TProductColumn*>& Columns() const { return FColumns; }
    // The position of the column among Columns(), or -1.
    int IndexOf(std::string_view name) const;

    // values: stored forms, one per column in Columns() order.
    std::int64_t Insert(const std::vector<std::string>& values);
    void Update(std::int64_t id, const std::vector<std::string>& values);

    // Another product of the website (not except) whose key column
    // ("name_key", "url_key" or "code_key") holds key; 0 when none.
    std::int64_t Holder(const char* keyColumn, const std::string& key, std::int64_t except);

private:
    TDatabase& Db;
    std::int32_t HostId;
    std::vector<const TProductColumn*> FColumns;
    std::string InsertSql, UpdateSql;
    std::unique_ptr<TStatement> InsertSt;

    // Binds the keys at first, first + 1, first + 2 and the values after them.
    void BindAll(TStatement& st, int first, const std::vector<std::string>& values) const;
};
