/*
 * Builds the new page dialog and turns its fields into a TNewPage. While the title is typed,
 * TitleEdited copies it into the menu title and URL fields. It does so only when TitleEntered, on
 * the last focus into the title, found those fields empty and never typed in, as the typed flags
 * record. ClassChanged switches the link field, the meta fields and the caching box to suit the
 * page class. CachingChoice remembers the user's caching choice while a class disables the box. OK
 * runs CheckValues, and Values reads the fields back.
 */
#include "TfrmNewPage.h"

#include "TCharsToGo.h"
#include "TDialogParts.h"
#include "TLinkTarget.h"
#include "TMessages.h"
#include "TPageUrlRules.h"
#include "TServiceSettings.h"
#include "TUrlSegmentEdit.h"
#include "TUserOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Limits that the counters count down from; the meta fields themselves are not capped to them
// here.
constexpr int MetaTitleLimit = 70;
constexpr int MetaDescLimit = 255;
constexpr int MetaKeywordsLimit = 255;

// Sets the object name and returns the same widget, so each field is created and named in one
// expression.
template <class T> T* Named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

bool IsLink(const QString& pageClass)
{
    return pageClass == QLatin1String("Link");
}

} // namespace

TfrmNewPage::TfrmNewPage(const QString& caption, const QStringList& pageClasses, const TPageList& pages,
                         const TNewPage& page, QWidget* parent)
    : QDialog(parent), Pages(pages), Page(page)
{
    setObjectName(QStringLiteral("frmNewPage"));
    setWindowTitle(caption);

    edtPageTitle = Named(new QLineEdit, "edtPageTitle");
    edtPageTitle->setMaxLength(255);
    edtMenuTitle = Named(new QLineEdit, "edtMenuTitle");
    edtMenuTitle->setMaxLength(50);
    edtPageUrl = Named(new TUrlSegmentEdit, "edtPageUrl");
    cboPageClass = Named(new QComboBox, "cboPageClass");
    cboPageClass->addItems(pageClasses);
    cboTarget = Named(new QComboBox, "cboTarget");
    // Target works on cboTarget and is owned through this raw pointer; the destructor deletes it.
    Target = new TLinkTarget(*cboTarget);
    edtPageLink = Named(new QLineEdit, "edtPageLink");
    edtPageLink->setMaxLength(255);
    chkShowInMenu = Named(new QCheckBox(QStringLiteral("Show in Menu")), "chkShowInMenu");
    chkShowInSitemap = Named(new QCheckBox(QStringLiteral("Show in Sitemap")), "chkShowInSitemap");
    chkAllowCaching = Named(new QCheckBox(QStringLiteral("Allow Page Caching")), "chkAllowCaching");
    chkPublish = Named(new QCheckBox(QStringLiteral("Publish ")), "chkPublish");
    edtPageSeoTitle = Named(new QLineEdit, "edtPageSeoTitle");
    lblMetaTitleCount = Named(new QLabel, "lblMetaTitleCount");
    memMetaDesc = Named(new QPlainTextEdit, "memMetaDesc");
    lblMetaDescCount = Named(new QLabel, "lblMetaDescCount");
    memMetaKeywords = Named(new QPlainTextEdit, "memMetaKeywords");
    lblMetaKeywordsCount = Named(new QLabel, "lblMetaKeywordsCount");
    for (QPlainTextEdit* memo : {memMetaDesc, memMetaKeywords}) {
        // Tab moves to the next field instead of typing a tab into the meta text.
        memo->setTabChangesFocus(true);
        // Three text lines plus 12 pixels: a line spacing of 15 gives a fixed height of 57.
        memo->setFixedHeight(memo->fontMetrics().lineSpacing() * 3 + 12);
    }

    // New pages start shown in the menu and sitemap with caching on; only Publish comes from the
    // saved user options.
    chkShowInMenu->setChecked(true);
    chkShowInSitemap->setChecked(true);
    chkAllowCaching->setChecked(true);
    TUserOptions options;
    options.Load();
    chkPublish->setChecked(options.PublishNewPages);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Page Title"), edtPageTitle);
    form->addRow(QStringLiteral("Menu Title"), edtMenuTitle);
    form->addRow(QStringLiteral("Page URL"), edtPageUrl);
    form->addRow(QStringLiteral("Page Type:"), cboPageClass);
    form->addRow(QStringLiteral("Page Target:"), cboTarget);
    form->addRow(QStringLiteral("Link URL:"), edtPageLink);
    auto* switches = new QHBoxLayout;
    for (QCheckBox* box : {chkShowInMenu, chkShowInSitemap, chkAllowCaching, chkPublish})
        switches->addWidget(box);
    form->addRow(QString(), switches);
    form->addRow(QStringLiteral("Meta Title:"), edtPageSeoTitle);
    form->addRow(QString(), lblMetaTitleCount);
    form->addRow(QStringLiteral("Meta Description:"), memMetaDesc);
    form->addRow(QString(), lblMetaDescCount);
    form->addRow(QStringLiteral("Meta Keywords:"), memMetaKeywords);
    form->addRow(QString(), lblMetaKeywordsCount);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    btnOK = AddOkCancel(*this, *layout);
    btnCancel = findChild<QPushButton*>(QStringLiteral("btnCancel"));
    resize(520, sizeHint().height());

    // The filter catches focus entering the title, where TitleEntered decides whether copying is
    // still wanted.
    edtPageTitle->installEventFilter(this);
    connect(edtPageTitle, &QLineEdit::textEdited, this, &TfrmNewPage::TitleEdited);
    // textEdited fires only on user edits, not on setText, so text copied from the title never
    // marks these fields as typed.
    connect(edtMenuTitle, &QLineEdit::textEdited, this, [this] { MenuTitleTyped = true; });
    connect(edtPageUrl, &QLineEdit::textEdited, this, [this] { UrlTyped = true; });
    connect(cboPageClass, &QComboBox::currentIndexChanged, this, &TfrmNewPage::ClassChanged);
    // Only toggles made while the box is enabled count as the user's choice; ClassChanged disables
    // the box around its own setChecked.
    connect(chkAllowCaching, &QCheckBox::toggled, this, [this](bool on) {
        if (chkAllowCaching->isEnabled())
            CachingChoice = on;
    });
    connect(edtPageSeoTitle, &QLineEdit::textChanged, this, &TfrmNewPage::UpdateCounters);
    connect(memMetaDesc, &QPlainTextEdit::textChanged, this, &TfrmNewPage::UpdateCounters);
    connect(memMetaKeywords, &QPlainTextEdit::textChanged, this, &TfrmNewPage::UpdateCounters);
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (CheckValues())
            accept();
    });

    // Applies the first class before the dialog shows, which also sets the caching box from
    // CachingChoice.
    ClassChanged();
    UpdateCounters();
    edtPageTitle->setFocus();
}

TfrmNewPage::~TfrmNewPage()
{
    delete Target;
}

bool TfrmNewPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtPageTitle && event->type() == QEvent::FocusIn)
        TitleEntered();
    return QDialog::eventFilter(watched, event);
}

void TfrmNewPage::TitleEntered()
{
    // A field the user has typed in is his, even when he emptied it.
    CopyToMenuTitle = !MenuTitleTyped && edtMenuTitle->text().isEmpty();
    // Example: the user typed a URL and then deleted it, so the field is empty but UrlTyped stays
    // true and CopyToUrl becomes false.
    CopyToUrl = !UrlTyped && edtPageUrl->text().isEmpty();
}

void TfrmNewPage::TitleEdited(const QString& title)
{
    // Copying follows each keystroke, so the menu title and the URL mirror the title until the
    // user types in them.
    if (CopyToMenuTitle && !MenuTitleTyped)
        edtMenuTitle->setText(title);
    if (CopyToUrl && !UrlTyped)
        edtPageUrl->setText(title); // the field puts it in URL form
}

void TfrmNewPage::ClassChanged()
{
    const QString pageClass = cboPageClass->currentText();
    const bool link = IsLink(pageClass);
    edtPageLink->setEnabled(link);
    // An empty link field starts with PublicAddressPrefix; text already entered is kept when the
    // class is switched back and forth.
    if (link && edtPageLink->text().isEmpty())
        edtPageLink->setText(PublicAddressPrefix());
    // Meta tags do not apply to links, so their fields are disabled and their counters hidden.
    for (QWidget* meta : {static_cast<QWidget*>(edtPageSeoTitle), static_cast<QWidget*>(memMetaDesc),
                          static_cast<QWidget*>(memMetaKeywords)})
        meta->setEnabled(!link);
    for (QLabel* counter : {lblMetaTitleCount, lblMetaDescCount, lblMetaKeywordsCount})
        counter->setVisible(!link);

    const bool page = pageClass == QLatin1String("Page");
    const bool choice = CachingChoice;
    chkAllowCaching->setEnabled(false); // the change below is not the user's choice
    // Example: with CachingChoice true, a class other than Page unchecks and disables the box;
    // switching back to Page checks it again.
    chkAllowCaching->setChecked(page && choice);
    chkAllowCaching->setEnabled(page);
}

void TfrmNewPage::UpdateCounters()
{
    // All three counters are refreshed from their fields' current text whenever any one of those
    // fields changes.
    ShowCharsToGo(*lblMetaTitleCount, edtPageSeoTitle->text(), MetaTitleLimit);
    ShowCharsToGo(*lblMetaDescCount, memMetaDesc->toPlainText(), MetaDescLimit);
    ShowCharsToGo(*lblMetaKeywordsCount, memMetaKeywords->toPlainText(), MetaKeywordsLimit);
}

void TfrmNewPage::Refuse(const QString& code, QWidget* field)
{
    ShowError(MessageText(code));
    // Focus moves to the field that failed, so the user can correct it straight away.
    field->setFocus();
}

bool TfrmNewPage::CheckValues()
{
    // Checks run in field order and stop at the first failure, so each OK shows at most one
    // message.
    if (edtPageTitle->text().isEmpty()) {
        Refuse(QStringLiteral("000066a"), edtPageTitle);
        return false;
    }
    if (edtMenuTitle->text().isEmpty()) {
        Refuse(QStringLiteral("000067a"), edtMenuTitle);
        return false;
    }
    const QString segment = edtPageUrl->text();
    // The URL is checked as the segment and as its full path under the page's parent at the page's
    // level, using the new-page message codes.
    const QString code = TPageUrlRules::Check(
        segment, TPageUrlRules::PathAt(Page.Parent, Page.Level, segment), Pages, TPageUrlRules::NewPageCodes);
    if (!code.isEmpty()) {
        Refuse(code, edtPageUrl);
        return false;
    }
    return true;
}

TNewPage TfrmNewPage::Values() const
{
    // Starting from the constructor's page keeps values the form does not show, such as Parent and
    // Level.
    TNewPage v = Page;
    v.Segment = edtPageUrl->text();
    v.PageTitle = edtPageTitle->text();
    v.MenuTitle = edtMenuTitle->text();
    v.ShowInMenu = chkShowInMenu->isChecked();
    v.ShowInSitemap = chkShowInSitemap->isChecked();
    v.AllowCaching = chkAllowCaching->isChecked();
    v.Publish = chkPublish->isChecked();
    v.MetaTitle = edtPageSeoTitle->text();
    v.MetaKeywords = memMetaKeywords->toPlainText();
    v.MetaDescription = memMetaDesc->toPlainText();
    v.PageClass = cboPageClass->currentText();
    v.PageTarget = Target->TargetCode();
    // The link URL is empty for every class except the link class, the only one that enables this
    // field.
    v.LinkUrl = edtPageLink->isEnabled() ? edtPageLink->text() : QString();
    return v;
}
