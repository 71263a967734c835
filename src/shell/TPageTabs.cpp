/*
 * Builds the page property tabs in code. Each control is created, given its object name and stored
 * in a public member of TPageTabs, so the rest of the program reaches it through that member. The
 * tabs are filled one by one and added to the tab widget in a fixed order at the end. splContent
 * wraps the content editor with a live preview; it gathers what it shows through LiveParts, and
 * the signals of every field LiveParts reads tell it to refresh through Changed. The History tab's
 * grid allows several selected rows, and its three buttons start disabled.
 */
#include "TPageTabs.h"

#include "TframeHtmlEdit.h"
#include "TLiveSplit.h"
#include "TSourceEdit.h"
#include "TframeOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Sets the object name and hands back the same pointer with its own type, so a widget can be
// created, named and stored in one expression.
template <class T> T* Named(T* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QLineEdit* Edit(const char* name)
{
    // Every line edit made here is capped at 255 characters, the read-only URL box included.
    auto* e = Named(new QLineEdit, name);
    e->setMaxLength(255);
    return e;
}

QCheckBox* Check(const char* name, const QString& caption)
{
    return Named(new QCheckBox(caption), name);
}

QWidget* Page(const char* name)
{
    return Named(new QWidget, name);
}

// A text box with its "chars to go" counter under it.
QWidget* Counted(QWidget* field, QLabel*& counter, const char* counterName)
{
    // counter is an out parameter, so the caller's member gets the new label. The box has no
    // margins, so the field lines up with the other form rows. The counter's text is not set here.
    auto* box = new QWidget;
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    v->addWidget(field);
    counter = Named(new QLabel, counterName);
    v->addWidget(counter);
    return box;
}

} // namespace

TPageTabs::TPageTabs(QWidget* parent) : QTabWidget(parent)
{
    // The tab widget takes the same object-name scheme as its controls.
    setObjectName(QStringLiteral("pcPage"));

    // Content
    TabContent = Page("tsContent");
    {
        auto* v = new QVBoxLayout(TabContent);
        auto* form = new QFormLayout;
        edtPageTitle = Edit("edtPageTitle");
        edtPageUrl = Edit("edtPageUrl");
        edtPageUrl->setReadOnly(true);
        form->addRow(QStringLiteral("Page Heading:"), edtPageTitle);
        form->addRow(QStringLiteral("Page URL:"), edtPageUrl);
        v->addLayout(form);
        pnlContent = Page("pnlContent");
        auto* c = new QVBoxLayout(pnlContent);
        c->setContentsMargins(0, 0, 0, 0);
        // The content editor must exist before splContent, which takes it and its Editor(). The
        // callback captures this and reads through LiveParts controls that are only created
        // further down in this constructor.
        htmlEditContent = Named(new TframeHtmlEdit, "htmlEditContent");
        splContent = new TLiveSplit(htmlEditContent, *htmlEditContent->Editor(), [this] { return LiveParts(); },
                                    pnlContent);
        c->addWidget(splContent);
        v->addWidget(pnlContent, 1);
        // A link page's URL box; it starts hidden, so the content editor shows first.
        pnlLink = Page("pnlLink");
        auto* l = new QFormLayout(pnlLink);
        edtPageLink = Edit("edtPageLink");
        l->addRow(QStringLiteral("Link URL:"), edtPageLink);
        v->addWidget(pnlLink);
        pnlLink->hide();
        // A link page has no editor: its link box sits under the heading.
        v->addStretch();
    }

    // Supplementary: the meta tags
    TabSupplementary = Page("tsSupplementary");
    {
        auto* v = new QVBoxLayout(TabSupplementary);
        auto* meta = Named(new QGroupBox(QStringLiteral("Meta Tags")), "gbMetaTags");
        auto* form = new QFormLayout(meta);
        edtPageSeoTitle = Edit("edtPageSeoTitle");
        memMetaDesc = Named(new QPlainTextEdit, "memMetaDesc");
        memMetaKeywords = Named(new QPlainTextEdit, "memMetaKeywords");
        // Each counted row stores its label in the matching count member through Counted's out
        // parameter.
        form->addRow(QStringLiteral("Meta Title:"),
                     Counted(edtPageSeoTitle, lblMetaTitleCount, "lblMetaTitleCount"));
        form->addRow(QStringLiteral("Meta Description:"),
                     Counted(memMetaDesc, lblMetaDescCount, "lblMetaDescCount"));
        form->addRow(QStringLiteral("Meta Keywords:"),
                     Counted(memMetaKeywords, lblMetaKeywordsCount, "lblMetaKeywordsCount"));
        v->addWidget(meta);
        v->addStretch();
    }

    // The left and right tabs have the same shape. The lambda takes references to the members, so
    // a single call fills both the checkbox and the editor, and the editor is parented to its
    // page.
    auto sideContent = [&](const char* tab, const char* check, const QString& caption, const char* editor,
                           QCheckBox*& checkBox, TframeHtmlEdit*& frame) {
        QWidget* page = Page(tab);
        auto* v = new QVBoxLayout(page);
        checkBox = Check(check, caption);
        v->addWidget(checkBox);
        frame = Named(new TframeHtmlEdit(page), editor);
        v->addWidget(frame, 1);
        return page;
    };
    TabLeftContent =
        sideContent("tsLeftContent", "chkPageShowLeftContent", QStringLiteral("Show Left Content"),
                    "htmlEditLeftContent", chkPageShowLeftContent, htmlEditLeftContent);
    TabRightContent =
        sideContent("tsRightContent", "chkPageShowRightContent", QStringLiteral("Show Right Content"),
                    "htmlEditRightContent", chkPageShowRightContent, htmlEditRightContent);

    // Navigation
    TabNavigation = Page("tsNavigation");
    {
        auto* form = new QFormLayout(TabNavigation);
        edtPageMenuTitle = Edit("edtPageMenuTitle");
        edtPageMenuRollover = Edit("edtPageMenuRollover");
        form->addRow(QStringLiteral("Menu Title:"), edtPageMenuTitle);
        form->addRow(QStringLiteral("Menu Hover Tip:"), edtPageMenuRollover);
        chkPageShowInMenu = Check("chkPageShowInMenu", QStringLiteral("Show in Menus"));
        chkPageShowInSitemap = Check("chkPageShowInSitemap", QStringLiteral("Show in Site Map"));
        chkPageShowInFooter = Check("chkPageShowInFooter", QStringLiteral("Show in Footer"));
        chkPageShowBreadcrumbs = Check("chkPageShowBreadcrumbs", QStringLiteral("Show Breadcrumbs"));
        // An empty label puts each checkbox in the field column under the two menu texts.
        for (QCheckBox* c :
             {chkPageShowInMenu, chkPageShowInSitemap, chkPageShowInFooter, chkPageShowBreadcrumbs})
            form->addRow(QString(), c);
    }

    // Technical, with its General and Advanced pages
    TabTechnical = Page("tsTechnical");
    {
        auto* v = new QVBoxLayout(TabTechnical);
        pcTechnical = Named(new QTabWidget, "pcTechnical");
        v->addWidget(pcTechnical);
        TabGeneral = Page("tsGeneral");
        auto* general = new QFormLayout(TabGeneral);
        cboPageClass = Named(new QComboBox, "cboPageClass");
        cboTarget = Named(new QComboBox, "cboTarget");
        // The five captions, in the same order as the five words of TPageRecord::TargetWords.
        cboTarget->addItems({QStringLiteral("Same Page"), QStringLiteral("New Window"),
                             QStringLiteral("Parent Frame"), QStringLiteral("Same Frame"),
                             QStringLiteral("Whole Page")});
        chkPageCache = Check("chkPageCache", QStringLiteral("Cache this Page"));
        chkNoFollow = Check("chkNoFollow", QStringLiteral("No Follow"));
        general->addRow(QStringLiteral("Page Type:"), cboPageClass);
        general->addRow(QStringLiteral("Page Target:"), cboTarget);
        general->addRow(QString(), chkPageCache);
        general->addRow(QString(), chkNoFollow);
        pcTechnical->addTab(TabGeneral, QStringLiteral("General"));

        TabAdvanced = Page("tsAdvanced");
        auto* advanced = new QFormLayout(TabAdvanced);
        edtJavascriptFile = Edit("edtJavascriptFile");
        chkIsSecurePage = Check("chkIsSecurePage", QStringLiteral("Is a Secure Page"));
        edtSecurePageUrl = Edit("edtSecurePageUrl");
        rgTemplate = Named(new QGroupBox(QStringLiteral("Page Template")), "rgTemplate");
        // The radios end up inside rgTemplate, so as sibling QRadioButtons they are mutually
        // exclusive and only one template can be checked.
        auto* radios = new QHBoxLayout(rgTemplate);
        rbTemplateNormal = Named(new QRadioButton(QStringLiteral("Normal")), "rbTemplateNormal");
        rbTemplateCustom = Named(new QRadioButton(QStringLiteral("Custom")), "rbTemplateCustom");
        rbTemplateNone = Named(new QRadioButton(QStringLiteral("None")), "rbTemplateNone");
        for (QRadioButton* r : {rbTemplateNormal, rbTemplateCustom, rbTemplateNone})
            radios->addWidget(r);
        // Normal is checked at start, and the custom template file box starts disabled alongside
        // it.
        rbTemplateNormal->setChecked(true);
        edtTemplate = Edit("edtTemplate");
        edtTemplate->setEnabled(false);
        advanced->addRow(QStringLiteral("Javascript File:"), edtJavascriptFile);
        advanced->addRow(QString(), chkIsSecurePage);
        advanced->addRow(QStringLiteral("Secure Domain:"), edtSecurePageUrl);
        // The group box takes a whole form row, spanning both columns.
        advanced->addRow(rgTemplate);
        advanced->addRow(QStringLiteral("Custom Template File:"), edtTemplate);
        pcTechnical->addTab(TabAdvanced, QStringLiteral("Advanced"));
    }

    // Access
    TabAccess = Page("tsAccess");
    {
        auto* v = new QVBoxLayout(TabAccess);
        lblAccess = Named(new QLabel, "lblAccess");
        chklstAccessGroups = Named(new QListWidget, "chklstAccessGroups");
        v->addWidget(lblAccess);
        v->addWidget(chklstAccessGroups, 1);
    }

    TabPageOptions = Page("tsPageOptions");
    {
        auto* v = new QVBoxLayout(TabPageOptions);
        frameOptions = Named(new TframeOptions(TabPageOptions), "frameOptions");
        v->addWidget(frameOptions);
    }
    TabHistory = Page("tsHistory");
    {
        auto* v = new QVBoxLayout(TabHistory);
        lblPageVersion = Named(new QLabel, "lblPageVersion");
        v->addWidget(lblPageVersion);
        // Zero rows and five columns; the rows come from the page's history.
        grdHistory = Named(new QTableWidget(0, 5), "grdHistory");
        grdHistory->setHorizontalHeaderLabels({QStringLiteral("Ver"), QStringLiteral("Created"),
                                               QStringLiteral("Created By"), QStringLiteral("Modified"),
                                               QStringLiteral("Modified By")});
        // The widths follow the header order: 35 for Ver, 125 for each date and 100 for each user.
        const int widths[] = {35, 125, 100, 125, 100};
        for (int c = 0; c < 5; ++c)
            grdHistory->setColumnWidth(c, widths[c]);
        // Compact rows of 16 pixels, with no row numbers.
        grdHistory->verticalHeader()->setDefaultSectionSize(16);
        grdHistory->verticalHeader()->hide();
        grdHistory->setSelectionBehavior(QAbstractItemView::SelectRows);
        // Two rows selected are two versions to compare.
        grdHistory->setSelectionMode(QAbstractItemView::ExtendedSelection);
        // The history is only for display; cells cannot be edited in place.
        grdHistory->setEditTriggers(QAbstractItemView::NoEditTriggers);
        v->addWidget(grdHistory, 1);
        auto* buttons = new QHBoxLayout;
        btnView = Named(new QPushButton(QStringLiteral("View")), "btnView");
        btnRevert = Named(new QPushButton(QStringLiteral("Revert")), "btnRevert");
        btnCompare = Named(new QPushButton(QStringLiteral("Compare")), "btnCompare");
        btnCompare->setToolTip(
            QStringLiteral("Compare two selected versions, or one with the text on screen"));
        // All three history buttons start disabled; nothing in this constructor enables them.
        for (QPushButton* b : {btnView, btnRevert, btnCompare}) {
            b->setEnabled(false);
            buttons->addWidget(b);
        }
        buttons->addStretch();
        v->addLayout(buttons);
    }

    // The order of this list is the order of the tabs on screen.
    const QList<QPair<QWidget*, QString>> tabs = {{TabContent, QStringLiteral("Content")},
                                                  {TabSupplementary, QStringLiteral("Supplementary")},
                                                  {TabLeftContent, QStringLiteral("Left Content")},
                                                  {TabRightContent, QStringLiteral("Right Content")},
                                                  {TabNavigation, QStringLiteral("Navigation")},
                                                  {TabTechnical, QStringLiteral("Technical")},
                                                  {TabAccess, QStringLiteral("Access")},
                                                  {TabPageOptions, QStringLiteral("Page Options")},
                                                  {TabHistory, QStringLiteral("History")}};
    for (const auto& [tab, caption] : tabs)
        addTab(tab, caption);

    // The live preview follows every field it shows.
    const auto changed = [this] { splContent->Changed(); };
    // Typing in the heading, toggling either side panel, editing any of the three editors or
    // changing a page option each calls Changed.
    connect(edtPageTitle, &QLineEdit::textChanged, this, changed);
    for (QCheckBox* c : {chkPageShowLeftContent, chkPageShowRightContent})
        connect(c, &QCheckBox::toggled, this, changed);
    for (TframeHtmlEdit* f : {htmlEditContent, htmlEditLeftContent, htmlEditRightContent})
        connect(f, &TframeHtmlEdit::Changed, this, changed);
    connect(frameOptions, &TframeOptions::OnChange, this, changed);
}

// Reads the controls afresh on every call and returns copies of their values, so the preview sees
// the text on screen and not the saved page.
TLivePageParts TPageTabs::LiveParts() const
{
    TLivePageParts parts;
    parts.Heading = edtPageTitle->text();
    parts.Content = htmlEditContent->Text();
    parts.ShowLeft = chkPageShowLeftContent->isChecked();
    parts.Left = htmlEditLeftContent->Text();
    parts.ShowRight = chkPageShowRightContent->isChecked();
    parts.Right = htmlEditRightContent->Text();
    parts.Options = frameOptions->Values();
    return parts;
}

void TPageTabs::SetTabShown(QWidget* tab, bool shown)
{
    // Unlike removing and reinserting a tab, setTabVisible leaves the tab at its index, so a tab
    // shown again returns to its old place.
    setTabVisible(indexOf(tab), shown);
}

void TPageTabs::ResetToFirstPages()
{
    // The outer tabs go back to Content and the Technical tabs go back to General.
    setCurrentIndex(0);
    pcTechnical->setCurrentIndex(0);
}
