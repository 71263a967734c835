/*
 * Builds the horizontal-rule dialog and moves a TRuleChoice in and out of its controls. SetChoice
 * and Choice are inverses field by field: units pass through UnitsItem and UnitsCode, and numbers
 * pass through QString::number and NumberFieldValue. The constructor applies a default
 * TRuleChoice, so the controls are filled before the caller sets its own values.
 */
#include "TfrmHorizRuleAttrs.h"

#include "TColorField.h"
#include "TControlUtils.h"
#include "TDialogParts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmHorizRuleAttrs::TfrmHorizRuleAttrs(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHorizRuleAttrs"));
    setWindowTitle(QStringLiteral("Horizontal Rule"));
    cboAlign = ChoiceList(this, "cboAlign",
                          {QStringLiteral("Default"), QStringLiteral("Left"), QStringLiteral("Center"),
                           QStringLiteral("Right")});
    cboBorder = ChoiceList(this, "cboBorder",
                           {QStringLiteral("Default"), QStringLiteral("Dotted"), QStringLiteral("Dashed"),
                            QStringLiteral("Solid"), QStringLiteral("Double"), QStringLiteral("Groove"),
                            QStringLiteral("Ridge"), QStringLiteral("Inset"), QStringLiteral("Outset")});
    edtWidth = NumberEdit(this, "edtWidth");
    cboWidthUnits = ChoiceList(this, "cboWidthUnits", {QStringLiteral("Pixels"), QStringLiteral("Percent")});
    cboThickness = ChoiceList(this, "cboThickness", NumberItems(1, 10));
    edtHrColor = new TColorField(QStringLiteral("edtHrColor"), QString(), this);

    // Width and its unit share one row. Only the thickness row gets a stretch, which keeps that
    // list and its "Pixels" label at the left.
    auto* width = new QHBoxLayout;
    width->addWidget(edtWidth);
    width->addWidget(cboWidthUnits);
    auto* thickness = new QHBoxLayout;
    thickness->addWidget(cboThickness);
    thickness->addWidget(new QLabel(QStringLiteral("Pixels"), this));
    thickness->addStretch(1);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Align:"), cboAlign);
    form->addRow(QStringLiteral("Style:"), cboBorder);
    form->addRow(QStringLiteral("Width:"), width);
    form->addRow(QStringLiteral("Thickness:"), thickness);
    form->addRow(QStringLiteral("Color:"), edtHrColor);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    connect(AddOkCancel(*this, *layout), &QPushButton::clicked, this, &QDialog::accept);
    SetChoice(TRuleChoice{});
}

void TfrmHorizRuleAttrs::SetChoice(const TRuleChoice& rule)
{
    SelectComboByText(*cboAlign, rule.Align);
    SelectComboByText(*cboBorder, rule.BorderStyle);
    edtWidth->setText(QString::number(rule.Width));
    SelectComboByText(*cboWidthUnits, UnitsItem(rule.WidthUnits));
    // Thickness is matched by its decimal text against the items NumberItems(1, 10) put in the
    // list.
    SelectComboByText(*cboThickness, QString::number(rule.Thickness));
    edtHrColor->SetText(rule.Color);
}

TRuleChoice TfrmHorizRuleAttrs::Choice() const
{
    // The values go in the order TRuleChoice takes them: align, border style, width, width units,
    // thickness, colour. Swapping two of the same type would still compile and mix the fields up.
    return {cboAlign->currentText(),
            cboBorder->currentText(),
            NumberFieldValue(edtWidth->text()),
            UnitsCode(cboWidthUnits->currentText()),
            NumberFieldValue(cboThickness->currentText()),
            edtHrColor->Text()};
}
