#pragma once
// One of the four design tabs: the template's editor, the fields that can be
// inserted into it (components in red, variables in blue) and the
// functions that wrap the editor's selection.

#include <QWidget>

class QListWidget;
class QListWidgetItem;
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

    // The template for the editor. Putting a large text into an editor is
    // slow, so it goes in only when the tab is first shown; until then the
    // form's copy is the template.
    void SetTemplate(const QString& text);
    void EnsureLoaded();
    bool Loaded() const { return FLoaded; }

    // Lists the components and variables again and selects the variable of
    // that name, if there is one.
    void RebuildFields(bool shoppingCart, const QString& selectName);
    // Inserts the selected field or function (the dialogs ask what).
    void InsertField();
    void InsertFunction();

signals:
    void VariableChosen(const QString& name);
    // Before and after the template goes into the editor, which is no edit.
    void Loading(bool loading);

private:
    void UpdateButtons();

    TFormDocument& Form;
    int FWhich;
    QString FPending;
    bool FLoaded = true;

public:
    QListWidget* lstFields;
    QPushButton* btnInsert;
    QListWidget* lstFunctions;
    TframeHtmlEdit* htmlEdit;
};
