#pragma once
// The web-service calls of the website's settings: its options (its style
// sheets are TSiteCssCalls), analytics code, custom PHP hook and backup. Each reads the whole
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
