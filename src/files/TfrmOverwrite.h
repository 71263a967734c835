#pragma once
// Asks whether an upload replaces a file the website folder already holds:
// Yes, Yes to All, No, or Cancel for the whole upload.

#include "TUploadCollector.h"

#include <QDialog>

class QLabel;
class QPushButton;

class TfrmOverwrite : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmOverwrite(const QString& message, QWidget* parent = nullptr);

    // A TOverwriteAnswer; Cancel, or closing the dialog, gives OverwriteCancel.
    int Answer() const { return FAnswer; }

    QLabel* lblMessage;
    QPushButton* btnYes;
    QPushButton* btnYesToAll;
    QPushButton* btnNo;
    QPushButton* btnCancel;

private:
    int FAnswer = OverwriteCancel;
};
