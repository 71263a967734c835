#pragma once
// "Articles Search Set Up": the website's article searches as one set: each
// with a name, a search form, a list page, a query formula and whether the
// form is "sticky". Saved whole.

#include "TChildWindow.h"
#include "TLocking.h"
#include "TSearchConfigs.h"

#include <QStringList>

#include <optional>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;

class TfrmArtsSearchConfig : public TChildWindow
{
    Q_OBJECT
public:
    explicit TfrmArtsSearchConfig(TModuleHost& host);

    // Takes the website's id and loads its searches.
    void Open();
    const QList<TArticleSearch>& Searches() const { return FSearches; }
    const QStringList& FormFields() const { return FFormFields; }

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
    void ModifiedChanged() override;

private:
    void BuildControls();
    void Load();
    int Current() const;
    // Fills the details from the search at the row (none: cleared, disabled).
    void ShowSearch(int row);
    void LoadFormFields(int formId);
    struct TChoice
    {
        int Id = 0;
        QString Text;
    };
    // The rows of the procedure (read under the status text) offered in the
    // pick-one dialog, the current one preselected; nothing when cancelled.
    std::optional<TChoice> PickFromService(const QString& proc, const QString& statusText,
                                           const QString& idField, const QString& textField,
                                           const QString& caption, const QString& label,
                                           const QString& required, int currentId);

    int FHostId = 0;
    QList<TArticleSearch> FSearches;
    QStringList FFormFields; // the current search's form's variables, each with "&"
    TLocking Lock;

    QPushButton* btnSave;
    QPushButton* btnCancel;
    QListWidget* lstSearches;
    QPushButton* btnAddNew;
    QPushButton* btnRemove;
    QLineEdit* edtSearchName;
    QLineEdit* edtSearchForm;
    QPushButton* btnSelectForm;
    QLineEdit* edtListPage;
    QPushButton* btnSelectPage;
    QPlainTextEdit* memQuery;
    QCheckBox* chkSticky;
    QMenu* mnuSearchPopup;
    QMenu* mnuQueryPopup;
};
