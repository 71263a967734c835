// Brisko Updating: the main window and its message loop.

#include "RegisterArticlesModule.h"
#include "RegisterFormsModule.h"
#include "RegisterProductsModule.h"
#include "TGuardedApplication.h"
#include "TMessages.h"
#include "TPictureUpload.h"
#include "TProgramInfo.h"
#include "TSettingsModule.h"
#include "TfrmMain.h"
#include "TfrmWaitService.h"
#include "TframeHtmlEdit.h"

#include <QApplication>
#include <QIcon>

#include <unistd.h>

namespace {

const char* const kUsage =
    "usage: brisko\n"
    "       brisko --help | --version\n"
    "Brisko Updating: look after a hosted website through its web service: its pages,\n"
    "pictures and files, options, members, articles, products and forms.\n"
    "  --help, -h  print this text and exit\n"
    "  --version   print the version and exit\n";

} // namespace

int main(int argc, char** argv)
{
    if (PrintInfoRequest(argc, argv, QStringLiteral("brisko"), QString::fromLatin1(kUsage)))
        return 0;
    // The embedded browser refuses to run its sandbox as root.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    TGuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brisko Updating"));
    QApplication::setApplicationVersion(ProgramVersion());
    // The desktop shell matches the windows to the installed desktop entry
    // and its icon by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.brisko.Updating"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.brisko.Updating")));
    InstallServiceWaitWindow();
    // Pictures dropped or pasted into any editor are uploaded, then put in.
    TPictureUpload pictures;
    TframeHtmlEdit::SetPictureHandler(&pictures);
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
