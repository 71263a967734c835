/*
 * Wraps the pre-canned value procedures. Each call builds its own request for the host, adds its
 * parameters, executes the named procedure and reads its reply. Kinds become wire item types
 * through ItemType, so callers pass 0 for authors and 1 to 4 for the custom fields.
 */
#include "TPrecannedCalls.h"

#include "TfrmDataWebRqst.h"

namespace TPrecannedCalls {

QList<TPrecannedItem> List(int hostId, int kind)
{
    TfrmDataWebRqst rq(hostId);
    rq.AddIntParam(QStringLiteral("itemType"), ItemType(kind));
    rq.Execute(QStringLiteral("piArticlesGetPrecanned"));
    QList<TPrecannedItem> items;
    // Reads the rows from where Results() stands to the end, keeping the reply's order.
    for (TRemoteDataSet& r = rq.Results(); !r.Eof(); r.Next())
        items.append({r.AsInteger(QStringLiteral("precannedItemId")), r.AsString(QStringLiteral("item")),
                      r.AsString(QStringLiteral("itemName")), r.AsBoolean(QStringLiteral("isDefault"))});
    return items;
}

TPrecannedItem Get(int hostId, int itemId)
{
    TfrmDataWebRqst rq(hostId);
    rq.AddIntParam(QStringLiteral("itemId"), itemId);
    rq.Execute(QStringLiteral("piArticlesPrecannedGet"));
    TPrecannedItem item;
    // The id comes from the argument, not the reply. IsDefault stays false because this reply is
    // not read for it.
    item.Id = itemId;
    // Both fields are read from the reply's current row, with no step through the rows.
    item.Name = rq.Results().AsString(QStringLiteral("itemName"));
    item.Value = rq.Results().AsString(QStringLiteral("item"));
    return item;
}

int Edit(int hostId, int itemId, int kind, const QString& name, const QString& value)
{
    TfrmDataWebRqst rq(hostId);
    rq.AddIntParam(QStringLiteral("itemId"), itemId);
    rq.AddIntParam(QStringLiteral("itemType"), ItemType(kind));
    rq.AddStrParam(QStringLiteral("itemName"), name);
    rq.AddStrParam(QStringLiteral("itemValue"), value);
    rq.Execute(QStringLiteral("piArticlesPrecannedEdit"));
    // With itemId 0, this is the id the new value was given.
    return rq.Results().AsInteger(QStringLiteral("id"));
}

void Delete(int hostId, int itemId)
{
    TfrmDataWebRqst rq(hostId);
    rq.AddIntParam(QStringLiteral("itemId"), itemId);
    rq.Execute(QStringLiteral("piArticlesPrecannedDelete"));
}

void MakeDefault(int hostId, int itemId)
{
    TfrmDataWebRqst rq(hostId);
    rq.AddIntParam(QStringLiteral("dfltItemId"), itemId);
    rq.Execute(QStringLiteral("piArticlesPrecannedMakeDefault"));
}

int IndexToSelect(const QList<TPrecannedItem>& items)
{
    // When several items are marked default, the first of them is selected.
    for (int i = 0; i < items.size(); ++i)
        if (items[i].IsDefault)
            return i;
    return items.isEmpty() ? -1 : 0;
}

} // namespace TPrecannedCalls
