/*
 * Binds the articles' procedure names, the pageThreadId column and the articles' message codes
 * into the shared search calls and rules. Every method only forwards to them with these tables.
 */
#include "TSearchConfigs.h"

#include "TRemoteDataSet.h"

const TSearchCalls::TProcs& TSearchConfigs::Procs()
{
    // Built once, on first use, and shared by Load, Save and ToDataSet.
    static const TSearchCalls::TProcs procs{
        QStringLiteral("piArticlesGetSearchConfig"), QStringLiteral("piArticlesSaveSearchConfig"),
        QStringLiteral("piArticlesSearchGetResultPages"), QStringLiteral("pageThreadId")};
    return procs;
}

const TSearchTexts& TSearchConfigs::Texts()
{
    // A name already in use is quoted as typed.
    static const TSearchTexts texts{"000690a", "000691a", "000691b", "000261a", "000680a", true};
    return texts;
}

std::optional<TSearchConfigs::TFailure> TSearchConfigs::Check(const QList<TArticleSearch>& searches)
{
    // The rules are checked with the articles' texts, so a failure carries the articles' message
    // codes.
    return TSearchRules::Check(searches, Texts());
}

TRemoteDataSet TSearchConfigs::ToDataSet(const QList<TArticleSearch>& searches)
{
    return TSearchCalls::ToDataSet(searches, Procs().PageField);
}

QList<TArticleSearch> TSearchConfigs::Load(int hostId)
{
    return TSearchCalls::Load(hostId, Procs());
}

void TSearchConfigs::Save(int hostId, const QList<TArticleSearch>& searches)
{
    TSearchCalls::Save(hostId, Procs(), searches);
}
