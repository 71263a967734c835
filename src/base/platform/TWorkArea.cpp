/*
 * Looks up the usable area of the screen under a rectangle through QGuiApplication's screen list;
 * outside a GUI application it returns an empty QRect.
 */
#include "TWorkArea.h"

#include <QGuiApplication>
#include <QScreen>

QRect WorkAreaFor(const QRect& windowGeometry)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QRect();
    QScreen* screen = QGuiApplication::screenAt(windowGeometry.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}
