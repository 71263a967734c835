/*
 * Shows the wait cursor only under a GUI application and records that in Active, so the destructor
 * restores only an override it pushed.
 */
#include "THourglass.h"

#include <QCursor>
#include <QGuiApplication>

THourglass::THourglass()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        Active = true;
    }
}

THourglass::~THourglass()
{
    if (Active)
        QGuiApplication::restoreOverrideCursor();
}
