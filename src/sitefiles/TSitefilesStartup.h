#pragma once
// The start-up of the file-manager program: its five arguments, the service
// addresses, the website's icon, then the file manager until it closes.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

struct TSitefilesArgs
{
    int HostId = 0;
    int FileKind = 0;
    bool SysFileAccess = false;
    QString SiteName;
};

// None when the count is not 5 or the access code differs: the program ends
// silently. Throws std::invalid_argument when the host id or the kind is
// not an integer.
std::optional<TSitefilesArgs> ParseSitefilesArgs(const QStringList& args);

// The website's icon from "getSiteConfig" (the last "favicon" row), at most
// its first 100000 bytes; empty without one.
QByteArray LoadSiteIcon(int hostId);

// Writes the icon to "temp/favicon.tmp" beside the program and makes it the
// application's icon. False (the icon unchanged) when it cannot be written
// or read as a picture.
bool ApplySiteIcon(const QByteArray& data);

// What "sitefiles --help" prints.
QString SitefilesUsage();

// The whole program after the application object exists; its exit code.
int RunSitefiles(const QStringList& args);
