#pragma once
// One entry of an articles window's list.

#include <QDateTime>
#include <QList>
#include <QString>

class TRemoteDataSet;

struct TArticleItem
{
    int ItemId = 0;
    bool HasPending = false;
    int PendingRecordId = 0;
    int IconIndex = 1; // 0 has a pending version, 2 dated in the future, 1 otherwise
    QString DateText;  // "dd/mm/yyyy hh:mm:ss"
    QString Title;

    // The record the editor loads and saves: the pending version when there
    // is one.
    int ActualId() const { return HasPending ? PendingRecordId : ItemId; }

    // One row of "piArticlesGetItems3".
    static TArticleItem FromRow(const TRemoteDataSet& row);
};

// The index of the last entry with the article id; -1 when there is none.
int IndexOfItem(const QList<TArticleItem>& items, int itemId);
