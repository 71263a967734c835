#pragma once
// The table dialog: rows, columns and the border the cells carry.

#include "THtmlCommands.h"

#include <QDialog>

class QComboBox;
class TColorField;

class TfrmTableProps : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmTableProps(QWidget* parent = nullptr);

    TTableChoice Choice() const;

    QComboBox* cboRows = nullptr;
    QComboBox* cboCols = nullptr;
    QComboBox* cboBorder = nullptr;
    TColorField* edtBorderColor = nullptr;
    QComboBox* cboBorderWidth = nullptr;

private:
    void TryAccept();
};
