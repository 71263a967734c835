/*
 * Asks how a never-saved form page starts, with three radio choices, a template list and two
 * e-mail fields. ChoiceChanged keeps the template list enabled, and with a selection, only while
 * "Use a Template" is checked. The caller reads Choice, TemplateName and the two fields after the
 * dialog is accepted.
 */
#include "TfrmFormWizard.h"

#include "TDialogParts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmFormWizard::TfrmFormWizard(QWidget* parent, const QStringList& templates) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFormWizard"));
    setWindowTitle(QStringLiteral("Form Wizard"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(this);
    auto* choices = new QVBoxLayout(group);
    auto radio = [&](const char* name, const char* caption) {
        auto* r = new QRadioButton(QLatin1String(caption), group);
        r->setObjectName(QLatin1String(name));
        choices->addWidget(r);
        // toggled fires for the button turned off as well as the one turned on; ChoiceChanged
        // reads only the current state, so running it twice gives the same result.
        connect(r, &QRadioButton::toggled, this, &TfrmFormWizard::ChoiceChanged);
        return r;
    };
    rbUseTemplate = radio("rbUseTemplate", "Use a Template");
    rbBasicEmail = radio("rbBasicEmail", "Basic Email Set Up");
    rbCustom = radio("rbCustom", "Custom Set Up");
    layout->addWidget(group);

    auto* fields = new QFormLayout;
    cboTemplate = new QComboBox(this);
    cboTemplate->setObjectName(QStringLiteral("cboTemplate"));
    cboTemplate->addItems(templates);
    fields->addRow(QStringLiteral("Template To Use:"), cboTemplate);
    auto edit = [&](const char* name, const char* caption) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        // Subject and address are limited to 255 characters each.
        e->setMaxLength(255);
        e->setMinimumWidth(300);
        fields->addRow(QLatin1String(caption), e);
        return e;
    };
    edtEmailSubject = edit("edtEmailSubject", "Email Subject:");
    edtEmailAddress = edit("edtEmailAddress", "Email Address:");
    layout->addLayout(fields);
    connect(AddOkCancel(*this, *layout), &QPushButton::clicked, this, &QDialog::accept);

    // With no template in the folder there is nothing to use.
    rbUseTemplate->setEnabled(!templates.isEmpty());
    (templates.isEmpty() ? rbBasicEmail : rbUseTemplate)->setChecked(true);
    ChoiceChanged();
}

void TfrmFormWizard::ChoiceChanged()
{
    const bool useTemplate = rbUseTemplate->isChecked();
    cboTemplate->setEnabled(useTemplate);
    // Clearing the selection makes TemplateName return empty text for the other two choices.
    if (!useTemplate)
        cboTemplate->setCurrentIndex(-1);
    else if (cboTemplate->currentIndex() < 0 && cboTemplate->count() > 0)
        cboTemplate->setCurrentIndex(0);
}

TfrmFormWizard::TChoice TfrmFormWizard::Choice() const
{
    if (rbUseTemplate->isChecked())
        return TChoice::Template;
    // The constructor checks one button and the group keeps one checked, so with neither of these
    // checked the choice is Custom.
    return rbBasicEmail->isChecked() ? TChoice::BasicEmail : TChoice::Custom;
}

QString TfrmFormWizard::TemplateName() const
{
    return cboTemplate->currentText();
}

QString TfrmFormWizard::EmailSubject() const
{
    return edtEmailSubject->text();
}

QString TfrmFormWizard::EmailAddress() const
{
    return edtEmailAddress->text();
}
