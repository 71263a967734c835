/*
 * Builds the table dialog from shared dialog parts: a form of three number lists, a style list and
 * a color field above OK and Cancel. OK runs TryAccept, which keeps the dialog open until rows and
 * columns are filled in and nonzero. Once the dialog has closed with accept, Choice reads the
 * fields into a TTableChoice.
 */
#include "TfrmTableProps.h"

#include "TColorField.h"
#include "TDialogParts.h"
#include "TMessages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The border styles in the order the list offers them; the constructor selects the first,
// "Default".
const QStringList BorderStyles = {
    QStringLiteral("Default"), QStringLiteral("Dotted"), QStringLiteral("Dashed"),
    QStringLiteral("Solid"),   QStringLiteral("Double"), QStringLiteral("Groove"),
    QStringLiteral("Ridge"),   QStringLiteral("Inset"),  QStringLiteral("Outset")};
}

TfrmTableProps::TfrmTableProps(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTableProps"));
    setWindowTitle(QStringLiteral("Table"));
    cboRows = NumberList(this, "cboRows", NumberItems(1, 5), true, 2);
    cboCols = NumberList(this, "cboCols", NumberItems(1, 5), true, 3);
    cboBorder = ChoiceList(this, "cboBorder", BorderStyles);
    edtBorderColor = new TColorField(QStringLiteral("edtBorderColor"), QString(), this);
    cboBorderWidth = NumberList(this, "cboBorderWidth", NumberItems(1, 5), true, 2);
    auto* width = new QHBoxLayout;
    width->addWidget(cboBorderWidth);
    width->addWidget(new QLabel(QStringLiteral("Pixels"), this));
    width->addStretch(1);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Number of Rows:"), cboRows);
    form->addRow(QStringLiteral("Number of Columns:"), cboCols);
    form->addRow(QStringLiteral("Border Style:"), cboBorder);
    form->addRow(QStringLiteral("Border Color:"), edtBorderColor);
    form->addRow(QStringLiteral("Border Width:"), width);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    // OK's clicked signal goes to TryAccept rather than to accept, so the checks run before the
    // dialog can close.
    connect(AddOkCancel(*this, *layout), &QPushButton::clicked, this, &TfrmTableProps::TryAccept);

    // Each list then starts on its first entry.
    cboRows->setCurrentIndex(0);
    cboCols->setCurrentIndex(0);
    cboBorder->setCurrentIndex(0);
    cboBorderWidth->setCurrentIndex(0);
    cboRows->setFocus();
}

TTableChoice TfrmTableProps::Choice() const
{
    // Rows and columns go through NumberFieldValue; border style, color and width are passed on as
    // the text shown.
    return {NumberFieldValue(cboRows->currentText()), NumberFieldValue(cboCols->currentText()),
            cboBorder->currentText(), edtBorderColor->Text(), cboBorderWidth->currentText()};
}

void TfrmTableProps::TryAccept()
{
    // Shows the catalogue message for the code and puts the focus on the field at fault; the
    // dialog stays open.
    const auto refuse = [](const char* code, QComboBox* field) {
        ShowError(MessageText(QLatin1String(code)));
        field->setFocus();
    };
    // Checked in the order rows empty, rows zero, columns empty, columns zero. The first failure
    // stops the rest, so only one message is shown.
    if (cboRows->currentText().isEmpty())
        return refuse("000109a", cboRows);
    if (NumberFieldValue(cboRows->currentText()) == 0)
        return refuse("000110a", cboRows);
    if (cboCols->currentText().isEmpty())
        return refuse("000111a", cboCols);
    if (NumberFieldValue(cboCols->currentText()) == 0)
        return refuse("000112a", cboCols);
    accept();
}
