#pragma once
// The tabs on the right of the main window that hold every property of the
// selected page, with the controls named as the rest of the program knows
// them.

#include <QTabWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QTableWidget;
class QWidget;
class QPushButton;
class TframeHtmlEdit;
class TframeOptions;
class TLiveSplit;
struct TLivePageParts;

class TPageTabs : public QTabWidget
{
    Q_OBJECT
public:
    explicit TPageTabs(QWidget* parent);

    // Content
    QWidget* TabContent;
    QLineEdit* edtPageTitle;
    QLineEdit* edtPageUrl;
    QWidget* pnlContent;
    TframeHtmlEdit* htmlEditContent;
    // The content's editor with the live preview beside it.
    TLiveSplit* splContent;
    QWidget* pnlLink;
    QLineEdit* edtPageLink;
    // Supplementary
    QWidget* TabSupplementary;
    QLineEdit* edtPageSeoTitle;
    QLabel* lblMetaTitleCount;
    QPlainTextEdit* memMetaDesc;
    QLabel* lblMetaDescCount;
    QPlainTextEdit* memMetaKeywords;
    QLabel* lblMetaKeywordsCount;
    // Left and right content
    QWidget* TabLeftContent;
    QCheckBox* chkPageShowLeftContent;
    TframeHtmlEdit* htmlEditLeftContent;
    QWidget* TabRightContent;
    QCheckBox* chkPageShowRightContent;
    TframeHtmlEdit* htmlEditRightContent;
    // Navigation
    QWidget* TabNavigation;
    QLineEdit* edtPageMenuTitle;
    QLineEdit* edtPageMenuRollover;
    QCheckBox* chkPageShowInMenu;
    QCheckBox* chkPageShowInSitemap;
    QCheckBox* chkPageShowInFooter;
    QCheckBox* chkPageShowBreadcrumbs;
    // Technical
    QWidget* TabTechnical;
    QTabWidget* pcTechnical;
    QWidget* TabGeneral;
    QWidget* TabAdvanced;
    QComboBox* cboPageClass;
    QComboBox* cboTarget;
    QCheckBox* chkPageCache;
    QCheckBox* chkNoFollow;
    QLineEdit* edtJavascriptFile;
    QCheckBox* chkIsSecurePage;
    QLineEdit* edtSecurePageUrl;
    QGroupBox* rgTemplate;
    QRadioButton* rbTemplateNormal;
    QRadioButton* rbTemplateCustom;
    QRadioButton* rbTemplateNone;
    QLineEdit* edtTemplate;
    // Access
    QWidget* TabAccess;
    QLabel* lblAccess;
    QListWidget* chklstAccessGroups;
    // Page options
    QWidget* TabPageOptions;
    TframeOptions* frameOptions;
    // History
    QWidget* TabHistory;
    QLabel* lblPageVersion;
    QTableWidget* grdHistory;
    QPushButton* btnView;
    QPushButton* btnRevert;
    QPushButton* btnCompare;

    // Shows or hides a tab, keeping the tab order.
    void SetTabShown(QWidget* tab, bool shown);
    // Back to the first page of every tab set.
    void ResetToFirstPages();
    // What the live preview shows of the page on screen.
    TLivePageParts LiveParts() const;
};
