/*
 * Holds the fixed table of sheet file names, tab captions and editor names, and one changed flag
 * per sheet.
 */
#include "TSiteCssSheets.h"

namespace {
const std::array<TCssSheet, TSiteCssSheets::Count> Sheets{{
    {"css/style.css", "Style", "memCssStyle"},
    {"css/ie6.css", "IE6", "memCssIe6"},
    {"css/ie7.css", "IE7", "memCssIe7"},
}};
} // namespace

const TCssSheet& TSiteCssSheets::Sheet(int index)
{
    // at() raises std::out_of_range for an index outside 0 to 2.
    return Sheets.at(static_cast<std::size_t>(index));
}

bool TSiteCssSheets::AnyChanged() const
{
    for (bool c : Changed)
        if (c)
            return true;
    return false;
}
