#pragma once
// Finding controls by their objectName and triggering actions the way a user
// can: only when they are visible and enabled.

#include "TQtPrinters.h"

#include <QAction>
#include <QObject>
#include <QString>

#include <gtest/gtest.h>

// The object named name under root (or root itself); a test failure and
// nullptr when there is none of that type.
template <class T> T* FindNamed(QObject* root, const QString& name)
{
    if (!root) {
        ADD_FAILURE() << "no root to look for " << name.toStdString() << " in";
        return nullptr;
    }
    if (root->objectName() == name)
        if (T* self = qobject_cast<T*>(root))
            return self;
    T* found = root->findChild<T*>(name);
    if (!found)
        ADD_FAILURE() << T::staticMetaObject.className() << " \"" << name.toStdString() << "\" not found in "
                      << root->metaObject()->className() << " \"" << root->objectName().toStdString() << "\"";
    return found;
}

// Triggers the action when a user could: it must be visible and enabled.
// Returns whether it was triggered.
inline bool TriggerAction(QAction* action)
{
    if (!action) {
        ADD_FAILURE() << "no action to trigger";
        return false;
    }
    EXPECT_TRUE(action->isVisible()) << "action " << action->objectName().toStdString() << " is hidden";
    EXPECT_TRUE(action->isEnabled()) << "action " << action->objectName().toStdString() << " is disabled";
    if (!action->isVisible() || !action->isEnabled())
        return false;
    action->trigger();
    return true;
}
