#pragma once
// The checks of a product before its save, and what the service's answer to
// a save refuses, each with its message and the control to put right.

#include "TProductRecord.h"

#include <QString>

#include <optional>

class TProductChecks
{
public:
    enum class TField { Name, Url, Code, Option };
    struct TFailure
    {
        TField Field = TField::Name;
        QString Message;
    };

    // Names, URLs and codes of blanks are none: the service would refuse
    // them. A code is needed only where the database uses codes; missing is
    // the first option field left blank.
    static std::optional<TFailure> Check(const TProductRecord& product, bool useCodes,
                                         const std::optional<TProductField>& missing);

    // The result of "piShopSaveProduct": a name, URL or code another product
    // has ("DUPNAME", "DUPURL", "DUPCODE"); anything else is stored.
    static std::optional<TFailure> SaveResult(const QString& result, const TProductRecord& product);
};
