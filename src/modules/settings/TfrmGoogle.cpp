/*
 * Edits the analytics code. Load remembers the code's change token before reading, and Save asks
 * before overwriting a code that another user changed since then.
 */
#include "TfrmGoogle.h"

#include "TMessages.h"
#include "TSettingsCalls.h"
#include "TStatusRun.h"

#include <QLineEdit>

namespace {
constexpr int kAnalyticsRecord = 2; // the analytics module's id
}

TfrmGoogle::TfrmGoogle(QWidget* parent, int hostId, TShowStatus& status)
    : TFieldDialog(parent, QStringLiteral("frmGoogle"), QStringLiteral("Google Analytics"),
                   QStringLiteral("Analytics Code:"), "edtGoogleCode", 255),
      HostId(hostId), Status(status)
{
}

void TfrmGoogle::Load()
{
    TStatusRun steps(Status, QStringLiteral("Loading Google An"), 2);
    Locking.Reset(HostId);
    // The token is remembered before the read, so any change after this point, including one the
    // read already shows, is reported at save time.
    Locking.Remember(LockArea::AnalyticsCode, kAnalyticsRecord);
    steps.Step();
    Field()->setText(TSettingsCalls::AnalyticsCode(HostId));
    steps.Step();
    steps.Finish();
}

bool TfrmGoogle::Save()
{
    if (Locking.ChangedByAnotherUser(LockArea::AnalyticsCode, kAnalyticsRecord) &&
        !AlertYesNo({MessageText(QStringLiteral("000039a")) + QStringLiteral("\r\n\r\n") +
                         MessageText(QStringLiteral("000039b")),
                     MessageText(QStringLiteral("000040a")), MessageText(QStringLiteral("000041a"))}))
        return false;
    // The text is not checked: an empty code is sent as it is.
    TSettingsCalls::SetAnalyticsCode(HostId, Field()->text());
    return true;
}
