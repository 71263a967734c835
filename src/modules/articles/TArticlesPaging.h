#pragma once
// The paging bar of an articles window with the page table behind it. It
// asks the window for a page; the window changes it after its own checks.

#include "TPageInfo.h"
#include "TPagingBar.h"

class TArticlesPaging : public TPagingBar
{
    Q_OBJECT
public:
    explicit TArticlesPaging(QWidget* parent = nullptr);

    TPageInfo& Pages() { return FPages; }
    const TPageInfo& Pages() const { return FPages; }

    // The page count of the table for this list size; the current page is
    // brought within it.
    void Count(int maxRows);

private:
    TPageInfo FPages;
};
