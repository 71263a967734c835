/*
 * Builds the shared OK and Cancel row with both buttons owned by the dialog and pushed right by a
 * leading stretch; only Cancel is connected here.
 */
#include "TDialogParts.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

QPushButton* AddOkCancel(QDialog& dialog, QBoxLayout& layout)
{
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    // The OK button also takes Enter while it has the focus.
    ok->setAutoDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    layout.addLayout(row);
    return ok;
}
