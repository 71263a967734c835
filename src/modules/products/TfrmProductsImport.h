#pragma once
// "Importer": many products at once, pasted column by column (a field of the
// "Field Map", its values one per line in "Data:"), inserted in one call;
// and the emptying of the whole product database.

#include "TProductImport.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class TfrmProductsImport : public QDialog
{
    Q_OBJECT
public:
    TfrmProductsImport(QWidget* parent, int hostId);

    // Loads the set-up and builds the field map; before the dialog shows.
    void Load();

    const TProductImport& Import() const { return FImport; }
    QListWidget* FieldMap() const { return lstFieldMap; }
    QPlainTextEdit* DataBox() const { return memData; }

    void Insert();
    void ClearDatabase();
    void ConvertToLegalUrl();
    // Esc, "Close" and the title bar: pasted columns that were not inserted
    // are lost, so the user is asked first.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void ShowColumn(int entry);
    void DataChanged();
    void UpdateCounts();

    int HostId;
    TProductImport FImport;
    int Shown = -1;
    bool Filling = false;
    // A column was pasted or changed since the last insert.
    bool Unsent = false;

    QListWidget* lstFieldMap;
    QPlainTextEdit* memData;
    QLabel* lblRowCount;
    QLabel* lblColRow;
    QPushButton* btnConvert;
    QPushButton* btnInsert;
    QPushButton* btnClear;
};
