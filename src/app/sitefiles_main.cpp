// The stand-alone file manager, started by Brisko Updating with five
// arguments. Started any other way it ends at once, showing nothing.

#include "TMessages.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brisko File Manager"));
    const QStringList args = QApplication::arguments().mid(1);
    if (args.size() != 5 || args[4] != QLatin1String("Hw3TqZ8pLm2Vx7c"))
        return 0;
    ShowError(QStringLiteral("The file manager is not part of this version of Brisko Updating yet."));
    return 1;
}
