/*
 * Runs the login sequence. The saved options choose the first step: a forced dialog, a first
 * login, an automatic login or a plain prompt. After that, login calls alternate with the dialog
 * until one succeeds, the user cancels, or MaxRetries retries have failed. A success writes the
 * name and password used back to the user options.
 */
#include "TLoginProcedure.h"

#include "TMessages.h"
#include "TModal.h"
#include "TUserOptions.h"
#include "TfrmLogin.h"

bool TLoginProcedure::Ask(const QString& message, bool alert, bool showRemember, QString& name,
                          QString& password)
{
    // Options are read fresh for each dialog, so the remember box starts from the saved choice.
    TUserOptions options;
    options.Load();
    TfrmLogin dialog(Parent);
    dialog.Setup(message, alert, showRemember, options.AutoLogin, name, password);
    if (ShowModal(dialog) != QDialog::Accepted)
        return false;
    name = dialog.LoginName();
    password = dialog.Password();
    if (showRemember) {
        // The choice counts at once, whatever the login call then answers.
        options.Load();
        options.AutoLogin = dialog.Remember();
        options.Save();
    }
    return true;
}

TLoginOutcome TLoginProcedure::Run(bool forceDialog)
{
    TUserOptions options;
    options.Load();
    QString name = options.LoginName;
    QString password = options.LoginPassword;
    TLoginOutcome outcome;

    // Reloads the options rather than using the copy read at the start, and changes only the login
    // name and password.
    auto succeed = [&](const TCurrentUser& user) {
        TUserOptions o;
        o.Load();
        o.LoginName = name;
        o.LoginPassword = password;
        o.Save();
        outcome.Kind = TLoginOutcome::LoggedIn;
        outcome.User = user;
        return outcome;
    };

    QString message;
    bool showRemember = false;
    if (forceDialog) {
        // The saved password is never offered when the dialog is forced.
        password.clear();
        message = QStringLiteral("Please enter your login name and password");
    } else if (name.isEmpty()) {
        password.clear();
        message = QStringLiteral(
            "This appears to be your first log in to Brisko Updating Please enter your assigned "
            "login and password");
        // Only the first-login prompt offers the remember box; every later dialog passes false.
        showRemember = true;
    } else if (options.AutoLogin) {
        // A saved login that the service rejects is wiped, so the dialog then opens with empty
        // fields.
        if (const auto user = CallUserLogin(name, password))
            return succeed(*user);
        name.clear();
        password.clear();
        message = QStringLiteral(
            "Your current log in is now invalid. Please log in again with your new log in details");
    } else {
        password.clear();
        message = QStringLiteral("Please log in");
    }

    // Cancel here returns Cancelled, the outcome's default Kind.
    if (!Ask(message, false, showRemember, name, password))
        return outcome;
    // retry counts the failed calls so far. With MaxRetries at 5 there are at most six login calls
    // (retry 0 to 5), each one preceded by a dialog.
    for (int retry = 0;; ++retry) {
        if (const auto user = CallUserLogin(name, password))
            return succeed(*user);
        // The check comes after the call, so the last credentials entered are still tried before
        // giving up.
        if (retry == MaxRetries) {
            ShowError(MessageText(QStringLiteral("000183a")) + QStringLiteral("Brisko Updating") +
                      MessageText(QStringLiteral("000183b")));
            outcome.Kind = TLoginOutcome::TooManyFails;
            return outcome;
        }
        // Retries use the alert style and never show the remember box.
        if (!Ask(QStringLiteral(
                     "The Password or LoginName are not valid. Please check your login and password and try "
                     "again"),
                 true, false, name, password))
            return outcome;
    }
}
