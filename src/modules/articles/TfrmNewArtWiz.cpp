/*
 * Builds the "New Article" form and checks it when OK is pressed. The form holds title, slug,
 * author with an "Authors..." picker, date and time, and a full/partial RSS choice. The getters
 * read the widgets directly, so the caller reads them after the dialog is accepted. Confirm
 * accepts only when the title and the slug are both non-empty. Otherwise it shows an error and
 * moves focus to the first empty box.
 */
#include "TfrmNewArtWiz.h"

#include "TArticleDateTime.h"
#include "TDialogParts.h"
#include "TMessages.h"
#include "TSlugFollower.h"
#include "TfrmCustomPrecanned.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmNewArtWiz::TfrmNewArtWiz(QWidget* owner, int hostId, const TStyleMacros* styleMacros)
    : QDialog(owner), FHostId(hostId), FStyleMacros(styleMacros)
{
    setObjectName(QStringLiteral("frmNewArtWiz"));
    setWindowTitle(QStringLiteral("New Article"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // Each line edit is created with the dialog as its parent and given the object name passed in.
    const auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    edtTitle = edit("edtTitle");
    edtSlug = edit("edtSlug");
    edtAuthor = edit("edtAuthor");
    form->addRow(QStringLiteral("Title:"), edtTitle);
    form->addRow(QStringLiteral("Slug:"), edtSlug);
    auto* author = new QHBoxLayout;
    author->addWidget(edtAuthor, 1);
    auto* btnAuthors = new QPushButton(QStringLiteral("Authors..."), this);
    btnAuthors->setObjectName(QStringLiteral("btnAuthors"));
    // Keeps this button from becoming the button pressed by Enter when it has focus.
    btnAuthors->setAutoDefault(false);
    author->addWidget(btnAuthors);
    form->addRow(QStringLiteral("Author:"), author);
    dateTime = new TArticleDateTime(this);
    dateTime->Reset();
    form->addRow(QStringLiteral("Date Time:"), dateTime);
    auto* rss = new QHBoxLayout;
    rbRssFull = new QRadioButton(QStringLiteral("RSS Full Content"), this);
    rbRssFull->setObjectName(QStringLiteral("rbRssFull"));
    rbRssPartial = new QRadioButton(QStringLiteral("RSS Partial Content"), this);
    rbRssPartial->setObjectName(QStringLiteral("rbRssPartial"));
    // Full is checked at start, so RssContentFlag gives 0 unless the user picks partial.
    rbRssFull->setChecked(true);
    rss->addWidget(rbRssFull);
    rss->addWidget(rbRssPartial);
    rss->addStretch(1);
    form->addRow(QStringLiteral("RSS:"), rss);
    layout->addLayout(form);
    QPushButton* ok = AddOkCancel(*this, *layout);
    new TSlugFollower(*edtTitle, *edtSlug); // the slug box owns it
    connect(ok, &QPushButton::clicked, this, &TfrmNewArtWiz::Confirm);
    connect(btnAuthors, &QPushButton::clicked, this, [this] {
        RunSafely([this] {
            // Kind 0 is the authors list. An empty result, meaning nothing was chosen, leaves
            // whatever is already in the author box.
            const QString chosen =
                PickPrecanned(0, QStringLiteral("List - Authors"), this, FHostId, FStyleMacros);
            if (!chosen.isEmpty())
                edtAuthor->setText(chosen);
        });
    });
    resize(497, 153);
}

void TfrmNewArtWiz::SetAuthor(const QString& author)
{
    edtAuthor->setText(author);
}

QString TfrmNewArtWiz::Title() const
{
    return edtTitle->text();
}

QString TfrmNewArtWiz::Slug() const
{
    return edtSlug->text();
}

QString TfrmNewArtWiz::Author() const
{
    return edtAuthor->text();
}

QDateTime TfrmNewArtWiz::ItemDateTime() const
{
    return dateTime->DateTime();
}

int TfrmNewArtWiz::RssContentFlag() const
{
    // The two radio buttons share a parent, so at most one is checked; anything other than partial
    // counts as full, giving 0.
    return rbRssPartial->isChecked() ? 1 : 0;
}

void TfrmNewArtWiz::Confirm()
{
    // The title is checked before the slug, so when both are empty the title's error shows and the
    // title gets focus. Text made only of spaces passes as non-empty.
    if (edtTitle->text().isEmpty()) {
        ShowError(MessageText(QStringLiteral("000422a")));
        edtTitle->setFocus();
        return;
    }
    if (edtSlug->text().isEmpty()) {
        ShowError(MessageText(QStringLiteral("000423a")));
        edtSlug->setFocus();
        return;
    }
    accept();
}
