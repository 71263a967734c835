/*
 * Asks for the name of a local form template. OK checks the name with NameError, asks before
 * overwriting a name that exists, and calls the write callback; the dialog is accepted only when
 * the callback returns true. Templates is a reference, so the object passed in must outlive the
 * dialog.
 */
#include "TfrmSaveAsTemplate.h"

#include "TDialogParts.h"
#include "TFormTemplates.h"
#include "TMessages.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSaveAsTemplate::TfrmSaveAsTemplate(QWidget* parent, const TFormTemplates& templates,
                                       std::function<bool(const QString&)> write)
    : QDialog(parent), Templates(templates), Write(std::move(write))
{
    setObjectName(QStringLiteral("frmSaveAsTemplate"));
    setWindowTitle(QStringLiteral("Save As a Form Designer Template"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Save As:"), this));
    edtSaveAs = new QLineEdit(this);
    edtSaveAs->setObjectName(QStringLiteral("edtSaveAs"));
    // Template names are limited to 60 characters.
    edtSaveAs->setMaxLength(60);
    edtSaveAs->setMinimumWidth(320);
    layout->addWidget(edtSaveAs);
    connect(AddOkCancel(*this, *layout), &QPushButton::clicked, this, &TfrmSaveAsTemplate::OkClicked);
}

QString TfrmSaveAsTemplate::Name() const
{
    return edtSaveAs->text();
}

void TfrmSaveAsTemplate::OkClicked()
{
    const QString name = Name();
    const QString error = TFormTemplates::NameError(name);
    if (!error.isEmpty()) {
        ShowError(error);
        // The focus goes back to the name so it can be corrected at once.
        edtSaveAs->setFocus();
        return;
    }
    // Answering no to the overwrite question keeps the dialog open for another name.
    if (Templates.Exists(name) &&
        !AskYesNo({MessageText(QStringLiteral("000175a")) + name + MessageText(QStringLiteral("000175b")) +
                       QStringLiteral("\r\n\r\n") + MessageText(QStringLiteral("000175c")),
                   MessageText(QStringLiteral("000176a")), MessageText(QStringLiteral("000177a"))},
                  true))
        return;
    // On a failed write the dialog stays open; the callback has already shown the error.
    if (Write(name))
        accept();
}
