#include "TPageInfo.h"

#include "TRemoteDataSet.h"

#include <algorithm>
#include <climits>

namespace {

// A page table has a pair per record of the list, 100,000 and more: its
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

void TPageInfo::Fill(TRemoteDataSet& rows, const QString& idField)
{
    Pairs.clear();
    Pairs.reserve(rows.RecordCount());
    const QString page = QStringLiteral("pageNo");
    for (rows.First(); !rows.Eof(); rows.Next())
        Pairs.append({NumberOf(rows, idField), NumberOf(rows, page)});
}

int TPageInfo::PageOf(int id) const
{
    for (auto it = Pairs.crbegin(); it != Pairs.crend(); ++it)
        if (it->first == id)
            return it->second;
    return -1;
}

int TPageInfo::PageCount(int count, int rowsPerPage)
{
    if (count <= 0)
        return 0;
    rowsPerPage = std::max(1, rowsPerPage);
    return (count + rowsPerPage - 1) / rowsPerPage;
}
