#pragma once
// Pre-canned values of articles: reusable authors (kind 0) and values of the
// four custom fields (kinds 1 to 4), each list with one default. On the
// wire the item type is the kind + 1.

#include <QList>
#include <QString>

struct TPrecannedItem
{
    int Id = 0;
    QString Value;
    QString Name;
    bool IsDefault = false;
};

namespace TPrecannedCalls {

inline int ItemType(int kind)
{
    return kind + 1;
}

// "piArticlesGetPrecanned": the values of a kind in reply order.
QList<TPrecannedItem> List(int hostId, int kind);
// "piArticlesPrecannedGet": name and value of one.
TPrecannedItem Get(int hostId, int itemId);
// "piArticlesPrecannedEdit" (id 0 adds); the stored value's id.
int Edit(int hostId, int itemId, int kind, const QString& name, const QString& value);
void Delete(int hostId, int itemId);
void MakeDefault(int hostId, int itemId);

// Which of the values a list shows selected: the default, else the first;
// -1 for an empty list.
int IndexToSelect(const QList<TPrecannedItem>& items);

} // namespace TPrecannedCalls
