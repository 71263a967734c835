#pragma once
// The user-defined fields of the products window ("sbxFields"): one label
// and one editor control per field of the set-up, in display order, built
// again whenever the set-up changes, and the values of a product shown in
// them and read back.

#include "TProductRecord.h"

#include <QList>
#include <QScrollArea>

#include <functional>

class QLabel;
class QWidget;

class TProductFieldsBox : public QScrollArea
{
    Q_OBJECT
public:
    explicit TProductFieldsBox(QWidget* parent);

    // Destroys the controls and makes one per field; hostId is the website
    // whose files "Browse..." lists.
    void Build(const QList<TProductField>& fields, int hostId);
    const QList<TProductField>& Fields() const { return FFields; }

    // The values by column name; a missing one shows as empty (a date as
    // blank, and saved as no date).
    void Show(const QMap<QString, QString>& values);
    QMap<QString, QString> Values() const;

    // The control of a field, by column name (nullptr when none).
    QWidget* Control(const QString& column) const;
    // The number the option field's choice carries: 0 for the blank line or
    // no choice.
    int OptionNumber(const QString& column) const;

signals:
    // A value was changed by the user.
    void Edited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Changed();
    void Browse(const TProductField& field);

    QWidget* Area;
    QList<TProductField> FFields;
    QList<QWidget*> Controls;
    int FHostId = 0;
    int FFilling = 0;
};
