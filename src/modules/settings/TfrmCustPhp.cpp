/*
 * Edits a page thread's hook file. Load remembers the change token and then reads the
 * configuration. Save checks the field and the token before sending the text with the
 * configuration's id.
 */
#include "TfrmCustPhp.h"

#include "TMessages.h"
#include "TStatusRun.h"

#include <QLineEdit>
#include <QPushButton>

TfrmCustPhp::TfrmCustPhp(QWidget* parent, int hostId, TShowStatus& status, int threadId)
    : TFieldDialog(parent, QStringLiteral("frmCustPhp"), QStringLiteral("Custom PHP Config"),
                   QStringLiteral("Main Hook File:"), "edtHookFile", 255),
      HostId(hostId), Status(status), ThreadId(threadId)
{
    // textEdited fires only for the user's typing, not for the setText in Load, so OK turns on
    // only after a real change.
    connect(Field(), &QLineEdit::textEdited, this, [this] { OkButton()->setEnabled(true); });
}

void TfrmCustPhp::Load()
{
    TStatusRun steps(Status, QStringLiteral("Load CustPHP"), 1);
    // The configuration and field are cleared first, so a read that throws leaves them empty
    // rather than holding the last page's values.
    Config = {};
    Field()->clear();
    Locking.Reset(HostId);
    Locking.Remember(LockArea::CustomPhp, ThreadId);
    Config = TSettingsCalls::CustPhpConfig(HostId, ThreadId);
    Field()->setText(Config.HookFile);
    OkButton()->setEnabled(false);
    steps.Step();
    steps.Finish();
}

bool TfrmCustPhp::Save()
{
    if (Field()->text().trimmed().isEmpty())
        return Refuse(MessageText(QStringLiteral("000456a")), Field());
    if (Locking.ChangedByAnotherUser(LockArea::CustomPhp, ThreadId) &&
        !AlertYesNo({MessageText(QStringLiteral("000457a")) + MessageText(QStringLiteral("000457b")),
                     MessageText(QStringLiteral("000458a")), MessageText(QStringLiteral("000459a"))}))
        return false;
    TStatusRun steps(Status, QStringLiteral("Save CustPHP"), 1);
    TSettingsCalls::SaveCustPhpConfig(HostId, ThreadId, {Config.Id, Field()->text()});
    steps.Step();
    steps.Finish();
    return true;
}
