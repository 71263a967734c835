#pragma once
// The page table of a product list as the service computes it: which
// product falls on which page, in list order.

#include <QVector>

class TRemoteDataSet;

class TPageInfo
{
public:
    void Clear() { Pairs.clear(); }
    void Add(int productId, int pageNo) { Pairs.append({productId, pageNo}); }
    // The rows "productId", "pageNo" of a reply, in order.
    void Fill(TRemoteDataSet& reply);
    int Count() const { return static_cast<int>(Pairs.size()); }
    // The page of the last pair with the id; -1 when there is none.
    int PageOf(int productId) const;

    // Pages needed for count products at rowsPerPage each, rounded up; 0
    // for none.
    static int PageCount(int count, int rowsPerPage);

private:
    struct TPair
    {
        int ProductId;
        int PageNo;
    };
    QVector<TPair> Pairs;
};
