/*
 * Edits one multi-line value in a plain text area. The constructor fills it through SetMemoText
 * and Value reads it back through MemoText, so both directions go through the same pair of
 * helpers.
 */
#include "TfrmEditDefaultValue.h"

#include "TDialogParts.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmEditDefaultValue::TfrmEditDefaultValue(QWidget* parent, const QString& value) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEditDefaultValue"));
    setWindowTitle(QStringLiteral("Edit Default Value"));
    auto* layout = new QVBoxLayout(this);
    memDefaultValue = new QPlainTextEdit(this);
    memDefaultValue->setObjectName(QStringLiteral("memDefaultValue"));
    SetMemoText(*memDefaultValue, value);
    layout->addWidget(memDefaultValue);
    connect(AddOkCancel(*this, *layout), &QPushButton::clicked, this, &QDialog::accept);
    resize(420, 260);
}

QString TfrmEditDefaultValue::Value() const
{
    return MemoText(*memDefaultValue);
}
