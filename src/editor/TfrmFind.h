#pragma once
// The find dialog, also in its replace form. It refuses an empty search text.

#include <QDialog>

class QCheckBox;
class QLineEdit;

class TfrmFind : public QDialog
{
    Q_OBJECT
public:
    TfrmFind(bool replaceMode, QWidget* parent);

    QLineEdit* edtFind;
    QCheckBox* chkCase;
    QCheckBox* chkWhole;
    QLineEdit* edtReplace;
    QCheckBox* chkReplaceAll;
    QCheckBox* chkPrompt;

private:
    void TryAccept();
};
