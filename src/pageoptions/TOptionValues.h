#pragma once
// The value texts of the 32 layout options with their "Use Default"
// switches, apart from any window: what a page's options row fills in, what
// the page checks read and what "savePageOptions" is sent.

#include "TOptionTable.h"

#include <QString>

#include <array>

class TRemoteDataSet;

// ---- value texts ----
// Every option is read and written as one text; these are the rules that do
// not depend on the control.

// A check box's text: "1" ticked, "0" not.
QString CheckText(bool ticked);
// A check box is ticked exactly for "1".
bool TicksCheck(const QString& text);
// The number of a value text: the empty text (or one that is not a whole
// number) gives 0, so reading a number never fails.
int OptionNumber(const QString& text);
// The switch text read from a row: anything but "1" means "Use Default".
bool OwnValueFromText(const QString& text);

struct TOptionValues
{
    std::array<QString, OptionCount> Values;
    // True where the option uses its own value ("Use Default" not ticked).
    std::array<bool, OptionCount> OwnValue{};

    const QString& Value(int index) const { return Values.at(static_cast<std::size_t>(index)); }
    bool IsOn(int index) const { return Value(index) == QLatin1String("1"); }
    int AsNumber(int index) const { return OptionNumber(Value(index)); }
    bool UsesOwnValue(int index) const { return OwnValue.at(static_cast<std::size_t>(index)); }

    // A page without stored options: every value empty, every option on its
    // default.
    static TOptionValues PageDefaults();
    // The current row of a "getPageOptions" reply, or PageDefaults at Eof.
    // Every field is read before anything is returned, so a missing field
    // (EDataSetError) leaves the caller's values as they were.
    static TOptionValues FromPageRow(const TRemoteDataSet& reply);

    // The row of a "getSiteOptions" reply: every option the website's own.
    // Every field is read before anything is returned, so a missing field
    // (EDataSetError) leaves the caller's values as they were.
    static TOptionValues FromSiteRow(const TRemoteDataSet& reply);

    // The option's value as sent: kinds 0 and 1 text (type 1), kind 2 "1" or
    // "0" (type 2), kinds 3 and 4 the decimal number (type 2).
    QString WireValue(int index) const;
    int WireType(int index) const;
    // Appends the "dsPageOptions" row: per option in index order its name +
    // "_sw" ("1" when it uses its own value, type 1), then its value.
    void AddPageOptionsRow(TRemoteDataSet& ds) const;
    // Appends the "dsSiteOptions" row: per option in index order its value.
    void AddSiteOptionsRow(TRemoteDataSet& ds) const;
};
