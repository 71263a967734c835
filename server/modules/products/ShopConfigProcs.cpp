// The product set-up of a website: "piShopGetConfig" and "piShopSaveConfig".
// The slot limits are the service's: a save reads only the slots within
// them and ignores the limits it is sent. A save renews the set-up's token.

#include "EServiceError.h"
#include "ProductsModule.h"
#include "TDatabase.h"
#include "TProcRegistry.h"
#include "TProductColumns.h"
#include "TShopSettings.h"
#include "modules/shared/TFormTables.h"
#include "procs/Locks.h"

#include <map>
#include <sstream>

namespace {

// The values that are not slots, in the order the reply gives them.
std::vector<std::string> GeneralNames()
{
    // The list holds ten freight factor names followed by eight fixed names, 18 in all. GetConfig
    // and SaveConfig both walk it, so a name added here is both returned and saved.
    std::vector<std::string> names;
    for (int i = 1; i <= 10; ++i)
        names.push_back("freightFactorName" + std::to_string(i));
    for (const char* n : {"pmxCol1Desc", "pmxCol2Desc", "pmxCol3Desc", "useProductCode", "cartTemplate",
                          "cartUrl", "checkoutUrl", "pagingMaxRows"})
        names.emplace_back(n);
    return names;
}

// Only called for kinds whose Property is set. For a kind with Prefix P and Property Q, slot 3
// gives the key "P3Q".
std::string PropertyKey(const TSpareKind& k, int slot)
{
    return k.Prefix + std::to_string(slot) + k.Property;
}

// This is the key under which the client's label for one spare slot is stored.
std::string NameKey(const TSpareKind& k, int slot)
{
    return k.NameKey + std::to_string(slot);
}

TReplyRows GetConfig(TProcContext& ctx)
{
    const TShopSettings s(ctx.Db, ctx.HostId);
    TReplyRow row;
    for (const std::string& name : GeneralNames())
        row.emplace_back(name, s.Get(name));
    for (const TSpareKind& k : TProductColumns::Kinds())
        row.emplace_back(k.LimitKey, std::to_string(s.Limit(k)));
    // When nothing is stored, the reply carries the list FieldList builds from an empty position
    // map, so the client always receives a field list.
    row.emplace_back("fieldList", s.Get("fieldList").empty() ? s.FieldList({}) : s.Get("fieldList"));
    for (const TSpareKind& k : TProductColumns::Kinds()) {
        // For each kind the reply gives all slot names first, then all slot properties. The two
        // bool snippets follow only the kind whose code is 'B'.
        for (int slot = 1; slot <= s.Limit(k); ++slot)
            row.emplace_back(NameKey(k, slot), s.Get(NameKey(k, slot)));
        if (k.Property)
            for (int slot = 1; slot <= s.Limit(k); ++slot)
                row.emplace_back(PropertyKey(k, slot), s.Get(PropertyKey(k, slot)));
        if (k.Code == 'B')
            for (const char* snippet : {"boolFalseSnippet", "boolTrueSnippet"})
                row.emplace_back(snippet, s.Get(snippet));
    }
    return {row};
}

// The positions the field list gives the slots it names, the first entry of
// a slot counting. Throws for a list that is not made of such entries.
std::map<std::string, int> ReadFieldList(const std::string& list)
{
    // The list is read as whitespace-separated triples. "T 001 000" maps SlotKey('T', 1) to
    // position 0. An empty list yields an empty map, and emplace keeps the first position of a
    // repeated slot.
    std::istringstream in(list);
    std::map<std::string, int> positions;
    std::string code, slot, position;
    const auto digits = [](const std::string& t) {
        // One to three digits only, so stoi never sees a sign or a value that overflows.
        return !t.empty() && t.size() <= 3 && t.find_first_not_of("0123456789") == std::string::npos;
    };
    while (in >> code) {
        // A trailing entry with fewer than three tokens fails the read and throws as well.
        if (!(in >> slot >> position) || code.size() != 1 || !TProductColumns::KindOf(code[0]) ||
            !digits(slot) || !digits(position))
            throw EServiceError("The field list of \"dsConfig\" is not a list of kind, slot and position "
                                "entries such as \"T 001 000\"");
        positions.emplace(SlotKey(code[0], std::stoi(slot)), std::stoi(position));
    }
    return positions;
}

TReplyRows SaveConfig(TProcContext& ctx)
{
    const std::vector<TDataSetRow>& rows = ctx.DataSet("dsConfig");
    // Both an empty data set and one with several rows are refused.
    if (rows.size() != 1)
        throw EServiceError("The data set \"dsConfig\" must hold one row, not " +
                            std::to_string(rows.size()));
    const TDataSetRow& row = rows[0];
    TShopSettings s(ctx.Db, ctx.HostId);
    const auto text = [&](const std::string& name) {
        return ColumnValue(row, "dsConfig", {name.c_str(), TColumnKind::Text});
    };

    // Everything is read and checked before anything is written.
    std::vector<std::pair<std::string, std::string>> values;
    for (const std::string& name : GeneralNames()) {
        if (name == "useProductCode")
            values.emplace_back(name, ColumnValue(row, "dsConfig", {"useProductCode", TColumnKind::Bool}));
        else if (name == "pagingMaxRows") {
            const std::int32_t rowsPerPage = IntField(row, "dsConfig", "pagingMaxRows");
            if (rowsPerPage < 1)
                throw EServiceError("The rows per page of the product list must be at least 1, not " +
                                    std::to_string(rowsPerPage));
            values.emplace_back(name, std::to_string(rowsPerPage));
        } else
            values.emplace_back(name, text(name));
    }
    for (const TSpareKind& k : TProductColumns::Kinds()) {
        for (int slot = 1; slot <= s.Limit(k); ++slot) {
            values.emplace_back(NameKey(k, slot), text(NameKey(k, slot)));
            if (!k.Property)
                continue;
            const std::string key = PropertyKey(k, slot);
            // Only text slots ('T') carry a numeric size, which must be 0 to 255. Other kinds
            // store their property as text.
            if (k.Code != 'T') {
                values.emplace_back(key, text(key));
                continue;
            }
            const std::int32_t size = IntField(row, "dsConfig", key.c_str());
            if (size < 0 || size > 255)
                throw EServiceError("The size of text field " + std::to_string(slot) +
                                    " must be from 0 to 255, not " + std::to_string(size));
            values.emplace_back(key, std::to_string(size));
        }
        if (k.Code == 'B')
            for (const char* snippet : {"boolFalseSnippet", "boolTrueSnippet"})
                values.emplace_back(snippet, text(snippet));
    }
    // The stored list is rebuilt by FieldList from the parsed positions, so the client's spacing
    // and ordering are not kept.
    values.emplace_back("fieldList", s.FieldList(ReadFieldList(text("fieldList"))));

    // Writing starts only here, after every check has passed. The token is renewed after the last
    // value so a reader holding the old token sees the change.
    for (const auto& [name, value] : values)
        s.Set(name, value);
    RenewLock(ctx.Db, ctx.HostId, ShopLockArea::Config, 0);
    return {{{"result", "OK"}}};
}

} // namespace

void RegisterShopConfigProcs(TProcRegistry& procs)
{
    procs.Add({"piShopGetConfig", {}, true, GetConfig});
    procs.Add({"piShopSaveConfig", {{"dsConfig", TParamType::DataSet}}, true, SaveConfig});
}
