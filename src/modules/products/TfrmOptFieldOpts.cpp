/*
 * Edits the option list of an option field. TOptionList::Parse turns the given text into checkable
 * lines, with a checked line meaning the option is in use. The line edit changes the current
 * line's text as the user types, and "Add" appends a checked empty line. TryAccept rebuilds the
 * text with TOptionList::Text into FOptions, but refuses while LastBlank finds a blank option.
 */
#include "TfrmOptFieldOpts.h"

#include "TDialogParts.h"
#include "TOptionList.h"
#include "TShopWindowParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmOptFieldOpts::TfrmOptFieldOpts(QWidget* parent, const QString& options) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOptFieldOpts"));
    setWindowTitle(QStringLiteral("Option Field Options"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Options:"), this));
    chklstOpts = new QListWidget(this);
    chklstOpts->setObjectName(QStringLiteral("chklstOpts"));
    layout->addWidget(chklstOpts);
    auto* row = new QHBoxLayout;
    edtOption = new QLineEdit(this);
    edtOption->setObjectName(QStringLiteral("edtOption"));
    edtOption->setMaxLength(255);
    row->addWidget(edtOption, 1);
    btnAdd = new QPushButton(QStringLiteral("Add"), this);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    row->addWidget(btnAdd);
    layout->addLayout(row);
    QPushButton* ok = AddOkCancel(*this, *layout);

    for (const TOption& o : TOptionList::Parse(options)) {
        auto* item = new QListWidgetItem(o.Text, chklstOpts);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(o.InUse ? Qt::Checked : Qt::Unchecked);
    }
    if (chklstOpts->count() > 0)
        chklstOpts->setCurrentRow(0);
    // Called once by hand so the edit matches the list from the start: an empty list leaves the
    // edit disabled and empty.
    LineChosen();

    connect(chklstOpts, &QListWidget::currentRowChanged, this, [this] { LineChosen(); });
    connect(edtOption, &QLineEdit::textEdited, this, &TfrmOptFieldOpts::TextEdited);
    connect(btnAdd, &QPushButton::clicked, this, &TfrmOptFieldOpts::AddOption);
    connect(ok, &QPushButton::clicked, this, &TfrmOptFieldOpts::TryAccept);
    resize(360, 320);
}

void TfrmOptFieldOpts::LineChosen()
{
    QListWidgetItem* item = chklstOpts->currentItem();
    edtOption->setEnabled(item != nullptr);
    // setText does not emit textEdited, so showing a line never writes it back through TextEdited.
    edtOption->setText(item ? item->text() : QString());
}

void TfrmOptFieldOpts::TextEdited(const QString& text)
{
    // Each keystroke goes straight into the current line; there is no separate apply step.
    if (QListWidgetItem* item = chklstOpts->currentItem())
        item->setText(text);
}

void TfrmOptFieldOpts::AddOption()
{
    // The new line starts empty and checked, so TryAccept refuses it until it gets text.
    auto* item = new QListWidgetItem(QString(), chklstOpts);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
    chklstOpts->setCurrentItem(item);
    edtOption->setEnabled(true);
    edtOption->setFocus();
}

void TfrmOptFieldOpts::TryAccept()
{
    QList<TOption> options;
    for (int i = 0; i < chklstOpts->count(); ++i)
        options.append({chklstOpts->item(i)->checkState() == Qt::Checked, chklstOpts->item(i)->text()});
    // An option of blanks would be a choice nobody can read.
    const int blank = TOptionList::LastBlank(options);
    // A result of -1 means no blank line. Otherwise that line is selected and the edit gets focus
    // so it can be filled in.
    if (blank >= 0) {
        ShowError(Msg("000515a"));
        chklstOpts->setCurrentRow(blank);
        edtOption->setFocus();
        return;
    }
    FOptions = TOptionList::Text(options);
    accept();
}
