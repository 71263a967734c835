/*
 * Edits one articles list template in a child window: its name, the articles pages it belongs to,
 * the template text, and the list settings on a second tab. Open sets the backup name and id,
 * Prepare fills the page lists and the editor, and Load reads the template and fills the controls.
 * Record holds the template as last loaded or saved and Lock the lock data taken with it;
 * SaveChanges builds the next record from the controls, checks it, asks about other users' changes
 * and stores it. A template deleted while edited is marked by FDeleted and can be saved again as a
 * new one.
 */
#include "TfrmEditArtsListTemplate.h"

#include "TArticleCalls.h"
#include "TArticlesTemplateTab.h"
#include "TArticlesTokens.h"
#include "TControlUtils.h"
#include "TCurrentEditor.h"
#include "TDialogParts.h"
#include "TFormInstance.h"
#include "TFormKindKeys.h"
#include "TFormsWindowsMenuManager.h"
#include "TModuleHost.h"
#include "TSourceEdit.h"
#include "TStatusLine.h"
#include "TTextUtils.h"
#include "TframeHtmlEdit.h"
#include "TfrmDataWebRqst.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>


TfrmEditArtsListTemplate::TfrmEditArtsListTemplate(TModuleHost& host)
    : TChildWindow(host, QStringLiteral("frmEditArtsListTemplate"))
{
    // BuildControls comes first because it creates tabTemplate, whose editor is attached next.
    BuildControls();
    BuildMenus(true);
    AttachEditor(*tabTemplate->Editor());
    setMinimumSize(670, 450);
    resize(760, 520);
}

void TfrmEditArtsListTemplate::BuildControls()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    QHBoxLayout* top = SaveCancelRow(central);
    top->addStretch(1);
    layout->addLayout(top);
    auto* head = new QFormLayout;
    edtListName = new QLineEdit(central);
    edtListName->setObjectName(QStringLiteral("edtListName"));
    head->addRow(QStringLiteral("List Name:"), edtListName);
    chklstArtsPages = new QListWidget(central);
    chklstArtsPages->setObjectName(QStringLiteral("chklstArtsPages"));
    chklstArtsPages->setMaximumHeight(90);
    head->addRow(QStringLiteral("Articles Pages:"), chklstArtsPages);
    layout->addLayout(head);

    pgcTemplate = new QTabWidget(central);
    pgcTemplate->setObjectName(QStringLiteral("pgcTemplate"));
    tabTemplate = new TArticlesTemplateTab(QStringLiteral("tabTemplate"), pgcTemplate);
    // The template tab offers the standard field tokens and the list components.
    tabTemplate->SetFields(TArticlesTokens::StandardFields());
    tabTemplate->SetComponents(TArticlesTokens::ListComponents());
    pgcTemplate->addTab(tabTemplate, QStringLiteral("List Template"));
    auto* config = new QWidget(pgcTemplate);
    config->setObjectName(QStringLiteral("tabListConfig"));
    auto* form = new QFormLayout(config);
    edtMaxItemsPerList = NumberEdit(config, "edtMaxItemsPerList");
    edtMaxItemsPerPage = NumberEdit(config, "edtMaxItemsPerPage");
    // Both number fields take at most three characters.
    for (QLineEdit* box : {edtMaxItemsPerList, edtMaxItemsPerPage}) {
        box->setMaxLength(3);
        box->setMaximumWidth(60);
    }
    chkGroupOnArts = new QCheckBox(config);
    chkGroupOnArts->setObjectName(QStringLiteral("chkGroupOnArts"));
    cboDisplayIn = new QComboBox(config);
    cboDisplayIn->setObjectName(QStringLiteral("cboDisplayIn"));
    btnRefresh = new QPushButton(QStringLiteral("Refresh"), config);
    btnRefresh->setObjectName(QStringLiteral("btnRefresh"));
    chkIsSearchResults = new QCheckBox(config);
    chkIsSearchResults->setObjectName(QStringLiteral("chkIsSearchResults"));
    auto* display = new QHBoxLayout;
    display->addWidget(cboDisplayIn, 1);
    display->addWidget(btnRefresh);
    form->addRow(QStringLiteral("Max No of Articles in List:"), edtMaxItemsPerList);
    form->addRow(QStringLiteral("Max Items per Page in List:"), edtMaxItemsPerPage);
    form->addRow(QStringLiteral("Group On Articles Header:"), chkGroupOnArts);
    form->addRow(QStringLiteral("Display in:"), display);
    form->addRow(QStringLiteral("Is Search Results List:"), chkIsSearchResults);
    pgcTemplate->addTab(config, QStringLiteral("List Config"));
    layout->addWidget(pgcTemplate, 1);
    setCentralWidget(central);
    statusBar()->setObjectName(QStringLiteral("stbStatus"));

    // Every control that holds saved data reports edits through Edited; the checkable page list
    // reports them through itemChanged.
    for (QLineEdit* e : {edtListName, edtMaxItemsPerList, edtMaxItemsPerPage})
        connect(e, &QLineEdit::textChanged, this, [this] { Edited(); });
    for (QCheckBox* c : {chkGroupOnArts, chkIsSearchResults})
        connect(c, &QCheckBox::toggled, this, [this] { Edited(); });
    connect(chklstArtsPages, &QListWidget::itemChanged, this, [this] { Edited(); });
    connect(cboDisplayIn, &QComboBox::currentIndexChanged, this, [this] { Edited(); });
    // Refresh reads the server, so it runs through Run, unlike the edit signals.
    connect(btnRefresh, &QPushButton::clicked, this, [this] { Run([this] { RefreshDisplayPages(); }); });
}

void TfrmEditArtsListTemplate::Open(int templateId)
{
    // The host id is read on every Open, before Prepare and Load, which both use it.
    FHostId = Host().HostId();
    // Other list templates' windows are open beside this one.
    SetBackupName(*tabTemplate->Editor(), QStringLiteral("frmEditArtsListTemplate.%1").arg(templateId));
    // Record is reset to a blank template carrying only the id, so Load starts from nothing of an
    // earlier template.
    Record = TArticlesListTemplate();
    Record.TemplateId = templateId;
    Prepare();
    Load();
    // Only an existing template puts the focus in the template editor.
    if (templateId > 0)
        tabTemplate->Editor()->Editor()->setFocus();
}

void TfrmEditArtsListTemplate::FillDisplayPages()
{
    const QList<TArticlePage> pages = TArticleCalls::ResultPages(FHostId);
    cboDisplayIn->clear();
    // The widget entry carries id 0, the value SaveChanges checks against pagination tokens; the
    // result pages follow with their own ids.
    cboDisplayIn->addItem(QStringLiteral("A Widget"), 0);
    for (const TArticlePage& page : pages)
        cboDisplayIn->addItem(LineText(QStringLiteral("Page: ") + page.Text), page.Id);
}

void TfrmEditArtsListTemplate::Prepare()
{
    const TFilling filling(*this);
    FillDisplayPages();
    pgcTemplate->setCurrentIndex(0);
    tabTemplate->ListTabs()->setCurrentIndex(0);
    // Each articles page becomes a checkable, unchecked item with its id in the user data; Load
    // then checks those listed in HeaderIds.
    const QList<TArticlePage> pages = TArticleCalls::ArtsPages(FHostId);
    chklstArtsPages->clear();
    for (const TArticlePage& page : pages) {
        auto* item = new QListWidgetItem(LineText(page.Text), chklstArtsPages);
        item->setData(Qt::UserRole, page.Id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    setWindowTitle(QStringLiteral("Articles List Template"));
    tabTemplate->Editor()->Init(FHostId, &Host().StyleMacros(), false);
}

void TfrmEditArtsListTemplate::Load()
{
    // The lock and the template are read into locals and assigned only after loading returns, so
    // an exception leaves Record, Lock and the controls as they were.
    TLocking lock;
    lock.Reset(FHostId);
    lock.Remember(LockArea::ArticlesListTemplate, Record.TemplateId);
    TArticlesListTemplate loaded;
    loaded.TemplateId = Record.TemplateId;
    if (loaded.TemplateId > 0) {
        try {
            loaded.Load(FHostId);
        } catch (const EWebServiceException& e) {
            // The error is rebuilt by NamedInError from the id and the name held before this load.
            throw EWebServiceException(
                TArticlesListTemplate::NamedInError(e.Message(), Record.TemplateId, Record.Name));
        }
    }
    Lock = lock;
    Record = loaded;
    {
        const TFilling filling(*this);
        // A new template gets the defaults: the name "New Template", empty text, an empty list
        // maximum, 25 per page and the widget; its only articles page is checked when there is
        // exactly one, otherwise none is.
        if (Record.TemplateId < 1) {
            edtListName->setText(QStringLiteral("New Template"));
            tabTemplate->Editor()->SetText(QString());
            edtMaxItemsPerList->clear();
            edtMaxItemsPerPage->setText(QStringLiteral("25"));
            chkGroupOnArts->setChecked(false);
            chkIsSearchResults->setChecked(false);
            cboDisplayIn->setCurrentIndex(0);
            for (int i = 0; i < chklstArtsPages->count(); ++i)
                chklstArtsPages->item(i)->setCheckState(chklstArtsPages->count() == 1 ? Qt::Checked
                                                                                      : Qt::Unchecked);
        } else {
            edtListName->setText(LineText(Record.Name));
            tabTemplate->Editor()->SetText(Record.Template);
            edtMaxItemsPerList->setText(QString::number(Record.MaxItemsPerList));
            edtMaxItemsPerPage->setText(QString::number(Record.MaxItemsPerPage));
            chkGroupOnArts->setChecked(Record.GroupOnArts);
            chkIsSearchResults->setChecked(Record.IsSearchResults);
            // The display entry is chosen by the stored page id, not by its position in the combo.
            SelectComboById(*cboDisplayIn, Record.DisplayPageId);
            for (int i = 0; i < chklstArtsPages->count(); ++i) {
                QListWidgetItem* item = chklstArtsPages->item(i);
                item->setCheckState(Record.HeaderIds.contains(item->data(Qt::UserRole).toInt())
                                        ? Qt::Checked
                                        : Qt::Unchecked);
            }
        }
    }
    // The modified flag is cleared after the controls are filled, so the loaded values count as
    // unchanged.
    SetModified(false);
    UpdateCaption();
}

void TfrmEditArtsListTemplate::UpdateCaption()
{
    // The caption follows the name field as typed, not the saved name, and marks a deleted
    // template.
    setWindowTitle(LineText(QStringLiteral("Articles List Template - ") + edtListName->text() +
                            (FDeleted ? QStringLiteral(" (deleted)") : QString())));
    Host().WindowsMenus().CaptionChanged(this);
}

void TfrmEditArtsListTemplate::RefreshDisplayPages()
{
    // The current page id is kept before the combo is refilled; with no entry selected it falls
    // back to 0, the widget.
    const QVariant chosen = cboDisplayIn->currentData();
    {
        const TFilling filling(*this);
        FillDisplayPages();
        SelectComboById(*cboDisplayIn, chosen.isValid() ? chosen.toInt() : 0);
    }
    // Edited is called even when the same entry is selected again.
    Edited();
}

bool TfrmEditArtsListTemplate::SaveChanges()
{
    QList<int> headers;
    for (int i = 0; i < chklstArtsPages->count(); ++i)
        if (chklstArtsPages->item(i)->checkState() == Qt::Checked)
            headers.append(chklstArtsPages->item(i)->data(Qt::UserRole).toInt());
    // At least one articles page must be checked when any are offered; a host with no articles
    // pages may save an empty set.
    if (chklstArtsPages->count() > 0 && headers.isEmpty()) {
        ShowError(Msg("000688a"));
        chklstArtsPages->setFocus();
        return false;
    }
    // A page that is no longer offered keeps the list where it was shown.
    const int display =
        cboDisplayIn->currentIndex() >= 0 ? cboDisplayIn->currentData().toInt() : Record.DisplayPageId;
    const QString text = tabTemplate->Editor()->Text();
    // A list shown in the widget (id 0) may not hold a pagination token; the first tab is brought
    // forward so the editor focused next is visible.
    if (display == 0 && TArticlesTokens::HasPaginationToken(text)) {
        pgcTemplate->setCurrentIndex(0);
        ShowError(Msg("000689a"));
        tabTemplate->Editor()->Editor()->setFocus();
        return false;
    }
    if (FDeleted) {
        // Its own user deleted it: no other user's change to ask about.
        if (!AlertYesNo({QStringLiteral("The list template \"") + Record.Name +
                             QStringLiteral("\" was deleted. Save it again as a new list template?"),
                         QStringLiteral("Save As New"), QStringLiteral("Do Not Save")}))
            return false;
    } else if (Lock.ChangedByAnotherUser(LockArea::ArticlesListTemplate, Record.TemplateId) &&
               !AlertYesNo({Msg("000666a"), Msg("000667a"), Msg("000668a")}))
        return false;
    // Starting from Record keeps the fields no control shows; after a deletion, id 0 makes the
    // save create a new template.
    TArticlesListTemplate next = Record;
    if (FDeleted)
        next.TemplateId = 0;
    next.Name = edtListName->text();
    next.Template = text;
    next.HeaderIds = headers;
    // toInt gives 0 for an empty or non-numeric field, e.g. the empty list maximum a new template
    // starts with.
    next.MaxItemsPerList = edtMaxItemsPerList->text().toInt();
    next.MaxItemsPerPage = edtMaxItemsPerPage->text().toInt();
    next.GroupOnArts = chkGroupOnArts->isChecked();
    next.DisplayPageId = display;
    next.IsSearchResults = chkIsSearchResults->isChecked();
    TArticlesListTemplate::TSaved saved;
    {
        const TStatusLine status(statusBar(), QStringLiteral("Saving Changes. Please wait..."));
        try {
            saved = next.Save(FHostId);
        } catch (const EWebServiceException& e) {
            throw EWebServiceException(
                TArticlesListTemplate::NamedInError(e.Message(), next.TemplateId, Record.Name));
        }
    }
    // A taken name throws nothing: Record stays as it was, the window stays modified and the name
    // field gets the focus.
    if (saved == TArticlesListTemplate::TSaved::NameTaken) {
        ShowError(Msg("000669a") + next.Name + Msg("000669b"));
        edtListName->setFocus();
        return false;
    }
    // Record and FDeleted change only after the save went through.
    Record = next;
    FDeleted = false;
    // A new template now has an id: "Edit..." of it finds this window, and
    // the next "Add..." opens a fresh one; so even when the token below
    // cannot be read.
    if (TFormInstance* identity = TFormInstance::Of(this))
        identity->SetKindKey(TFormKind::ArticlesListTemplate(Record.TemplateId));
    UpdateCaption();
    // The lock remembers the saved id, so the next save asks only about changes made after this
    // one.
    Lock.Remember(LockArea::ArticlesListTemplate, Record.TemplateId);
    SetModified(false);
    return true;
}

void TfrmEditArtsListTemplate::CancelChanges()
{
    // A No keeps the edits and the window as they are.
    if (!AskYesNo({Msg("000673a"), Msg("000674a"), Msg("000675a")}, true))
        return;
    if (FDeleted) {
        // Nothing saved is left to go back to.
        SetModified(false);
        close();
        return;
    }
    const TStatusLine status(statusBar(), QStringLiteral("Reloading Last Saved. Please wait..."));
    // Load replaces Record and Lock and refills every control from the stored template.
    Load();
}

void TfrmEditArtsListTemplate::RecordDeleted()
{
    // A window without edits just closes; one with edits stays open, marked deleted in its
    // caption, so its edits can still be saved as a new template.
    if (!Modified()) {
        close();
        return;
    }
    FDeleted = true;
    UpdateCaption();
}

TBrMsgYnc TfrmEditArtsListTemplate::CloseQuestion() const
{
    return {Msg("000670a"), Msg("000671a"), Msg("000672a"), QStringLiteral("Cancel Close")};
}

void TfrmEditArtsListTemplate::ApplyUserOptions()
{
    // Only the template editor takes the user options.
    tabTemplate->Editor()->ApplyUserOptions();
}
