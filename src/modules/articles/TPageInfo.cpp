#include "TPageInfo.h"

#include "TEffectiveArticleOptions.h"
#include "TRemoteDataSet.h"

#include <climits>

namespace {

// A page table has a pair per article of the page, 100,000 and more: its
// numbers are read from their bytes, without a text in between.
int NumberOf(const TRemoteDataSet& rows, const QString& name)
{
    const QByteArray bytes = rows.AsBytes(name);
    int n = 0;
    bool digits = !bytes.isEmpty();
    for (const char c : bytes) {
        if (c < '0' || c > '9' || n > (INT_MAX - 9) / 10) {
            digits = false;
            break;
        }
        n = n * 10 + (c - '0');
    }
    return digits ? n : rows.AsInteger(name); // anything else as any number is read
}

} // namespace

void TPageInfo::Fill(TRemoteDataSet& rows)
{
    Pairs.clear();
    Pairs.reserve(rows.RecordCount());
    const QString id = QStringLiteral("itemId"), page = QStringLiteral("pageNo");
    for (rows.First(); !rows.Eof(); rows.Next())
        Pairs.append({NumberOf(rows, id), NumberOf(rows, page)});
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
