/*
 * Keeps, per host, the change token the service gave for each record and compares fresh tokens
 * against it. Tokens are read with a "readLock" request, either at once (ReadLock) or as a call
 * added to a TCallGroup, whose callback runs when the group runs. Every public method takes the
 * caller's area and adds one; the private helpers take the service's area number. Keep holds at
 * most one entry per area and record, replacing the token of an entry already there.
 */
#include "TLocking.h"

#include "TCallGroup.h"
#include "TfrmDataWebRqst.h"

#include <utility>

namespace {

// Both the immediate and the grouped read send these same two parameters; areaId is already the
// service's number.
void AddLockParams(TfrmDataWebRqst& rq, int areaId, int recordId)
{
    rq.AddIntParam(QStringLiteral("areaId"), areaId);
    rq.AddIntParam(QStringLiteral("recordId"), recordId);
}

QString LockUidOf(TfrmDataWebRqst& rq)
{
    return rq.Results().AsString(QStringLiteral("lockUid"));
}

} // namespace

// Kept tokens belong to the earlier host, so all of them go.
void TLocking::Reset(int hostId)
{
    FHostId = hostId;
    Recs.clear();
}

// Blocks until the request has run.
QString TLocking::ReadLock(int areaId, int recordId) const
{
    TfrmDataWebRqst rq(FHostId);
    AddLockParams(rq, areaId, recordId);
    rq.Execute(QStringLiteral("readLock"));
    return LockUidOf(rq);
}

void TLocking::AddReadLock(TCallGroup& group, int areaId, int recordId,
                           std::function<void(const QString& uid)> read) const
{
    // group.Add hands back the request it will run, so the parameters go onto that request; read
    // is called with the token only when the group runs it.
    AddLockParams(group.Add(FHostId, QStringLiteral("readLock"),
                            [read = std::move(read)](TfrmDataWebRqst& rq) { read(LockUidOf(rq)); }),
                  areaId, recordId);
}

// Returns a pointer into Recs that push_back may invalidate. Keep leaves at most one match.
TLockingRec* TLocking::Find(int areaId, int recordId)
{
    for (auto it = Recs.rbegin(); it != Recs.rend(); ++it)
        if (it->AreaId == areaId && it->RecordId == recordId)
            return &*it;
    return nullptr;
}

void TLocking::Keep(const TLockingRec& token)
{
    if (TLockingRec* rec = Find(token.AreaId, token.RecordId))
        rec->LockUid = token.LockUid;
    else
        Recs.push_back(token);
}

// A record never remembered is compared with NoToken.
bool TLocking::Differs(int areaId, int recordId, const QString& uid)
{
    const TLockingRec* rec = Find(areaId, recordId);
    return uid != (rec ? rec->LockUid : QLatin1String(NoToken));
}

void TLocking::Remember(int area, int recordId)
{
    // For example, LockArea::Article (9) is sent as areaId 10.
    const int areaId = area + 1;
    Keep({areaId, recordId, ReadLock(areaId, recordId)});
}

void TLocking::Remember(int area, int recordId, const QString& lockUid)
{
    Keep({area + 1, recordId, lockUid});
}

bool TLocking::ChangedByAnotherUser(int area, int recordId)
{
    const int areaId = area + 1;
    return Differs(areaId, recordId, ReadLock(areaId, recordId));
}

void TLocking::ReadToken(TCallGroup& group, TLockTokens& tokens, int area, int recordId) const
{
    const int areaId = area + 1;
    // Only tokens.Read grows here; Recs stays unchanged until Remember(tokens). tokens must
    // outlive the group's run.
    AddReadLock(group, areaId, recordId,
                [&tokens, areaId, recordId](const QString& uid) { tokens.Read.push_back({areaId, recordId, uid}); });
}

void TLocking::Told(TLockTokens& tokens, int area, int recordId, const QString& lockUid)
{
    tokens.Read.push_back({area + 1, recordId, lockUid});
}

void TLocking::Remember(const TLockTokens& tokens)
{
    for (const TLockingRec& token : tokens.Read)
        Keep(token);
}

void TLocking::Remember(TCallGroup& group, int area, int recordId)
{
    const int areaId = area + 1;
    // Captures this, so this TLocking must outlive the group's run.
    AddReadLock(group, areaId, recordId, [this, areaId, recordId](const QString& uid) {
        Keep({areaId, recordId, uid});
    });
}

void TLocking::ChangedByAnotherUser(TCallGroup& group, int area, int recordId, bool& changed)
{
    const int areaId = area + 1;
    AddReadLock(group, areaId, recordId, [this, &changed, areaId, recordId](const QString& uid) {
        changed = Differs(areaId, recordId, uid);
    });
}
