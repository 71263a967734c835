#pragma once
// The login dialog: a message beside an information or alert icon, the
// login name and password, and, on a first login, "Remember Me on this
// Computer".

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;

class TfrmLogin : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmLogin(QWidget* parent);

    // alert: the icon of a failed attempt instead of the information icon.
    void Setup(const QString& message, bool alert, bool showRemember, bool remember, const QString& loginName,
               const QString& password);

    QString LoginName() const;
    QString Password() const;
    bool Remember() const;
    bool RememberShown() const;

    QLabel* lblMessage;
    QLabel* imgInfo;
    QLabel* imgAlert;
    QLineEdit* edtLoginName;
    QLineEdit* edtPassword;
    QCheckBox* chkRememberMe;

private:
    void OkClicked();
};
