#pragma once
// "Shopping Cart Grid Paramaters": the HTML, column headers and column
// fields of the cart grid block of the shopping-cart template.

#include "TGridBlock.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;

class TfrmCartGridParams : public QDialog
{
    Q_OBJECT
public:
    // fields: what "Add..." offers.
    TfrmCartGridParams(QWidget* parent, const QStringList& fields);
    TCartGridParams Params() const;

private:
    void AddField();
    void TryAccept();

    QStringList Fields;
    QLineEdit* edtHtml[7];
    QPlainTextEdit* memHeaders;
    QPlainTextEdit* memFields;
};
