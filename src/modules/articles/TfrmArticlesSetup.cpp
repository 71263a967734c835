/*
 * Edits the articles options of one level and, for an articles page, that page's header text. Open
 * fixes the level (0 for the website) and prepares the editors. Load then reads the header, the
 * lock tokens and the options before it fills any control. Each control's change signal ends in
 * OptionEdited or the header handler, which ignore changes made while Loading() and otherwise set
 * FOptionsDirty or FHeaderDirty. Save checks the inputs and the locks, then stores only the dirty
 * parts: the options first, the header after. Each option has a TUseValueChoice, shown only on
 * page levels.
 */
#include "TfrmArticlesSetup.h"

#include "EditAsHtml.h"
#include "TArticleCalls.h"
#include "TArticlesTemplateTab.h"
#include "TArticlesTokens.h"
#include "TCurrentEditor.h"
#include "TDateFormatTab.h"
#include "TDialogParts.h"
#include "TFormsMessages.h"
#include "TFormsWindowsMenuManager.h"
#include "TModal.h"
#include "TModuleHost.h"
#include "TStatusLine.h"
#include "TTextUtils.h"
#include "TUseValueChoice.h"
#include "TframeHtmlEdit.h"
#include "TfrmComboSelect.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Tab indexes used by ShowFailure, Save and Open; they follow the addTab order in BuildControls.
enum TTab { GeneralTab = 0, ListViewTab, DetailViewTab, DateFormatTab, CustomFieldsTab };

// An empty number box counts as 0.
int NumberOf(const QLineEdit* box)
{
    // QString::toInt gives 0 for text that is not a number, so such text also counts as 0.
    return box->text().toInt();
}

} // namespace

TfrmArticlesSetup::TfrmArticlesSetup(TModuleHost& host)
    : TChildWindow(host, QStringLiteral("frmArticlesSetup"))
{
    setWindowTitle(QStringLiteral("Options"));
    BuildControls();
    BuildMenus(true);
    AttachEditor(*tabListView->Editor());
    AttachEditor(*tabDetailView->Editor());
    // Template edits are option edits: the window's changed flag is not enough.
    for (TArticlesTemplateTab* tab : {tabListView, tabDetailView})
        connect(tab->Editor(), &TframeHtmlEdit::Changed, this, [this] {
            // Fills made by the program happen while Loading() and do not count as edits.
            if (!Loading())
                FOptionsDirty = true;
        });
    setMinimumSize(680, 460);
    resize(680, 460);
}

void TfrmArticlesSetup::BuildControls()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    QHBoxLayout* top = SaveCancelRow(central, QStringLiteral("Save current changes to the Website"),
                                     QStringLiteral("Cancel current changes to the Website"));
    top->addStretch(1);
    layout->addLayout(top);
    // The choices are made before any tab is built, because BuildGeneral, BuildCustomFields and
    // withChoice fetch them through Choice(option). Each choice is named "rg" plus the option's
    // wire name with its first letter raised.
    for (int i = 0; i < kArticlesOptionCount; ++i) {
        QString name = TArticlesConfig::WireName(static_cast<TArticlesOption>(i));
        name[0] = name[0].toUpper();
        Choices[i] = new TUseValueChoice(QStringLiteral("rg") + name, central);
        connect(Choices[i], &TUseValueChoice::Changed, this, &TfrmArticlesSetup::OptionEdited);
    }
    pgcSetup = new QTabWidget(central);
    pgcSetup->setObjectName(QStringLiteral("pgcSetup"));
    pgcSetup->addTab(BuildGeneral(), QStringLiteral("General"));
    tabListView = new TArticlesTemplateTab(QStringLiteral("tabListView"), pgcSetup);
    tabDetailView = new TArticlesTemplateTab(QStringLiteral("tabDetailView"), pgcSetup);
    tabDateFormat = new TDateFormatTab(pgcSetup);
    connect(tabDateFormat, &TDateFormatTab::Changed, this, &TfrmArticlesSetup::OptionEdited);
    using O = TArticlesOption;
    // Puts an option's choice above the page it governs, with the page taking the spare height.
    const auto withChoice = [&](QWidget* page, O option) {
        auto* box = new QWidget(pgcSetup);
        auto* v = new QVBoxLayout(box);
        v->addWidget(Choice(option));
        v->addWidget(page, 1);
        return box;
    };
    pgcSetup->addTab(withChoice(tabListView, O::ListViewTemplate), QStringLiteral("List View Template"));
    pgcSetup->addTab(withChoice(tabDetailView, O::DetailViewTemplate),
                     QStringLiteral("Detail View Template"));
    pgcSetup->addTab(withChoice(tabDateFormat, O::DateTimeFormat), QStringLiteral("Date Format"));
    pgcSetup->addTab(BuildCustomFields(), QStringLiteral("Custom Fields"));
    layout->addWidget(pgcSetup, 1);
    setCentralWidget(central);
    statusBar()->setObjectName(QStringLiteral("stbStatus"));

    // Inserting a component goes through ConditionalToken, which may ask for a field first.
    for (TArticlesTemplateTab* tab : {tabListView, tabDetailView})
        tab->ComponentName = [this](const QString& c) { return ConditionalToken(c); };
    tabListView->SetComponents(TArticlesTokens::ListComponents());
    tabDetailView->SetComponents(TArticlesTokens::DetailComponents());
}

QWidget* TfrmArticlesSetup::BuildGeneral()
{
    using O = TArticlesOption;
    auto* page = new QWidget(pgcSetup);
    page->setObjectName(QStringLiteral("tabGeneral"));
    auto* grid = new QGridLayout(page);
    int row = 0;
    // Each call fills the next grid row with a caption, a number box, a note and the option's
    // choice. The row counter is shared with check below, so the rows follow the call order. Three
    // characters cap the box at 999.
    const auto number = [&](const char* name, const char* caption, const char* note, O option) {
        QLineEdit* box = NumberEdit(page, name);
        box->setMaxLength(3);
        box->setMaximumWidth(60);
        grid->addWidget(new QLabel(QLatin1String(caption), page), row, 0);
        grid->addWidget(box, row, 1);
        grid->addWidget(new QLabel(QLatin1String(note), page), row, 2);
        grid->addWidget(Choice(option), row++, 3);
        connect(box, &QLineEdit::textChanged, this, &TfrmArticlesSetup::OptionEdited);
        return box;
    };
    edtNoItemsInSumm = number("edtNoItemsInSumm", "Max No of Articles in Summary:", "(Blank or 0 for all)",
                              O::NoItemsInSumm);
    edtMaxItemsPerPage = number("edtMaxItemsPerPage", "Max Items per Page in Summ:", "(0 for no pagination)",
                                O::MaxItemsPerPage);
    edtPagingMaxRows =
        number("edtPagingMaxRows", "Max No (Brisko Articles List):", "(1 - 999)", O::PagingMaxRows);
    const auto check = [&](const char* name, const char* caption, O option) {
        auto* box = new QCheckBox(page);
        box->setObjectName(QLatin1String(name));
        grid->addWidget(new QLabel(QLatin1String(caption), page), row, 0);
        grid->addWidget(box, row, 1);
        grid->addWidget(Choice(option), row++, 3);
        connect(box, &QCheckBox::toggled, this, &TfrmArticlesSetup::OptionEdited);
        return box;
    };
    chkAuthorRqd = check("chkAuthorRqd", "Author Required:", O::AuthorRqd);
    chkUseDfltAuthor = check("chkUseDfltAuthor", "Use Default Author:", O::UseDfltAuthor);
    lblHeader = new QLabel(QStringLiteral("Articles Header:"), page);
    memHeader = new QPlainTextEdit(page);
    memHeader->setObjectName(QStringLiteral("memHeader"));
    btnHeaderHtml = new QPushButton(QStringLiteral("HTML"), page);
    btnHeaderHtml->setObjectName(QStringLiteral("btnHeaderHtml"));
    grid->addWidget(lblHeader, row, 0, Qt::AlignTop);
    grid->addWidget(memHeader, row, 1, 1, 3);
    grid->addWidget(btnHeaderHtml, row, 4, Qt::AlignTop);
    // The header row comes last and takes the spare height.
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(3, 1);
    // Header edits are tracked apart from option edits, because Save stores the header with its
    // own call and lock.
    connect(memHeader, &QPlainTextEdit::textChanged, this, [this] {
        if (Loading())
            return;
        FHeaderDirty = true;
        Edited();
    });
    connect(btnHeaderHtml, &QPushButton::clicked, this,
            [this] { Run([this] { EditMemoAsHtml(this, *memHeader, FHostId, &Host().StyleMacros()); }); });
    return page;
}

QWidget* TfrmArticlesSetup::BuildCustomFields()
{
    auto* page = new QWidget(pgcSetup);
    page->setObjectName(QStringLiteral("tabCustomFields"));
    auto* grid = new QGridLayout(page);
    // The four custom-field options are taken to follow CustomField1 in order, so CustomField1 + i
    // is the option of field i + 1.
    for (int i = 0; i < 4; ++i) {
        edtCustomField[i] = new QLineEdit(page);
        edtCustomField[i]->setObjectName(QStringLiteral("edtCustomField%1").arg(i + 1));
        edtCustomField[i]->setMaxLength(30);
        grid->addWidget(new QLabel(QStringLiteral("Custom Field %1 Name:").arg(i + 1), page), i, 0);
        grid->addWidget(edtCustomField[i], i, 1);
        grid->addWidget(
            Choice(static_cast<TArticlesOption>(static_cast<int>(TArticlesOption::CustomField1) + i)), i, 2);
        // A rename shows at once in the insertable field lists of both template tabs.
        connect(edtCustomField[i], &QLineEdit::textChanged, this, [this] {
            FillFieldLists();
            OptionEdited();
        });
    }
    grid->setRowStretch(4, 1);
    return page;
}

void TfrmArticlesSetup::Open(int pageThreadId, const QString& caption)
{
    // Open must run before Load, because Load reads with the FHostId and with the host and level
    // in Config that are set here.
    FHostId = Host().HostId();
    Config.HostId = FHostId;
    Config.PageThreadId = pageThreadId;
    // The website's options and every page's have these editors.
    for (TArticlesTemplateTab* tab : {tabListView, tabDetailView})
        SetBackupName(*tab->Editor(),
                      QStringLiteral("frmArticlesSetup.%1.%2").arg(pageThreadId).arg(tab->objectName()));
    setWindowTitle(LineText(caption));
    Host().WindowsMenus().CaptionChanged(this);
    // Level 0 holds the website's defaults: there is nothing to choose between and no header, so
    // those controls are hidden.
    const bool page = pageThreadId != 0;
    for (TUseValueChoice* choice : Choices)
        choice->setVisible(page);
    for (QWidget* w : std::initializer_list<QWidget*>{lblHeader, memHeader, btnHeaderHtml})
        w->setVisible(page);
    pgcSetup->setCurrentIndex(GeneralTab);
    {
        // The editors are set up inside a TFilling scope, the same kind Load fills the controls
        // in.
        const TFilling filling(*this);
        for (TArticlesTemplateTab* tab : {tabListView, tabDetailView}) {
            tab->ListTabs()->setCurrentIndex(0);
            tab->Editor()->Init(FHostId, &Host().StyleMacros(), false);
        }
    }
    Load();
}

void TfrmArticlesSetup::Load()
{
    const TStatusLine status(statusBar(), QStringLiteral("Loading Articles Setup. Please wait..."));
    // Everything is read before the controls change: a failed call leaves
    // the window as it was.
    QString description;
    // Only a page level has a header; GetHeader also returns its text through description. Level 0
    // keeps id 0 and an empty header.
    const int headerId = Level() != 0 ? TArticleCalls::GetHeader(FHostId, Level(), &description) : 0;
    TLocking lock;
    lock.Reset(FHostId);
    lock.Remember(LockArea::ArticlesOptions, Level());
    if (Level() != 0)
        lock.Remember(LockArea::ArticlesHeader, headerId);
    // The copy carries the HostId and PageThreadId set in Open.
    TArticlesConfig config = Config;
    config.Load();

    Lock = lock;
    Config = config;
    FHeaderId = headerId;
    {
        const TFilling filling(*this);
        SetMemoText(*memHeader, description);
        edtNoItemsInSumm->setText(QString::number(Config.NoItemsInSumm));
        edtMaxItemsPerPage->setText(QString::number(Config.MaxItemsPerPage));
        edtPagingMaxRows->setText(QString::number(Config.PagingMaxRows));
        tabListView->Editor()->SetText(Config.ListViewTemplate);
        tabDetailView->Editor()->SetText(Config.DetailViewTemplate);
        for (int i = 0; i < 4; ++i)
            edtCustomField[i]->setText(Config.CustomField[i]);
        chkAuthorRqd->setChecked(Config.AuthorRqd);
        chkUseDfltAuthor->setChecked(Config.UseDfltAuthor);
        for (int i = 0; i < kArticlesOptionCount; ++i)
            Choices[i]->SetSwitch(Config.Switch[i]);
        // The field lists follow the four names just loaded.
        FillFieldLists();
        tabDateFormat->SetCode(Config.DateTimeFormat);
    }
    // Cleared after the fill, so the window starts unchanged whatever signals the fill raised.
    FOptionsDirty = FHeaderDirty = false;
    SetModified(false);
}

void TfrmArticlesSetup::FillFieldLists()
{
    std::array<QString, 4> names;
    for (int i = 0; i < 4; ++i)
        names[i] = edtCustomField[i]->text();
    const QStringList fields = TArticlesTokens::FieldNames(names);
    tabListView->SetFields(fields);
    tabDetailView->SetFields(fields);
}

// Fields are offered from the list tab only; FillFieldLists gives both tabs the same list. The
// field picked last time is preselected, and cancelling returns the component unchanged.
QString TfrmArticlesSetup::ConditionalToken(const QString& component)
{
    if (!TArticlesTokens::IsConditional(component))
        return component;
    TfrmComboSelect dialog(this);
    dialog.setWindowTitle(QStringLiteral("Select Field"));
    dialog.SetLabel(QStringLiteral("Field Name:"));
    dialog.SetRequiredMessage(QStringLiteral("Please select a Field Name"));
    const QListWidget* fields = tabListView->FieldList();
    for (int i = 0; i < fields->count(); ++i) {
        // The item id is the row number.
        dialog.AddItem(fields->item(i)->text(), i);
        if (fields->item(i)->text() == LastField)
            dialog.SelectId(i);
    }
    if (ShowModal(dialog) != QDialog::Accepted)
        return component;
    LastField = dialog.SelectedText();
    return TArticlesTokens::ConditionalName(component, LastField);
}

void TfrmArticlesSetup::OptionEdited()
{
    if (Loading())
        return;
    FOptionsDirty = true;
    Edited();
}

// The tab is raised first, so the control is visible when it takes focus after the message.
void TfrmArticlesSetup::ShowFailure(int tab, QWidget* control, const QString& message)
{
    pgcSetup->setCurrentIndex(tab);
    ShowError(message);
    control->setFocus();
}

bool TfrmArticlesSetup::SaveChanges()
{
    return Save();
}

bool TfrmArticlesSetup::Save()
{
    // Each field is compared with the ones before it, and only when options changed; empty names
    // may repeat. With the names "Price", "", "Price", the check stops at field 3, which matches
    // field 1.
    if (FOptionsDirty)
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < i; ++j)
                if (!edtCustomField[i]->text().isEmpty() &&
                    edtCustomField[i]->text() == edtCustomField[j]->text()) {
                    ShowFailure(CustomFieldsTab, edtCustomField[i],
                                Msg("000436a") + edtCustomField[i]->text() + Msg("000436b"));
                    return false;
                }
    // A page level needs its header text on every save, whether or not the header changed.
    if (Level() != 0 && memHeader->toPlainText().isEmpty()) {
        ShowFailure(GeneralTab, memHeader, Msg("000437a"));
        return false;
    }
    // A list page of no articles would divide by zero.
    if (NumberOf(edtPagingMaxRows) < 1) {
        // A blank box counts as 0 and fails as well; this check runs even when no option changed.
        ShowFailure(GeneralTab, edtPagingMaxRows, Msg("000661a"));
        return false;
    }
    // Locks are checked only for the parts that will be written; answering no stops the save
    // before anything is stored.
    if (FOptionsDirty && Lock.ChangedByAnotherUser(LockArea::ArticlesOptions, Level()) &&
        !AlertYesNo({Msg("000438a") + Msg("000438b"), Msg("000439a"), Msg("000440a")}))
        return false;
    if (FHeaderDirty && Lock.ChangedByAnotherUser(LockArea::ArticlesHeader, FHeaderId) &&
        !AlertYesNo({Msg("000441a") + Msg("000441b"), Msg("000442a"), Msg("000443a")}))
        return false;
    const QString code = tabDateFormat->Code();
    const TStatusLine status(statusBar(), QStringLiteral("Saving Articles Setup. Please wait...."));
    if (FOptionsDirty) {
        // Built on a copy of Config, so options without a control here keep their loaded values,
        // and Config changes only once config.Save() has returned.
        TArticlesConfig config = Config;
        config.DateTimeFormat = code;
        config.NoItemsInSumm = NumberOf(edtNoItemsInSumm);
        config.MaxItemsPerPage = NumberOf(edtMaxItemsPerPage);
        config.PagingMaxRows = NumberOf(edtPagingMaxRows);
        config.ListViewTemplate = tabListView->Editor()->Text();
        config.DetailViewTemplate = tabDetailView->Editor()->Text();
        for (int i = 0; i < 4; ++i)
            config.CustomField[i] = edtCustomField[i]->text();
        config.AuthorRqd = chkAuthorRqd->isChecked();
        config.UseDfltAuthor = chkUseDfltAuthor->isChecked();
        // Only a page level writes its switches; level 0 has none to choose and keeps those it
        // loaded.
        if (Level() != 0)
            for (int i = 0; i < kArticlesOptionCount; ++i)
                config.Switch[i] = Choices[i]->Switch();
        config.Save();
        // Each part is done once it is saved: a failure in the next one
        // leaves only that one to save again.
        Config = config;
        FOptionsDirty = false;
        // Announced as soon as stored: the articles windows follow the
        // options even when a later call of this save fails.
        Host().Messages().Post(TFormMessage::ArticlesOptionsSaved, QStringLiteral("Articles options saved"));
        // The new token is remembered so that this window's own save is not later taken for
        // another user's change.
        Lock.Remember(LockArea::ArticlesOptions, Level());
    }
    if (FHeaderDirty) {
        // Runs after the options are stored; if it throws, FHeaderDirty stays set and the next
        // save tries only the header.
        TArticleCalls::SaveHeader(FHostId, Level(), MemoText(*memHeader));
        FHeaderDirty = false;
        Lock.Remember(LockArea::ArticlesHeader, FHeaderId);
    }
    // Reached only when every dirty part was stored.
    SetModified(false);
    return true;
}

void TfrmArticlesSetup::CancelChanges()
{
    if (!AskYesNo({Msg("000448a"), Msg("000449a"), Msg("000450a")}, true))
        return;
    // On yes, every control is read again from the service; Load leaves them as they were if a
    // call fails.
    Load();
}

TBrMsgYnc TfrmArticlesSetup::CloseQuestion() const
{
    return {Msg("000444a"), Msg("000445a"), Msg("000446a"), QStringLiteral("Cancel Close")};
}

void TfrmArticlesSetup::ApplyUserOptions()
{
    // Passes the user's editor options on to both template editors.
    for (TArticlesTemplateTab* tab : {tabListView, tabDetailView})
        tab->Editor()->ApplyUserOptions();
}
