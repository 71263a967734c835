#pragma once
// The page table of a paged list (the articles of a page, the products of a
// website): on which list page each record lies, as the service computes it,
// in list order.

#include <QString>
#include <QVector>

#include <utility>

class TRemoteDataSet;

class TPageInfo
{
public:
    void Clear() { Pairs.clear(); }
    void Add(int id, int page) { Pairs.append({id, page}); }
    // Empties the table, then takes idField and "pageNo" of every row.
    void Fill(TRemoteDataSet& rows, const QString& idField);
    int Count() const { return static_cast<int>(Pairs.size()); }

    // The page of the last pair with this id; -1 when the id is absent.
    int PageOf(int id) const;

    // Pages for count records at rowsPerPage each, rounded up; 0 for none.
    // Below 1 rows per page count as 1.
    static int PageCount(int count, int rowsPerPage);

private:
    QVector<std::pair<int, int>> Pairs;
};
