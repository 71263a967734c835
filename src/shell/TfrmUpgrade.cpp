/*
 * Builds the upgrade notice in one of two forms. Required has a warning icon and text saying
 * Cancel closes the program; Available has an information icon and text saying the program runs
 * on. MessageOf is static, so a form's text is available without building the dialog. The
 * constructor lays out the icon beside the wrapped message, above the row AddOkCancel adds, and
 * the button it returns accepts the dialog.
 */
#include "TfrmUpgrade.h"

#include "TDialogParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

QString TfrmUpgrade::MessageOf(TForm form)
{
    // Any form other than Required gets the Available text.
    if (form == Required)
        return QStringLiteral(
                   "Your current version of Brisko Updating is not compatible with the current version of "
                   "the Brisko Updating Web Service. you will need to upgrade to the latest version.") +
               QStringLiteral("\n\n") +
               QStringLiteral(
                   "Click OK to commence the upgrade. Clicking Cancel will cause Brisko Updating to close "
                   "without attempting the upgrade.");
    return QStringLiteral(
               "There is a new version of Brisko Updating available now. It is recommended you upgrade now "
               "to get all the benefit of the latest features.") +
           QStringLiteral("\n\n") +
           QStringLiteral(
               "Click OK to commence the upgrade. Clicking Cancel will allow Brisko Updating to run without "
               "attempting the upgrade.");
}

TfrmUpgrade::TfrmUpgrade(QWidget* parent, TForm form) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmUpgrade"));
    setWindowTitle(form == Required ? QStringLiteral("Upgrade Required")
                                    : QStringLiteral("Upgrade Available"));
    auto* v = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    imgIcon = new QLabel;
    imgIcon->setObjectName(form == Required ? QStringLiteral("imgAlert") : QStringLiteral("imgInfo"));
    imgIcon->setPixmap(
        style()
            ->standardIcon(form == Required ? QStyle::SP_MessageBoxWarning : QStyle::SP_MessageBoxInformation)
            .pixmap(32, 32));
    lblMessage = new QLabel(MessageOf(form));
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    // The minimum width keeps the wrapped message from collapsing into a narrow column.
    lblMessage->setMinimumWidth(380);
    top->addWidget(imgIcon, 0, Qt::AlignTop);
    top->addWidget(lblMessage, 1);
    v->addLayout(top);
    connect(AddOkCancel(*this, *v), &QPushButton::clicked, this, &QDialog::accept);
}
