/*
 * Maps the 26 page fields between TPageFields members and named wire values through one table of
 * member pointers. ToWire and FromDataSet both walk that table, so the reply's order and the order
 * of checks follow the same list, and reading validates each value by its kind before checking the
 * page target.
 */
#include "TPageFields.h"

#include "EServiceError.h"

#include <array>

namespace {

// One wire field and the member it is kept in; exactly one member is set.
struct TFieldDef
{
    const char* Name;
    // ToWire and FromDataSet test Text, then Flag, and otherwise take Number, so each entry sets
    // exactly one pointer.
    std::string TPageFields::*Text = nullptr;
    bool TPageFields::*Flag = nullptr;
    int TPageFields::*Number = nullptr;
};

TFieldDef Text(const char* name, std::string TPageFields::*m)
{
    return {name, m, nullptr, nullptr};
}

TFieldDef Flag(const char* name, bool TPageFields::*m)
{
    return {name, nullptr, m, nullptr};
}

const std::array<TFieldDef, 26>& Fields()
{
    // Built once on first call; the size 26 must equal the entries listed, and their order is the
    // order ToWire emits. TemplateType is the only int field, so its entry is spelled out without
    // a helper.
    static const std::array<TFieldDef, 26> fields = {
        Text("pageTitle", &TPageFields::PageTitle),
        Text("menuTitle", &TPageFields::MenuTitle),
        Text("menuTip", &TPageFields::MenuTip),
        Text("pageSeoTitle", &TPageFields::SeoTitle),
        Text("pageKeywords", &TPageFields::Keywords),
        Text("pageDescription", &TPageFields::Description),
        Text("pageContent", &TPageFields::Content),
        Flag("showContentLeft", &TPageFields::ShowContentLeft),
        Text("contentLeft", &TPageFields::ContentLeft),
        Flag("showContentRight", &TPageFields::ShowContentRight),
        Text("contentRight", &TPageFields::ContentRight),
        Flag("breadcrumbsUse", &TPageFields::BreadcrumbsUse),
        Flag("allowCaching", &TPageFields::AllowCaching),
        Flag("showInMenu", &TPageFields::ShowInMenu),
        Flag("showInSitemap", &TPageFields::ShowInSitemap),
        Flag("showInFooter", &TPageFields::ShowInFooter),
        Text("pageClass", &TPageFields::PageClass),
        Text("groupPermissions", &TPageFields::GroupPermissions),
        Text("pageLink", &TPageFields::PageLink),
        Text("pageTarget", &TPageFields::PageTarget),
        Flag("noFollow", &TPageFields::NoFollow),
        Flag("isSecurePage", &TPageFields::IsSecurePage),
        Text("securePageUrl", &TPageFields::SecurePageUrl),
        Text("javascriptFile", &TPageFields::JavascriptFile),
        TFieldDef{"templateType", nullptr, nullptr, &TPageFields::TemplateType},
        Text("templateFile", &TPageFields::TemplateFile),
    };
    return fields;
}

[[noreturn]] void BadValue(const TFieldDef& def, const std::string& value, const char* kind)
{
    throw EServiceError("The field \"" + std::string(def.Name) + "\" of \"dsPage\" is " +
                        QuoteForError(value) + ", not " + kind);
}

} // namespace

std::vector<std::pair<std::string, std::string>> TPageFields::ToWire() const
{
    std::vector<std::pair<std::string, std::string>> wire;
    for (const TFieldDef& def : Fields()) {
        if (def.Text)
            wire.emplace_back(def.Name, this->*def.Text);
        else if (def.Flag)
            wire.emplace_back(def.Name, this->*def.Flag ? "1" : "0");
        else
            wire.emplace_back(def.Name, std::to_string(this->*def.Number));
    }
    return wire;
}

TPageFields TPageFields::FromDataSet(const TDataSetRow& row)
{
    TPageFields fields;
    for (const TFieldDef& def : Fields()) {
        // Fields are checked in table order and the first missing one throws. Every listed field
        // must be present, so no default of TPageFields survives; row columns not in the table are
        // never examined.
        const TDataSetField* f = FindDataSetField(row, def.Name);
        if (!f)
            throw EServiceError("The data set \"dsPage\" has no field \"" + std::string(def.Name) + "\"");
        if (def.Text) {
            fields.*def.Text = f->Value;
        } else if (def.Flag) {
            // Only the exact strings "1" and "0" pass; "true", "" or " 1" throw.
            if (f->Value != "1" && f->Value != "0")
                BadValue(def, f->Value, "1 or 0");
            fields.*def.Flag = f->Value == "1";
        } else {
            if (f->Value != "0" && f->Value != "1" && f->Value != "2")
                BadValue(def, f->Value, "0, 1 or 2");
            // The value is one digit from 0 to 2, so subtracting '0' gives the number: "2" becomes
            // 2.
            fields.*def.Number = f->Value[0] - '0';
        }
    }
    // Checked after every field is read, so a bad field anywhere in the table is reported before a
    // bad target.
    CheckTarget(fields.PageTarget);
    return fields;
}

void TPageFields::CheckTarget(const std::string& target)
{
    // The match is exact and case-sensitive: "_blank" or "Blank" is refused.
    for (const char* word : {"none", "blank", "parent", "self", "top"})
        if (target == word)
            return;
    throw EServiceError("The page target " + QuoteForError(target) +
                        " is not one of none, blank, parent, self, top");
}
