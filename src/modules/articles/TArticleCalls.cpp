/*
 * Wraps the articles module's server procedures, one function per procedure: each builds a
 * TfrmDataWebRqst for the host, adds named parameters, runs Execute with the procedure's name and
 * reads named columns from the reply. Single-value replies are read from the row Results stands
 * on; list replies are walked with Eof and Next into a QList in reply order. Nothing is cached and
 * each call makes its own request. Nothing here catches exceptions, so whatever Execute raises
 * reaches the caller.
 */
#include "TArticleCalls.h"

#include "TPageInfo.h"
#include "TfrmDataWebRqst.h"

namespace TArticleCalls {

int GetHeader(int hostId, int pageThreadId, QString* description)
{
    TfrmDataWebRqst rq(hostId);
    rq.AddIntParam(QStringLiteral("pageThreadId"), pageThreadId);
    rq.Execute(QStringLiteral("piArticlesGetHeader"));
    const int id = rq.Results().AsInteger(QStringLiteral("headerId"));
    // The description is read only when the caller passes somewhere to put it.
    if (description)
        *description = rq.Results().AsString(QStringLiteral("description"));
    return id;
}

void GetCount(int hostId, int headerId, int maxRows, TPageInfo& pages)
{
    TfrmDataWebRqst rq(hostId);
    rq.AddIntParam(QStringLiteral("headerId"), headerId);
    rq.AddIntParam(QStringLiteral("maxRows"), maxRows);
    rq.Execute(QStringLiteral("piArticlesGetCount2"));
    // The page table is filled from the reply, keyed on its itemId column.
    pages.Fill(rq.Results(), QStringLiteral("itemId"));
}

QList<TArticleItem> GetItems(int hostId, int headerId, int offset, int maxRows)
{
    TfrmDataWebRqst rq(hostId);
    rq.AddIntParam(QStringLiteral("headerId"), headerId);
    rq.AddIntParam(QStringLiteral("offset"), offset);
    rq.AddIntParam(QStringLiteral("maxRows"), maxRows);
    rq.Execute(QStringLiteral("piArticlesGetItems3"));
    QList<TArticleItem> items;
    // The loop advances Results in place through a reference, so the reply's rows are consumed
    // once.
    for (TRemoteDataSet& r = rq.Results(); !r.Eof(); r.Next())
        items.append(TArticleItem::FromRow(r));
    return items;
}

TArticleRecord GetItem(int hostId, int itemId)
{
    TfrmDataWebRqst rq(hostId);
    rq.AddIntParam(QStringLiteral("itemId"), itemId);
    rq.Execute(QStringLiteral("piArticlesGetItem"));
    // The record is read from whatever row Results stands on after Execute.
    return TArticleRecord::FromRow(rq.Results());
}

void SaveHeader(int hostId, int pageThreadId, const QString& description)
{
    TfrmDataWebRqst rq(hostId);
    rq.AddIntParam(QStringLiteral("pageThreadId"), pageThreadId);
    rq.AddStrParam(QStringLiteral("description"), description);
    rq.Execute(QStringLiteral("piArticlesSaveHeader"));
}

QList<TArticlePage> ArtsPages(int hostId)
{
    TfrmDataWebRqst rq(hostId);
    rq.Execute(QStringLiteral("piArticlesGetArtsPages"));
    QList<TArticlePage> pages;
    for (TRemoteDataSet& r = rq.Results(); !r.Eof(); r.Next())
        pages.append({r.AsInteger(QStringLiteral("headerId")), r.AsString(QStringLiteral("menuTitle"))});
    return pages;
}

QList<TArticlePage> ResultPages(int hostId)
{
    TfrmDataWebRqst rq(hostId);
    rq.Execute(QStringLiteral("piArticlesSearchGetResultPages"));
    QList<TArticlePage> pages;
    for (TRemoteDataSet& r = rq.Results(); !r.Eof(); r.Next())
        pages.append({r.AsInteger(QStringLiteral("pageThreadId")), r.AsString(QStringLiteral("pageUrl"))});
    return pages;
}

QString GetDefaultAuthor(int hostId)
{
    TfrmDataWebRqst rq(hostId);
    rq.Execute(QStringLiteral("piArticlesGetDefaultAuthor"));
    // The default author comes back in a column named item.
    return rq.Results().AsString(QStringLiteral("item"));
}

int SaveItem(int hostId, const TArticleSaveKeys& keys, const TArticleRecord& a)
{
    TfrmDataWebRqst rq(hostId);
    rq.AddStrParam(QStringLiteral("menuTitle"), keys.MenuTitle);
    rq.AddIntParam(QStringLiteral("pageThreadId"), keys.PageThreadId);
    rq.AddBoolParam(QStringLiteral("publish"), keys.Publish);
    rq.AddIntParam(QStringLiteral("masterRecordItemId"), keys.MasterItemId);
    rq.AddIntParam(QStringLiteral("actualRecordItemId"), keys.ActualItemId);
    rq.AddIntParam(QStringLiteral("headerId"), keys.HeaderId);
    rq.AddStrParam(QStringLiteral("title"), a.Title);
    rq.AddStrParam(QStringLiteral("slug"), a.Slug);
    rq.AddStrParam(QStringLiteral("content"), a.Content);
    // CustomField[0] to [3] go out as customField1 to customField4.
    for (int i = 0; i < 4; ++i)
        rq.AddStrParam(QStringLiteral("customField%1").arg(i + 1), a.CustomField[i]);
    rq.AddStrParam(QStringLiteral("tagwords"), a.Tagwords);
    rq.AddDateTimeParam(QStringLiteral("itemDateTime"), a.ItemDateTime);
    rq.AddStrParam(QStringLiteral("author"), a.Author);
    rq.AddIntParam(QStringLiteral("rssContentFlag"), a.RssContentFlag);
    rq.Execute(QStringLiteral("piArticlesSaveItem2"));
    // The server's id for the saved article is returned.
    return rq.Results().AsInteger(QStringLiteral("id"));
}

void DeleteItem(int hostId, int itemId)
{
    TfrmDataWebRqst rq(hostId);
    rq.AddIntParam(QStringLiteral("itemId"), itemId);
    rq.Execute(QStringLiteral("piArticlesDeleteItem"));
}

QList<TItemDetails> FindItems(int hostId, const QString& word, TFindIn where, const QDateTime& from,
                              const QDateTime& to)
{
    TfrmDataWebRqst rq(hostId);
    rq.AddStrParam(QStringLiteral("findWord"), word);
    // The search target goes as its enum number: Title 1, Content 2, Author 3, DateRange 4.
    rq.AddIntParam(QStringLiteral("findId"), static_cast<int>(where));
    // Both dates are sent whatever the search target is.
    rq.AddDateTimeParam(QStringLiteral("fromDate"), from);
    rq.AddDateTimeParam(QStringLiteral("toDate"), to);
    rq.Execute(QStringLiteral("piArticlesFindItem"));
    QList<TItemDetails> found;
    for (TRemoteDataSet& r = rq.Results(); !r.Eof(); r.Next())
        found.append({r.AsInteger(QStringLiteral("itemId")), r.AsDateTime(QStringLiteral("itemDateTime")),
                      r.AsString(QStringLiteral("title")), r.AsString(QStringLiteral("author")),
                      r.AsString(QStringLiteral("content")), r.AsInteger(QStringLiteral("pageThreadId")),
                      r.AsString(QStringLiteral("menuTitle"))});
    return found;
}

} // namespace TArticleCalls
