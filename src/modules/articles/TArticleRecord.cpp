/*
 * Fills an article record from the service's item row or with a new article's starting values.
 */
#include "TArticleRecord.h"

#include "TRemoteDataSet.h"

TArticleRecord TArticleRecord::FromRow(const TRemoteDataSet& row)
{
    TArticleRecord r;
    r.Title = row.AsString(QStringLiteral("title"));
    r.Slug = row.AsString(QStringLiteral("slug"));
    r.Content = row.AsString(QStringLiteral("content"));
    for (int i = 0; i < 4; ++i)
        r.CustomField[i] = row.AsString(QStringLiteral("customField%1").arg(i + 1));
    r.Tagwords = row.AsString(QStringLiteral("tagwords"));
    r.ItemDateTime = row.AsDateTime(QStringLiteral("itemDateTime"));
    r.Author = row.AsString(QStringLiteral("author"));
    r.RssContentFlag = row.AsInteger(QStringLiteral("rssContentFlag"));
    return r;
}

TArticleRecord TArticleRecord::New(const QString& author, const QDateTime& now)
{
    // Only title, author and date are set; the rest keep their defaults, so a new article's
    // RssContentFlag is 0.
    TArticleRecord r;
    r.Title = QStringLiteral("New Article");
    r.Author = author;
    r.ItemDateTime = now;
    return r;
}
