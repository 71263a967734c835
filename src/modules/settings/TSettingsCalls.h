#pragma once
// The web-service calls of the website's settings: its options, style
// sheets, analytics code, custom PHP hook and backup. Each reads the whole
// reply before it returns, so a failure leaves nothing half-read behind;
// failures are the request's exceptions.

#include "TOptionValues.h"

#include <QString>

namespace TSettingsCalls {

// "getSiteOptions": the website's 32 options.
TOptionValues LoadSiteOptions(int hostId);
// "saveSiteOptions" with the options as "dsSiteOptions".
void SaveSiteOptions(int hostId, const TOptionValues& values);
// "getSiteOptions": only the company's e-mail address.
QString ContactAddress(int hostId);

// "remoteReadFile": a style sheet's text. A reply other than "OK" raises the
// read error naming that sheet.
QString ReadSheet(int hostId, const QString& fileName);
// "remoteWriteFileEx": replaces the sheet and renews the style sheets'
// change token (lock area 4).
void WriteSheet(int hostId, const QString& fileName, const QString& text);

// "getModuleParam2" / "setModuleParam2" for module 2, the analytics code.
QString AnalyticsCode(int hostId);
void SetAnalyticsCode(int hostId, const QString& code);

// The custom PHP configuration of a page thread; id 0 when it has none yet.
struct TCustPhpConfig
{
    int Id = 0;
    QString HookFile;
};
TCustPhpConfig CustPhpConfig(int hostId, int threadId);
void SaveCustPhpConfig(int hostId, int threadId, const TCustPhpConfig& config);

// "piBackupsTriggerBackup": "OK", or the service's reason.
QString TriggerBackup(int hostId, const QString& address);

} // namespace TSettingsCalls
