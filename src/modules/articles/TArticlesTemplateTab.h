#pragma once
// A template of the articles module in its HTML editor, beside the lists of
// what it may hold: the fields on "Custom Fields", the components on
// "Components". A double-click or "Insert Into Template" writes the chosen
// entry's token at the caret.

#include <QStringList>
#include <QWidget>

#include <functional>

class QListWidget;
class QTabWidget;
class TframeHtmlEdit;

class TArticlesTemplateTab : public QWidget
{
    Q_OBJECT
public:
    TArticlesTemplateTab(const QString& name, QWidget* parent);

    void SetFields(const QStringList& fields);
    void SetComponents(const QStringList& components);

    // The token name a chosen component stands for; empty drops the
    // insertion. Without it the component's own name.
    std::function<QString(const QString& component)> ComponentName;

    TframeHtmlEdit* Editor() const { return htmlEdit; }
    QListWidget* FieldList() const { return lstFields; }
    QListWidget* ComponentList() const { return lstComponents; }
    QTabWidget* ListTabs() const { return pgcLists; }

    void InsertField();
    void InsertComponent();
    // "{" + name + "}" at the caret; the editor takes the focus.
    void InsertToken(const QString& name);

private:
    QTabWidget* pgcLists;
    QListWidget* lstFields;
    QListWidget* lstComponents;
    TframeHtmlEdit* htmlEdit;
};
