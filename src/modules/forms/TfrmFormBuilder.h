#pragma once
// The "Form Designer" window of one form: a form page's or a widget form's.
// Loads the form with its change token, starts a form page that was never
// saved through the wizard, checks and saves, and reads and writes local
// form templates.

#include "TChildWindow.h"
#include "TFormDocument.h"
#include "TLocking.h"

class QComboBox;
class QPushButton;
class TframeFormBuilder1;

class TfrmFormBuilder : public TChildWindow
{
    Q_OBJECT
public:
    explicit TfrmFormBuilder(TModuleHost& host);
    ~TfrmFormBuilder() override;

    // Sets the window up for the form of the page and loads it; a form never
    // saved goes through the wizard first. False when the wizard was
    // cancelled: the window is then not shown.
    bool OpenPageForm(int pageThreadId, const QString& menuTitle);
    // The same for a widget form, found by its name (empty for a new one).
    bool OpenWidgetForm(const QString& name);

    int PageThreadId() const { return FPageThreadId; }
    bool IsWidget() const { return FPageThreadId == 0; }
    TFormDocument& Form() { return FForm; }
    TframeFormBuilder1& Frame() const { return *frame; }

    // The commands of the window's buttons. Create: true when the chosen
    // local template replaced the form.
    bool Create();
    void SaveAs();
    void FillTemplateList();

    // The widget form was deleted while open here. Without unsaved changes
    // the window closes; with them it stays, says so in its caption, and its
    // next save makes the form again only after asking.
    void RecordDeleted();
    bool RecordIsDeleted() const { return FDeleted; }

    bool SaveChanges() override;
    void CancelChanges() override;
    void ApplyUserOptions() override;

protected:
    TBrMsgYnc CloseQuestion() const override;

private:
    void Prepare();
    void LoadForm(bool firstTabs);
    bool RunWizard();
    void UpdateCaption();
    bool Save();

    int FHostId = 0;
    int FPageThreadId = 0;
    bool FDeleted = false;
    QString FWidgetName;
    QString FMenuTitle;
    TFormDocument FForm;
    TLocking Lock;

    TframeFormBuilder1* frame;
    QComboBox* cboTemplates;
    QPushButton* btnCreate;
    QPushButton* btnSaveAs;
    QPushButton* btnSave;
    QPushButton* btnCancel;
    QPushButton* btnPreview;
};
