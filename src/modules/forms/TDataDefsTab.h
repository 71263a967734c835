#pragma once
// The "Data Definitions" tab: the form's variables in a list sorted by name,
// and the properties of the selected one. Every control writes straight
// into the form; what is shown and enabled follows the control type.

#include "TDataDef.h"
#include "TFormChecks.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class TFormDocument;

class TDataDefsTab : public QWidget
{
    Q_OBJECT
public:
    TDataDefsTab(TFormDocument& form, QWidget* parent = nullptr);

    // Lists the form's variables and selects the one at index (-1: none).
    void ShowVariables(int index);
    void SelectVariable(int index);
    int Current() const { return FCurrent; }
    // The control a failed check points at.
    QWidget* Target(TCheckTarget target) const;

    void AddVariable();
    void DeleteVariable();

    // Brings the form's templates up to the editors' text; set by the frame.
    // A variable is in use by what the user sees, saved or not.
    std::function<void()> CollectTemplates;

signals:
    void Changed();
    // The user picked a variable; the design tabs select it too.
    void VariableChosen(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    void ShowProperties();
    void TypeChosen(int index);
    void NameEdited(const QString& text);
    void LabelEdited(const QString& text);
    void ResortKeepingCurrent();
    void UpdateListItem();
    void OptionsLeft();
    void Edited();
    TDataDef* Def();

    TFormDocument& Form;
    int FCurrent = -1;
    bool Filling = false;
    bool NameWasEmpty = false;
    bool CheckingOptions = false;

public:
    QListWidget* lstFields;
    QPushButton* btnAdd;
    QPushButton* btnDelete;
    QMenu* mnuFields;
    QComboBox* cboControlType;
    QLineEdit* edtVarName;
    QLineEdit* edtVarLabel;
    QCheckBox* chkRequired;
    QLineEdit* edtRequiredPrompt;
    QLineEdit* edtCssClass;
    QLabel* lblParam1;
    QLineEdit* edtParam1;
    QLabel* lblParam2;
    QLineEdit* edtParam2;
    QLabel* lblOptions;
    QPlainTextEdit* memOptions;
    QLineEdit* edtDefaultValue;
    QPushButton* btnEditDefault;
    QLabel* lblSelectPrompt;
    QLineEdit* edtSelectPrompt;
    QLabel* lblDefaultValue;
    QLabel* lblRequiredPrompt;
    QLabel* lblCssClass;
};
