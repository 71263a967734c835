#pragma once
// "Products Search Set Up": the website's named product searches, each tying
// a search form, a list page, a query formula and the sticky flag together.
// The whole list is saved at once.

#include "TChildWindow.h"
#include "TLocking.h"
#include "TSearchConfig.h"

#include <QList>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;

class TfrmShopSearchConfig : public TChildWindow
{
    Q_OBJECT
public:
    explicit TfrmShopSearchConfig(TModuleHost& host);

    // Loads the searches and the database-field list.
    void Open();

    bool SaveChanges() override;
    void CancelChanges() override;
    void AddNew();
    void Remove();
    void SelectForm();
    void SelectListPage();
    void InsertField(bool formField);

    const QList<TSearchConfig>& Searches() const { return FSearches; }
    QStringList FormFields() const { return FFormFields; }
    QStringList DatabaseFields() const { return FDatabaseFields; }

protected:
    TBrMsgYnc CloseQuestion() const override;
    void ModifiedChanged() override;
    void ReceiveMessages() override;

private:
    // Reads never change the window: a failed call leaves the search shown,
    // its line selected and the fields its query offers in agreement.
    QStringList ReadDatabaseFields() const;
    // The fields of a search form (none for no form).
    QStringList ReadFormFields(int formId) const;
    // The search form's or the list page's chooser.
    void Choose(bool form);
    // Reads the row's form fields, then shows the row.
    void Select(int row);
    void ShowSearch(int row, const QStringList& formFields);
    int Current() const;
    void UpdateRemove();

    TLocking Lock;
    QList<TSearchConfig> FSearches;
    QStringList FFormFields;
    QStringList FDatabaseFields;
    int ShownRow = -1;

    QPushButton* btnSave;
    QPushButton* btnCancel;
    QListWidget* lstSearch;
    QPushButton* btnAddNew;
    QPushButton* btnRemove;
    QMenu* mnuSearch;
    QAction* mnuAddNew;
    QAction* mnuRemove;
    QLineEdit* edtSearchName;
    QLineEdit* edtFormDesc;
    QPushButton* btnSelectForm;
    QLineEdit* edtListPage;
    QPushButton* btnSelectPage;
    QPlainTextEdit* memQry;
    QMenu* mnuQry;
    QCheckBox* chkSticky;
};
