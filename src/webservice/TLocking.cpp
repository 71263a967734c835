#include "TLocking.h"

#include "TfrmDataWebRqst.h"

void TLocking::Reset(int hostId)
{
    FHostId = hostId;
    Recs.clear();
}

QString TLocking::ReadLock(int areaId, int recordId) const
{
    TfrmDataWebRqst rq(FHostId);
    rq.AddIntParam(QStringLiteral("areaId"), areaId);
    rq.AddIntParam(QStringLiteral("recordId"), recordId);
    rq.Execute(QStringLiteral("readLock"));
    return rq.Results().AsString(QStringLiteral("lockUid"));
}

TLockingRec* TLocking::Find(int areaId, int recordId)
{
    for (auto it = Recs.rbegin(); it != Recs.rend(); ++it)
        if (it->AreaId == areaId && it->RecordId == recordId)
            return &*it;
    return nullptr;
}

void TLocking::Remember(int area, int recordId)
{
    const int areaId = area + 1;
    const QString uid = ReadLock(areaId, recordId);
    if (TLockingRec* rec = Find(areaId, recordId))
        rec->LockUid = uid;
    else
        Recs.push_back({areaId, recordId, uid});
}

bool TLocking::ChangedByAnotherUser(int area, int recordId)
{
    const int areaId = area + 1;
    const QString uid = ReadLock(areaId, recordId);
    const TLockingRec* rec = Find(areaId, recordId);
    return uid != (rec ? rec->LockUid : QLatin1String(NoToken));
}
