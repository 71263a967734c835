#pragma once
// The page numbers of a paged list: the page shown, kept within 1 and the
// page count (1 when there is none), and where Prev and Next lead.

#include <optional>

class TPageNumbers
{
public:
    int Current() const { return FCurrent; }
    int Count() const { return FCount; }
    void SetCurrent(int page);
    // The current page is brought within the new count.
    void SetCount(int count);

    // The page before or after the current one; none at the ends.
    std::optional<int> Before() const;
    std::optional<int> After() const;

private:
    int FCurrent = 1;
    int FCount = 0;
};
