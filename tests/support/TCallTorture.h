#pragma once
// Fails every web-service call of a command in turn, as curl's tests fail
// every allocation: the command runs once to count its calls K, then K more
// times with call k failing (an error text, a refused connection, a reply cut
// halfway, a cancelled wait, in turn). After each failed run it checks what a
// user on a bad link is promised:
// - no exception left a slot (none reached the application's guard);
// - no dialog is left open;
// - the command's own check: the record the window shows is the record it
//   will save, and every unsaved edit is still on screen and marked unsaved;
// - in the service's database, nothing changed but what the command may
//   change (the record on screen).

#include "TCallFaults.h"
#include "TModalScript.h"
#include "TScriptedResponder.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// One row that a run added, changed or removed.
struct TDbChange
{
    QString Table;
    QMap<QString, QString> Before; // empty when the run added the row
    QMap<QString, QString> After;  // empty when the run removed it
    // The row's value of column, after the run or, when removed, before it.
    QString Value(const QString& column) const;
    QString Describe() const;
};

// What a command's lambdas get during one run.
struct TTortureRun
{
    TScriptedResponder& Answers; // questions; answers no question used are dropped, and an
                                 // unforeseen question gets the answer that does nothing
    TModalScript& Dialogs;       // dialogs; steps no dialog used are dropped
    int FailedCall = 0;          // 0 in the run that counts
    TCallFaults::TKind Fault = TCallFaults::TKind::ServerError;
    QString Context() const; // "call 2 of 5 (refused connection)", for failure texts
};

struct TTortureCommand
{
    QString Name;
    // Brings the window to the state before the command; no call fails here.
    std::function<void(TTortureRun&)> Prepare;
    // The command, as a user does it (clicks, keys; answers queued in run).
    std::function<void(TTortureRun&)> Run;
    // After a run whose call failed: the window's own promises, as EXPECTs.
    std::function<void(TTortureRun&)> Check;
    // Which rows of the service may change in a failed run (the record on
    // screen, which a cut reply may have stored). Unset: none.
    std::function<bool(const TDbChange&)> MayChange;
    // Tables whose rows may change in any run (for example change tokens).
    QStringList AnyChangeIn;
};

class TCallTorture
{
public:
    // database: the service's SQLite file, read before and after each run.
    explicit TCallTorture(QString database);

    // Runs the command as described above; returns K (0 is a failure: a
    // command in the table that calls nothing tests nothing).
    int Run(const TTortureCommand& command);

    // Every row of every table, by its row id (or, without one, the row
    // itself), as the bytes of its values.
    struct TTable
    {
        QStringList Columns;
        std::unordered_map<std::string, std::vector<std::string>> Rows;
    };
    using TSnapshot = std::map<QString, TTable>;
    TSnapshot Snapshot() const;
    static std::vector<TDbChange> Changes(const TSnapshot& before, const TSnapshot& after);

private:
    QString Database;
    void RunOnce(const TTortureCommand& command, int failCall, TCallFaults::TKind fault, int calls);
};
