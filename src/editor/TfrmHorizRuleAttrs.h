#pragma once
// The horizontal-rule dialog: alignment, border style, width, thickness and
// colour. The frame sets the start values; OK accepts anything.

#include "THtmlCommands.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class TColorField;

class TfrmHorizRuleAttrs : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmHorizRuleAttrs(QWidget* parent = nullptr);

    void SetChoice(const TRuleChoice& rule);
    TRuleChoice Choice() const;

    QComboBox* cboAlign = nullptr;
    QComboBox* cboBorder = nullptr;
    QLineEdit* edtWidth = nullptr;
    QComboBox* cboWidthUnits = nullptr;
    QComboBox* cboThickness = nullptr;
    TColorField* edtHrColor = nullptr;
};
