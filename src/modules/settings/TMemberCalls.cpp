/*
 * Wraps the member and member-group web calls. All but Groups open their own TfrmDataWebRqst on
 * the host, add parameters, execute one named procedure and read the reply's result set; Groups
 * reuses ReadAccessGroups. The save calls return a TSaveReply built from the reply's result text
 * and id. DeleteGroup returns the result text alone, and DeleteMember returns nothing.
 */
#include "TMemberCalls.h"

#include "TAccessGroups.h"
#include "TfrmDataWebRqst.h"

namespace {

QList<TMemberListItem> List(TfrmDataWebRqst& rq, const QString& idField, const QString& nameField)
{
    QList<TMemberListItem> items;
    // Reads one item per row of the result set until Eof.
    for (TRemoteDataSet& r = rq.Results(); !r.Eof(); r.Next())
        items.append({r.AsInteger(idField), r.AsString(nameField)});
    return items;
}

TSaveReply SaveReply(TfrmDataWebRqst& rq)
{
    // Both values come from the reply's current row.
    return {rq.Results().AsString(QStringLiteral("result")), rq.Results().AsInteger(QStringLiteral("id"))};
}

} // namespace

namespace TMemberCalls {

QList<TMemberListItem> Groups(int hostId)
{
    QList<TMemberListItem> groups;
    // Groups come from ReadAccessGroups rather than a web call of their own here.
    for (const TAccessGroup& group : ReadAccessGroups(hostId))
        groups.append({group.Id, group.Name});
    return groups;
}

QList<TMemberListItem> Members(int hostId, int groupId)
{
    TfrmDataWebRqst rq(hostId);
    rq.AddIntParam(QStringLiteral("groupId"), groupId);
    rq.Execute(QStringLiteral("getMembersList"));
    QList<TMemberListItem> members;
    // Each row gives the member's id, name and login count.
    for (TRemoteDataSet& r = rq.Results(); !r.Eof(); r.Next())
        members.append({r.AsInteger(QStringLiteral("members_membersId")),
                        r.AsString(QStringLiteral("memberName")), r.AsInteger(QStringLiteral("loginCount"))});
    return members;
}

QString GroupName(int hostId, int groupId)
{
    TfrmDataWebRqst rq(hostId);
    rq.AddIntParam(QStringLiteral("id"), groupId);
    rq.Execute(QStringLiteral("getMemberGroup"));
    return rq.Results().AsString(QStringLiteral("groupName"));
}

TSaveReply SaveGroup(int hostId, int groupId, const QString& name)
{
    TfrmDataWebRqst rq(hostId);
    rq.AddIntParam(QStringLiteral("id"), groupId);
    rq.AddStrParam(QStringLiteral("groupName"), name);
    rq.Execute(QStringLiteral("updateMemberGroup"));
    return SaveReply(rq);
}

QString DeleteGroup(int hostId, int groupId)
{
    TfrmDataWebRqst rq(hostId);
    rq.AddIntParam(QStringLiteral("id"), groupId);
    rq.Execute(QStringLiteral("deleteMemberGroup"));
    // The result text is returned for the caller to judge.
    return rq.Results().AsString(QStringLiteral("result"));
}

TMemberData Member(int hostId, int memberId)
{
    TfrmDataWebRqst rq(hostId);
    rq.AddIntParam(QStringLiteral("id"), memberId);
    rq.Execute(QStringLiteral("getMember"));
    const TRemoteDataSet& r = rq.Results();
    TMemberData m;
    // The id comes from the argument, not the reply; Password is not set here.
    m.Id = memberId;
    m.GroupId = r.AsInteger(QStringLiteral("members_groupsId"));
    m.Name = r.AsString(QStringLiteral("memberName"));
    m.Email = r.AsString(QStringLiteral("email"));
    m.LoginName = r.AsString(QStringLiteral("loginName"));
    m.PhoneHome = r.AsString(QStringLiteral("phoneHome"));
    m.PhoneBus = r.AsString(QStringLiteral("phoneBus"));
    m.PhoneMob = r.AsString(QStringLiteral("phoneMob"));
    m.LoginCount = r.AsInteger(QStringLiteral("loginCount"));
    return m;
}

TSaveReply SaveMember(int hostId, const TMemberData& m)
{
    TfrmDataWebRqst rq(hostId);
    rq.AddIntParam(QStringLiteral("id"), m.Id);
    rq.AddIntParam(QStringLiteral("members_groupsId"), m.GroupId);
    // Each entry holds a reference to a field of m, which lives through the loop, so no text is
    // copied into the table.
    const struct
    {
        const char* Name;
        const QString& Value;
    } texts[] = {{"memberName", m.Name},   {"email", m.Email},         {"loginName", m.LoginName},
                 {"password", m.Password}, {"phoneHome", m.PhoneHome}, {"phoneBus", m.PhoneBus},
                 {"phoneMob", m.PhoneMob}};
    for (const auto& t : texts)
        rq.AddStrParam(QLatin1String(t.Name), t.Value.trimmed());
    rq.AddIntParam(QStringLiteral("loginCount"), m.LoginCount);
    rq.Execute(QStringLiteral("updateMember"));
    return SaveReply(rq);
}

void DeleteMember(int hostId, int memberId)
{
    TfrmDataWebRqst rq(hostId);
    rq.AddIntParam(QStringLiteral("id"), memberId);
    rq.Execute(QStringLiteral("deleteMember"));
}

} // namespace TMemberCalls
