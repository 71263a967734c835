#pragma once
// The page table of a paged list: on which list page each article lies, as
// "piArticlesGetCount2" answers it (article id, page number), in list order.

#include <QVector>

#include <utility>

class TRemoteDataSet;

class TPageInfo
{
public:
    void Clear() { Pairs.clear(); }
    // Empties the table, then takes "itemId" and "pageNo" of every row.
    void Fill(TRemoteDataSet& rows);
    void Add(int id, int page) { Pairs.append({id, page}); }
    int Count() const { return static_cast<int>(Pairs.size()); }

    // The page of the last pair with this id; -1 when the id is absent.
    int PageOf(int id) const;
    // The whole number of pages of maxRows articles, plus one for a rest;
    // maxRows below 1 counts as 25.
    int PageCount(int maxRows) const;

private:
    QVector<std::pair<int, int>> Pairs;
};
