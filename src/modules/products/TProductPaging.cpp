/*
 * Forwards page questions to the window's paging bar, installs a table and its page into the bar,
 * and runs the find dialog with the window's host, grouping and order.
 */
#include "TProductPaging.h"

#include "TModal.h"
#include "TPagingBar.h"
#include "TfrmProdFind.h"

TProductPaging::TProductPaging(TPagingBar* bar) : Bar(bar) {}

int TProductPaging::CurrentPage() const
{
    return Bar->CurrentPage();
}

void TProductPaging::Take(TTable table, int page)
{
    Info = std::move(table.Info);
    Bar->SetPageCount(table.PageCount);
    Bar->SetCurrentPage(page);
    Bar->Refresh();
}

bool TProductPaging::Find()
{
    // Cleared first, so a cancelled or empty find leaves no earlier product behind.
    FoundProductId = 0;
    TfrmProdFind dialog(Owner, HostId, FindByCode, GroupBy, OrderBy);
    if (ShowModal(dialog) != QDialog::Accepted)
        return false;
    FoundProductId = dialog.ProductId();
    return FoundProductId != 0;
}
