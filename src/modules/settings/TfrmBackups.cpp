/*
 * A one-field dialog for the backup address. Address trims what was typed, and Save refuses the
 * address when it is empty or is not an e-mail address.
 */
#include "TfrmBackups.h"

#include "TMessages.h"
#include "TTextUtils.h"

#include <QLineEdit>

TfrmBackups::TfrmBackups(QWidget* parent)
    : TFieldDialog(parent, QStringLiteral("frmBackups"), QStringLiteral("Backup"),
                   QStringLiteral("Email Address:"), "edtEmail", 255,
                   QStringLiteral("Zip website (excluding images and resource files) and email a copy to:"))
{
}

void TfrmBackups::SetAddress(const QString& address)
{
    Field()->setText(address);
}

QString TfrmBackups::Address() const
{
    return Field()->text().trimmed();
}

bool TfrmBackups::Save()
{
    const QString address = Address();
    QString error;
    if (address.isEmpty())
        error = MessageText(QStringLiteral("000453a"));
    else if (!IsEmailAddress(address))
        error = address + MessageText(QStringLiteral("000454a"));
    // Returns true when no error was found; otherwise Refuse shows the error, focuses the field
    // and returns false.
    return error.isEmpty() || Refuse(error, Field());
}
