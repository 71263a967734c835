/*
 * Builds the frame shared by the name dialogs: a label tied to a line edit, a right-aligned
 * OK/Cancel row, and wiring so that each text change runs Reclean and OK runs TryAccept.
 * Subclasses supply CleanName, which is applied while the user types, and CheckName, which is
 * applied on OK. Refuse is how they report a problem and keep the dialog open.
 */
#include "TNameDialog.h"

#include "TMessages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TNameDialog::TNameDialog(const QString& caption, const QString& label, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(caption);
    lblName = new QLabel(label, this);
    lblName->setObjectName(QStringLiteral("lblName"));
    edtName = new QLineEdit(this);
    edtName->setObjectName(QStringLiteral("edtName"));
    lblName->setBuddy(edtName);
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblName);
    layout->addWidget(edtName);
    layout->addLayout(buttons);

    connect(edtName, &QLineEdit::textChanged, this, &TNameDialog::Reclean);
    connect(btnOk, &QPushButton::clicked, this, &TNameDialog::TryAccept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString TNameDialog::Name() const
{
    return edtName->text();
}

void TNameDialog::SetName(const QString& name)
{
    edtName->setText(name);
}

// The setText call below emits textChanged again, so this runs a second time on the cleaned text.
// An already clean text returns at once.
void TNameDialog::Reclean()
{
    const QString text = edtName->text();
    const QString cleaned = CleanName(text);
    if (cleaned == text)
        return;
    // Keep the caret where the user was typing rather than at the end.
    const int caret = static_cast<int>(CleanName(text.left(edtName->cursorPosition())).size());
    edtName->setText(cleaned);
    // min keeps the caret inside the new text in case cleaning the prefix alone gives more
    // characters than that part of the whole cleaned text.
    edtName->setCursorPosition(std::min(caret, static_cast<int>(cleaned.size())));
}

bool TNameDialog::Refuse(const QString& message)
{
    ShowError(message);
    edtName->setFocus();
    return false;
}

// Each showing starts with the whole name selected, so typing replaces the name that SetName
// filled in.
void TNameDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    edtName->setFocus();
    edtName->selectAll();
}

// Only a CheckName that returns true closes the dialog as accepted. A refusal leaves the dialog
// open with the user's text.
void TNameDialog::TryAccept()
{
    if (CheckName(edtName->text()))
        accept();
}
