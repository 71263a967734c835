/*
 * Lets the user choose one website from a list by typing part of its text. Each change of the find
 * text makes Refill rebuild the result list from FilterWebsites, storing each site's id in the
 * item's user role. UpdateOK keeps OK enabled only while a result is selected, and SelectedId
 * reads the stored id back. An event filter on the find field sends a plain Down arrow to the
 * list. When the field loses focus with nothing selected, the filter selects the first result, so
 * OK can be reached from the keyboard.
 */
#include "TfrmFindSite.h"

#include "TDialogParts.h"
#include "TTextUtils.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmFindSite::TfrmFindSite(std::vector<TWebsiteChoice> sites, QWidget* parent)
    : QDialog(parent), Sites(std::move(sites))
{
    setObjectName(QStringLiteral("frmFindSite"));
    setWindowTitle(QStringLiteral("Find Website"));

    edtFind = new QLineEdit(this);
    edtFind->setObjectName(QStringLiteral("edtFind"));
    auto* lblFind = new QLabel(QStringLiteral("Find:"), this);
    lblFind->setBuddy(edtFind);
    lstResults = new QListWidget(this);
    lstResults->setObjectName(QStringLiteral("lstResults"));
    auto* lblResults = new QLabel(QStringLiteral("Results:"), this);
    lblResults->setBuddy(lstResults);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblFind);
    layout->addWidget(edtFind);
    layout->addWidget(lblResults);
    layout->addWidget(lstResults, 1);
    btnOK = AddOkCancel(*this, *layout);
    btnCancel = findChild<QPushButton*>(QStringLiteral("btnCancel"));
    resize(360, 400);

    connect(edtFind, &QLineEdit::textChanged, this, &TfrmFindSite::Refill);
    connect(lstResults, &QListWidget::itemSelectionChanged, this, &TfrmFindSite::UpdateOK);
    // Accepts only with a selection, so the id read after closing is always one stored by Refill.
    connect(lstResults, &QListWidget::itemDoubleClicked, this, [this] {
        if (!lstResults->selectedItems().isEmpty())
            accept();
    });
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    edtFind->installEventFilter(this);

    // The first fill runs here with the empty find text, because no textChanged signal has fired
    // yet.
    Refill();
    edtFind->setFocus();
}

void TfrmFindSite::Refill()
{
    // Clearing drops any selection, and the UpdateOK call at the end then disables OK until a row
    // is chosen again.
    lstResults->clear();
    for (const TWebsiteChoice& site : FilterWebsites(Sites, edtFind->text())) {
        auto* item = new QListWidgetItem(LineText(site.Text), lstResults);
        item->setData(Qt::UserRole, site.Id);
    }
    UpdateOK();
}

void TfrmFindSite::UpdateOK()
{
    btnOK->setEnabled(!lstResults->selectedItems().isEmpty());
}

int TfrmFindSite::SelectedId() const
{
    const QList<QListWidgetItem*> selected = lstResults->selectedItems();
    return selected.isEmpty() ? 0 : selected.first()->data(Qt::UserRole).toInt();
}

bool TfrmFindSite::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtFind) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down &&
            static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
            lstResults->setFocus();
            // Returning true consumes the key, so the line edit does not handle the Down arrow as
            // well.
            return true;
        }
        // Selecting row 0 when focus leaves the field gives the list a selection, which enables OK
        // through itemSelectionChanged.
        if (event->type() == QEvent::FocusOut && lstResults->selectedItems().isEmpty() &&
            lstResults->count() > 0)
            lstResults->setCurrentRow(0);
    }
    return QDialog::eventFilter(watched, event);
}
