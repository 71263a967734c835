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
    QString shown = value;
    memDefaultValue->setPlainText(shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    layout->addWidget(memDefaultValue);
    connect(AddOkCancel(*this, *layout), &QPushButton::clicked, this, &QDialog::accept);
    resize(420, 260);
}

QString TfrmEditDefaultValue::Value() const
{
    return memDefaultValue->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}
