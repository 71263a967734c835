#pragma once
// The user's own settings ("Settings"): preview browser, publishing of new
// pages, the HTML and style-sheet editors, automatic login and the proxy.
// It works on a copy of the user options that only OK writes back.

#include "TUserOptions.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QSpinBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TColorList;

class TfrmUserOptions : public QDialog
{
    Q_OBJECT
public:
    // loggedIn: the main window shows a website (its start-up picture is
    // gone); cssTab: the login may edit style sheets; hostId: the open
    // website, whose spelling dictionary the dialog sets (0: none open).
    TfrmUserOptions(QWidget* parent, bool loggedIn, bool cssTab, int hostId = 0);

    const TUserOptions& WorkingCopy() const { return Options; }
    bool Changed() const { return FChanged; }

    QTabWidget* pcSettings;
    QWidget* tsGeneral;
    QWidget* tsHtmlEditor;
    QWidget* tsCssEditor;
    QWidget* tsSecurity;
    QGroupBox* rgPrevBrowser;
    QRadioButton* rbBuiltInBrowser;
    QRadioButton* rbExternalBrowser;
    QCheckBox* chkPublishNewPages;
    QComboBox* cboHtmlEditFontUnits;
    QComboBox* cboHtmlEditFont;
    QComboBox* cboSpellLanguage;
    QComboBox* cboHtmlEditFontSize;
    QComboBox* cboHtmlEditTabSize;
    QSpinBox* spnPictureWidthLimit;
    TColorList* cboHtmlEditBkgColor;
    QCheckBox* chkHtmlEditWordWrap;
    QComboBox* cboCssEditFont;
    QComboBox* cboCssEditFontSize;
    QComboBox* cboCssEditTabSize;
    TColorList* cboCssEditBkgColor;
    QCheckBox* chkCssEditWordWrap;
    QCheckBox* chkAutoLogin;
    QCheckBox* chkProxyUseProxy;
    QLineEdit* edtProxyServer;
    QLineEdit* edtProxyPort;
    QLineEdit* edtProxyUserName;
    QLineEdit* edtProxyPassword1;
    QLineEdit* edtProxyPassword2;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    void showEvent(QShowEvent* e) override;
    // The close box with unsaved changes asks first; its "Save Changes"
    // closes only when the save passed its checks.
    void closeEvent(QCloseEvent* e) override;
    void done(int result) override;

private:
    void BuildGeneral();
    void BuildEditorTab(QWidget* tab, bool html);
    void BuildSecurity();
    void Fill();
    void ConnectChanges();
    // A user's change: applied to the working copy at once.
    void Edited(const std::function<void()>& apply);
    // OK's checks, then the working copy written; true when it was.
    void EnableProxyFields();
    bool SaveIfValid();

    TUserOptions Options;
    int HostId = 0;
    bool Loading = false;
    bool FChanged = false;
    bool Closing = false;
    QString Password1;
    QString Password2;
    bool Placed = false;
};
