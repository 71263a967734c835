/*
 * Builds the single-field layout: an optional word-wrapped note, the labelled edit in a form row,
 * then the buttons that AddButtons adds.
 */
#include "TFieldDialog.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TFieldDialog::TFieldDialog(QWidget* parent, const QString& objectName, const QString& caption,
                           const QString& label, const char* fieldName, int maxLength, const QString& note)
    : TSaveDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    auto* v = new QVBoxLayout(this);
    if (!note.isEmpty()) {
        auto* text = new QLabel(note, this);
        text->setObjectName(QStringLiteral("lblNote"));
        text->setWordWrap(true);
        v->addWidget(text);
    }
    auto* form = new QFormLayout;
    edtField = new QLineEdit(this);
    edtField->setObjectName(QLatin1String(fieldName));
    // Zero or a negative length leaves the edit's own limit in place.
    if (maxLength > 0)
        edtField->setMaxLength(maxLength);
    edtField->setMinimumWidth(280);
    form->addRow(label, edtField);
    v->addLayout(form);
    AddButtons(*v);
}
