#include "TAccessGroups.h"

#include "TfrmDataWebRqst.h"

QList<TAccessGroup> ReadAccessGroups(int hostId)
{
    TfrmDataWebRqst rq(hostId);
    rq.Execute(QStringLiteral("getMembersGroupList"));
    QList<TAccessGroup> groups;
    for (TRemoteDataSet& r = rq.Results(); !r.Eof(); r.Next())
        groups.append({r.AsInteger(QStringLiteral("members_groupsId")), r.AsString(QStringLiteral("groupName"))});
    return groups;
}
