#pragma once
// "Grid Paramaters": the rows, columns and HTML of the grid block of a list
// view template.

#include "TGridBlock.h"

#include <QDialog>

class QLineEdit;

class TfrmGridParams : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmGridParams(QWidget* parent);
    TListGridParams Params() const;

private:
    void TryAccept();

    QLineEdit* edtRows;
    QLineEdit* edtCols;
    QLineEdit* edtHtml[6];
};
