#pragma once
// The image dialog: the image reference (a file of the website or a
// template field), alignment, alternative text, border, size with an
// optional kept width-to-height ratio, and spacing.

#include "THtmlCommands.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class TfrmImageAttrs : public QDialog
{
    Q_OBJECT
public:
    // presetField: a template field shown instead of a file (may be empty);
    // alt: the alternative text to start with.
    TfrmImageAttrs(int hostId, const QString& presetField, const QString& alt, QWidget* parent = nullptr);

    // Both spacing fields.
    void SetSpacing(const QString& spacing);
    TImageChoice Choice() const;

    // Takes a file of the website's images folder (folder path + file name)
    // as the image: asks the service for its size and, when known, fills
    // height and width and keeps their ratio.
    void UseImageFile(const QString& folderAndFile);

    QLineEdit* edtImage = nullptr;
    QPushButton* btnFiles = nullptr;
    QComboBox* cboAlign = nullptr;
    QLineEdit* edtAlt = nullptr;
    QComboBox* cboBorder = nullptr;
    QLineEdit* edtHeight = nullptr;
    QLineEdit* edtWidth = nullptr;
    QCheckBox* chkKeepRatio = nullptr;
    QLineEdit* edtVspace = nullptr;
    QLineEdit* edtHspace = nullptr;

private:
    void Browse();
    void OnKeepRatio();
    void OnHeight();
    void OnWidth();
    void SetSizeQuietly(QLineEdit* field, int value);
    void TryAccept();

    int HostId;
    double Ratio = 0; // width / height while "Keep Width/Height Ratio" is ticked
    bool Adjusting = false;
};
