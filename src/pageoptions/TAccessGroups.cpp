/*
 * Reads the website's member groups with the "getMembersGroupList" request, either at once or as
 * one call of a TCallGroup, and turns each reply row into an id and a name.
 */
#include "TAccessGroups.h"

#include "TCallGroup.h"
#include "TfrmDataWebRqst.h"

namespace {

QList<TAccessGroup> GroupsOf(TRemoteDataSet& rows)
{
    QList<TAccessGroup> groups;
    // The loop advances the caller's dataset itself, from its current row to the end.
    for (TRemoteDataSet& r = rows; !r.Eof(); r.Next())
        groups.append({r.AsInteger(QStringLiteral("members_groupsId")), r.AsString(QStringLiteral("groupName"))});
    return groups;
}

} // namespace

QList<TAccessGroup> ReadAccessGroups(int hostId)
{
    TfrmDataWebRqst rq(hostId);
    rq.Execute(QStringLiteral("getMembersGroupList"));
    return GroupsOf(rq.Results());
}

void ReadAccessGroups(TCallGroup& group, int hostId, QList<TAccessGroup>& groups)
{
    group.Add(hostId, QStringLiteral("getMembersGroupList"),
              [&groups](TfrmDataWebRqst& rq) { groups = GroupsOf(rq.Results()); });
}
