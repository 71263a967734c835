/*
 * Binds the products' procedure names, list-page column and message codes into the shared search
 * set. Procs and Texts build their tables once on first use; Check and DataSet only pass them on
 * to TSearchRules and TSearchCalls.
 */
#include "TSearchConfig.h"

#include "TRemoteDataSet.h"

const TSearchCalls::TProcs& TSearchChecks::Procs()
{
    static const TSearchCalls::TProcs procs{
        QStringLiteral("piShopGetSearchConfig"), QStringLiteral("piShopSaveSearchConfig"),
        QStringLiteral("piShopSearchGetListPages"), QStringLiteral("listPageThreadId")};
    return procs;
}

const TSearchTexts& TSearchChecks::Texts()
{
    // A name already in use is quoted trimmed.
    static const TSearchTexts texts{"000260a", "000692a", "000692b", "000261a", "000262a", false};
    return texts;
}

std::optional<TSearchFailure> TSearchChecks::Check(const QList<TSearchConfig>& searches)
{
    return TSearchRules::Check(searches, Texts());
}

TRemoteDataSet TSearchChecks::DataSet(const QList<TSearchConfig>& searches)
{
    return TSearchCalls::ToDataSet(searches, Procs().PageField);
}
