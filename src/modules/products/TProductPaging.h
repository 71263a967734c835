#pragma once
// The paging of a product list window: the page table of the whole list
// behind the window's paging bar, and the find dialog whose product the
// window then shows. Reading the table leaves the paging as it is, so that a
// failed call leaves the window's list and page box agreeing: the window
// takes what it read with Take once everything has arrived.

#include "TProductCalls.h"

#include <QString>

class QWidget;
class TPagingBar;

class TProductPaging
{
public:
    // The bar is the window's.
    explicit TProductPaging(TPagingBar* bar);

    TPageInfo Info;
    bool FindByCode = false;
    int HostId = 0;
    QWidget* Owner = nullptr;
    int FoundProductId = 0;
    QString GroupBy;
    QString OrderBy;

    int CurrentPage() const;

    using TTable = TProductTable;

    // The table and the page now shown; the bar follows.
    void Take(TTable table, int page);

    // Runs the find dialog; true with FoundProductId set when a product was
    // chosen.
    bool Find();

private:
    TPagingBar* Bar;
};
