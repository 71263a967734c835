/*
 * Builds one design tab and inserts fields and functions into its template editor. The template
 * text waits in FPending until EnsureLoaded puts it into the editor, between Loading(true) and
 * Loading(false) signals. The field list mixes form components and the form's variables, told
 * apart by a kind stored under KindRole. Inserting asks a dialog for the variable's part or the
 * component's properties, then puts the resulting token into the editor. Picking a variable emits
 * VariableChosen, so the other tabs can select it too.
 */
#include "TDesignTab.h"

#include "TCurrentEditor.h"
#include "TFormDocument.h"
#include "TFormTokens.h"
#include "TInsertPopup.h"
#include "TModal.h"
#include "TSourceEdit.h"
#include "TSourceEditAccess.h"
#include "TTextUtils.h"
#include "TframeHtmlEdit.h"
#include "TfrmComponentProps.h"
#include "TfrmInsertField.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// The item data role marking a field row as component or variable; the colour is never used to
// tell them apart.
constexpr int KindRole = Qt::UserRole;
enum TFieldKind { ComponentField = 1, VariableField = 2 };

} // namespace

TDesignTab::TDesignTab(TFormDocument& form, int which, const QString& name, QWidget* parent)
    : QWidget(parent), Form(form), FWhich(which)
{
    setObjectName(name);
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Fields"), this));
    lstFields = new QListWidget(this);
    lstFields->setObjectName(QStringLiteral("lstFields"));
    left->addWidget(lstFields, 2);
    btnInsert = new QPushButton(QStringLiteral("&Insert into Template"), this);
    btnInsert->setObjectName(QStringLiteral("btnInsert"));
    left->addWidget(btnInsert);
    left->addWidget(new QLabel(QStringLiteral("Functions"), this));
    lstFunctions = new QListWidget(this);
    lstFunctions->setObjectName(QStringLiteral("lstFunctions"));
    lstFunctions->addItems(TemplateFunctionNames());
    lstFunctions->setMaximumHeight(90);
    left->addWidget(lstFunctions);
    auto* side = new QWidget(this);
    side->setLayout(left);
    side->setMaximumWidth(220);
    htmlEdit = new TframeHtmlEdit(this);
    htmlEdit->setObjectName(QStringLiteral("htmlEdit"));
    // The four designs, and other windows' editors, share this name: each
    // keeps a crash backup of its own.
    SetBackupName(*htmlEdit, QStringLiteral("frmFormBuilder.") + name);
    layout->addWidget(side);
    layout->addWidget(htmlEdit, 1);

    AddInsertPopup(*this, {lstFields, lstFunctions},
                   {QStringLiteral("mnuInsert"), QStringLiteral("mnuInsertIntoTemplate"),
                    QStringLiteral("Insert into Template")},
                   [this](int list) { list == 0 ? InsertField() : InsertFunction(); });
    connect(btnInsert, &QPushButton::clicked, this, &TDesignTab::InsertField);
    connect(lstFields, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        UpdateButtons();
        // Emitted only while the list has the focus, so a selection made from code does not echo
        // back to the other tabs.
        if (item && item->data(KindRole).toInt() == VariableField && lstFields->hasFocus())
            emit VariableChosen(item->text());
    });
    // A click emits even when the item is already current, which currentItemChanged would not do.
    connect(lstFields, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (item->data(KindRole).toInt() == VariableField)
            emit VariableChosen(item->text());
    });
    UpdateButtons();
}

void TDesignTab::SetTemplate(const QString& text)
{
    // The editor keeps its old text until EnsureLoaded runs.
    FPending = text;
    FLoaded = false;
}

void TDesignTab::EnsureLoaded()
{
    if (FLoaded)
        return;
    emit Loading(true);
    htmlEdit->SetText(FPending);
    emit Loading(false);
    // The pending copy is released once the editor holds the text.
    FPending.clear();
    FLoaded = true;
}

void TDesignTab::RebuildFields(bool shoppingCart, const QString& selectName)
{
    // Signals are blocked while refilling, so clearing and selecting emit no VariableChosen and no
    // button update. UpdateButtons runs at the end instead.
    const QSignalBlocker quiet(lstFields);
    lstFields->clear();
    // Components come first in red, then the variables in blue in the form's order. Which
    // components appear depends on the design kind and the shopping cart flag.
    for (const TFormComponent& c : TFormTokens::Components(IsFormDesign(), shoppingCart)) {
        auto* item = new QListWidgetItem(c.Name, lstFields);
        item->setData(KindRole, ComponentField);
        item->setForeground(Qt::red);
    }
    for (const TDataDef& d : Form.Defs) {
        auto* item = new QListWidgetItem(LineText(d.VarName), lstFields);
        item->setData(KindRole, VariableField);
        item->setForeground(Qt::blue);
        // An empty selectName selects nothing, even when a variable's name is itself empty.
        if (!selectName.isEmpty() && d.VarName == selectName)
            lstFields->setCurrentItem(item);
    }
    UpdateButtons();
}

void TDesignTab::UpdateButtons()
{
    btnInsert->setEnabled(lstFields->currentItem() != nullptr);
}

void TDesignTab::InsertField()
{
    QListWidgetItem* item = lstFields->currentItem();
    if (!item)
        return;
    QString token;
    if (item->data(KindRole).toInt() == VariableField) {
        TfrmInsertField dialog(window(), item->text(), IsFormDesign());
        if (ShowModal(dialog) != QDialog::Accepted)
            return;
        token = TFormTokens::Variable(item->text(), dialog.Part());
    } else {
        TfrmComponentProps dialog(window(), TFormTokens::ComponentNamed(item->text()));
        if (ShowModal(dialog) != QDialog::Accepted)
            return;
        token = TFormTokens::Component(item->text(), dialog.Properties());
    }
    htmlEdit->InsertText(token, 0);
    // Focus returns to the editor, so the user can keep typing after the token.
    htmlEdit->Editor()->setFocus();
}

void TDesignTab::InsertFunction()
{
    QListWidgetItem* item = lstFunctions->currentItem();
    if (!item)
        return;
    TSourceEditAccess editor(*htmlEdit->Editor());
    InsertTemplateFunction(editor, item->text());
}
