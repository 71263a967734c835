/*
 * Runs a derived dialog's Save when OK is clicked and closes the dialog only when Save returns
 * true. An exception from Save is shown and recorded for SaveFailed, and the dialog stays open.
 */
#include "TSaveDialog.h"

#include "TDialogParts.h"
#include "TMessages.h"

#include <QBoxLayout>
#include <QPushButton>

TSaveDialog::TSaveDialog(QWidget* parent) : QDialog(parent) {}

void TSaveDialog::AddButtons(QBoxLayout& layout)
{
    btnOK = AddOkCancel(*this, layout);
    connect(btnOK, &QPushButton::clicked, this, [this] {
        try {
            if (Save())
                accept();
        } catch (const std::exception& e) {
            FSaveFailed = true;
            ShowException(e);
        }
    });
}

bool TSaveDialog::Refuse(const QString& message, QWidget* field)
{
    ShowError(message);
    field->setFocus();
    return false;
}
