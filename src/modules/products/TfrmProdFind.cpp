/*
 * Searches products by a typed part of their name or code and reports the id of the line the user
 * picks. The constructor wires the Find button to Find, which asks TProductCalls::Find and refills
 * the results, keeping each product's id on its line. OK is on only while the last search returned
 * lines, and ProductId reads the id back from the current line. The default button moves between
 * Find and OK, so Enter searches first and accepts once there are results.
 */
#include "TfrmProdFind.h"

#include "TDialogParts.h"
#include "TMessages.h"
#include "TProductCalls.h"
#include "TTextUtils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmProdFind::TfrmProdFind(QWidget* parent, int hostId, bool byCode, const QString& groupBy,
                           const QString& orderBy)
    : QDialog(parent), HostId(hostId), ByCode(byCode), GroupBy(groupBy), OrderBy(orderBy)
{
    setObjectName(QStringLiteral("frmProdFind"));
    setWindowTitle(QStringLiteral("Find"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* label =
        new QLabel(byCode ? QStringLiteral("Product Code:") : QStringLiteral("Product Name:"), this);
    label->setObjectName(QStringLiteral("lblFind"));
    row->addWidget(label);
    edtFind = new QLineEdit(this);
    edtFind->setObjectName(QStringLiteral("edtFind"));
    row->addWidget(edtFind, 1);
    btnFind = new QPushButton(QStringLiteral("&Find"), this);
    btnFind->setObjectName(QStringLiteral("btnFind"));
    btnFind->setAutoDefault(false);
    row->addWidget(btnFind);
    layout->addLayout(row);
    layout->addWidget(new QLabel(QStringLiteral("Results:"), this));
    lstResults = new QListWidget(this);
    lstResults->setObjectName(QStringLiteral("lstResults"));
    layout->addWidget(lstResults, 1);
    btnOK = AddOkCancel(*this, *layout);
    // Both start off: Find needs some text, and OK needs a found line.
    btnFind->setEnabled(false);
    btnOK->setEnabled(false);
    // Enter in the search box finds; once there are results it takes the
    // chosen one, until the search text changes again.
    btnFind->setDefault(true);
    connect(edtFind, &QLineEdit::textChanged, this, [this](const QString& text) {
        btnFind->setEnabled(!text.isEmpty());
        btnFind->setDefault(true);
    });
    // A failed search leaves no results and "OK" off; the dialog stays for
    // another try.
    connect(btnFind, &QPushButton::clicked, this, [this] { RunSafely([this] { Find(); }); });
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    // A double-click accepts only when the last search found something, so an empty or failed
    // search never closes the dialog.
    connect(lstResults, &QListWidget::itemDoubleClicked, this, [this] {
        if (btnOK->isEnabled())
            accept();
    });
    resize(380, 340);
}

void TfrmProdFind::Find()
{
    // The list is cleared before the call, so a search that throws leaves no lines from the
    // previous one.
    btnOK->setEnabled(false);
    btnFind->setDefault(true);
    lstResults->clear();
    const QList<TProductTexts::TFound> found =
        TProductCalls::Find(HostId, edtFind->text(), ByCode, GroupBy, OrderBy);
    for (const TProductTexts::TFound& f : found)
        (new QListWidgetItem(LineText(TProductTexts::FoundLine(f)), lstResults))->setData(Qt::UserRole, f.Id);
    if (lstResults->count() > 0) {
        // Choosing row 0 gives ProductId a value even when the user only presses Enter.
        lstResults->setCurrentRow(0);
        lstResults->setFocus();
        btnOK->setEnabled(true);
        // Enter now takes the chosen product.
        btnOK->setDefault(true);
    }
}

int TfrmProdFind::ProductId() const
{
    const QListWidgetItem* item = lstResults->currentItem();
    // With no current line the result is 0, the same as "nothing chosen".
    return item ? item->data(Qt::UserRole).toInt() : 0;
}
