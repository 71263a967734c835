#pragma once
// One member: name, e-mail address, login name, password, phones, group and
// whether too many failed logins locked the member out. Read and saved with
// the change check of members. Id 0 adds a member.

#include "TLocking.h"
#include "TMemberCalls.h"
#include "TMemberRules.h"
#include "TSaveDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TShowStatus;

class TfrmPasswordUserProps : public TSaveDialog
{
    Q_OBJECT
public:
    // groups: the groups to choose from; groupId: the one chosen for a new
    // member.
    TfrmPasswordUserProps(QWidget* parent, int hostId, TShowStatus& status,
                          const QList<TMemberListItem>& groups, int memberId, int groupId);

    // For an existing member: remembers its change token and reads it. The
    // password boxes stay empty: the service never tells a password.
    void Load();
    // The member's id; after a save of a new member, the id it was given.
    int Id() const { return FId; }
    int LoginCount() const { return FLoginCount; }

    QLineEdit* edtName;
    QLineEdit* edtEmail;
    QLineEdit* edtLoginName;
    QLineEdit* edtPassword;
    QLineEdit* edtPasswordConfirm;
    QLineEdit* edtPhoneHome;
    QLineEdit* edtPhoneBus;
    QLineEdit* edtPhoneMob;
    QComboBox* cboGroup;
    QLabel* lblLockedOut;
    QPushButton* btnResetLockedOut;

protected:
    bool Save() override;

private:
    void ShowLockedOut();
    QWidget* FieldOf(TMemberField field) const;

    int HostId;
    TShowStatus& Status;
    int FId;
    int FLoginCount = 0;
    TLocking Locking;
};
