#pragma once
// One of the four design tabs: the template's editor, the fields that can be
// inserted into it (components in red, variables in blue) and the
// functions that wrap the editor's selection.

#include <QWidget>

class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class TFormDocument;
class TframeHtmlEdit;

class TDesignTab : public QWidget
{
    Q_OBJECT
public:
    // which: 0 form design, 1 vendor e-mail, 2 response e-mail, 3 response
    // page. Only the form design offers controls and most components.
    TDesignTab(TFormDocument& form, int which, const QString& name, QWidget* parent = nullptr);

    int Which() const { return FWhich; }
    bool IsFormDesign() const { return FWhich == 0; }
    TframeHtmlEdit* Editor() const { return htmlEdit; }

    // Lists the components and variables again and selects the variable of
    // that name, if there is one.
    void RebuildFields(bool shoppingCart, const QString& selectName);
    // Inserts the selected field or function (the dialogs ask what).
    void InsertField();
    void InsertFunction();

signals:
    void VariableChosen(const QString& name);

private:
    void UpdateButtons();

    TFormDocument& Form;
    int FWhich;

public:
    QListWidget* lstFields;
    QPushButton* btnInsert;
    QListWidget* lstFunctions;
    QMenu* mnuInsert;
    TframeHtmlEdit* htmlEdit;
};
