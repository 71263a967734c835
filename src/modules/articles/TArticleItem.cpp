/*
 * Builds list entries from service rows and finds an entry by article id.
 */
#include "TArticleItem.h"

#include "TRemoteDataSet.h"

TArticleItem TArticleItem::FromRow(const TRemoteDataSet& row)
{
    TArticleItem item;
    item.ItemId = row.AsInteger(QStringLiteral("itemId"));
    item.HasPending = row.AsBoolean(QStringLiteral("hasPending"));
    item.PendingRecordId = row.AsInteger(QStringLiteral("pendingRecordId"));
    const bool future = row.AsBoolean(QStringLiteral("isFuture"));
    // A pending version outranks a future date: a row with both gets icon 0.
    item.IconIndex = item.HasPending ? 0 : future ? 2 : 1;
    item.DateText =
        row.AsDateTime(QStringLiteral("itemDateTime")).toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    item.Title = row.AsString(QStringLiteral("title"));
    return item;
}

int IndexOfItem(const QList<TArticleItem>& items, int itemId)
{
    // Searching from the end makes a duplicated id give its last index.
    for (int i = items.size() - 1; i >= 0; --i)
        if (items[i].ItemId == itemId)
            return i;
    return -1;
}
