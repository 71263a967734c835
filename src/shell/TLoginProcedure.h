#pragma once
// Logging in: the remembered credentials and automatic login, the login
// dialog with its checks, and the retries after wrong credentials.

#include "TLoginCalls.h"

class QWidget;

struct TLoginOutcome
{
    enum TKind {
        LoggedIn,
        Cancelled,   // the user cancelled a dialog
        TooManyFails // the fifth retry failed too: the program closes
    };
    TKind Kind = Cancelled;
    TCurrentUser User;
};

class TLoginProcedure
{
public:
    static constexpr int MaxRetries = 5;

    explicit TLoginProcedure(QWidget* dialogParent) : Parent(dialogParent) {}

    // forceDialog: always ask (Login As), without the remember box.
    TLoginOutcome Run(bool forceDialog);

private:
    QWidget* Parent;

    // Shows the dialog; false when cancelled.
    bool Ask(const QString& message, bool alert, bool showRemember, QString& name, QString& password);
};
