/*
 * Builds the division dialog and moves a TDivChoice in and out of its controls. SetChoice writes
 * each field of the choice into its control, and Choice reads the controls back into a new
 * TDivChoice, so the two must stay field-for-field inverse. Units pass through UnitsItem one way
 * and UnitsCode the other; numbers pass through QString::number and NumberFieldValue. The
 * constructor ends with SetChoice on a default TDivChoice, so the controls hold those defaults
 * until the caller sets its own.
 */
#include "TfrmDivAttrs.h"

#include "TColorField.h"
#include "TControlUtils.h"
#include "TDialogParts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Shared by the width and height unit lists so both offer the same items, which SetChoice and
// Choice pass through UnitsItem and UnitsCode.
const QStringList Units = {QStringLiteral("Pixels"), QStringLiteral("Percent")};

// Lays the given widgets out left to right in the order listed; the trailing stretch takes the
// spare width, so they stay packed at the left of the form row.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets)
{
    auto* row = new QHBoxLayout;
    for (QWidget* w : widgets)
        row->addWidget(w);
    row->addStretch(1);
    return row;
}
} // namespace

TfrmDivAttrs::TfrmDivAttrs(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDivAttrs"));
    setWindowTitle(QStringLiteral("Div"));
    cboAlign = ChoiceList(this, "cboAlign",
                          {QStringLiteral("Default"), QStringLiteral("Left"), QStringLiteral("Center"),
                           QStringLiteral("Right")});
    edtWidth = NumberEdit(this, "edtWidth");
    cboWidthUnits = ChoiceList(this, "cboWidthUnits", Units);
    edtHeight = NumberEdit(this, "edtHeight");
    cboHeightUnits = ChoiceList(this, "cboHeightUnits", Units);
    // Only a local pointer is kept, because the button's one job is the lambda connected below.
    auto* btnDefaultHeight = new QPushButton(QStringLiteral("Default Height"), this);
    btnDefaultHeight->setObjectName(QStringLiteral("btnDefaultHeight"));
    cboBorder = ChoiceList(this, "cboBorder",
                           {QStringLiteral("None"), QStringLiteral("Default"), QStringLiteral("Dotted"),
                            QStringLiteral("Dashed"), QStringLiteral("Solid"), QStringLiteral("Double"),
                            QStringLiteral("Groove"), QStringLiteral("Ridge"), QStringLiteral("Inset"),
                            QStringLiteral("Outset")});
    cboThickness = ChoiceList(this, "cboThickness", NumberItems(1, 10));
    edtBorderColor = new TColorField(QStringLiteral("edtBorderColor"), QStringLiteral("Default"), this);
    cboBkg = ChoiceList(this, "cboBkg",
                        {QStringLiteral("Default"), QStringLiteral("Solid"), QStringLiteral("Transparent")});
    edtBkgColor = new TColorField(QStringLiteral("edtBkgColor"), QStringLiteral("Default"), this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Align:"), cboAlign);
    form->addRow(QStringLiteral("Width:"), Row({edtWidth, cboWidthUnits}));
    form->addRow(QStringLiteral("Height:"), Row({edtHeight, cboHeightUnits, btnDefaultHeight}));
    auto* border = new QGroupBox(QStringLiteral("Border"), this);
    auto* borderForm = new QFormLayout(border);
    borderForm->addRow(QStringLiteral("Style:"), cboBorder);
    borderForm->addRow(QStringLiteral("Thickness:"),
                       Row({cboThickness, new QLabel(QStringLiteral("Pixels"), this)}));
    borderForm->addRow(QStringLiteral("Color:"), edtBorderColor);
    auto* background = new QGroupBox(QStringLiteral("Background"), this);
    auto* backgroundForm = new QFormLayout(background);
    backgroundForm->addRow(QStringLiteral("Style:"), cboBkg);
    backgroundForm->addRow(QStringLiteral("Color:"), edtBkgColor);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(border);
    layout->addWidget(background);
    connect(AddOkCancel(*this, *layout), &QPushButton::clicked, this, &QDialog::accept);
    // Height is free text, unlike width, so this button can put the word "Default" in it; Choice
    // hands that text on unchanged.
    connect(btnDefaultHeight, &QPushButton::clicked, this,
            [this] { edtHeight->setText(QStringLiteral("Default")); });
    // Fills every control from a default-constructed choice, so a dialog shown without SetChoice
    // still starts from known values.
    SetChoice(TDivChoice{});
}

void TfrmDivAttrs::SetChoice(const TDivChoice& div)
{
    SelectComboByText(*cboAlign, div.Align);
    edtWidth->setText(QString::number(div.Width));
    SelectComboByText(*cboWidthUnits, UnitsItem(div.WidthUnits));
    edtHeight->setText(div.Height);
    SelectComboByText(*cboHeightUnits, UnitsItem(div.HeightUnits));
    SelectComboByText(*cboBorder, div.BorderStyle);
    // Thickness is selected by its decimal text, so the number must be written the same way as the
    // items NumberItems(1, 10) gave the list.
    SelectComboByText(*cboThickness, QString::number(div.Thickness));
    edtBorderColor->SetText(div.BorderColor);
    SelectComboByText(*cboBkg, div.Background);
    edtBkgColor->SetText(div.BackgroundColor);
}

TDivChoice TfrmDivAttrs::Choice() const
{
    TDivChoice div;
    div.Align = cboAlign->currentText();
    // Width and thickness come back as numbers through NumberFieldValue, while height stays text,
    // so a value such as "Default" survives the round trip.
    div.Width = NumberFieldValue(edtWidth->text());
    div.WidthUnits = UnitsCode(cboWidthUnits->currentText());
    div.Height = edtHeight->text();
    div.HeightUnits = UnitsCode(cboHeightUnits->currentText());
    div.BorderStyle = cboBorder->currentText();
    div.Thickness = NumberFieldValue(cboThickness->currentText());
    div.BorderColor = edtBorderColor->Text();
    div.Background = cboBkg->currentText();
    div.BackgroundColor = edtBkgColor->Text();
    return div;
}
