#pragma once
// The service's one SQLite connection. Texts are bound and read as blobs so
// that every byte a client sends comes back unchanged.

#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

class EDatabaseError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class TStatement
{
public:
    TStatement(sqlite3* db, std::string_view sql);
    ~TStatement();
    TStatement(const TStatement&) = delete;
    TStatement& operator=(const TStatement&) = delete;
    TStatement(TStatement&& other) noexcept;
    TStatement& operator=(TStatement&&) = delete;

    // Parameters are numbered from 1, as in the SQL text.
    TStatement& Bind(int index, std::int64_t value);
    TStatement& BindBytes(int index, std::string_view bytes);
    // For TEXT columns (names, dates): a blob never equals a text in SQLite.
    TStatement& BindText(int index, std::string_view text);

    // Runs to the next row; false once the statement is done.
    bool Step();
    // Runs a statement that returns no rows.
    void Run();
    // Makes the statement ready to run again with new bindings, so a loop
    // of inserts compiles its SQL once.
    TStatement& Reset();

    // Columns are numbered from 0.
    std::int64_t Int(int column) const;
    std::string Bytes(int column) const;
    bool IsNull(int column) const;

private:
    void Check(int rc) const;

    sqlite3* Db;
    sqlite3_stmt* Stmt = nullptr;
};

class TDatabase
{
public:
    // Opens or creates the database file.
    explicit TDatabase(const std::string& path);
    ~TDatabase();
    TDatabase(const TDatabase&) = delete;
    TDatabase& operator=(const TDatabase&) = delete;

    void Exec(std::string_view sql);
    TStatement Prepare(std::string_view sql);
    int UserVersion();
    // The id of the row the last INSERT on this connection created.
    std::int64_t LastInsertId();

    // Held by whoever works on the connection from a request: requests are
    // served on several threads, and a transaction belongs to the connection.
    std::mutex& Mutex() { return Lock; }

private:
    sqlite3* Db = nullptr;
    std::mutex Lock;
};

// Commits when Commit is called, rolls back when it goes out of scope first
// (an exception), so a procedure's writes land together or not at all.
class TTransaction
{
public:
    explicit TTransaction(TDatabase& db);
    ~TTransaction();
    TTransaction(const TTransaction&) = delete;
    TTransaction& operator=(const TTransaction&) = delete;
    void Commit();

private:
    TDatabase& Db;
    bool Open = true;
};
