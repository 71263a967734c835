/*
 * Holds the service addresses as globals that InitServiceSettings must fill before anything reads
 * them. It looks for an override file and passes its path to InitServiceSettingsFrom. That call
 * takes the addresses either from fixed paths on the vendor server or from the file's DevTest
 * group, and sets DevModeOverride to match. VendorAddress then sends page paths either to the
 * vendor server or to the host of the data service.
 */
#include "TServiceSettings.h"

#include "TProgramFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>

QString DataServiceUrl;
QString UploadServiceUrl;
QString PreviewPrefix;
QString DownloadUrl;
bool DevModeOverride = false;

namespace {
// The vendor's server: the one place that names it.
const QString kVendorServer = QStringLiteral("https://hub.brisko-updating.example");
} // namespace

QString PublicAddressPrefix()
{
    return QStringLiteral("https://www.");
}

QString VendorAddress(const QString& path)
{
    // Pointed at another service (a test or demo server), the pages that
    // belong with it come from there too, so help works without the vendor.
    if (DevModeOverride) {
        const QUrl data(DataServiceUrl);
        // An invalid or host-less data address, such as one from an empty WS_URL_DATA, falls back
        // to the vendor server. Otherwise the path follows the data address with its path, query
        // and fragment removed, keeping scheme, host and port.
        if (data.isValid() && !data.host().isEmpty())
            return data.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment).toString() + path;
    }
    return kVendorServer + path;
}

QString OverrideFilePath()
{
    const QString name = QStringLiteral("qorta.ini");
    // The first existing file wins: the one in ProgramDir() is checked before the one from
    // BesideProgram().
    for (const QString& path : {QDir(ProgramDir()).filePath(name), BesideProgram(name)})
        if (QFileInfo(path).isFile())
            return path;
    return QString();
}

void InitServiceSettings()
{
    InitServiceSettingsFrom(OverrideFilePath());
}

void InitServiceSettingsFrom(const QString& iniPath)
{
    // DownloadUrl comes from the vendor server in both branches, because the override file has no
    // key for it.
    DownloadUrl = kVendorServer + QStringLiteral("/download/");
    DevModeOverride = !iniPath.isEmpty();
    if (iniPath.isEmpty()) {
        DataServiceUrl = kVendorServer + QStringLiteral("/hub/wbqdata-ws.php");
        UploadServiceUrl = kVendorServer + QStringLiteral("/hub/wbqfile-upload-ws.php");
        PreviewPrefix = PublicAddressPrefix();
        return;
    }
    QSettings ini(iniPath, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("DevTest"));
    DataServiceUrl = ini.value(QStringLiteral("WS_URL_DATA")).toString();
    UploadServiceUrl = ini.value(QStringLiteral("WS_URL_FILEUPLOAD")).toString();
    // A missing PREVIEW_PREFIX falls back to "local.", but a missing service URL key leaves that
    // address empty.
    PreviewPrefix = ini.value(QStringLiteral("PREVIEW_PREFIX"), QStringLiteral("local.")).toString();
}
