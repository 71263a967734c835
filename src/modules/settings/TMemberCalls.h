#pragma once
// The web-service calls of members and member groups. Lists and records are
// read whole before they are returned; failures are the request's
// exceptions.

#include <QList>
#include <QString>

struct TMemberListItem
{
    int Id = 0;
    QString Name;
    // A member's failed logins (TMemberData::LockedOut); 0 for groups and
    // from a service that does not list them.
    int LoginCount = 0;
};

// A member as "getMember" gives it and "updateMember" takes it; the
// password is only ever sent.
struct TMemberData
{
    int Id = 0;
    int GroupId = 0;
    QString Name;
    QString Email;
    QString LoginName;
    QString Password;
    QString PhoneHome;
    QString PhoneBus;
    QString PhoneMob;
    int LoginCount = 0;

    // Members with more failed logins than this are locked out.
    static constexpr int MostFailedLogins = 12;
    bool LockedOut() const { return LoginCount > MostFailedLogins; }
};

// What a save answered: its "result" and the record's id afterwards.
struct TSaveReply
{
    QString Result;
    int Id = 0;
};

namespace TMemberCalls {

QList<TMemberListItem> Groups(int hostId);
QList<TMemberListItem> Members(int hostId, int groupId);

QString GroupName(int hostId, int groupId);
TSaveReply SaveGroup(int hostId, int groupId, const QString& name);
// "OK", or the service's refusal (the group still has members).
QString DeleteGroup(int hostId, int groupId);

TMemberData Member(int hostId, int memberId);
// Every text is sent with its leading and trailing blanks removed.
TSaveReply SaveMember(int hostId, const TMemberData& member);
void DeleteMember(int hostId, int memberId);

} // namespace TMemberCalls
