#pragma once
// The division dialog: alignment, width, height, border and background. The
// frame sets the start values; OK accepts anything.

#include "THtmlCommands.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class TColorField;

class TfrmDivAttrs : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmDivAttrs(QWidget* parent = nullptr);

    void SetChoice(const TDivChoice& div);
    TDivChoice Choice() const;

    QComboBox* cboAlign = nullptr;
    QLineEdit* edtWidth = nullptr;
    QComboBox* cboWidthUnits = nullptr;
    QLineEdit* edtHeight = nullptr;
    QComboBox* cboHeightUnits = nullptr;
    QComboBox* cboBorder = nullptr;
    QComboBox* cboThickness = nullptr;
    TColorField* edtBorderColor = nullptr;
    QComboBox* cboBkg = nullptr;
    TColorField* edtBkgColor = nullptr;
};
