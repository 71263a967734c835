/*
 * Clamps the current page to between 1 and the count after every change; a count of zero or less
 * gives no pages and page 1.
 */
#include "TPageNumbers.h"

#include <algorithm>

void TPageNumbers::SetCurrent(int page)
{
    FCurrent = std::clamp(page, 1, std::max(1, FCount));
}

void TPageNumbers::SetCount(int count)
{
    FCount = std::max(0, count);
    SetCurrent(FCurrent);
}

std::optional<int> TPageNumbers::Before() const
{
    return FCurrent > 1 ? std::optional<int>(FCurrent - 1) : std::nullopt;
}

std::optional<int> TPageNumbers::After() const
{
    return FCurrent < FCount ? std::optional<int>(FCurrent + 1) : std::nullopt;
}
