/*
 * Wraps each settings call of the web service in its own request object: parameters are added, the
 * named call is executed, and the answer is read from its results before the request goes out of
 * scope. No state is shared between the functions, so they can be called in any order.
 */
#include "TSettingsCalls.h"

#include "TfrmDataWebRqst.h"

namespace TSettingsCalls {

TOptionValues LoadSiteOptions(int hostId)
{
    TfrmDataWebRqst rq(hostId);
    rq.Execute(QStringLiteral("getSiteOptions"));
    return TOptionValues::FromSiteRow(rq.Results());
}

void SaveSiteOptions(int hostId, const TOptionValues& values)
{
    TRemoteDataSet ds;
    values.AddSiteOptionsRow(ds);
    TfrmDataWebRqst rq(hostId);
    rq.AddDataSetParam(QStringLiteral("dsSiteOptions"), ds);
    rq.Execute(QStringLiteral("saveSiteOptions"));
}

QString ContactAddress(int hostId)
{
    TfrmDataWebRqst rq(hostId);
    rq.Execute(QStringLiteral("getSiteOptions"));
    // Makes the same call as LoadSiteOptions but keeps only this one column.
    return rq.Results().AsString(QStringLiteral("contactAddress"));
}

QString AnalyticsCode(int hostId)
{
    TfrmDataWebRqst rq(hostId);
    // The analytics code is kept as the parameter of module 2, and the get and set calls must use
    // the same id.
    rq.AddIntParam(QStringLiteral("moduleId"), 2);
    rq.Execute(QStringLiteral("getModuleParam2"));
    return rq.Results().AsString(QStringLiteral("moduleParam"));
}

void SetAnalyticsCode(int hostId, const QString& code)
{
    TfrmDataWebRqst rq(hostId);
    rq.AddIntParam(QStringLiteral("moduleId"), 2);
    rq.AddStrParam(QStringLiteral("value"), code);
    rq.Execute(QStringLiteral("setModuleParam2"));
}

TCustPhpConfig CustPhpConfig(int hostId, int threadId)
{
    TfrmDataWebRqst rq(hostId);
    rq.AddIntParam(QStringLiteral("pageThreadId"), threadId);
    rq.Execute(QStringLiteral("piCustPhpGetConfig"));
    TCustPhpConfig config;
    // Anything other than exactly one record leaves the default: id 0 with an empty hook file. A
    // later save then sends id 0.
    if (rq.Results().RecordCount() == 1)
        config = {rq.Results().AsInteger(QStringLiteral("custPhpConfigId")),
                  rq.Results().AsString(QStringLiteral("hookFile"))};
    return config;
}

void SaveCustPhpConfig(int hostId, int threadId, const TCustPhpConfig& config)
{
    TfrmDataWebRqst rq(hostId);
    rq.AddIntParam(QStringLiteral("custPhpConfigId"), config.Id);
    rq.AddIntParam(QStringLiteral("pageThreadId"), threadId);
    rq.AddStrParam(QStringLiteral("hookFile"), config.HookFile.trimmed());
    rq.Execute(QStringLiteral("piCustPhpSaveConfig"));
}

QString TriggerBackup(int hostId, const QString& address)
{
    TfrmDataWebRqst rq(hostId);
    rq.AddStrParam(QStringLiteral("email"), address);
    rq.Execute(QStringLiteral("piBackupsTriggerBackup"));
    return rq.Results().AsString(QStringLiteral("result"));
}

} // namespace TSettingsCalls
