/*
 * Shows the wait cursor for the object's lifetime, only under a GUI application, and restores it
 * on destruction.
 */
#include "THourglass.h"

#include <QGuiApplication>

THourglass::THourglass()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        Active = true;
    }
}

THourglass::~THourglass()
{
    if (Active)
        QGuiApplication::restoreOverrideCursor();
}
