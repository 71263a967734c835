/*
 * Wraps the SQLite C API so that every failed call throws EDatabaseError with SQLite's message.
 * TDatabase opens and configures one connection and hands out TStatement objects through Prepare.
 * A statement is bound, stepped and read, then finalized by its destructor, so it must not outlive
 * its connection. TTransaction brackets Exec and statement calls on that connection and rolls back
 * unless Commit succeeded.
 */
#include "TDatabase.h"

#include <sqlite3.h>

#include <climits>

TStatement::TStatement(sqlite3* db, std::string_view sql) : Db(db)
{
    // sqlite3_prepare_v2 takes the length as an int, so a longer text could not be passed without
    // truncation.
    if (sql.size() > INT_MAX)
        throw EDatabaseError("SQL text too long");
    Check(sqlite3_prepare_v2(Db, sql.data(), static_cast<int>(sql.size()), &Stmt, nullptr));
}

TStatement::~TStatement()
{
    sqlite3_finalize(Stmt);
}

TStatement::TStatement(TStatement&& other) noexcept : Db(other.Db), Stmt(other.Stmt)
{
    // The moved-from statement keeps a null handle, and finalizing null does nothing, so only one
    // destructor releases the statement.
    other.Stmt = nullptr;
}

TStatement& TStatement::Bind(int index, std::int64_t value)
{
    Check(sqlite3_bind_int64(Stmt, index, value));
    return *this;
}

TStatement& TStatement::BindBytes(int index, std::string_view bytes)
{
    // An empty blob still has to be a blob, not NULL: bind zero bytes.
    Check(
        sqlite3_bind_blob64(Stmt, index, bytes.empty() ? "" : bytes.data(), bytes.size(), SQLITE_TRANSIENT));
    return *this;
}

TStatement& TStatement::BindText(int index, std::string_view text)
{
    // As in BindBytes, a non-null pointer keeps an empty text from binding as NULL;
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view may end after the call.
    Check(sqlite3_bind_text64(Stmt, index, text.empty() ? "" : text.data(), text.size(), SQLITE_TRANSIENT,
                              SQLITE_UTF8));
    return *this;
}

bool TStatement::Step()
{
    const int rc = sqlite3_step(Stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    Check(rc);
    return false;
}

void TStatement::Run()
{
    while (Step()) {
    }
}

TStatement& TStatement::Reset()
{
    sqlite3_reset(Stmt);
    return *this;
}

std::int64_t TStatement::Int(int column) const
{
    return sqlite3_column_int64(Stmt, column);
}

std::string TStatement::Bytes(int column) const
{
    const void* data = sqlite3_column_blob(Stmt, column);
    const int size = sqlite3_column_bytes(Stmt, column);
    // A NULL column and a zero-length blob both read as an empty string.
    if (!data || size <= 0)
        return {};
    return std::string(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

bool TStatement::IsNull(int column) const
{
    return sqlite3_column_type(Stmt, column) == SQLITE_NULL;
}

void TStatement::Check(int rc) const
{
    if (rc != SQLITE_OK)
        throw EDatabaseError(sqlite3_errmsg(Db));
}

TDatabase::TDatabase(const std::string& path)
{
    const int rc = sqlite3_open_v2(path.c_str(), &Db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // The handle can be set even when opening fails; its message is more specific than the
        // text for the code alone, and it still has to be closed.
        const std::string why = Db ? sqlite3_errmsg(Db) : sqlite3_errstr(rc);
        sqlite3_close(Db);
        throw EDatabaseError("cannot open " + path + ": " + why);
    }
    sqlite3_extended_result_codes(Db, 1);
    // Waits up to 5000 ms for another connection's lock before a call fails as busy.
    sqlite3_busy_timeout(Db, 5000);
    Exec("PRAGMA foreign_keys = ON");
    // Write-ahead logging: a commit survives the process being killed, and
    // does not wait for the disk on every save.
    Exec("PRAGMA journal_mode = WAL");
    Exec("PRAGMA synchronous = NORMAL");
}

TDatabase::~TDatabase()
{
    sqlite3_close(Db);
}

void TDatabase::Exec(std::string_view sql)
{
    const std::string text(sql);
    char* message = nullptr;
    if (sqlite3_exec(Db, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string why = message ? message : sqlite3_errmsg(Db);
        sqlite3_free(message);
        throw EDatabaseError(why);
    }
}

TStatement TDatabase::Prepare(std::string_view sql)
{
    return TStatement(Db, sql);
}

int TDatabase::UserVersion()
{
    TStatement st = Prepare("PRAGMA user_version");
    return st.Step() ? static_cast<int>(st.Int(0)) : 0;
}

std::int64_t TDatabase::LastInsertId()
{
    return sqlite3_last_insert_rowid(Db);
}

TTransaction::TTransaction(TDatabase& db) : Db(db)
{
    // IMMEDIATE takes the write lock at once, so a busy database fails here rather than part way
    // through the writes.
    Db.Exec("BEGIN IMMEDIATE");
}

TTransaction::~TTransaction()
{
    if (!Open)
        return;
    try {
        Db.Exec("ROLLBACK");
    } catch (...) {
        // A failed statement may already have ended the transaction.
    }
}

void TTransaction::Commit()
{
    Db.Exec("COMMIT");
    // Cleared only after COMMIT succeeds, so a failed commit still leads the destructor to roll
    // back.
    Open = false;
}
