// Brisko Updating. For now the program opens its main window in the
// logged-out state and knows where its web service is; logging in and the
// website's pages come with the main window's own code.

#include "TMessages.h"
#include "TServiceSettings.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brisko Updating"));
    QApplication::setApplicationVersion(ProgramVersion());
    InitServiceSettings();

    QMainWindow window;
    window.setObjectName(QStringLiteral("frmMain"));
    window.setWindowTitle(QStringLiteral("Brisko Updating"));
    auto* label = new QLabel(QStringLiteral("Not logged in."), &window);
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    window.statusBar()->showMessage(QStringLiteral("Web service: ") + DataServiceUrl);
    window.resize(800, 560);
    window.show();
    return QApplication::exec();
}
