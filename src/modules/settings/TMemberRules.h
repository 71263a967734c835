#pragma once
// The rules of the member and group dialogs apart from their controls: the
// checks before a save and what the service's answer to a save means.

#include <QString>
#include <QStringList>

#include <optional>

// A member as the dialog holds it, texts as typed.
struct TMemberInput
{
    int GroupId = 0; // 0: no group chosen
    QString Name;
    QString Email;
    QString LoginName;
    QString Password;
    QString PasswordConfirm;
};

// The field a failed check or a refused save points at.
enum class TMemberField { Group, Name, Email, Password };

struct TMemberFailure
{
    QString Message;
    TMemberField Field;
};

// The first check the member fails, in the order the user is told, or none.
// An empty password passes: an existing member then keeps the stored one.
std::optional<TMemberFailure> CheckMember(const TMemberInput& member);
// "000080a" for an empty group name; the taken-name message when one of the
// other groups has the name in any mix of capitals, as members' e-mail
// addresses are compared; else none.
std::optional<QString> CheckGroupName(const QString& name, const QStringList& otherGroups = {});

// A member's line in the Passwording window's list: the name, bounded
// (MaxLineText), and " (locked out)" after it when the member has more
// failed logins than TMemberData::MostFailedLogins; an overlong name is cut
// so that the mark still shows.
QString MemberListLine(const QString& name, int loginCount);

// What a save's "result" means: saved, or the message to show with the
// dialog kept open for correction. A result nobody knows is not taken for
// a save: it is shown, and the dialog stays.
struct TSaveOutcome
{
    bool Saved = false;
    QString Message;
};
TSaveOutcome GroupSaveOutcome(const QString& result, const QString& groupName);
TSaveOutcome MemberSaveOutcome(const QString& result, const TMemberInput& member);
