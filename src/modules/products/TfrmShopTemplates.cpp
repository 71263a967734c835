/*
 * Lists the stored templates of one view type so the user can pick one to edit or delete. The
 * constructor reads the templates at once, so Choose needs no separate load. OK and a double-click
 * both go through TryAccept, which in delete mode asks a yes/no question naming the template.
 * Choose runs the dialog modally and returns the chosen line's id.
 */
#include "TfrmShopTemplates.h"

#include "TDialogParts.h"
#include "TModal.h"
#include "TProductCalls.h"
#include "TShopWindowParts.h"
#include "TStatusRun.h"
#include "TTextUtils.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmShopTemplates::TfrmShopTemplates(QWidget* parent, int hostId, TViewType view, bool deleting,
                                     TShowStatus& status)
    : QDialog(parent), Deleting(deleting)
{
    setObjectName(QStringLiteral("frmShopTemplates"));
    const bool list = view == TViewType::List;
    setWindowTitle((deleting ? QStringLiteral("Delete a ") : QStringLiteral("Edit a ")) +
                   (list ? QStringLiteral("List View Template") : QStringLiteral("Detail View Template")));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        list ? QStringLiteral("List View Templates") : QStringLiteral("Detail View Templates"), this));
    lstTemplates = new QListWidget(this);
    lstTemplates->setObjectName(QStringLiteral("lstTemplates"));
    layout->addWidget(lstTemplates, 1);
    btnOK = AddOkCancel(*this, *layout);

    {
        TStatusRun steps(status, QStringLiteral("Load Templates"), 1);
        const QString letter = TShopTemplateTokens::Letter(view);
        // Only templates whose view type matches the view's letter are listed.
        for (const TShopTemplateLine& t : TProductCalls::TemplateList(hostId))
            if (t.ViewType == letter) {
                auto* line = new QListWidgetItem(LineText(t.Name), lstTemplates);
                line->setData(Qt::UserRole, t.Id);
            }
        steps.Step();
    }
    // The first line starts selected, so OK is on whenever a template exists.
    if (lstTemplates->count() > 0)
        lstTemplates->setCurrentRow(0);
    btnOK->setEnabled(lstTemplates->count() > 0);
    connect(btnOK, &QPushButton::clicked, this, &TfrmShopTemplates::TryAccept);
    // A double-click is ignored while OK is off, that is, while the list is empty.
    connect(lstTemplates, &QListWidget::itemDoubleClicked, this, [this] {
        if (btnOK->isEnabled())
            TryAccept();
    });
    resize(320, 300);
}

int TfrmShopTemplates::TemplateId() const
{
    const QListWidgetItem* line = lstTemplates->currentItem();
    // Gives -1 with no current line, the same value Choose gives for a cancel.
    return line ? line->data(Qt::UserRole).toInt() : -1;
}

void TfrmShopTemplates::TryAccept()
{
    const QListWidgetItem* line = lstTemplates->currentItem();
    if (!line)
        return;
    if (Deleting &&
        !AskYesNo({Msg("000633a") + line->text() + Msg("000633b"), Msg("000634a"), Msg("000635a")}, true))
        return;
    accept();
}

int TfrmShopTemplates::Choose(QWidget* parent, int hostId, TViewType view, bool deleting, TShowStatus& status)
{
    TfrmShopTemplates dialog(parent, hostId, view, deleting, status);
    // Accepting always passes through TryAccept, which needs a current line, so an accepted dialog
    // gives a real id.
    if (ShowModal(dialog) != QDialog::Accepted)
        return -1;
    return dialog.TemplateId();
}
