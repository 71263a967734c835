/*
 * Lists the host's articles list templates in a modal dialog and returns the id of the one the
 * user confirms. Choose builds the dialog, fills it under a status step, shows it modally and then
 * reads ChosenId. Fill keeps each template's id in its item's user data, and Confirm reads it back
 * from the current item. In delete mode Confirm asks a yes/no question first, and a No leaves the
 * dialog open with nothing chosen.
 */
#include "TfrmArtsListTemplates.h"

#include "TArticlesListTemplate.h"
#include "TDialogParts.h"
#include "TMessages.h"
#include "TModal.h"
#include "TStatusSteps.h"
#include "TTextUtils.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmArtsListTemplates::TfrmArtsListTemplates(QWidget* owner, int hostId, bool deleteMode)
    : QDialog(owner), FHostId(hostId), FDeleteMode(deleteMode)
{
    setObjectName(QStringLiteral("frmArtsListTemplates"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Templates:"), this));
    lstTemplates = new QListWidget(this);
    lstTemplates->setObjectName(QStringLiteral("lstTemplates"));
    layout->addWidget(lstTemplates, 1);
    btnOK = AddOkCancel(*this, *layout);
    // OK stays disabled until Fill finds at least one template, so an empty list can only be
    // cancelled.
    btnOK->setEnabled(false);
    connect(btnOK, &QPushButton::clicked, this, &TfrmArtsListTemplates::Confirm);
    // A double-click passes the same check as OK, so it does nothing while the list is empty.
    connect(lstTemplates, &QListWidget::itemDoubleClicked, this, [this] {
        if (btnOK->isEnabled())
            Confirm();
    });
    resize(340, 300);
}

void TfrmArtsListTemplates::Fill()
{
    const auto entries = TArticlesListTemplate::List(FHostId);
    lstTemplates->clear();
    for (const auto& e : entries) {
        auto* item = new QListWidgetItem(LineText(e.Name), lstTemplates);
        item->setData(Qt::UserRole, e.Id);
    }
    btnOK->setEnabled(!entries.isEmpty());
    // Making row 0 current gives Confirm an item right away, so OK works without a click in the
    // list.
    if (!entries.isEmpty())
        lstTemplates->setCurrentRow(0);
}

void TfrmArtsListTemplates::Confirm()
{
    QListWidgetItem* item = lstTemplates->currentItem();
    if (!item)
        return;
    if (FDeleteMode &&
        !AskYesNo({MessageText(QStringLiteral("000693a")), MessageText(QStringLiteral("000694a")),
                   MessageText(QStringLiteral("000695a"))},
                  true))
        return;
    // The id comes from the item's user data set in Fill, not from its row.
    FChosenId = item->data(Qt::UserRole).toInt();
    accept();
}

int TfrmArtsListTemplates::Choose(QWidget* owner, int hostId, bool deleteMode, const QString& caption,
                                  TShowStatus& status)
{
    TfrmArtsListTemplates dialog(owner, hostId, deleteMode);
    dialog.setWindowTitle(caption);
    WithStatus(status, QStringLiteral("Load Templates"), 1, [&] {
        dialog.Fill();
        return true;
    });
    // Any result other than Accepted, closing the window included, gives -1, the same value
    // FChosenId starts with.
    if (ShowModal(dialog) != QDialog::Accepted)
        return -1;
    return dialog.ChosenId();
}
