/*
 * Holds a website's product set-up: the user-defined fields of the base class plus the module's
 * settings, moved to and from the service as one row. Load runs "piShopGetConfig" and hands the
 * reply to ReadFromReply, which fills a copy and assigns it whole. Save builds the same row with
 * ToDataSet and sends it as "dsConfig". StandardField serves a fixed table of the standard columns
 * and their captions.
 */
#include "TShopConfig.h"

#include "TRemoteDataSet.h"
#include "TfrmDataWebRqst.h"

#include <stdexcept>

TProdFieldProps TShopConfig::StandardField(int index) const
{
    // Built once on first call: eight plain fields, then five price descriptions, then fifteen
    // prices by column a, b and c, so 8 + 5 + 15 = 28 entries, with index 13 being "price1a".
    static const std::array<TProdFieldProps, StandardFieldCount> fields = [] {
        std::array<TProdFieldProps, StandardFieldCount> f;
        const char* const first[][2] = {
            {"productName", "Product Name"},          {"productCode", "Product Code"},
            {"productSortCode", "Product Sort Code"}, {"productUrl", "Product URL"},
            {"seoTitle", "Product SEO Title"},        {"seoDescription", "SEO Description"},
            {"seoKeywords", "SEO Keywords"},          {"units", "Units"}};
        int i = 0;
        for (const auto& pair : first)
            f[static_cast<std::size_t>(i++)] = {QLatin1String(pair[0]), QLatin1String(pair[1])};
        for (int n = 1; n <= 5; ++n)
            f[static_cast<std::size_t>(i++)] = {QStringLiteral("priceDesc%1").arg(n),
                                                QStringLiteral("Price Description %1").arg(n)};
        for (const char column : {'a', 'b', 'c'})
            for (int n = 1; n <= 5; ++n)
                f[static_cast<std::size_t>(i++)] = {
                    QStringLiteral("price%1%2").arg(n).arg(QLatin1Char(column)),
                    QStringLiteral("Price %1%2").arg(n).arg(QLatin1Char(column))};
        return f;
    }();
    // An index outside 0 to 27 throws std::out_of_range instead of returning an entry.
    if (index < 0 || index >= StandardFieldCount)
        throw std::out_of_range("there is no standard product field " + std::to_string(index));
    return fields[static_cast<std::size_t>(index)];
}

void TShopConfig::Load()
{
    TfrmDataWebRqst rq(HostId);
    rq.Execute(QStringLiteral("piShopGetConfig"));
    ReadFromReply(rq.Results());
}

void TShopConfig::ReadFromReply(TRemoteDataSet& r)
{
    // Everything is read before anything changes: a reply that lacks a field
    // leaves the set-up as it was.
    TShopConfig read = *this;
    for (int i = 0; i < 10; ++i)
        read.FreightFactors[static_cast<std::size_t>(i)] =
            r.AsString(QStringLiteral("freightFactorName%1").arg(i + 1));
    for (int i = 0; i < 3; ++i)
        read.PriceColumns[static_cast<std::size_t>(i)] =
            r.AsString(QStringLiteral("pmxCol%1Desc").arg(i + 1));
    read.FUseProductCode = r.AsBoolean(QStringLiteral("useProductCode"));
    read.FCartTemplate = r.AsString(QStringLiteral("cartTemplate"));
    read.FCartUrl = r.AsString(QStringLiteral("cartUrl"));
    read.FCheckoutUrl = r.AsString(QStringLiteral("checkoutUrl"));
    // A value of 0 or below becomes 1 row per page.
    read.FRowsPerPage = std::max(1, r.AsInteger(QStringLiteral("pagingMaxRows")));
    // The base class's fields are read into the copy too, so the user-defined set-up changes
    // together with the settings or not at all.
    read.TUserDefinedDbField::ReadFromReply(r);
    *this = read;
}

TRemoteDataSet TShopConfig::ToDataSet() const
{
    TRemoteDataSet set;
    set.AddRow();
    for (int i = 0; i < 10; ++i)
        set.AddField(QStringLiteral("freightFactorName%1").arg(i + 1),
                     FreightFactors[static_cast<std::size_t>(i)], 1);
    for (int i = 0; i < 3; ++i)
        set.AddField(QStringLiteral("pmxCol%1Desc").arg(i + 1), PriceColumns[static_cast<std::size_t>(i)], 1);
    // The boolean goes in the service's text form through BoolToWsText.
    set.AddField(QStringLiteral("useProductCode"), BoolToWsText(FUseProductCode), 2);
    set.AddField(QStringLiteral("cartTemplate"), FCartTemplate, 1);
    set.AddField(QStringLiteral("checkoutUrl"), FCheckoutUrl, 1);
    set.AddField(QStringLiteral("cartUrl"), FCartUrl, 1);
    set.AddField(QStringLiteral("pagingMaxRows"), QString::number(FRowsPerPage), 2);
    // The user-defined fields are appended to the same row after the module's settings.
    WriteToDataSet(set);
    return set;
}

void TShopConfig::Save() const
{
    TfrmDataWebRqst rq(HostId);
    rq.AddDataSetParam(QStringLiteral("dsConfig"), ToDataSet());
    // Nothing is read back from the reply; the object stays as it was.
    rq.Execute(QStringLiteral("piShopSaveConfig"));
}
