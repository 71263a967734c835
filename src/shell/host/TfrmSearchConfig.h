#pragma once
// A module's "Search Set Up": the website's named searches as one set, each
// with a name, a search form, a list page, a query formula and whether the
// form is "sticky"; saved whole. The module hands in what is its own: the
// procedures, the questions and checks' texts, the lock, the controls'
// names and the database fields a formula may use.

#include "TChildWindow.h"
#include "TLocking.h"
#include "TSearchCalls.h"
#include "TSearchRules.h"

#include <QStringList>

#include <functional>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;

struct TSearchSetupParts
{
    QString WindowName; // the objectName and the section its place is kept under
    TChildWindow::TMenuCaptions Captions;
    TSearchCalls::TProcs Procs;
    int LockArea = 0;
    TSearchTexts Checks;
    std::function<TBrMsgYn(const TSearchEntry&)> RemoveQuestion;
    TBrMsgYn OverwriteQuestion;
    TBrMsgYn CancelQuestion;
    TBrMsgYnc CloseQuestion;
    // The names tests and the help know the controls by.
    struct TNames
    {
        QString List, FormBox, Query, SearchMenu, AddNewItem, RemoveItem, QueryMenu;
    } Names;
    int NameMaxLength = 0; // 0: none
    bool WrapQuery = true;
    QSize Size;
    bool FixedSize = false;
    // The columns a formula may use; may call the service.
    std::function<QStringList()> ReadDatabaseFields;
};

class TfrmSearchConfig : public TChildWindow
{
    Q_OBJECT
public:
    TfrmSearchConfig(TModuleHost& host, TSearchSetupParts parts);

    // Loads the searches, the database fields and the first search's form
    // fields.
    virtual void Open();

    const QList<TSearchEntry>& Searches() const { return FSearches; }
    const QStringList& FormFields() const { return FFormFields; }
    const QStringList& DatabaseFields() const { return FDatabaseFields; }

    void AddNew();
    void Remove();
    void SelectForm();
    void SelectListPage();
    // "Insert Form Field" (true) or "Insert Database Field".
    void InsertField(bool formField);

    bool SaveChanges() override;
    void CancelChanges() override;

protected:
    TBrMsgYnc CloseQuestion() const override;
    // Reads the database fields afresh.
    void ReloadDatabaseFields();

private:
    void BuildControls();
    // The search form's or the list page's chooser.
    void Choose(bool form);
    // Reads the row's form fields, then shows the row: a failed read leaves
    // the search shown, its line selected and its fields in agreement.
    void Select(int row);
    void ShowSearch(int row, const QStringList& formFields);
    int Current() const;
    void UpdateRemove();
    void EditCurrent(const std::function<void(TSearchEntry&)>& change);

    const TSearchSetupParts Parts;
    TLocking Lock;
    QList<TSearchEntry> FSearches;
    QStringList FFormFields; // the current search's form's variables, each with "&"
    QStringList FDatabaseFields;
    int ShownRow = -1;

    QListWidget* lstSearches;
    QPushButton* btnAddNew;
    QPushButton* btnRemove;
    QMenu* mnuSearch;
    QAction* mnuAddNew;
    QAction* mnuRemove;
    QLineEdit* edtSearchName;
    QLineEdit* edtSearchForm;
    QPushButton* btnSelectForm;
    QLineEdit* edtListPage;
    QPushButton* btnSelectPage;
    QPlainTextEdit* memQuery;
    QMenu* mnuQuery;
    QCheckBox* chkSticky;
};
