#pragma once
// The new page dialog: titles, URL segment, class, target, menu and caching
// switches and meta tags of a page about to be created. The title is copied
// into the menu title and the URL while those are still empty; OK checks the
// titles and the URL before closing.

#include "TNewPage.h"
#include "TPageList.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TLinkTarget;

class TfrmNewPage : public QDialog
{
    Q_OBJECT
public:
    // caption: "New Page" or "New Child Page". page gives the level and the
    // parent's path; pages are the website's, for the URL check.
    TfrmNewPage(const QString& caption, const QStringList& pageClasses, const TPageList& pages,
                const TNewPage& page, QWidget* parent = nullptr);
    ~TfrmNewPage() override;

    // The values as entered (valid after OK).
    TNewPage Values() const;

    // The checks of OK; false after showing the first failure.
    bool CheckValues();

    QLineEdit* edtPageTitle;
    QLineEdit* edtMenuTitle;
    QLineEdit* edtPageUrl;
    QComboBox* cboPageClass;
    QComboBox* cboTarget;
    QLineEdit* edtPageLink;
    QCheckBox* chkShowInMenu;
    QCheckBox* chkShowInSitemap;
    QCheckBox* chkAllowCaching;
    QCheckBox* chkPublish;
    QLineEdit* edtPageSeoTitle;
    QLabel* lblMetaTitleCount;
    QPlainTextEdit* memMetaDesc;
    QLabel* lblMetaDescCount;
    QPlainTextEdit* memMetaKeywords;
    QLabel* lblMetaKeywordsCount;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const TPageList& Pages;
    TNewPage Page;
    TLinkTarget* Target;
    bool CachingChoice = true; // the user's last choice while caching could be chosen
    bool MenuTitleTyped = false;
    bool UrlTyped = false;
    bool CopyToMenuTitle = true; // decided each time the title field is entered
    bool CopyToUrl = true;

    void TitleEntered();
    void TitleEdited(const QString& title);
    void ClassChanged();
    void UpdateCounters();
    void Refuse(const QString& code, QWidget* field);
};
