#pragma once
// "Find": looks for products by a part of their name or code and returns
// the chosen one's id.

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class TfrmProdFind : public QDialog
{
    Q_OBJECT
public:
    TfrmProdFind(QWidget* parent, int hostId, bool byCode, const QString& groupBy, const QString& orderBy);

    // The product of the chosen line; 0 when none is chosen.
    int ProductId() const;

private:
    void Find();

    int HostId;
    bool ByCode;
    QString GroupBy, OrderBy;
    QLineEdit* edtFind;
    QPushButton* btnFind;
    QListWidget* lstResults;
    QPushButton* btnOK;
};
