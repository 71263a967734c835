#pragma once
// The list of the pre-canned values of one kind: pick one ("Select"), add,
// edit and remove values, and mark the default.

#include "TPrecannedCalls.h"

#include <QDialog>

class QListWidget;
class QPushButton;
class TStyleMacros;

class TfrmCustomPrecanned : public QDialog
{
    Q_OBJECT
public:
    // kind 0 authors, 1 to 4 the custom fields.
    TfrmCustomPrecanned(QWidget* owner, int hostId, const TStyleMacros* styleMacros, int kind);

    // "piArticlesGetPrecanned": the values in reply order, the default (else
    // the first) selected; selectId above 0 selects that value instead.
    void LoadList(int selectId = 0);

    // The chosen value and its id after Select.
    QString ChosenValue() const { return FChosenValue; }
    int ChosenId() const { return FChosenId; }

    void Add();
    void Edit();
    void Remove();
    void MakeDefault();
    void Select();

private:
    const TPrecannedItem* Selected() const;
    void UpdateButtons();
    // The edit dialog for the item (id 0: a new one); stores on OK and
    // selects the stored value.
    void EditItem(int itemId, const QString& caption, const QString& name, const QString& value);

    int FHostId;
    const TStyleMacros* FStyleMacros;
    int FKind;
    QList<TPrecannedItem> Items;
    QString FChosenValue;
    int FChosenId = 0;

    QListWidget* lstItems;
    QPushButton* btnAdd;
    QPushButton* btnEdit;
    QPushButton* btnRemove;
    QPushButton* btnMakeDefault;
    QPushButton* btnSelect;
    QPushButton* btnCancel;
};

// The list of the kind captioned title, loaded and shown modally: the chosen
// value, or the empty text when the user cancelled.
QString PickPrecanned(int kind, const QString& title, QWidget* owner, int hostId,
                      const TStyleMacros* styleMacros);
