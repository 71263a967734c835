/*
 * Loads every stored setting of one website into a map when constructed and answers reads from
 * that map, falling back to built-in defaults. Set writes through to both the table and the map.
 * Slot limits come from the limit keys, clamped to each kind's pool, and they drive Has and the
 * field list.
 */
#include "TShopSettings.h"

#include "TDatabase.h"
#include "TProductColumns.h"

#include <cstdio>

namespace {

std::string Default(const std::string& name)
{
    if (name == "pagingMaxRows")
        return "25";
    if (name == "pmxCol1Desc")
        return "Price";
    if (name == "boolTrueSnippet")
        return "Yes";
    if (name == "boolFalseSnippet")
        return "No";
    if (name == "useProductCode" || name == "dfltListViewTemplateId" || name == "dfltDetailViewTemplateId")
        return "0";
    // A kind's limit key defaults to its whole pool, so maxTxtFields gives 20; a text slot's size
    // key such as txtField3Size defaults to 0.
    for (const TSpareKind& k : TProductColumns::Kinds()) {
        if (name == k.LimitKey)
            return std::to_string(k.Pool);
        // A text field's size.
        if (k.Code == 'T' && name.rfind(k.Prefix, 0) == 0 && name.size() > 4 &&
            name.compare(name.size() - 4, 4, "Size") == 0)
            return "0";
    }
    return {};
}

std::string ThreeDigits(int n)
{
    char text[16];
    std::snprintf(text, sizeof text, "%03d", n);
    return text;
}

} // namespace

std::string SlotKey(char kind, int slot)
{
    return std::string(1, kind) + " " + ThreeDigits(slot) + " ";
}

TShopSettings::TShopSettings(TDatabase& db, std::int32_t hostId) : Db(db), HostId(hostId)
{
    TStatement st = Db.Prepare("SELECT name, value FROM shop_settings WHERE host_id = ?1");
    st.Bind(1, HostId);
    while (st.Step())
        Values[st.Bytes(0)] = st.Bytes(1);
}

std::string TShopSettings::Get(const std::string& name) const
{
    const auto it = Values.find(name);
    return it != Values.end() ? it->second : Default(name);
}

std::int64_t TShopSettings::Int(const std::string& name) const
{
    try {
        // Text that does not start with a number, or a missing setting with no default, reads as
        // 0.
        return std::stoll(Get(name));
    } catch (const std::exception&) {
        return 0;
    }
}

int TShopSettings::Limit(const TSpareKind& kind) const
{
    const std::int64_t n = Int(kind.LimitKey);
    // Clamped to the range 0 to Pool: a stored 50 for the T kind gives 20, and a negative or
    // unreadable value gives 0.
    return static_cast<int>(n < 0 ? 0 : n > kind.Pool ? kind.Pool : n);
}

bool TShopSettings::Has(const TProductColumn& column) const
{
    return !column.Kind || column.Slot <= Limit(*TProductColumns::KindOf(column.Kind));
}

std::string TShopSettings::FieldList(const std::map<std::string, int>& positions) const
{
    std::string list;
    for (const TSpareKind& k : TProductColumns::Kinds())
        for (int slot = 1; slot <= Limit(k); ++slot) {
            const std::string key = SlotKey(k.Code, slot);
            const auto it = positions.find(key);
            // Each slot adds its key and a three-digit position, so T slot 3 at position 7 gives
            // "T 003 007 ".
            list += key + ThreeDigits(it == positions.end() ? 0 : it->second) + " ";
        }
    return list;
}

void TShopSettings::Set(const std::string& name, const std::string& value)
{
    Db.Prepare("INSERT INTO shop_settings (host_id, name, value) VALUES (?1, ?2, ?3) "
               "ON CONFLICT (host_id, name) DO UPDATE SET value = excluded.value")
        .Bind(1, HostId)
        .BindText(2, name)
        .BindBytes(3, value)
        .Run();
    // The map is updated as well, so later reads on this object see the new value.
    Values[name] = value;
}
