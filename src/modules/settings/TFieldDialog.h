#pragma once
// A dialog of one text field with OK and Cancel, the shape of the analytics
// code, custom PHP hook and backup address dialogs.

#include "TSaveDialog.h"

class QLineEdit;

class TFieldDialog : public TSaveDialog
{
    Q_OBJECT
public:
    // fieldName: the edit's objectName; maxLength 0: no limit. A note, when
    // given, stands above the field.
    TFieldDialog(QWidget* parent, const QString& objectName, const QString& caption, const QString& label,
                 const char* fieldName, int maxLength, const QString& note = QString());

    QLineEdit* Field() const { return edtField; }

private:
    QLineEdit* edtField;
};
