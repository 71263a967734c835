#pragma once
// The product searches of a website: the shared search set with the
// products' procedures, list-page column and check texts bound in.

#include "TSearchCalls.h"
#include "TSearchRules.h"

#include <QList>

#include <optional>

class TRemoteDataSet;

using TSearchConfig = TSearchEntry;

class TSearchChecks
{
public:
    static const TSearchCalls::TProcs& Procs();
    static const TSearchTexts& Texts();

    // In list order: a name (trimmed), not the name of an earlier search
    // (trimmed, any letter case), a form, a list page.
    static std::optional<TSearchFailure> Check(const QList<TSearchConfig>& searches);
    // "dsSearchConfig": the searches in order, names as typed.
    static TRemoteDataSet DataSet(const QList<TSearchConfig>& searches);
};
