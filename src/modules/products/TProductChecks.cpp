/*
 * Turns a product's blank fields and the service's save answer into a failure that names the
 * control to focus and the message to show. Each check returns only the first problem it finds.
 */
#include "TProductChecks.h"

#include "TMessageText.h"

std::optional<TProductChecks::TFailure> TProductChecks::Check(const TProductRecord& product, bool useCodes,
                                                              const std::optional<TProductField>& missing)
{
    // The checks run in a fixed order (name, URL, code, then option), so only the first failure is
    // reported. A name of spaces fails like an empty one.
    if (product.Name.trimmed().isEmpty())
        return TFailure{TField::Name, Msg("000593a")};
    if (product.Url.trimmed().isEmpty())
        return TFailure{TField::Url, Msg("000594a")};
    if (useCodes && product.Code.trimmed().isEmpty())
        return TFailure{TField::Code, Msg("000595a")};
    // The option caption sits between the two halves of the message.
    if (missing)
        return TFailure{TField::Option, Msg("000596a") + missing->Caption + Msg("000596b")};
    return std::nullopt;
}

std::optional<TProductChecks::TFailure> TProductChecks::SaveResult(const QString& result,
                                                                   const TProductRecord& product)
{
    if (result == QLatin1String("DUPNAME"))
        return TFailure{TField::Name, Msg("000597a") + product.Name.trimmed() + Msg("000597b")};
    if (result == QLatin1String("DUPURL"))
        return TFailure{TField::Url, Msg("000598a") + product.Url + Msg("000598b")};
    if (result == QLatin1String("DUPCODE"))
        return TFailure{TField::Code, Msg("000599a") + product.Code.trimmed() + Msg("000599b")};
    // Any other result, an empty one included, counts as stored.
    return std::nullopt;
}
