/*
 * Shared helpers of the site-settings tests, built on the fixture's own server and client.
 * TypedDataSetParam writes data sets whose columns each name their type; LockUid, Page and Row
 * wrap calls on the data service, and Sql reads straight from the SQLite file in the server's data
 * directory. Every helper reports trouble with ADD_FAILURE and hands back an empty value, so a
 * test keeps running.
 */
#include "TSettingsService.h"

#include "TMime.h"
#include "TTreeCheck.h"

#include <QDir>

#include <sqlite3.h>

// Unlike DataSetParam each column carries its own type word, yet every value is still encoded with
// TMime::Encode whatever the type.
TWireParam TypedDataSetParam(const std::string& name, const std::vector<std::vector<TTypedField>>& rows)
{
    std::string markup;
    for (const auto& row : rows) {
        markup += "<row>\r";
        for (const TTypedField& f : row)
            markup += "<col>\r<name>" + f.Name + "</name>\r<type>" + f.Type + "</type>\r<value>" +
                      TMime::Encode(f.Value) + "</value>\r</col>\r";
        markup += "</row>\r";
    }
    return {"dataset", name, markup};
}

std::string TSettingsService::LockUid(int area, int record, const std::string& host)
{
    // If readLock answers no single row, Row gives an empty map and the lookup yields an empty
    // token.
    return Row("readLock", {IntParam("areaId", area), IntParam("recordId", record)}, host)["lockUid"];
}

std::string TSettingsService::Sql(const std::string& query)
{
    sqlite3* db = nullptr;
    const std::string path = QDir(Server.DataDir()).filePath(QStringLiteral("brisko.sqlite3")).toStdString();
    std::string value;
    // Opened read-only; the busy timeout of 10000 ms lets the read wait while the running server
    // holds a write lock.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 10000);
        sqlite3_stmt* st = nullptr;
        // Only the first column of the first row is read; a failed prepare or an empty result
        // leaves the value empty.
        if (sqlite3_prepare_v2(db, query.c_str(), -1, &st, nullptr) != SQLITE_OK ||
            sqlite3_step(st) != SQLITE_ROW)
            ADD_FAILURE() << query << ": " << sqlite3_errmsg(db);
        else if (const void* blob = sqlite3_column_blob(st, 0))
            value.assign(static_cast<const char*>(blob),
                         static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
        sqlite3_finalize(st);
    }
    // Also runs when opening failed, since SQLite hands out a handle even then and it must be
    // released.
    sqlite3_close(db);
    return value;
}

std::map<std::string, std::string> TSettingsService::Page(const std::string& path, const std::string& host)
{
    // Reads the whole tree of that host and matches pages by their joined URL segments.
    const TReply tree = Client.Call("getSiteTree", {}, host);
    const TRow* row = FindPath(tree.Rows, path);
    if (!row) {
        ADD_FAILURE() << "no page " << path;
        return {};
    }
    return *row;
}

std::map<std::string, std::string>
TSettingsService::Row(const std::string& proc, const std::vector<TWireParam>& params, const std::string& host)
{
    const TReply reply = Client.Call(proc, params, host);
    if (reply.Rows.size() != 1) {
        ADD_FAILURE() << proc << " answered " << reply.Body;
        return {};
    }
    return reply.Rows[0];
}
