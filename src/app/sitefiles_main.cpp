// The stand-alone file manager, started by Brisko Updating with five
// arguments. Started any other way it ends at once, showing nothing.

#include "TGuardedApplication.h"
#include "TProgramInfo.h"
#include "TSitefilesStartup.h"
#include "TfrmWaitService.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv)
{
    if (PrintInfoRequest(argc, argv, QStringLiteral("sitefiles"), SitefilesUsage()))
        return 0;
    TGuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brisko File Manager"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.brisko.Updating.FileManager"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.brisko.Updating.FileManager")));
    InstallServiceWaitWindow();
    return RunSitefiles(QApplication::arguments().mid(1));
}
