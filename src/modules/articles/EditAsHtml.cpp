/*
 * Opens the HTML editor dialog on a memo's text and writes the edited text back into the memo only
 * when the dialog is accepted.
 */
#include "EditAsHtml.h"

#include "TModal.h"
#include "TfrmHtmlEdit.h"

#include <QPlainTextEdit>

bool EditMemoAsHtml(QWidget* owner, QPlainTextEdit& memo, int hostId, const TStyleMacros* styleMacros)
{
    TfrmHtmlEdit dialog(owner);
    dialog.setWindowTitle(QStringLiteral("Edit as HTML"));
    dialog.HostId = hostId;
    dialog.StyleMacros = styleMacros;
    dialog.Text = MemoText(memo);
    if (ShowModal(dialog) != QDialog::Accepted)
        return false;
    SetMemoText(memo, dialog.Text);
    return true;
}
