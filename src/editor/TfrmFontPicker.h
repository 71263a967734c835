#pragma once
// The font dialog: font name, size (in points or em units, as the user
// options say), colour and six ticks. The size comes out in em units.

#include "THtmlCommands.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class TColorField;

// The size box's text as em units with one decimal ("15" in points gives
// "1.3"); empty for an empty box, "Default" or a text that is no number.
QString FontSizeInEm(const QString& sizeText, bool pointsMode);

class TfrmFontPicker : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmFontPicker(QWidget* parent = nullptr);

    TFontChoice Choice() const;
    bool PointsMode() const { return Points; }

    QListWidget* lstFonts = nullptr;
    QLineEdit* edtFont = nullptr;
    QLabel* lblFontSize = nullptr;
    QListWidget* lstSizes = nullptr;
    QLineEdit* edtFontSize = nullptr;
    TColorField* edtColor = nullptr;
    QCheckBox* chkBold = nullptr;
    QCheckBox* chkItalic = nullptr;
    QCheckBox* chkUnderline = nullptr;
    QCheckBox* chkSuper = nullptr;
    QCheckBox* chkSub = nullptr;
    QCheckBox* chkStrike = nullptr;

private:
    void Confirm();

    bool Points = true;
    QString SizeOut;
};
