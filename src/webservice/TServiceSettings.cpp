#include "TServiceSettings.h"

#include "TProgramFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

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
    return kVendorServer + path;
}

QString OverrideFilePath()
{
    const QString name = QStringLiteral("qorta.ini");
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
    DownloadUrl = VendorAddress(QStringLiteral("/download/"));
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
    PreviewPrefix = ini.value(QStringLiteral("PREVIEW_PREFIX"), QStringLiteral("local.")).toString();
}
