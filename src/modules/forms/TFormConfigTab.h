#pragma once
// The "Form Config" tab: the form's name, include files, submit action and
// the e-mail settings, on sub-tabs. The controls write straight into the
// form.

#include "TFormChecks.h"
#include "TSiteConfig.h"

#include <QList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;
class TFormDocument;

class TFormConfigTab : public QWidget
{
    Q_OBJECT
public:
    TFormConfigTab(TFormDocument& form, QWidget* parent = nullptr);

    // The website's plugin hooks, for the include-file choosers.
    void SetHooks(const QList<TPluginHook>& hooks) { Hooks = hooks; }
    // Shows the form's settings.
    void ShowSettings();
    // Lists the variables in the two from-choosers again; a stored choice
    // that is no longer listed shows "(none)" and stays stored.
    void RefreshFromChoosers();
    // The control a failed check points at; its sub-tab is shown.
    QWidget* Target(TCheckTarget target);

    // Opens the chooser of include files for the box (one of the four).
    void ChooseIncludeFile(QLineEdit* box, const QString& caption, const QString& kind);

signals:
    void Changed();

private:
    QLineEdit* Edit(QWidget* page, const char* name, int limit);

    TFormDocument& Form;
    QList<TPluginHook> Hooks;
    bool Filling = false;

public:
    QTabWidget* tabsConfig;
    QWidget* tabGeneral;
    QWidget* tabVendorEmail;
    QWidget* tabResponseEmail;
    QWidget* tabReportEmail;
    QWidget* tabBounceEmail;
    QLineEdit* edtFormName;
    QCheckBox* chkUseRspPage;
    QLineEdit* edtReturnPageUrl;
    QLineEdit* edtOnLoadIncFile;
    QLineEdit* edtOnValidateIncFile;
    QLineEdit* edtOnSaveIncFile;
    QLineEdit* edtOnCloseIncFile;
    QCheckBox* chkSendEmail;
    QLineEdit* edtActionUrl;
    QLineEdit* edtVendEmailHeader;
    QLineEdit* edtVendEmailToName;
    QLineEdit* edtVendEmailToAddr;
    QLineEdit* edtVendEmailCopyToName;
    QLineEdit* edtVendEmailCopyToAddr;
    QComboBox* cboFromNameField;
    QComboBox* cboFromAddrField;
    QLineEdit* edtRspEmailHeader;
    QCheckBox* chkSendRspEmail;
    QLineEdit* edtRptEmailToName;
    QLineEdit* edtRptEmailToAddr;
    QLineEdit* edtBounceEmailToAddr;
};
