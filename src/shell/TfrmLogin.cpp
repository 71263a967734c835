/*
 * Builds a fixed-size login dialog that the caller fills with Setup before showing, and whose
 * LoginName, Password, Remember and RememberShown it reads after acceptance. Setup shows exactly
 * one of the two icons, chosen by alert. OK goes through OkClicked, which accepts only when both
 * fields have text. The size is fixed again after each Setup, because the message and the check
 * box change the size hint.
 */
#include "TfrmLogin.h"

#include "TDialogParts.h"
#include "TMessages.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

TfrmLogin::TfrmLogin(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Log in"));
    auto* v = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    imgInfo = new QLabel;
    imgInfo->setObjectName(QStringLiteral("imgInfo"));
    imgInfo->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    imgAlert = new QLabel;
    imgAlert->setObjectName(QStringLiteral("imgAlert"));
    imgAlert->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    lblMessage = new QLabel;
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    // Plain text keeps any markup in the message from being rendered.
    lblMessage->setTextFormat(Qt::PlainText);
    lblMessage->setMinimumWidth(300);
    top->addWidget(imgInfo, 0, Qt::AlignTop);
    top->addWidget(imgAlert, 0, Qt::AlignTop);
    top->addWidget(lblMessage, 1);
    v->addLayout(top);

    auto* form = new QFormLayout;
    edtLoginName = new QLineEdit;
    edtLoginName->setObjectName(QStringLiteral("edtLoginName"));
    edtLoginName->setMaxLength(255);
    edtPassword = new QLineEdit;
    edtPassword->setObjectName(QStringLiteral("edtPassword"));
    // QLineEdit cuts text to its maximum length, whether typed or set through setText, so a longer
    // password passed to Setup arrives shortened.
    edtPassword->setMaxLength(16);
    edtPassword->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Login Name:"), edtLoginName);
    form->addRow(QStringLiteral("Password:"), edtPassword);
    v->addLayout(form);
    chkRememberMe = new QCheckBox(QStringLiteral("Remember Me on this Computer"));
    chkRememberMe->setObjectName(QStringLiteral("chkRememberMe"));
    v->addWidget(chkRememberMe);

    connect(AddOkCancel(*this, *v), &QPushButton::clicked, this, &TfrmLogin::OkClicked);
    setFixedSize(sizeHint());
}

void TfrmLogin::Setup(const QString& message, bool alert, bool showRemember, bool remember,
                      const QString& loginName, const QString& password)
{
    lblMessage->setText(message);
    imgInfo->setVisible(!alert);
    imgAlert->setVisible(alert);
    chkRememberMe->setVisible(showRemember);
    chkRememberMe->setChecked(remember);
    edtLoginName->setText(loginName);
    // With a known login name the cursor starts in the password box; with an empty name it starts
    // in the name box.
    edtPassword->setText(password);
    (loginName.isEmpty() ? edtLoginName : edtPassword)->setFocus();
    setFixedSize(sizeHint());
}

QString TfrmLogin::LoginName() const
{
    return edtLoginName->text();
}

QString TfrmLogin::Password() const
{
    return edtPassword->text();
}

bool TfrmLogin::Remember() const
{
    return chkRememberMe->isChecked();
}

bool TfrmLogin::RememberShown() const
{
    // isHidden reflects only the explicit setVisible from Setup; isVisible would also be false
    // while the dialog itself is not shown, as after it has closed.
    return !chkRememberMe->isHidden();
}

void TfrmLogin::OkClicked()
{
    // The name is checked first, so with both fields empty only the name's error appears; focus
    // goes to the empty field and the dialog stays open.
    if (edtLoginName->text().isEmpty()) {
        ShowError(MessageText(QStringLiteral("000180a")));
        edtLoginName->setFocus();
        return;
    }
    if (edtPassword->text().isEmpty()) {
        ShowError(MessageText(QStringLiteral("000181a")));
        edtPassword->setFocus();
        return;
    }
    accept();
}
