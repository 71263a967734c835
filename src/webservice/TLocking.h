#pragma once
// Change detection for records that several users may edit: remembers the
// change token the service had for a record when it was read, and tells
// before a save whether somebody else has saved it since.
//
// Areas are numbered from 0 by callers; the service knows them as area + 1.

#include <QString>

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

class TLocking
{
public:
    static constexpr const char* NoToken = "00000000000000000000";

    void Reset(int hostId);
    void Remember(int area, int recordId);
    bool ChangedByAnotherUser(int area, int recordId);

    int HostId() const { return FHostId; }
    const std::vector<TLockingRec>& Records() const { return Recs; }

private:
    int FHostId = 0;
    std::vector<TLockingRec> Recs;

    QString ReadLock(int areaId, int recordId) const;
    TLockingRec* Find(int areaId, int recordId);
};
