/*
 * Builds the article editor's controls and moves an article record into and out of them. The
 * constructor lays out the title and slug rows, the Content tab with the live preview split and
 * its corner button, and the Supplementary grid, then wires each control's edits to Changed.
 * Prepare stores the host id and style macros that the pickers and HTML dialogs read, so it runs
 * before they are used. Show and Collect are the two directions of one record, and the slug
 * follower ties the slug to the title until the user types into the slug box.
 */
#include "TframeArticle.h"

#include "EditAsHtml.h"
#include "TArticleDateTime.h"
#include "TCurrentEditor.h"
#include "TLiveSplit.h"
#include "TMessages.h"
#include "TSlugFollower.h"
#include "TSourceEdit.h"
#include "TTextUtils.h"
#include "TframeHtmlEdit.h"
#include "TfrmCustomPrecanned.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TframeArticle::TframeArticle(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frameArticle"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* top = new QFormLayout;
    edtTitle = new QLineEdit(this);
    edtTitle->setObjectName(QStringLiteral("edtTitle"));
    edtSlug = new QLineEdit(this);
    edtSlug->setObjectName(QStringLiteral("edtSlug"));
    top->addRow(QStringLiteral("Title:"), edtTitle);
    top->addRow(QStringLiteral("Slug:"), edtSlug);
    layout->addLayout(top);

    pgcArticle = new QTabWidget(this);
    pgcArticle->setObjectName(QStringLiteral("pgcArticle"));
    htmlEditContent = new TframeHtmlEdit;
    htmlEditContent->setObjectName(QStringLiteral("htmlEditContent"));
    // The page's content editor has the same name under the same website:
    // each keeps a crash backup of its own.
    SetBackupName(*htmlEditContent, QStringLiteral("frmArts.htmlEditContent"));
    // The live split reads the heading from the title box and the body from the content editor, so
    // edits to both are connected to its Changed below.
    splContent = new TLiveSplit(
        htmlEditContent, *htmlEditContent->Editor(),
        [this] {
            TLivePageParts parts;
            parts.Heading = edtTitle->text();
            parts.Content = htmlEditContent->Text();
            return parts;
        },
        pgcArticle);
    pgcArticle->addTab(splContent, QStringLiteral("Content"));
    btnLivePreview = new QToolButton(pgcArticle);
    btnLivePreview->setObjectName(QStringLiteral("btnLivePreview"));
    btnLivePreview->setText(QStringLiteral("Live Preview"));
    btnLivePreview->setToolTip(QStringLiteral(
        "Show the article beside its editor as the website shows it, following every edit (Ctrl+F12)"));
    btnLivePreview->setCheckable(true);
    btnLivePreview->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F12));
    pgcArticle->setCornerWidget(btnLivePreview);
    // Turning the preview on switches to the Content tab (index 0), where the split is.
    connect(btnLivePreview, &QToolButton::toggled, this, [this](bool on) {
        splContent->SetOn(on);
        if (on)
            pgcArticle->setCurrentIndex(0);
    });
    // Keeps the button in step when the split toggles itself. setChecked with an unchanged state
    // raises no toggled, so this does not loop.
    connect(splContent, &TLiveSplit::Toggled, btnLivePreview, &QToolButton::setChecked);
    connect(edtTitle, &QLineEdit::textChanged, splContent, &TLiveSplit::Changed);
    connect(htmlEditContent, &TframeHtmlEdit::Changed, splContent, &TLiveSplit::Changed);

    auto* supplementary = new QWidget(pgcArticle);
    supplementary->setObjectName(QStringLiteral("tabSupplementary"));
    auto* grid = new QGridLayout(supplementary);
    edtAuthor = new QLineEdit(supplementary);
    edtAuthor->setObjectName(QStringLiteral("edtAuthor"));
    auto* btnAuthors = new QPushButton(QStringLiteral("Authors..."), supplementary);
    btnAuthors->setObjectName(QStringLiteral("btnAuthors"));
    grid->addWidget(new QLabel(QStringLiteral("Author:"), supplementary), 0, 0);
    grid->addWidget(edtAuthor, 0, 1);
    grid->addWidget(btnAuthors, 0, 2);
    dateTime = new TArticleDateTime(supplementary);
    grid->addWidget(new QLabel(QStringLiteral("Date Time:"), supplementary), 1, 0);
    grid->addWidget(dateTime, 1, 1, 1, 2);
    auto* rss = new QHBoxLayout;
    rbRssFull = new QRadioButton(QStringLiteral("RSS Full Content"), supplementary);
    rbRssFull->setObjectName(QStringLiteral("rbRssFull"));
    rbRssPartial = new QRadioButton(QStringLiteral("RSS Partial Content"), supplementary);
    rbRssPartial->setObjectName(QStringLiteral("rbRssPartial"));
    rss->addWidget(rbRssFull);
    rss->addWidget(rbRssPartial);
    rss->addStretch(1);
    grid->addWidget(new QLabel(QStringLiteral("RSS:"), supplementary), 2, 0);
    grid->addLayout(rss, 2, 1, 1, 2);
    // Custom field i sits on grid row 3 + i, between the RSS row (2) and the tag words row (7).
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::number(i + 1);
        lblCustom[i] = new QLabel(supplementary);
        lblCustom[i]->setObjectName(QStringLiteral("lblCustom") + n);
        memCustom[i] = new QPlainTextEdit(supplementary);
        memCustom[i]->setObjectName(QStringLiteral("memCustom") + n);
        memCustom[i]->setTabChangesFocus(true);
        btnCustomHtml[i] = new QPushButton(QStringLiteral("HTML"), supplementary);
        btnCustomHtml[i]->setObjectName(QStringLiteral("btnCustomHtml") + n);
        btnCustomPick[i] = new QPushButton(QStringLiteral("..."), supplementary);
        btnCustomPick[i]->setObjectName(QStringLiteral("btnCustomPick") + n);
        auto* buttons = new QVBoxLayout;
        buttons->addWidget(btnCustomHtml[i]);
        buttons->addWidget(btnCustomPick[i]);
        buttons->addStretch(1);
        grid->addWidget(lblCustom[i], 3 + i, 0, Qt::AlignTop);
        grid->addWidget(memCustom[i], 3 + i, 1);
        grid->addLayout(buttons, 3 + i, 2);
        connect(memCustom[i], &QPlainTextEdit::textChanged, this, &TframeArticle::Changed);
        connect(btnCustomHtml[i], &QPushButton::clicked, this, [this, i] {
            // Each button's lambda holds its own copy of i, so each button opens its own memo.
            RunSafely([&] { EditMemoAsHtml(window(), *memCustom[i], FHostId, FStyleMacros); });
        });
        connect(btnCustomPick[i], &QPushButton::clicked, this,
                [this, i] { RunSafely([&] { PickCustom(i); }); });
    }
    edtTagWords = new QLineEdit(supplementary);
    edtTagWords->setObjectName(QStringLiteral("edtTagWords"));
    grid->addWidget(new QLabel(QStringLiteral("Tag Words: "), supplementary), 7, 0);
    grid->addWidget(edtTagWords, 7, 1, 1, 2);
    pgcArticle->addTab(supplementary, QStringLiteral("Supplementary"));
    layout->addWidget(pgcArticle, 1);

    Follower = new TSlugFollower(*edtTitle, *edtSlug);
    // Read when the title changes, so the window can fill the title without the slug being
    // rewritten. An unset Loading counts as not loading.
    Follower->Suspended = [this] { return Loading && Loading(); };
    for (QLineEdit* e : {edtTitle, edtSlug, edtAuthor, edtTagWords})
        connect(e, &QLineEdit::textChanged, this, &TframeArticle::Changed);
    connect(dateTime, &TArticleDateTime::Changed, this, &TframeArticle::Changed);
    // The two RSS buttons share a parent and so exclude each other. Checking either one toggles
    // rbRssFull, so this one connection covers both.
    connect(rbRssFull, &QRadioButton::toggled, this, &TframeArticle::Changed);
    connect(btnAuthors, &QPushButton::clicked, this, [this] { RunSafely([this] { PickAuthor(); }); });
    connect(htmlEditContent, &TframeHtmlEdit::PluginCustomClick, this, &TframeArticle::InsertMoreTag);
    // Comes after the Toggled connection, so any Toggled raised while applying the remembered
    // state already reaches the button.
    splContent->ApplyRemembered();
}

void TframeArticle::Prepare(int hostId, const TStyleMacros* styleMacros)
{
    FHostId = hostId;
    FStyleMacros = styleMacros;
    htmlEditContent->Init(hostId, styleMacros, true);
    // The lookup can answer null, and the "More" captions are set only when the button is found.
    // Its width is the caption's text width plus 10 pixels.
    if (QToolButton* more = htmlEditContent->Button(QStringLiteral("btnPluginCustom"))) {
        more->setToolTip(QStringLiteral("Insert \"More\" tag"));
        more->setText(QStringLiteral("More"));
        more->setMinimumWidth(more->fontMetrics().horizontalAdvance(more->text()) + 10);
    }
}

void TframeArticle::ApplyCustomNames(const std::array<QString, 4>& names)
{
    for (int i = 0; i < 4; ++i) {
        // A field without a name hides its label, memo and both buttons. Show and Collect still
        // move its memo's text.
        const bool used = !names[i].isEmpty();
        lblCustom[i]->setText(LineText(names[i]));
        for (QWidget* w :
             std::initializer_list<QWidget*>{lblCustom[i], memCustom[i], btnCustomHtml[i], btnCustomPick[i]})
            w->setVisible(used);
    }
}

void TframeArticle::Show(const TArticleRecord& a)
{
    // Single-line boxes take a bounded text: a broken reply must not stall
    // the window.
    edtTitle->setText(LineText(a.Title));
    edtSlug->setText(LineText(a.Slug));
    htmlEditContent->SetText(a.Content);
    for (int i = 0; i < 4; ++i)
        SetMemoText(*memCustom[i], a.CustomField[i]);
    edtTagWords->setText(LineText(a.Tagwords));
    edtAuthor->setText(LineText(a.Author));
    dateTime->SetDateTime(a.ItemDateTime);
    SetRssContentFlag(a.RssContentFlag);
    // Set after the title and slug are filled: an article without a slug follows later title
    // edits, and one with a slug keeps it.
    Follower->SetFollowing(a.Slug.isEmpty());
    // Refreshed last, so the preview shows the filled title and content together.
    splContent->Refresh();
}

// A flag of 1 checks "partial" and any other value checks "full". Collect writes 0 for full, so
// flags other than 0 and 1 come back as 0.
void TframeArticle::SetRssContentFlag(int flag)
{
    (flag == 1 ? rbRssPartial : rbRssFull)->setChecked(true);
}

TArticleRecord TframeArticle::Collect() const
{
    TArticleRecord a;
    a.Title = edtTitle->text();
    a.Slug = edtSlug->text();
    a.Content = htmlEditContent->Text();
    for (int i = 0; i < 4; ++i)
        a.CustomField[i] = MemoText(*memCustom[i]);
    a.Tagwords = edtTagWords->text();
    a.ItemDateTime = dateTime->DateTime();
    a.Author = edtAuthor->text();
    a.RssContentFlag = rbRssPartial->isChecked() ? 1 : 0;
    return a;
}

void TframeArticle::InsertMoreTag()
{
    // Refuses a second tag anywhere in the content and shows message 000353a instead of inserting.
    if (htmlEditContent->Text().contains(MoreTag())) {
        ShowError(MessageText(QStringLiteral("000353a")));
        return;
    }
    htmlEditContent->InsertText(MoreTag(), 0);
    // The focus goes back to the editor so that typing continues after the insert.
    htmlEditContent->Editor()->setFocus();
}

void TframeArticle::PickAuthor()
{
    const QString chosen =
        PickPrecanned(0, QStringLiteral("List - Authors"), window(), FHostId, FStyleMacros);
    // An empty pick leaves the author unchanged.
    if (!chosen.isEmpty())
        edtAuthor->setText(chosen);
}

void TframeArticle::PickCustom(int field)
{
    const QString chosen =
        PickPrecanned(field + 1, lblCustom[field]->text(), window(), FHostId, FStyleMacros);
    if (!chosen.isEmpty())
        SetMemoText(*memCustom[field], chosen);
}
