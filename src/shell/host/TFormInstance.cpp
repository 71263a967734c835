/*
 * Keeps a window's identity as a QObject child of that window, found again by a direct-child
 * search, with creation keys drawn from one increasing millisecond counter.
 */
#include "TFormInstance.h"

#include <QDateTime>
#include <QWidget>

TFormInstance::TFormInstance(QWidget& window, qint64 creationKey, qint64 kindKey)
    : QObject(&window), FCreationKey(creationKey), FKindKey(kindKey)
{
}

TFormInstance* TFormInstance::Attach(QWidget& window, qint64 kindKey)
{
    // Removing the old identity first leaves only one for Of to find.
    Detach(window);
    return new TFormInstance(window, NextCreationKey(), kindKey);
}

void TFormInstance::Detach(QWidget& window)
{
    delete Of(&window);
}

TFormInstance* TFormInstance::Of(const QWidget* window)
{
    return window ? window->findChild<TFormInstance*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

qint64 TFormInstance::NextCreationKey()
{
    static qint64 last = 0;
    qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now <= last)
        now = last + 1;
    last = now;
    return now;
}
