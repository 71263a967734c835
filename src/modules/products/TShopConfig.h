#pragma once
// The product set-up of a website: the user-defined fields, the standard
// fields table and the module's own settings (price column headings, freight
// factor names, product codes, cart template and addresses, rows per page).
// Each window of the module loads its own copy with "piShopGetConfig"; the
// set-up window and the cart template editor save it with
// "piShopSaveConfig".

#include "TUserDefinedDbField.h"

#include <QString>

#include <array>

class TShopConfig : public TUserDefinedDbField
{
public:
    static constexpr int StandardFieldCount = 28;

    int HostId = 0;

    // The standard field at index 0 to 27 ("productName" ... "price5c").
    TProdFieldProps StandardField(int index) const;

    // Calls "piShopGetConfig" for HostId and reads the reply.
    void Load();
    // Calls "piShopSaveConfig" with the whole set-up.
    void Save() const;

    // The reply row of "piShopGetConfig" (the current row).
    void ReadFromReply(TRemoteDataSet& reply);
    // "dsConfig": one row with the whole set-up.
    TRemoteDataSet ToDataSet() const;

    QString PriceColumnName(int column) const { return PriceColumns[static_cast<std::size_t>(column)]; }
    void SetPriceColumnName(int column, const QString& name)
    {
        PriceColumns[static_cast<std::size_t>(column)] = name;
    }
    bool UseProductCode() const { return FUseProductCode; }
    void SetUseProductCode(bool use) { FUseProductCode = use; }
    QString CartTemplate() const { return FCartTemplate; }
    void SetCartTemplate(const QString& text) { FCartTemplate = text; }
    QString CheckoutUrl() const { return FCheckoutUrl; }
    void SetCheckoutUrl(const QString& url) { FCheckoutUrl = url; }
    QString CartUrl() const { return FCartUrl; }
    void SetCartUrl(const QString& url) { FCartUrl = url; }
    // Never below 1: a list of no rows per page could not be paged.
    int RowsPerPage() const { return FRowsPerPage; }
    void SetRowsPerPage(int rows) { FRowsPerPage = rows; }

private:
    std::array<QString, 3> PriceColumns;
    std::array<QString, 10> FreightFactors;
    bool FUseProductCode = false;
    QString FCartTemplate;
    QString FCheckoutUrl;
    QString FCartUrl;
    int FRowsPerPage = 1;
};
