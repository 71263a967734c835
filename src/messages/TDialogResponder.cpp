/*
 * Shows real dialogs for prompts: the Error and Info kinds go to a standard message box, and
 * Confirm and Alert go to the question dialog, which takes its Alert look from the kind.
 */
#include "TDialogResponder.h"

#include "TModal.h"
#include "TfrmDlgMessage.h"

#include <QApplication>
#include <QMessageBox>

namespace {

int ShowBox(const TMsgPrompt& prompt)
{
    const QString text = WithLineBreaks(prompt.Text);
    QMessageBox box(prompt.Kind == TMsgKind::Error ? QMessageBox::Critical : QMessageBox::Information,
                    QStringLiteral("Brisko Updating"), text, QMessageBox::Ok, QApplication::activeWindow());
    // Error texts can be a server's reply: show them as they are, never as markup.
    box.setTextFormat(Qt::PlainText);
    ShowModal(box);
    // A box has only OK, so its result is fixed.
    return QMessageBox::Ok;
}

int ShowQuestion(const TMsgPrompt& prompt)
{
    TfrmDlgMessage dialog;
    dialog.Setup(prompt.Kind == TMsgKind::Alert, prompt.Text, prompt.Buttons, prompt.DefaultButton);
    ShowModal(dialog);
    // An answer of zero is reported as MsgCancel.
    return dialog.Answer() != 0 ? dialog.Answer() : MsgCancel;
}

} // namespace

int TDialogResponder::Answer(const TMsgPrompt& prompt)
{
    // Only Error and Info return here; the question kinds leave the switch.
    switch (prompt.Kind) {
    case TMsgKind::Error:
    case TMsgKind::Info:
        return ShowBox(prompt);
    case TMsgKind::Confirm:
    case TMsgKind::Alert:
        break;
    }
    return ShowQuestion(prompt);
}
