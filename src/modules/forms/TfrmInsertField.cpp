/*
 * Asks which token of a variable goes into a template: its label, its control or its value, with
 * the control offered only when withControl is set. Part maps the checked radio button to a
 * TVarPart, with Label as the starting choice.
 */
#include "TfrmInsertField.h"

#include "TDialogParts.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Pixels added to the caption's text width to leave room for the title bar's icon and buttons.
constexpr int kTitleBarRoom = 120;

} // namespace

TfrmInsertField::TfrmInsertField(QWidget* parent, const QString& varName, bool withControl) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInsertField"));
    setWindowTitle(QStringLiteral("Insert Field - ") + varName);
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(this);
    auto* choices = new QVBoxLayout(group);
    auto radio = [&](const char* name, const char* caption) {
        auto* r = new QRadioButton(QLatin1String(caption), group);
        r->setObjectName(QLatin1String(name));
        choices->addWidget(r);
        return r;
    };
    rbLabel = radio("rbLabel", "Label");
    rbControl = radio("rbControl", "Control");
    rbValue = radio("rbValue", "Value");
    // A hidden Control button cannot be checked by the user, and Label starts checked.
    rbControl->setVisible(withControl);
    rbLabel->setChecked(true);
    layout->addWidget(group);
    connect(AddOkCancel(*this, *layout), &QPushButton::clicked, this, &QDialog::accept);
    // The caption names the variable: wide enough to show it whole, with
    // room left for the title bar's icon and buttons.
    setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + kTitleBarRoom);
}

TVarPart TfrmInsertField::Part() const
{
    // Visibility is tested too, so Control is returned only when it was offered. isVisibleTo(this)
    // is relative to the dialog, so this holds even before the dialog is shown.
    if (rbControl->isChecked() && rbControl->isVisibleTo(this))
        return TVarPart::Control;
    return rbValue->isChecked() ? TVarPart::Value : TVarPart::Label;
}
