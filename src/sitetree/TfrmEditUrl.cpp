#include "TfrmEditUrl.h"

#include "TMessages.h"
#include "TPageUrlRules.h"
#include "TUrlSegmentEdit.h"

#include <QFormLayout>
#include <QHBoxLayout>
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
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnOK, &QPushButton::clicked, this, &TfrmEditUrl::Confirm);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Page URL"), edtPageUrl);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(lblNotice);
    layout->addLayout(buttons);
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
        edtPageUrl->setFocus();
        return;
    }
    accept();
}
