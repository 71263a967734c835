#pragma once
// Tells the user that a newer version of the program is required or
// available; OK leads to the download page.

#include <QDialog>

class QLabel;

class TfrmUpgrade : public QDialog
{
    Q_OBJECT
public:
    enum TForm { Required, Available };
    TfrmUpgrade(QWidget* parent, TForm form);

    QLabel* lblMessage;
    QLabel* imgIcon;

    static QString MessageOf(TForm form);
};
