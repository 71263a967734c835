// The stand-alone file manager, started by Brisko Updating with five
// arguments. Started any other way it ends at once, showing nothing.

#include "TGuardedApplication.h"
#include "TSitefilesStartup.h"
#include "TfrmWaitService.h"

#include <QApplication>

int main(int argc, char** argv)
{
    TGuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brisko File Manager"));
    InstallServiceWaitWindow();
    return RunSitefiles(QApplication::arguments().mid(1));
}
