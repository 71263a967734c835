#pragma once
// "Insert Field - " + name: which token of a variable goes into a template.

#include "TFormTokens.h"

#include <QDialog>

class QRadioButton;

class TfrmInsertField : public QDialog
{
    Q_OBJECT
public:
    // withControl: the form design, which alone offers the control.
    TfrmInsertField(QWidget* parent, const QString& varName, bool withControl);
    TVarPart Part() const;

private:
    QRadioButton* rbLabel;
    QRadioButton* rbControl;
    QRadioButton* rbValue;
};
