#pragma once
// The addresses of the two web services and of previews and downloads, set
// once at start-up and read by every caller.

#include <QString>

extern QString DataServiceUrl;
extern QString UploadServiceUrl;
extern QString PreviewPrefix;
extern QString DownloadUrl;
// Set when the developer override file gave the addresses.
extern bool DevModeOverride;

// The web scheme and the world-wide-web host label ("https://www."): with a
// website's domain after it, the website's public address.
QString PublicAddressPrefix();

// An address on the vendor's own site (the help pages, for example).
QString VendorAddress(const QString& path);

// Sets the four addresses: the vendor's server, or what the developer
// override file "qorta.ini" (section "DevTest") gives when it exists.
void InitServiceSettings();

// The same from a given override file; an empty path means no file.
void InitServiceSettingsFrom(const QString& iniPath);

// Where "qorta.ini" is looked for: beside the program, or in the user's data
// folder when the program's folder is not writable. Empty when there is none.
QString OverrideFilePath();
