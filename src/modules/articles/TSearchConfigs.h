#pragma once
// The website's named article searches: the shared search set with the
// articles' procedures, list-page column and check texts bound in.

#include "TSearchCalls.h"
#include "TSearchRules.h"

#include <QList>
#include <QString>

#include <optional>

class TRemoteDataSet;

using TArticleSearch = TSearchEntry;

class TSearchConfigs
{
public:
    using TFailure = TSearchFailure;
    static const TSearchCalls::TProcs& Procs();
    static const TSearchTexts& Texts();

    // The first search that cannot be saved, in list order.
    static std::optional<TFailure> Check(const QList<TArticleSearch>& searches);
    // "dsSearchConfig": one row per search in list order.
    static TRemoteDataSet ToDataSet(const QList<TArticleSearch>& searches);
    static QList<TArticleSearch> Load(int hostId);
    static void Save(int hostId, const QList<TArticleSearch>& searches);
    static QString FormulaText(const QString& choice) { return TSearchRules::FormulaText(choice); }
};
