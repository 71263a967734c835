#pragma once
// Adds or edits one pre-canned value: its name and its value, a single line
// for authors, a memo with "HTML" for custom fields. OK needs both; it asks
// first when another user changed the value since the dialog showed it, then
// stores the value. A store that fails keeps the dialog open with what was
// typed, so that OK can be pressed again.

#include "TLocking.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TStyleMacros;

class TfrmEditPreCanned : public QDialog
{
    Q_OBJECT
public:
    // itemId 0 for a new value; kind 0 authors, 1 to 4 the custom fields.
    TfrmEditPreCanned(QWidget* owner, int hostId, const TStyleMacros* styleMacros, int kind, int itemId);

    void SetItem(const QString& name, const QString& value);
    QString ItemName() const;
    QString ItemValue() const;
    // After OK: the id of the value stored.
    int SavedId() const { return FSavedId; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void UpdateOk();
    void Confirm();

    int FHostId;
    const TStyleMacros* FStyleMacros;
    int FKind;
    int FItemId;
    int FSavedId = 0;
    TLocking Lock;
    QLineEdit* edtItemName;
    QLineEdit* edtItemValue = nullptr;      // authors
    QPlainTextEdit* memItemValue = nullptr; // custom fields
    QPushButton* btnHtml = nullptr;
    QPushButton* btnOK;
};
