#pragma once
// The website's named article searches, edited and saved as one set: each
// has a search form whose fields feed a query formula over the article
// columns, and a page that lists the results.

#include <QList>
#include <QString>

#include <optional>

class TRemoteDataSet;

struct TArticleSearch
{
    QString SearchName;
    int FormId = 0;       // 0: none chosen
    int PageThreadId = 0; // 0: none chosen
    QString SearchQuery;
    bool IsSticky = false;
    QString FormDesc; // shown only
    QString ListPage; // shown only
};

class TSearchConfigs
{
public:
    // The first search that cannot be saved, in list order: an empty name,
    // a name an earlier search has (trimmed, any letter case), no form, no
    // list page.
    struct TFailure
    {
        enum TField { Name, Form, Page };
        int Index = 0;
        TField Field = Name;
        QString Message;
    };
    static std::optional<TFailure> Check(const QList<TArticleSearch>& searches);

    // "dsSearchConfig": one row per search in list order.
    static TRemoteDataSet ToDataSet(const QList<TArticleSearch>& searches);

    static QList<TArticleSearch> Load(int hostId);
    static void Save(int hostId, const QList<TArticleSearch>& searches);

    // What a chosen column or form field puts into the formula: the text
    // before its first "(", trimmed, when it has one.
    static QString FormulaText(const QString& choice);
};
