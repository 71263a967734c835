#pragma once
// Change detection for records that several users may edit: remembers the
// change token the service had for a record when it was read, and tells
// before a save whether somebody else has saved it since.
//
// Areas are numbered from 0 by callers; the service knows them as area + 1.

#include <QString>

#include <functional>
#include <vector>

struct TLockingRec
{
    int AreaId = 0; // as sent to the service
    int RecordId = 0;
    QString LockUid;
};

// Named areas, as callers pass them (the service sees each plus one).
namespace LockArea {
enum : int {
    Page = 0,
    SiteOptions = 1,
    SiteTree = 2,
    SiteCss = 3,
    MemberGroup = 4,
    Member = 5,
    AnalyticsCode = 6,
    ArticlesOptions = 7,
    ArticlesHeader = 8,
    Article = 9,
    Product = 10,
    Form = 11,
    CustomPhp = 12,
    ShopConfig = 13,
    PageProducts = 14,
    ProductPageTemplate = 15,
    ProductTemplate = 16,
    ProductSearch = 17,
    ArticlesPrecanned = 19,
    ArticlesListTemplate = 20,
    ArticlesSearch = 21,
};
}

class TCallGroup;

// Tokens read for later: kept aside until what they guard is read too, so
// that a failed read never leaves a token newer than the data on screen.
struct TLockTokens
{
    std::vector<TLockingRec> Read;
};

class TLocking
{
public:
    static constexpr const char* NoToken = "00000000000000000000";

    void Reset(int hostId);
    void Remember(int area, int recordId);
    // A token the service told in the reply of a save: no call.
    void Remember(int area, int recordId, const QString& lockUid);
    bool ChangedByAnotherUser(int area, int recordId);

    // The same, as calls of a group, each independent of the others.
    // ReadToken fills tokens once the group ran; Remember(tokens) keeps them.
    void ReadToken(TCallGroup& group, TLockTokens& tokens, int area, int recordId) const;
    // A token the service told with the record's data: kept aside as one
    // read would be, without a call.
    static void Told(TLockTokens& tokens, int area, int recordId, const QString& lockUid);
    void Remember(const TLockTokens& tokens);
    // The token is remembered as soon as its own call succeeded.
    void Remember(TCallGroup& group, int area, int recordId);
    // changed is set once the group ran (it must live until then).
    void ChangedByAnotherUser(TCallGroup& group, int area, int recordId, bool& changed);

    int HostId() const { return FHostId; }
    const std::vector<TLockingRec>& Records() const { return Recs; }

private:
    int FHostId = 0;
    std::vector<TLockingRec> Recs;

    QString ReadLock(int areaId, int recordId) const;
    void AddReadLock(TCallGroup& group, int areaId, int recordId,
                     std::function<void(const QString& uid)> read) const;
    TLockingRec* Find(int areaId, int recordId);
    void Keep(const TLockingRec& token);
    bool Differs(int areaId, int recordId, const QString& uid);
};
