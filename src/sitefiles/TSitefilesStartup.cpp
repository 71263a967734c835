/*
 * Runs the file-manager program from its command-line arguments to its exit code. RunSitefiles
 * parses the arguments, sets the system-file permission and the service settings, fetches the
 * website's icon and installs it, and only then opens the file manager window. Each step that
 * throws shows the error and ends with exit code 1. Arguments that do not match the expected
 * launch end silently with 0.
 */
#include "TSitefilesStartup.h"

#include "TFileManagerLaunch.h"
#include "TMessages.h"
#include "TProgramFolders.h"
#include "TServiceSettings.h"
#include "TSysFileAccess.h"
#include "TfrmDataWebRqst.h"
#include "TfrmSitefiles.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QPixmap>

#include <stdexcept>

namespace {

// Limit on the icon bytes that LoadSiteIcon keeps; longer data is cut to this size, not refused.
constexpr int kMaxIconBytes = 100000;

// Names the argument in the exception text so the user sees which one was bad: "abc" as the host
// id gives "'abc' is not a valid integer value (host id)".
int IntegerArgument(const QString& text, const char* what)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok)
        throw std::invalid_argument(QStringLiteral("'%1' is not a valid integer value (%2)")
                                        .arg(text, QLatin1String(what))
                                        .toStdString());
    return n;
}

} // namespace

QString SitefilesUsage()
{
    return QStringLiteral(
        "usage: sitefiles HOST-ID KIND SYSTEM-FILES SITE-NAME ACCESS-CODE\n"
        "       sitefiles --help | --version\n"
        "The file manager of Brisko Updating for one website's pictures or files. Brisko\n"
        "Updating starts it with these five arguments; started any other way it ends at\n"
        "once without showing anything.\n"
        "  HOST-ID       the website's id\n"
        "  KIND          1 for the image files, 2 for the resource files\n"
        "  SYSTEM-FILES  1 to allow renaming and deleting the website's system files,\n"
        "                anything else to refuse it\n"
        "  SITE-NAME     the website's name, shown in the window's title\n"
        "  ACCESS-CODE   the code that Brisko Updating passes\n"
        "  --help, -h    print this text and exit\n"
        "  --version     print the version and exit\n");
}

std::optional<TSitefilesArgs> ParseSitefilesArgs(const QStringList& args)
{
    // The count and the access code are checked before any number is parsed, so a launch from
    // elsewhere never reaches the exception and ends quietly.
    if (args.size() != 5 || args[4] != QLatin1String(FileManagerAccessCode))
        return std::nullopt;
    TSitefilesArgs a;
    a.HostId = IntegerArgument(args[0], "host id");
    a.FileKind = IntegerArgument(args[1], "file kind");
    // Only the exact text "1" grants access; "true" or "01" refuse it.
    a.SysFileAccess = args[2] == QLatin1String("1");
    a.SiteName = args[3];
    return a;
}

QByteArray LoadSiteIcon(int hostId)
{
    TfrmDataWebRqst rq(hostId);
    rq.Execute(QStringLiteral("getSiteConfig"));
    QByteArray icon;
    TRemoteDataSet& rows = rq.Results();
    // Every row is read and each "favicon" row overwrites icon, so the last one wins; with no such
    // row the icon stays empty.
    for (rows.First(); !rows.Eof(); rows.Next())
        if (rows.AsString(QStringLiteral("dat_desc")) == QLatin1String("favicon"))
            icon = rows.AsBytes(QStringLiteral("dat1"));
    return icon.left(kMaxIconBytes);
}

bool ApplySiteIcon(const QByteArray& data)
{
    if (data.isEmpty())
        return false;
    QFile file(BesideProgram(QStringLiteral("temp"), true) + QStringLiteral("/favicon.tmp"));
    // A short write counts as a failure, so a partly written file is never loaded as the picture.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size())
        return false;
    // Closing flushes the data before QPixmap reads the file back by its name.
    file.close();
    QPixmap picture;
    if (!picture.load(file.fileName()))
        return false;
    QApplication::setWindowIcon(QIcon(picture));
    return true;
}

int RunSitefiles(const QStringList& args)
{
    std::optional<TSitefilesArgs> a;
    try {
        a = ParseSitefilesArgs(args);
    } catch (const std::exception& e) {
        ShowException(e);
        return 1;
    }
    // The arguments did not match: exit 0 without showing anything, as the usage text says.
    if (!a)
        return 0;
    // These settings are made before the first service call, the icon request below.
    SetSysFileAccess(a->SysFileAccess);
    InitServiceSettings();
    try {
        // The true or false result is ignored, so a missing or unreadable icon leaves the default
        // one; only a failed request throws and ends the program.
        ApplySiteIcon(LoadSiteIcon(a->HostId));
    } catch (const std::exception& e) {
        ShowException(e);
        return 1;
    }
    TfrmSitefiles window;
    // The window's fields are all set before Execute, which does the first listing.
    window.StandAlone = true;
    window.FileKind = a->FileKind;
    window.HostId = a->HostId;
    window.SiteName = a->SiteName;
    try {
        window.Execute();
    } catch (const std::exception& e) {
        // The first listing failed: the window cannot show the website.
        ShowException(e);
        return 1;
    }
    return 0;
}
