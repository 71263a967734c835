/*
 * The Form Designer window of one form page or widget form. OpenPageForm or OpenWidgetForm records
 * which form it is; Prepare hands the site settings to the frame and names the crash backups;
 * LoadForm then reads the form and its change token before showing it. A page form whose id is 0
 * next goes through the wizard. Create and SaveAs move the form from and to local template files,
 * and Save checks the form, warns when another user changed it, stores it, and remembers the token
 * again. FForm is shared with the frame, and each wholesale replacement of it happens inside a
 * TFilling scope.
 */
#include "TfrmFormBuilder.h"

#include "TCurrentEditor.h"
#include "TDataDefsTab.h"
#include "TDesignTab.h"
#include "TFormConfigTab.h"
#include "TFormInstance.h"
#include "TFormKindKeys.h"
#include "TFormStorage.h"
#include "TFormTemplates.h"
#include "TFormsWindowsMenuManager.h"
#include "TModal.h"
#include "TModuleHost.h"
#include "TSiteConfig.h"
#include "TStatusLine.h"
#include "TTemplateFile.h"
#include "TTextUtils.h"
#include "TframeFormBuilder1.h"
#include "TframeHtmlEdit.h"
#include "TfrmFormWizard.h"
#include "TfrmSaveAsTemplate.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>


TfrmFormBuilder::TfrmFormBuilder(TModuleHost& host) : TChildWindow(host, QStringLiteral("frmFormBuilder"))
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Choose a Default Form Template"), central));
    cboTemplates = new QComboBox(central);
    cboTemplates->setObjectName(QStringLiteral("cboTemplates"));
    cboTemplates->setMinimumWidth(200);
    top->addWidget(cboTemplates);
    // Each call appends a button to the top row, so the order of the calls below is the order on
    // screen.
    auto button = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(QLatin1String(caption), central);
        b->setObjectName(QLatin1String(name));
        top->addWidget(b);
        return b;
    };
    btnCreate = button("btnCreate", "Create");
    btnSaveAs = button("btnSaveAs", "Save As...");
    // The stretch pushes Save, Cancel and Preview to the right-hand end of the row.
    top->addStretch(1);
    btnSave = button("btnSave", "Save");
    btnCancel = button("btnCancel", "Cancel");
    btnPreview = button("btnPreview", "Preview...");
    layout->addLayout(top);
    // The frame is built over FForm, which is why the destructor deletes the central widget while
    // FForm still exists.
    frame = new TframeFormBuilder1(FForm, central);
    layout->addWidget(frame, 1);
    setCentralWidget(central);
    statusBar()->setObjectName(QStringLiteral("stbStatus"));

    BuildMenus(true);
    for (TframeHtmlEdit* editor : frame->Editors())
        AttachEditor(*editor);
    connect(frame, &TframeFormBuilder1::Changed, this, [this] { Edited(); });
    AttachSaveCancel(btnSave, btnCancel);
    connect(btnCreate, &QPushButton::clicked, this, [this] { Run([this] { Create(); }); });
    connect(btnSaveAs, &QPushButton::clicked, this, [this] { Run([this] { SaveAs(); }); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { Run([this] { Host().ShowPreview(0); }); });
    resize(980, 680);
}

TfrmFormBuilder::~TfrmFormBuilder()
{
    // The tabs write into the form: they go while it still exists.
    delete takeCentralWidget();
}

void TfrmFormBuilder::Prepare()
{
    // The host id is taken here and used by every later load and save of this window.
    FHostId = Host().HostId();
    const TSiteConfig& config = Host().SiteConfig();
    frame->Prepare(FHostId, &Host().StyleMacros(), config.ShoppingCart, config.PluginHooks, IsWidget());
    // Designers of other forms are open beside this one: the crash backups
    // of its four designs carry the form's own key.
    const QString form = IsWidget()
                             ? QStringLiteral("widget.") + QString::fromLatin1(FWidgetName.toUtf8().toHex())
                             : QStringLiteral("page.") + QString::number(FPageThreadId);
    for (TDesignTab* tab : findChildren<TDesignTab*>())
        SetBackupName(*tab->Editor(), QStringLiteral("frmFormBuilder.%1.%2").arg(form, tab->objectName()));
    FillTemplateList();
}

void TfrmFormBuilder::FillTemplateList()
{
    const QStringList names = TFormTemplates::Local().Names();
    cboTemplates->clear();
    cboTemplates->addItems(names);
    // With no local templates nothing is selected and Create is disabled.
    cboTemplates->setCurrentIndex(names.isEmpty() ? -1 : 0);
    btnCreate->setEnabled(!names.isEmpty());
}

bool TfrmFormBuilder::OpenPageForm(int pageThreadId, const QString& menuTitle)
{
    FPageThreadId = pageThreadId;
    FWidgetName.clear();
    FMenuTitle = menuTitle;
    Prepare();
    LoadForm(true);
    UpdateCaption();
    // Form id 0 marks a page form that was never saved; the wizard's result then becomes the
    // result of opening.
    if (FForm.Record.FormId == 0)
        return RunWizard();
    return true;
}

bool TfrmFormBuilder::OpenWidgetForm(const QString& name)
{
    // Page thread 0 is what makes IsWidget true for this window.
    FPageThreadId = 0;
    FWidgetName = name;
    Prepare();
    LoadForm(true);
    UpdateCaption();
    return true;
}

void TfrmFormBuilder::LoadForm(bool firstTabs)
{
    // Read everything before the screen changes: a failed load leaves the
    // edits where they are.
    TLocking lock;
    // The token is read into a local TLocking and copied to Lock only after the load succeeded, so
    // an exception from Load leaves both Lock and FForm as they were.
    lock.Reset(FHostId);
    lock.Remember(LockArea::Form, FPageThreadId);
    TFormDocument loaded;
    TFormStorage::Load(FHostId, FPageThreadId, FWidgetName, loaded);
    Lock = lock;
    {
        TFilling filling(*this);
        FForm = std::move(loaded);
        frame->ShowForm();
        if (firstTabs)
            frame->ShowFirstTabs();
    }
    // A freshly loaded form has no unsaved changes.
    SetModified(false);
}

bool TfrmFormBuilder::RunWizard()
{
    TfrmFormWizard wizard(this, TFormTemplates::Local().Names());
    if (ShowModal(wizard) != QDialog::Accepted)
        return false;
    const QString subject = wizard.EmailSubject();
    const QString address = wizard.EmailAddress();
    // A subject or address typed in the wizard alone makes the form differ from what the service
    // holds.
    bool changed = !subject.isEmpty() || !address.isEmpty();
    switch (wizard.Choice()) {
    case TfrmFormWizard::TChoice::Template:
        // Create reads its template from the combo's current text, so the wizard's pick is
        // selected there first.
        cboTemplates->setCurrentText(wizard.TemplateName());
        // A template that cannot be read leaves the form as loaded, with
        // what was typed in the wizard (below).
        if (Create()) {
            // What the user typed in the wizard wins over the template's.
            TFilling filling(*this);
            if (!subject.isEmpty())
                FForm.Record.VendEmailHeader = subject;
            if (!address.isEmpty())
                FForm.Record.VendEmailToAddr = address;
            frame->Config()->ShowSettings();
            return true;
        }
        // A failed template read falls through to the code below, which writes the wizard's
        // subject and address even when they are empty.
        break;
    case TfrmFormWizard::TChoice::BasicEmail:
        // The basic set-up always changes the form, whatever was typed.
        FForm.AddBasicEmailSetUp();
        changed = true;
        break;
    case TfrmFormWizard::TChoice::Custom:
        break;
    }
    FForm.Record.VendEmailHeader = subject;
    FForm.Record.VendEmailToAddr = address;
    {
        TFilling filling(*this);
        frame->ShowForm();
    }
    // Whatever the form holds now that the service does not is unsaved.
    if (changed)
        SetModified(true);
    return true;
}

void TfrmFormBuilder::UpdateCaption()
{
    QString caption = QStringLiteral("Form Designer - ") + Host().WebsiteName() + QStringLiteral(" - ");
    if (!IsWidget())
        caption += FMenuTitle;
    else
        caption += QStringLiteral("Widget Form - ") +
                   (FWidgetName.isEmpty() ? QStringLiteral("New Widget Form") : FWidgetName) +
                   (FDeleted ? QStringLiteral(" (deleted)") : QString());
    setWindowTitle(LineText(caption));
    // The windows menu is told so that its entry for this window follows the new caption.
    Host().WindowsMenus().CaptionChanged(this);
}

bool TfrmFormBuilder::Create()
{
    const QString name = cboTemplates->currentText();
    // With no templates listed, Create does nothing and reports false.
    if (name.isEmpty())
        return false;
    frame->CollectTemplates();
    // A form that is not empty is replaced only after the user agrees.
    if (!FForm.Empty &&
        !AskYesNo({Msg("000169a") + Msg("000169b") + Msg("000169c") + name + Msg("000169d") + Msg("000169e"),
                   Msg("000170a"), Msg("000171a")},
                  true))
        return false;
    // The template is read into a copy, so a read that fails leaves FForm untouched.
    TFormDocument read = FForm;
    QString error;
    if (!TTemplateFile::Read(TFormTemplates::Local().PathOf(name), read, error)) {
        ShowError(error);
        return false;
    }
    read.Sort();
    // The result is marked not empty, so the next Create asks before replacing it.
    read.Empty = false;
    {
        TFilling filling(*this);
        FForm = std::move(read);
        frame->ShowForm();
    }
    SetModified(true);
    return true;
}

void TfrmFormBuilder::SaveAs()
{
    frame->CollectTemplates();
    // The dialog holds a reference to this copy, which lives until ShowModal returns. The callback
    // writes FForm under the given name; on failure it shows the error and returns false, which
    // keeps the dialog open.
    const TFormTemplates templates = TFormTemplates::Local();
    TfrmSaveAsTemplate dialog(this, templates, [&](const QString& name) {
        QString error;
        if (TTemplateFile::Write(templates.PathOf(name), FForm, error))
            return true;
        ShowError(error);
        return false;
    });
    if (ShowModal(dialog) == QDialog::Accepted)
        FillTemplateList();
}

bool TfrmFormBuilder::SaveChanges()
{
    TStatusLine status(statusBar(), QStringLiteral("Saving Changes. Please wait..."));
    return Save();
}

bool TfrmFormBuilder::Save()
{
    if (FDeleted) {
        // Its own user deleted it: no other user's change to ask about.
        if (!AlertYesNo({QStringLiteral("The widget form \"") + FWidgetName +
                             QStringLiteral("\" was deleted. Save it again as a new widget form?"),
                         QStringLiteral("Save As New"), QStringLiteral("Do Not Save")}))
            return false;
        // Form id 0 makes the save create the form again as a new one.
        FForm.Record.FormId = 0;
    } else if (Lock.ChangedByAnotherUser(LockArea::Form, FPageThreadId) &&
               !AlertYesNo({Msg("000165a") + Msg("000165b"), Msg("000166a"), Msg("000167a")}))
        return false;
    frame->CollectTemplates();
    // The checks ask their own questions through AlertYesNo; a failure stops the save and the
    // frame shows where it is.
    const auto failure = TFormChecks::Run(FForm, IsWidget(), [](const TBrMsgYn& q) { return AlertYesNo(q); });
    if (failure) {
        // A failure with an empty message is shown by the frame only, with no error box.
        if (!failure->Message.isEmpty())
            ShowError(failure->Message);
        frame->ShowFailure(*failure);
        return false;
    }
    TFormStorage::TSaveOutcome outcome;
    // If the save throws, the token is read again before rethrowing, and any error from that read
    // is dropped so the save's own error is the one that goes on.
    try {
        outcome = TFormStorage::Save(FHostId, FPageThreadId, FForm);
    } catch (...) {
        // The record may have been saved before the failure: its new token is
        // ours, not another user's, if the service can still tell us.
        try {
            Lock.Remember(LockArea::Form, FPageThreadId);
        } catch (...) {
        }
        throw;
    }
    // Only a save that stored the form renames the widget window and updates its kind key and
    // caption.
    if (outcome == TFormStorage::TSaveOutcome::Saved && IsWidget()) {
        // Later loads go by the saved name, and "Edit..." of this form finds
        // this window; so even when the token below cannot be read.
        FWidgetName = FForm.Record.FormName.trimmed();
        FDeleted = false;
        if (TFormInstance* identity = TFormInstance::Of(this))
            identity->SetKindKey(TFormKind::WidgetFormDesigner(FForm.Record.FormId));
        UpdateCaption();
    }
    // The token is remembered even when the name was in use, and the form then stays modified.
    Lock.Remember(LockArea::Form, FPageThreadId);
    if (outcome == TFormStorage::TSaveOutcome::NameInUse) {
        ShowError(Msg("000168a") + FForm.Record.FormName.trimmed() + Msg("000168b"));
        return false;
    }
    SetModified(false);
    return true;
}

void TfrmFormBuilder::CancelChanges()
{
    // The first button abandons the changes, and says so.
    if (!AskYesNo({Msg("000162a"), QStringLiteral("Abandon Changes"), Msg("000164a")}, true))
        return;
    if (FDeleted) {
        // Nothing saved is left to go back to.
        SetModified(false);
        close();
        return;
    }
    TStatusLine status(statusBar(), QStringLiteral("Reloading Last Saved. Please wait..."));
    LoadForm(false);
    // After a reload the first variable is selected, or none when there are no variables.
    frame->DataDefs()->SelectVariable(FForm.Defs.isEmpty() ? -1 : 0);
}

void TfrmFormBuilder::RecordDeleted()
{
    // Without unsaved changes there is nothing to keep, so the window closes.
    if (!Modified()) {
        close();
        return;
    }
    FDeleted = true;
    UpdateCaption();
}

TBrMsgYnc TfrmFormBuilder::CloseQuestion() const
{
    // Three answers and a fourth button that cancels the close.
    return {Msg("000158a"), Msg("000159a"), Msg("000160a"), QStringLiteral("Cancel Close")};
}

void TfrmFormBuilder::ApplyUserOptions()
{
    for (TframeHtmlEdit* editor : frame->Editors())
        editor->ApplyUserOptions();
}
