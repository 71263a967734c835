/*
 * Holds the product-to-page pairs of a list and answers which page a product is on. Also works out
 * the rounded-up page count for a product total.
 */
#include "TPageInfo.h"

#include "TRemoteDataSet.h"

#include <algorithm>

void TPageInfo::Fill(TRemoteDataSet& r)
{
    // Replaces all pairs, and reading starts from the reply's first row wherever its cursor stood.
    Pairs.clear();
    Pairs.reserve(r.RecordCount());
    const QString id = QStringLiteral("productId"), page = QStringLiteral("pageNo");
    for (r.First(); !r.Eof(); r.Next())
        Pairs.append({r.AsInteger(id), r.AsInteger(page)});
}

int TPageInfo::PageOf(int productId) const
{
    for (int i = static_cast<int>(Pairs.size()) - 1; i >= 0; --i)
        if (Pairs[i].ProductId == productId)
            return Pairs[i].PageNo;
    return -1;
}

int TPageInfo::PageCount(int count, int rowsPerPage)
{
    if (count <= 0)
        return 0;
    // Ceiling division with rowsPerPage raised to at least 1: 51 products at 25 rows give
    // (51+24)/25 = 3; rowsPerPage 0 puts one product on each page.
    rowsPerPage = std::max(1, rowsPerPage);
    return (count + rowsPerPage - 1) / rowsPerPage;
}
