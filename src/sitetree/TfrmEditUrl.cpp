/*
 * Builds the dialog that edits one existing page's own URL segment and checks it before closing.
 * The constructor keeps the page's parent URL, its level and its current segment. Confirm reads
 * the field through Segment and rejects the dialog when nothing changed. Otherwise it hands the
 * segment and its full path at that level to TPageUrlRules::Check, together with the website's
 * pages. A non-empty code is shown as a message and the dialog stays open; only an empty code
 * accepts.
 */
#include "TfrmEditUrl.h"

#include "TDialogParts.h"
#include "TMessages.h"
#include "TPageUrlRules.h"
#include "TUrlSegmentEdit.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmEditUrl::TfrmEditUrl(const TPageList& pages, const TPageProps& page, QWidget* parent)
    : QDialog(parent), Pages(pages), Parent(page.PageUrl()), Level(page.PageLevel),
      OldSegment(TPageUrlRules::OwnSegment(page))
{
    setObjectName(QStringLiteral("frmEditUrl"));
    setWindowTitle(QStringLiteral("Edit URL"));

    edtPageUrl = new TUrlSegmentEdit(this);
    edtPageUrl->setObjectName(QStringLiteral("edtPageUrl"));
    edtPageUrl->setText(OldSegment);
    lblNotice = new QLabel(QStringLiteral("Changing the URL on one page may affect the URLs of many pages.\n"
                                          "The changes will be made to all affected pages, including pending "
                                          "pages.\n"
                                          "The changes will take affect on saving this form."),
                           this);
    lblNotice->setObjectName(QStringLiteral("lblNotice"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Page URL"), edtPageUrl);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(lblNotice);
    btnOK = AddOkCancel(*this, *layout);
    // AddOkCancel returns only the OK button, so Cancel is found by its object name and relies on
    // that button being named btnCancel.
    btnCancel = findChild<QPushButton*>(QStringLiteral("btnCancel"));
    // OK goes to Confirm rather than straight to accept, so the dialog closes only after the URL
    // checks have passed.
    connect(btnOK, &QPushButton::clicked, this, &TfrmEditUrl::Confirm);
    edtPageUrl->setFocus();
}

QString TfrmEditUrl::Segment() const
{
    return edtPageUrl->text();
}

void TfrmEditUrl::Confirm()
{
    const QString segment = Segment();
    if (segment == OldSegment) {
        reject();
        return;
    }
    const QString code = TPageUrlRules::Check(segment, TPageUrlRules::PathAt(Parent, Level, segment), Pages,
                                              TPageUrlRules::EditUrlCodes);
    if (!code.isEmpty()) {
        ShowError(MessageText(code));
        // Focus goes back to the field so the user can correct the segment at once.
        edtPageUrl->setFocus();
        return;
    }
    accept();
}
