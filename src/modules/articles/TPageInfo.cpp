#include "TPageInfo.h"

#include "TEffectiveArticleOptions.h"
#include "TRemoteDataSet.h"

void TPageInfo::Fill(TRemoteDataSet& rows)
{
    Pairs.clear();
    Pairs.reserve(rows.RecordCount());
    const QString id = QStringLiteral("itemId"), page = QStringLiteral("pageNo");
    for (rows.First(); !rows.Eof(); rows.Next())
        Pairs.append({rows.AsInteger(id), rows.AsInteger(page)});
}

int TPageInfo::PageOf(int id) const
{
    for (auto it = Pairs.crbegin(); it != Pairs.crend(); ++it)
        if (it->first == id)
            return it->second;
    return -1;
}

int TPageInfo::PageCount(int maxRows) const
{
    if (maxRows < 1)
        maxRows = kDefaultPagingMaxRows;
    return (Count() + maxRows - 1) / maxRows;
}
