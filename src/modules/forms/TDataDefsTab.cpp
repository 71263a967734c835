/*
 * Builds and drives the Data Definitions tab: a list of the form's variables on the left, and on
 * the right the editors for the selected one. FCurrent indexes Form.Defs and is the only link
 * between a list row and a variable; Def() turns it into a pointer, or null when nothing is
 * selected. Every editor writes straight into that TDataDef and calls Edited(), which emits
 * Changed unless Filling is set. Filling is raised whenever ShowVariables, SelectVariable,
 * ShowProperties or ResortKeepingCurrent load widgets from the form, so those loads never count as
 * user edits. Name and label edits resort the list when editing finishes, and the same variable
 * stays selected.
 */
#include "TDataDefsTab.h"

#include "TDialogParts.h"
#include "TFormDocument.h"
#include "TFormTokens.h"
#include "TMessages.h"
#include "TModal.h"
#include "TNameRules.h"
#include "TTextUtils.h"
#include "TfrmEditDefaultValue.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A one-line view of a multi-line default value.
QString OneLine(QString text)
{
    // Pairs are replaced before single newlines, so "a\r\nb" becomes "a b" rather than "a  b" with
    // two spaces. The parameter is taken by value, so the caller's string is untouched.
    return text.replace(QStringLiteral("\r\n"), QStringLiteral(" "))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
}

} // namespace

TDataDefsTab::TDataDefsTab(TFormDocument& form, QWidget* parent) : QWidget(parent), Form(form)
{
    setObjectName(QStringLiteral("tabDataDefs"));
    Build();
    // Starts with nothing selected, so every property editor is disabled until a variable is
    // chosen.
    ShowVariables(-1);
}

// Creates every widget of the tab, then wires them. Each editor handler writes into Def() only
// when a variable is selected, so typing with nothing selected changes nothing in the form.
void TDataDefsTab::Build()
{
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Fields"), this));
    lstFields = new QListWidget(this);
    lstFields->setObjectName(QStringLiteral("lstFields"));
    // Blue names on a silver selection.
    lstFields->setStyleSheet(QStringLiteral("QListWidget { color: blue; } QListWidget::item:selected "
                                            "{ background: silver; color: blue; }"));
    lstFields->setContextMenuPolicy(Qt::DefaultContextMenu);
    // The filter sits on the viewport, where the mouse lands, so eventFilter sees the right-click
    // first and can open the field menu itself.
    lstFields->viewport()->installEventFilter(this);
    left->addWidget(lstFields, 1);
    auto* buttons = new QHBoxLayout;
    btnAdd = new QPushButton(QStringLiteral("&Add"), this);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnDelete = new QPushButton(QStringLiteral("Delete"), this);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    buttons->addWidget(btnAdd);
    buttons->addWidget(btnDelete);
    left->addLayout(buttons);
    layout->addLayout(left, 1);
    mnuFields = new QMenu(this);
    mnuFields->setObjectName(QStringLiteral("mnuFields"));
    QAction* add = mnuFields->addAction(QStringLiteral("Add"));
    add->setObjectName(QStringLiteral("mnuFieldsAdd"));
    QAction* del = mnuFields->addAction(QStringLiteral("Delete"));
    del->setObjectName(QStringLiteral("mnuFieldsDelete"));
    // Delete is enabled only while a variable is selected. This is checked each time the menu
    // opens rather than on every selection change.
    connect(mnuFields, &QMenu::aboutToShow, this, [this, del] { del->setEnabled(FCurrent >= 0); });

    auto* props = new QFormLayout;
    // Makes a named single-line box with a typing limit. The limits below are 50 for the name, 60
    // for the class and 255 for labels and prompts.
    auto edit = [this](const char* name, int limit) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(limit);
        return e;
    };
    auto label = [this](const char* caption) { return new QLabel(QLatin1String(caption), this); };
    cboControlType = new QComboBox(this);
    cboControlType->setObjectName(QStringLiteral("cboControlType"));
    // Each item carries the type id as its data, so TypeChosen and ShowProperties map between
    // combo index and id through findData and itemData, not by position.
    for (const TControlTypeInfo& t : ControlTypes())
        cboControlType->addItem(t.Caption, t.Id);
    props->addRow(label("Control Type:"), cboControlType);
    edtVarName = edit("edtVarName", 50);
    props->addRow(label("Variable Name:"), edtVarName);
    edtVarLabel = edit("edtVarLabel", 255);
    props->addRow(label("Variable Label:"), edtVarLabel);
    chkRequired = new QCheckBox(QStringLiteral("Required"), this);
    chkRequired->setObjectName(QStringLiteral("chkRequired"));
    props->addRow(QString(), chkRequired);
    edtRequiredPrompt = edit("edtRequiredPrompt", 255);
    lblRequiredPrompt = label("Required Prompt:");
    props->addRow(lblRequiredPrompt, edtRequiredPrompt);
    edtCssClass = edit("edtCssClass", 60);
    lblCssClass = label("CSS Class:");
    props->addRow(lblCssClass, edtCssClass);
    edtParam1 = NumberEdit(this, "edtParam1");
    // Three digits allow up to 999. Values above 255 are rejected only later, by the form checks.
    edtParam1->setMaxLength(3);
    lblParam1 = label("Size");
    props->addRow(lblParam1, edtParam1);
    edtParam2 = NumberEdit(this, "edtParam2");
    edtParam2->setMaxLength(3);
    lblParam2 = label("Maximum Length");
    props->addRow(lblParam2, edtParam2);
    memOptions = new QPlainTextEdit(this);
    memOptions->setObjectName(QStringLiteral("memOptions"));
    memOptions->setMaximumHeight(110);
    memOptions->setTabChangesFocus(true);
    // Watched for focus leaving the memo, so OptionsLeft can complain about a Select with no
    // options.
    memOptions->installEventFilter(this);
    lblOptions = label("Options:");
    props->addRow(lblOptions, memOptions);
    auto* defaults = new QHBoxLayout;
    edtDefaultValue = edit("edtDefaultValue", 255);
    btnEditDefault = new QPushButton(QStringLiteral("Edit"), this);
    btnEditDefault->setObjectName(QStringLiteral("btnEditDefault"));
    defaults->addWidget(edtDefaultValue, 1);
    defaults->addWidget(btnEditDefault);
    lblDefaultValue = label("Default Value:");
    props->addRow(lblDefaultValue, defaults);
    edtSelectPrompt = edit("edtSelectPrompt", 255);
    lblSelectPrompt = label("Select Prompt:");
    props->addRow(lblSelectPrompt, edtSelectPrompt);
    layout->addLayout(props, 2);
    // Watched so eventFilter can record, each time the label box gains focus, whether the name is
    // still empty; LabelEdited relies on that flag.
    edtVarLabel->installEventFilter(this);

    connect(btnAdd, &QPushButton::clicked, this, &TDataDefsTab::AddVariable);
    connect(add, &QAction::triggered, this, &TDataDefsTab::AddVariable);
    connect(btnDelete, &QPushButton::clicked, this, &TDataDefsTab::DeleteVariable);
    connect(del, &QAction::triggered, this, &TDataDefsTab::DeleteVariable);
    // Clearing the list, refilling it, or setting its row from code also fires this signal.
    // Filling makes those calls leave FCurrent alone, so it never follows a passing row.
    connect(lstFields, &QListWidget::currentRowChanged, this, [this](int row) {
        if (Filling)
            return;
        FCurrent = row;
        ShowProperties();
        if (row >= 0)
            emit VariableChosen(Form.Defs[row].VarName);
    });
    // activated, unlike currentIndexChanged, fires only on a user's choice. ShowProperties can
    // therefore set the index without resetting the type.
    connect(cboControlType, QOverload<int>::of(&QComboBox::activated), this, &TDataDefsTab::TypeChosen);
    connect(edtVarName, &QLineEdit::textEdited, this, &TDataDefsTab::NameEdited);
    // The list is resorted only when Enter is pressed or the box loses focus, not on each
    // keystroke, so the selection doesn't jump while the user types.
    connect(edtVarName, &QLineEdit::editingFinished, this, &TDataDefsTab::ResortKeepingCurrent);
    connect(edtVarLabel, &QLineEdit::textEdited, this, &TDataDefsTab::LabelEdited);
    connect(edtVarLabel, &QLineEdit::editingFinished, this, &TDataDefsTab::ResortKeepingCurrent);
    // toggled also fires on the setChecked in ShowProperties, hence the explicit Filling check
    // here.
    connect(chkRequired, &QCheckBox::toggled, this, [this](bool on) {
        if (!Filling && Def()) {
            Def()->VarIsRequired = on;
            Edited();
        }
    });
    // Binds a box to one QString member of the selected TDataDef through a pointer to member.
    // textEdited fires only on user typing, so these handlers need no Filling check.
    auto text = [this](QLineEdit* e, QString TDataDef::*member) {
        connect(e, &QLineEdit::textEdited, this, [this, member](const QString& t) {
            if (Def()) {
                Def()->*member = t;
                Edited();
            }
        });
    };
    text(edtRequiredPrompt, &TDataDef::VarIsRequiredPrompt);
    text(edtSelectPrompt, &TDataDef::PleaseSelectPrompt);
    text(edtDefaultValue, &TDataDef::DefaultValue);
    connect(edtCssClass, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString clean = CleanUrlName(t);
        if (clean != t) {
            // The cursor is clamped to the cleaned length. For example, a cursor at 5 in a text
            // cleaned to 3 characters goes to 3.
            const int at = std::min(edtCssClass->cursorPosition(), static_cast<int>(clean.size()));
            edtCssClass->setText(clean);
            edtCssClass->setCursorPosition(at);
        }
        if (Def()) {
            Def()->ControlClass = clean;
            Edited();
        }
    });
    // One handler per parameter box. which picks both the box read and the parameter written, and
    // SetParam maps 1 and 2 to the fields the current type uses.
    for (int which : {1, 2})
        connect(which == 1 ? edtParam1 : edtParam2, &QLineEdit::textEdited, this, [this, which] {
            if (Def()) {
                // The box's text, after its filter dropped what is no digit.
                bool ok = false;
                const int n = (which == 1 ? edtParam1 : edtParam2)->text().toInt(&ok);
                // An empty box fails toInt, so clearing it stores 0. The form checks then report
                // that parameter as zero.
                Def()->SetParam(which, ok ? n : 0);
                Edited();
            }
        });
    // textChanged also fires when SetMemoText loads the memo, which is why Filling is checked
    // here.
    connect(memOptions, &QPlainTextEdit::textChanged, this, [this] {
        if (Filling || !Def())
            return;
        Def()->ControlOptions = MemoText(*memOptions);
        Edited();
    });
    // The dialog edits the full multi-line value. Nothing changes when the dialog is cancelled or
    // returns the same text.
    connect(btnEditDefault, &QPushButton::clicked, this, [this] {
        if (!Def())
            return;
        TfrmEditDefaultValue dialog(window(), Def()->DefaultValue);
        if (ShowModal(dialog) != QDialog::Accepted || dialog.Value() == Def()->DefaultValue)
            return;
        Def()->DefaultValue = dialog.Value();
        // setText does not emit textEdited, so this flattened view does not overwrite the
        // multi-line value stored just above.
        edtDefaultValue->setText(OneLine(Def()->DefaultValue));
        Edited();
    });
}

TDataDef* TDataDefsTab::Def()
{
    // Null when nothing is selected or FCurrent lies outside Form.Defs. Callers check the result
    // before writing.
    return FCurrent >= 0 && FCurrent < Form.Defs.size() ? &Form.Defs[FCurrent] : nullptr;
}

void TDataDefsTab::Edited()
{
    if (!Filling)
        emit Changed();
}

// Refills the list from Form.Defs in their current order. Filling is set so the row signals from
// clear and addItems leave FCurrent alone; the selection is then made separately.
void TDataDefsTab::ShowVariables(int index)
{
    {
        Filling = true;
        lstFields->clear();
        QStringList names;
        names.reserve(Form.Defs.size());
        for (const TDataDef& d : Form.Defs)
            names << LineText(d.VarName);
        lstFields->addItems(names);
        Filling = false;
    }
    SelectVariable(index);
}

void TDataDefsTab::SelectVariable(int index)
{
    // An out-of-range index, such as -1 or one past the end, becomes -1. That leaves nothing
    // selected and the editors disabled.
    FCurrent = index >= 0 && index < Form.Defs.size() ? index : -1;
    Filling = true;
    lstFields->setCurrentRow(FCurrent);
    Filling = false;
    ShowProperties();
}

void TDataDefsTab::ShowProperties()
{
    Filling = true;
    const TDataDef* d = Def();
    // With no variable, the Text Box entry (id 1) supplies the parameter labels for the empty,
    // disabled rows.
    const TControlTypeInfo& t = ControlTypeInfo(d ? d->ControlTypeId : 1);
    const bool on = d != nullptr;
    // findData maps the id to its combo position; an index of -1 leaves the combo blank when
    // nothing is selected.
    cboControlType->setCurrentIndex(on ? cboControlType->findData(d->ControlTypeId) : -1);
    // Loaded texts in single-line boxes are bounded: a broken reply must not
    // stall the window.
    edtVarName->setText(on ? LineText(d->VarName) : QString());
    edtVarLabel->setText(on ? LineText(d->VarLabel) : QString());
    chkRequired->setChecked(on && d->VarIsRequired);
    edtRequiredPrompt->setText(on ? LineText(d->VarIsRequiredPrompt) : QString());
    edtCssClass->setText(on ? LineText(d->ControlClass) : QString());
    // A parameter box is filled only when the type has that parameter. A type without one shows an
    // empty box rather than 0.
    edtParam1->setText(on && !t.Param1Label.isEmpty() ? QString::number(d->Param(1)) : QString());
    edtParam2->setText(on && !t.Param2Label.isEmpty() ? QString::number(d->Param(2)) : QString());
    SetMemoText(*memOptions, on ? d->ControlOptions : QString());
    // A text area's default may span lines, so it is shown flattened and edited through the
    // dialog. Other types show their default as it is.
    edtDefaultValue->setText(on ? LineText(t.DefaultInDialog ? OneLine(d->DefaultValue) : d->DefaultValue)
                                : QString());
    edtSelectPrompt->setText(on ? LineText(d->PleaseSelectPrompt) : QString());

    // What the type uses is shown; with no variable everything is disabled.
    lblParam1->setText(t.Param1Label);
    lblParam2->setText(t.Param2Label);
    const auto show = [](bool visible, std::initializer_list<QWidget*> widgets) {
        for (QWidget* w : widgets)
            w->setVisible(visible);
    };
    // With no variable, each optional row except the options and the Edit button stays visible,
    // though disabled, so the layout does not collapse.
    show(!on || t.HasClass, {lblCssClass, edtCssClass});
    show(!on || t.HasRequired, {chkRequired});
    show(!on || t.HasRequiredPrompt, {lblRequiredPrompt, edtRequiredPrompt});
    show(!on || !t.Param1Label.isEmpty(), {lblParam1, edtParam1});
    show(!on || !t.Param2Label.isEmpty(), {lblParam2, edtParam2});
    show(on && t.HasOptions, {lblOptions, memOptions});
    show(on && t.DefaultInDialog, {btnEditDefault});
    show(!on || t.HasSelectPrompt, {lblSelectPrompt, edtSelectPrompt});
    for (QWidget* w : std::initializer_list<QWidget*>{
             cboControlType, edtVarName, edtVarLabel, edtRequiredPrompt, edtCssClass, edtParam1, edtParam2,
             memOptions, edtSelectPrompt, btnEditDefault, edtDefaultValue})
        w->setEnabled(on);
    // Overrides the blanket enable above: the check box is editable only for types whose info
    // allows it.
    chkRequired->setEnabled(on && t.RequiredEditable);
    // Read-only rather than disabled, so a default the user may not type into can still be
    // selected and copied.
    edtDefaultValue->setReadOnly(on && !t.DefaultEditable);
    btnDelete->setEnabled(on);
    Filling = false;
}

// SetControlType empties the type-dependent fields and sets the new type's defaults.
// ShowProperties must run after it to show those values and reshape the rows.
void TDataDefsTab::TypeChosen(int index)
{
    if (!Def() || index < 0)
        return;
    Def()->SetControlType(cboControlType->itemData(index).toInt());
    ShowProperties();
    Edited();
}

void TDataDefsTab::NameEdited(const QString& text)
{
    const QString clean = Identifier(text);
    if (clean != text) {
        // The cursor moves back by the number of characters the cleaning removed, clamped to 0 and
        // to the new length. For example, 5 characters with the cursor at 4, cleaned to 3, put it
        // at 4-2=2.
        const int at =
            std::max(0, std::min(edtVarName->cursorPosition() - static_cast<int>(text.size() - clean.size()),
                                 static_cast<int>(clean.size())));
        edtVarName->setText(clean);
        edtVarName->setCursorPosition(at);
    }
    if (!Def())
        return;
    // The box keeps the cleaned text, but the form stores it trimmed.
    Def()->VarName = clean.trimmed();
    UpdateListItem();
    Edited();
}

void TDataDefsTab::LabelEdited(const QString& text)
{
    if (!Def())
        return;
    Def()->VarLabel = text.trimmed();
    // True only if the name was empty when the label box last got focus. Then every label
    // keystroke rewrites the name from the label; returning later to a named variable leaves the
    // name alone.
    if (NameWasEmpty) {
        Def()->VarName = Identifier(text).trimmed();
        // Set from code, so NameEdited does not run; the list item is updated directly instead.
        edtVarName->setText(Def()->VarName);
        UpdateListItem();
    }
    Edited();
}

void TDataDefsTab::UpdateListItem()
{
    // item() gives null for -1 or a row past the end, so nothing happens without a valid
    // selection.
    if (QListWidgetItem* item = lstFields->item(FCurrent))
        item->setText(LineText(Def()->VarName));
}

void TDataDefsTab::ResortKeepingCurrent()
{
    if (!Def())
        return;
    // Sort returns the new index of the variable that was at FCurrent. When it has not moved,
    // nothing is redrawn.
    const int moved = Form.Sort(FCurrent);
    if (moved == FCurrent)
        return;
    Filling = true;
    // Rows are relabelled in place instead of being cleared and refilled, with Filling set so no
    // row signal changes FCurrent meanwhile.
    for (int i = 0; i < Form.Defs.size(); ++i)
        lstFields->item(i)->setText(LineText(Form.Defs[i].VarName));
    Filling = false;
    // Moves the selection to the same variable at its new row.
    SelectVariable(moved);
}

void TDataDefsTab::AddVariable()
{
    // The new variable is selected and the label box focused. With its name empty, typing a label
    // also fills the name through LabelEdited.
    const int index = Form.AddNew();
    ShowVariables(index);
    // Focus goes to the label box only when it is on screen.
    if (edtVarLabel->isVisible())
        edtVarLabel->setFocus();
    emit Changed();
}

void TDataDefsTab::DeleteVariable()
{
    const TDataDef* d = Def();
    if (!d)
        return;
    const QString name = d->VarName;
    // Called first so InUse sees the templates as they are in the editors, even if unsaved.
    if (CollectTemplates)
        CollectTemplates();
    if (TFormTokens::InUse(name, Form)) {
        ShowError(Msg("000318a") + name + Msg("000318b"));
        return;
    }
    if (!AskYesNo({Msg("000319a") + name + Msg("000319b"), Msg("000320a"), Msg("000321a")}, true))
        return;
    // After removal the first variable is selected, or none when the list is empty.
    Form.Defs.removeAt(FCurrent);
    ShowVariables(Form.Defs.isEmpty() ? -1 : 0);
    lstFields->setFocus();
    emit Changed();
}

void TDataDefsTab::OptionsLeft()
{
    const TDataDef* d = Def();
    // Only a Select is checked, and options made only of whitespace count as empty.
    if (CheckingOptions || !d || d->ControlTypeId != TControlType::Select ||
        !d->ControlOptions.trimmed().isEmpty())
        return;
    // Once per leaving: the message box takes the focus itself, and the
    // focus goes back only to where the user can type the options.
    CheckingOptions = true;
    ShowError(Msg("000322a"));
    if (memOptions->isVisible())
        memOptions->setFocus();
    CheckingOptions = false;
}

// Maps a failed check's target to the control to focus. Any target not listed here falls back to
// the name box, including VarName and the e-mail settings.
QWidget* TDataDefsTab::Target(TCheckTarget target) const
{
    switch (target) {
    case TCheckTarget::Required:
        return chkRequired;
    case TCheckTarget::RequiredPrompt:
        return edtRequiredPrompt;
    case TCheckTarget::SelectPrompt:
        return edtSelectPrompt;
    case TCheckTarget::Param1:
        return edtParam1;
    case TCheckTarget::Param2:
        return edtParam2;
    default:
        return edtVarName;
    }
}

bool TDataDefsTab::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtVarLabel && event->type() == QEvent::FocusIn)
        NameWasEmpty = Def() && Def()->VarName.isEmpty();
    if (watched == memOptions && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Not when a menu, a dialog or another window takes the focus, so
        // Cancel, Esc and closing always work.
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
            reason == Qt::MouseFocusReason) {
            // When FocusOut arrives the focus has already moved, so focusWidget names the control
            // it went to.
            QWidget* to = QApplication::focusWidget();
            const bool toCancel = to && to->objectName() == QLatin1String("btnCancel");
            // No check while the tab is hidden.
            if (!toCancel && isVisible())
                OptionsLeft();
        }
    }
    if (watched == lstFields->viewport() && event->type() == QEvent::ContextMenu) {
        const auto* menu = static_cast<QContextMenuEvent*>(event);
        // A right-click selects the line under the mouse first.
        if (QListWidgetItem* item = lstFields->itemAt(menu->pos()))
            lstFields->setCurrentItem(item);
        mnuFields->popup(menu->globalPos());
        // Consumed, so the list does not handle the context menu event as well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
