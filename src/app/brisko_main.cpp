// Brisko Updating: the main window and its message loop.

#include "RegisterArticlesModule.h"
#include "RegisterFormsModule.h"
#include "RegisterProductsModule.h"
#include "TGuardedApplication.h"
#include "TMessages.h"
#include "TSettingsModule.h"
#include "TfrmMain.h"
#include "TfrmWaitService.h"

#include <QApplication>

#include <unistd.h>

int main(int argc, char** argv)
{
    // The embedded browser refuses to run its sandbox as root.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    TGuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brisko Updating"));
    QApplication::setApplicationVersion(ProgramVersion());
    InstallServiceWaitWindow();
    TfrmMain window;
    RegisterSettingsModule(window.Host());
    // Each module puts its windows and commands behind the main window's
    // menu items here.
    RegisterFormsModule(window.Host());
    RegisterArticlesModule(window.Host());
    RegisterProductsModule(window.Host());
    window.show();
    return QApplication::exec();
}
