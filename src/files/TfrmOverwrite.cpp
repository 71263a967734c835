/*
 * Builds a question box with an icon, the wrapped message and four buttons. Each button stores its
 * TOverwriteAnswer in FAnswer before closing the dialog: Cancel closes through reject and the
 * others through accept. Closing the window any other way leaves FAnswer at its initial
 * OverwriteCancel, so a caller only needs to read Answer() after ShowModal.
 */
#include "TfrmOverwrite.h"

#include "TMessages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TfrmOverwrite::TfrmOverwrite(const QString& message, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOverwrite"));
    setWindowTitle(QStringLiteral("Confirm"));
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    lblMessage = new QLabel(WithLineBreaks(message), this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    lblMessage->setMinimumWidth(320);

    // One factory makes all four buttons, and only the captured answer tells them apart. Storing
    // the answer before accept or reject makes it readable once the modal loop returns.
    const auto button = [this](const char* caption, const char* name, int answer) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, [this, answer] {
            FAnswer = answer;
            if (answer == OverwriteCancel)
                reject();
            else
                accept();
        });
        return b;
    };
    btnYes = button("&Yes", "btnYes", OverwriteYes);
    btnYesToAll = button("Yes to &All", "btnYesToAll", OverwriteYesToAll);
    btnNo = button("&No", "btnNo", OverwriteNo);
    btnCancel = button("Cancel", "btnCancel", OverwriteCancel);
    // Yes is the default, so Enter overwrites this one file without turning on Yes to All.
    btnYes->setDefault(true);

    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addWidget(lblMessage, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {btnYes, btnYesToAll, btnNo, btnCancel})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
}
