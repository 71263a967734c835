#pragma once
// One article's content as it travels: what the editor loads and saves.

#include <QDateTime>
#include <QString>

#include <array>

class TRemoteDataSet;

struct TArticleRecord
{
    QString Title;
    QString Slug;
    QString Content;
    std::array<QString, 4> CustomField;
    QString Tagwords;
    QDateTime ItemDateTime;
    QString Author;
    int RssContentFlag = 0; // 0 "RSS Full Content", 1 "RSS Partial Content"

    // The reply of "piArticlesGetItem".
    static TArticleRecord FromRow(const TRemoteDataSet& row);
    // What a new article starts with.
    static TArticleRecord New(const QString& author, const QDateTime& now);
};

// The "More" tag that ends an article's summary.
inline QString MoreTag()
{
    return QStringLiteral("<!-- more -->");
}
