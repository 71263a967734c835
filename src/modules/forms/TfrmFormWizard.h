#pragma once
// "Form Wizard": how a form page that was never saved starts: from a local
// template, with the basic e-mail set-up, or empty; with the vendor
// e-mail's subject and address.

#include <QDialog>

class QComboBox;
class QLineEdit;
class QRadioButton;

class TfrmFormWizard : public QDialog
{
    Q_OBJECT
public:
    enum class TChoice { Template, BasicEmail, Custom };

    // templates: the local template names. Without any, a template cannot
    // be chosen and the basic set-up is offered first.
    TfrmFormWizard(QWidget* parent, const QStringList& templates);

    TChoice Choice() const;
    QString TemplateName() const;
    QString EmailSubject() const;
    QString EmailAddress() const;

private:
    void ChoiceChanged();

    QRadioButton* rbUseTemplate;
    QRadioButton* rbBasicEmail;
    QRadioButton* rbCustom;
    QComboBox* cboTemplate;
    QLineEdit* edtEmailSubject;
    QLineEdit* edtEmailAddress;
};
