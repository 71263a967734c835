/*
 * Runs a command under test once with every web-service call succeeding, to count its calls K, and
 * then once per call with that call failing. After each failed run it checks that no exception
 * reached the application's guard, that no new dialog stayed open, that the command's own check
 * holds, and that the service's SQLite file changed only where the command allows. Snapshot reads
 * every table inside one read transaction, and Changes compares two snapshots row by row into
 * TDbChange records that the command may excuse. Each run installs its own scripted responder and
 * modal script for that run only. TCallFaults is cleared around each command, so faults never
 * reach Prepare or the later checks.
 */
#include "TCallTorture.h"

#include "TGuardedApplication.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>

QString TDbChange::Value(const QString& column) const
{
    // A removed row has only Before, so its value comes from there; an added or changed row reads
    // its After value.
    return After.isEmpty() ? Before.value(column) : After.value(column);
}

QString TDbChange::Describe() const
{
    // An empty Before means added and an empty After means removed. A changed row lists only the
    // columns whose value differs, each cut to 40 characters: Before {rowid=3, name=a} and After
    // {rowid=3, name=b} give "changed row 3 in T: name=b".
    const char* what = Before.isEmpty() ? "added" : After.isEmpty() ? "removed" : "changed";
    QStringList columns;
    const auto& row = After.isEmpty() ? Before : After;
    for (auto it = row.begin(); it != row.end(); ++it) {
        if (!After.isEmpty() && !Before.isEmpty() && Before.value(it.key()) == it.value())
            continue;
        columns.append(it.key() + QLatin1Char('=') + it.value().left(40));
    }
    return QStringLiteral("%1 row %2 in %3: %4")
        .arg(QString::fromLatin1(what), Value(QStringLiteral("rowid")), Table,
             columns.join(QStringLiteral(", ")));
}

QString TTortureRun::Context() const
{
    // Zero marks the counting run, where no call fails. Otherwise the text names the call number
    // and the fault, and RunOnce appends " of K".
    if (FailedCall == 0)
        return QStringLiteral("the counting run");
    return QStringLiteral("call %1 failing (%2)")
        .arg(FailedCall)
        .arg(QString::fromLatin1(TCallFaults::Name(Fault)));
}

TCallTorture::TCallTorture(QString database) : Database(std::move(database)) {}

TCallTorture::TSnapshot TCallTorture::Snapshot() const
{
    TSnapshot tables;
    sqlite3* db = nullptr;
    // The file is opened read-only, so taking a snapshot cannot change what it measures.
    if (sqlite3_open_v2(Database.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << Database.toStdString();
        // sqlite3_open_v2 can hand back a handle even when it fails, and that handle must still be
        // closed; an empty snapshot follows the test failure.
        sqlite3_close(db);
        return tables;
    }
    // Waits up to ten seconds on a lock held by the service instead of failing at once with
    // SQLITE_BUSY.
    sqlite3_busy_timeout(db, 10000);
    QStringList names;
    sqlite3_stmt* st = nullptr;
    // SQLite's internal sqlite_ tables are left out, so only the program's own tables are
    // compared.
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%'",
                       -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        names.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
    sqlite3_finalize(st);
    // One read transaction, so that every table is seen at one moment.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const QString& name : names) {
        bool hasRowId = true;
        QByteArray sql = "SELECT rowid, * FROM \"" + name.toUtf8() + "\"";
        // Selecting rowid fails to prepare for a table that has none, and that failure is how such
        // a table is detected.
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
            hasRowId = false; // a table without row ids: its rows are their own keys
            sql = "SELECT * FROM \"" + name.toUtf8() + "\"";
            sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
        }
        TTable& table = tables[name];
        // A statement that did not prepare leaves st null, and the table is then recorded with no
        // columns and no rows.
        const int columns = st ? sqlite3_column_count(st) : 0;
        for (int c = 0; c < columns; ++c)
            table.Columns.append(QString::fromUtf8(sqlite3_column_name(st, c)));
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            std::vector<std::string> row(static_cast<std::size_t>(columns));
            std::string whole;
            for (int c = 0; c < columns; ++c) {
                // Every value is read as its bytes, whatever its type, so a change to any value
                // shows as a different row. A NULL gives no pointer and reads as an empty string.
                const auto* bytes = static_cast<const char*>(sqlite3_column_blob(st, c));
                if (bytes)
                    row[static_cast<std::size_t>(c)].assign(
                        bytes, static_cast<std::size_t>(sqlite3_column_bytes(st, c)));
                // Values are joined with a unit separator, so the rows ("ab","c") and ("a","bc")
                // produce different keys.
                if (!hasRowId)
                    whole += row[static_cast<std::size_t>(c)] + '\x1f';
            }
            // With a row id, column 0 holds it and serves as the key. If a key repeats, emplace
            // keeps the first row.
            std::string key = hasRowId ? row[0] : std::move(whole);
            table.Rows.emplace(std::move(key), std::move(row));
        }
        sqlite3_finalize(st);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return tables;
}

std::vector<TDbChange> TCallTorture::Changes(const TSnapshot& before, const TSnapshot& after)
{
    // Turns a row into a map from column name to text. Bounding the loop by both sizes keeps a row
    // and a column list of different lengths from being read past the end.
    const auto asMap = [](const QStringList& columns, const std::vector<std::string>& row) {
        QMap<QString, QString> map;
        for (int c = 0; c < columns.size() && c < static_cast<int>(row.size()); ++c)
            map.insert(columns[c],
                       QString::fromUtf8(row[static_cast<std::size_t>(c)].data(),
                                         static_cast<qsizetype>(row[static_cast<std::size_t>(c)].size())));
        return map;
    };
    std::vector<TDbChange> changes;
    // A table that the after snapshot has and the before snapshot lacks is compared with this
    // empty one, so all its rows count as added.
    static const TTable none;
    for (const auto& [name, table] : after) {
        const auto old = before.find(name);
        const TTable& was = old == before.end() ? none : old->second;
        // Old rows missing now count as removed. Rows still present but differing in any byte, row
        // id included, count as changed.
        for (const auto& [key, row] : was.Rows) {
            const auto now = table.Rows.find(key);
            if (now == table.Rows.end())
                changes.push_back({name, asMap(was.Columns, row), {}});
            else if (now->second != row)
                changes.push_back({name, asMap(was.Columns, row), asMap(table.Columns, now->second)});
        }
        // Rows whose key is new count as added, so a changed row id shows up as one removal plus
        // one addition.
        for (const auto& [key, row] : table.Rows)
            if (was.Rows.find(key) == was.Rows.end())
                changes.push_back({name, {}, asMap(table.Columns, row)});
    }
    return changes;
}

namespace {

// The dialogs on screen, so that a run can tell which ones it left up.
std::vector<QDialog*> VisibleDialogs()
{
    std::vector<QDialog*> open;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
            open.push_back(d);
    return open;
}

// Dialogs up now that were not before the command: a question or window it
// forgot. They are closed, so that the next run starts clean.
QStringList CloseNewDialogs(const std::vector<QDialog*>& before)
{
    QStringList left;
    for (QDialog* d : VisibleDialogs()) {
        if (std::find(before.begin(), before.end(), d) != before.end())
            continue;
        left.append(QString::fromLatin1(d->metaObject()->className()) + QStringLiteral(" \"") +
                    d->windowTitle() + QLatin1Char('"'));
        d->reject();
    }
    return left;
}

constexpr std::array<TCallFaults::TKind, 4> kKinds{TCallFaults::TKind::ServerError,
                                                   TCallFaults::TKind::Refused, TCallFaults::TKind::CutReply,
                                                   TCallFaults::TKind::Cancelled};

} // namespace

void TCallTorture::RunOnce(const TTortureCommand& command, int failCall, TCallFaults::TKind fault, int calls)
{
    // Both are installed for this run only and restore the previous hooks when the run returns,
    // after Forget has dropped their leftovers.
    TScriptedResponder answers;
    TModalScript dialogs;
    TTortureRun run{answers, dialogs, failCall, fault};
    const std::string where = command.Name.toStdString() + ", " + run.Context().toStdString() +
                              (calls ? " of " + std::to_string(calls) : std::string());
    // Every failure this run reports then names the command, the failing call and the count K.
    SCOPED_TRACE(where);
    // Prepare runs with no fault armed. Its leftover answers, dialog steps and prompts are then
    // dropped, so they neither fail the destructors nor show up in the command's Check.
    TCallFaults::Clear();
    if (command.Prepare)
        command.Prepare(run);
    answers.Forget();
    dialogs.Forget();
    answers.Clear();
    // The baseline snapshot, the guard's count and the open dialogs are all taken after Prepare,
    // so only what the command itself does is judged.
    const TSnapshot before = Snapshot();
    const int caught = TGuardedApplication::Caught();
    const std::vector<QDialog*> dialogsBefore = VisibleDialogs();

    // Counting restarts here so that call numbers match the counting run, where the count also
    // starts just before Run.
    TCallFaults::ResetCount();
    // After a failed call a command may ask what it would not have asked (a
    // save whose own change token was never read back sees "another user"):
    // such questions get the answer that does nothing, as a careful user's.
    answers.AnswerUnexpectedSafely(true);
    // Run passes k starting from 1, so every run made from there arms a fault.
    if (failCall > 0)
        TCallFaults::FailCall(failCall, fault);
    if (command.Run)
        command.Run(run);
    // The fault is disarmed before processEvents, so events still queued and the later checks
    // never meet it.
    TCallFaults::Clear();
    // Lets queued slots run, so any exception they throw is counted before the guard's count is
    // compared.
    QApplication::processEvents();

    EXPECT_EQ(TGuardedApplication::Caught(), caught)
        << "an exception left a slot: " << TGuardedApplication::LastCaught().toStdString();
    // Dialogs are closed even when the expectation fails, so the next run does not take them as
    // already open.
    const QStringList open = CloseNewDialogs(dialogsBefore);
    EXPECT_TRUE(open.isEmpty()) << "left open: " << open.join(QStringLiteral(", ")).toStdString();
    if (failCall > 0) {
        if (command.Check)
            command.Check(run);
        // Rows in tables listed in AnyChangeIn, or accepted by MayChange, are allowed; every other
        // change is reported on its own.
        for (const TDbChange& change : Changes(before, Snapshot())) {
            if (command.AnyChangeIn.contains(change.Table))
                continue;
            if (command.MayChange && command.MayChange(change))
                continue;
            ADD_FAILURE() << "the service changed what the window does not show: "
                          << change.Describe().toStdString();
        }
    }
    answers.Forget();
    dialogs.Forget();
}

int TCallTorture::Run(const TTortureCommand& command)
{
    // The counting run: the command as it goes when every call succeeds.
    TScriptedResponder answers;
    TModalScript dialogs;
    TTortureRun run{answers, dialogs, 0, TCallFaults::TKind::ServerError};
    TCallFaults::Clear();
    if (command.Prepare)
        command.Prepare(run);
    answers.Forget();
    dialogs.Forget();
    const std::vector<QDialog*> dialogsBefore = VisibleDialogs();
    TCallFaults::ResetCount();
    if (command.Run)
        command.Run(run);
    // Read right after Run, so it holds the number K of calls the command itself made.
    const int calls = TCallFaults::Count();
    answers.Forget();
    dialogs.Forget();
    const QStringList open = CloseNewDialogs(dialogsBefore);
    EXPECT_TRUE(open.isEmpty()) << command.Name.toStdString() << ", the counting run, left open: "
                                << open.join(QStringLiteral(", ")).toStdString();
    EXPECT_GT(calls, 0) << command.Name.toStdString() << " made no web-service call";
    // The kinds turn with the call number and with the command's name, so
    // that across a table every call meets every kind of failure.
    // A hash of our own: Qt's is seeded anew in every process, and a failing
    // run must fail the same way when run again.
    std::size_t seed = 0;
    // Multiplies by 31 and adds each UTF-16 code unit; std::size_t wraps on overflow, which still
    // gives the same value in every process.
    for (const QChar c : command.Name)
        seed = seed * 31 + c.unicode();
    for (int k = 1; k <= calls; ++k)
        RunOnce(command, k, kKinds[(seed + static_cast<std::size_t>(k)) % kKinds.size()], calls);
    return calls;
}
