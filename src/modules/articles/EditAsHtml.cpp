#include "EditAsHtml.h"

#include "TModal.h"
#include "TfrmHtmlEdit.h"

#include <QPlainTextEdit>

QString MemoText(const QPlainTextEdit& memo)
{
    return memo.toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void SetMemoText(QPlainTextEdit& memo, const QString& text)
{
    memo.setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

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
