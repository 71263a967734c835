#pragma once
// The product set-up of one website as the service keeps it: named values
// (column headings, snippets, rows per page, slot names and properties, the
// field list, the default templates) with the defaults of a website that
// never saved one, and the slot limits, which only the service sets.

#include <cstdint>
#include <map>
#include <string>

class TDatabase;
struct TProductColumn;
struct TSpareKind;

class TShopSettings
{
public:
    // Reads the website's stored values.
    TShopSettings(TDatabase& db, std::int32_t hostId);

    // The stored value, else the default.
    std::string Get(const std::string& name) const;
    std::int64_t Int(const std::string& name) const;
    bool UseProductCode() const { return Get("useProductCode") == "1"; }
    // How many columns of the kind the website may use.
    int Limit(const TSpareKind& kind) const;
    // Whether the website's products have the column: every standard one,
    // a spare one only within its kind's limit.
    bool Has(const TProductColumn& column) const;
    // The field list for every slot within the limits, in kind order, with
    // the positions of positions; slots it does not name get 0.
    std::string FieldList(const std::map<std::string, int>& positions) const;

    // Writes one value (in the caller's transaction).
    void Set(const std::string& name, const std::string& value);

private:
    TDatabase& Db;
    std::int32_t HostId;
    std::map<std::string, std::string> Values;
};

// "T 001 " followed by the position, the way the field list names a slot.
std::string SlotKey(char kind, int slot);
