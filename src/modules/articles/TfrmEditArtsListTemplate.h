#pragma once
// "Articles List Template": one list template: its name, the articles pages
// it gathers, its template with the standard fields and the list components,
// and where and how much it shows.

#include "TArticlesListTemplate.h"
#include "TChildWindow.h"
#include "TLocking.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class TArticlesTemplateTab;

class TfrmEditArtsListTemplate : public TChildWindow
{
    Q_OBJECT
public:
    explicit TfrmEditArtsListTemplate(TModuleHost& host);

    // Prepares the window and loads the template (0 for a new one).
    void Open(int templateId);
    int TemplateId() const { return Record.TemplateId; }
    TArticlesTemplateTab* TemplateTab() const { return tabTemplate; }
    QTabWidget* Tabs() const { return pgcTemplate; }

    // "Refresh": the pages offered by "Display in:" read again.
    void RefreshDisplayPages();

    // The template was deleted while open here. Without unsaved changes the
    // window closes; with them it stays, says so in its caption, and its
    // next save makes the template again only after asking.
    void RecordDeleted();
    bool RecordIsDeleted() const { return FDeleted; }

    bool SaveChanges() override;
    void CancelChanges() override;
    void ApplyUserOptions() override;

protected:
    TBrMsgYnc CloseQuestion() const override;

private:
    void BuildControls();
    void Prepare();
    void FillDisplayPages();
    void Load();
    void UpdateCaption();

    int FHostId = 0;
    bool FDeleted = false;
    TArticlesListTemplate Record;
    TLocking Lock;

    QLineEdit* edtListName;
    QListWidget* chklstArtsPages;
    QTabWidget* pgcTemplate;
    TArticlesTemplateTab* tabTemplate;
    QLineEdit* edtMaxItemsPerList;
    QLineEdit* edtMaxItemsPerPage;
    QCheckBox* chkGroupOnArts;
    QComboBox* cboDisplayIn;
    QPushButton* btnRefresh;
    QCheckBox* chkIsSearchResults;
};
