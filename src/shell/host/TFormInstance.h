#pragma once
// The identity of a child window: its creation key (a millisecond tick, which
// names it in the Windows menus) and its kind key (TFormKindKeys.h). It is a
// child object of the window, so it is freed with it.

#include <QObject>

class QWidget;

class TFormInstance : public QObject
{
    Q_OBJECT
public:
    qint64 CreationKey() const { return FCreationKey; }
    qint64 KindKey() const { return FKindKey; }
    // A record window whose record got its id on its first save takes the
    // key of that id, so that opening the record finds it.
    void SetKindKey(qint64 kindKey) { FKindKey = kindKey; }

    // Gives the window an identity with the kind key and the current tick,
    // replacing any it had.
    static TFormInstance* Attach(QWidget& window, qint64 kindKey);
    static void Detach(QWidget& window);
    // The identity of a window; nullptr when it has none.
    static TFormInstance* Of(const QWidget* window);

    // Milliseconds since the epoch, made unique: a window created in the same
    // millisecond as the one before gets the next number, since the Windows
    // menus refuse a second window under the same key.
    static qint64 NextCreationKey();

private:
    TFormInstance(QWidget& window, qint64 creationKey, qint64 kindKey);

    qint64 FCreationKey;
    qint64 FKindKey;
};
