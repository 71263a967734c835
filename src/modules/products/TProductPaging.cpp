#include "TProductPaging.h"

#include "TModal.h"
#include "TfrmDataWebRqst.h"
#include "TfrmProdFind.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

TProductPaging::TProductPaging(QComboBox* selector, QLabel* ofLabel, QPushButton* prev, QPushButton* next)
    : Selector(selector), OfLabel(ofLabel), Prev(prev), Next(next)
{
}

int TProductPaging::TTable::PageFor(int showId, int page) const
{
    // A product the table does not hold leaves the list where it is.
    const int of = showId ? Info.PageOf(showId) : -1;
    return std::max(1, std::min(of > 0 ? of : page, PageCount));
}

TProductPaging::TTable TProductPaging::ReadTable(TfrmDataWebRqst& rq, int rowsPerPage, const QString& groupBy,
                                                 const QString& orderBy) const
{
    rq.AddIntParam(QStringLiteral("maxRows"), rowsPerPage);
    rq.AddStrParam(QStringLiteral("groupBy"), groupBy);
    rq.AddStrParam(QStringLiteral("orderBy"), orderBy);
    rq.Execute(QStringLiteral("piShopGetProductCount2"));
    TTable table;
    table.Info.Fill(rq.Results(), QStringLiteral("productId"));
    table.PageCount = TPageInfo::PageCount(table.Info.Count(), rowsPerPage);
    return table;
}

void TProductPaging::ReadPage(TfrmDataWebRqst& rq, int page, int rowsPerPage, const QString& groupBy,
                              const QString& orderBy) const
{
    rq.AddIntParam(QStringLiteral("offset"), std::max(0, page - 1) * rowsPerPage);
    rq.AddIntParam(QStringLiteral("maxRows"), rowsPerPage);
    rq.AddStrParam(QStringLiteral("groupBy"), groupBy);
    rq.AddStrParam(QStringLiteral("orderBy"), orderBy);
    rq.Execute(QStringLiteral("piShopGetProducts2"));
}

void TProductPaging::Take(TTable table, int page)
{
    Info = std::move(table.Info);
    PageCount = table.PageCount;
    CurrentPage = page;
    RefreshControls();
}

void TProductPaging::RefreshControls()
{
    const QSignalBlocker quiet(Selector);
    Selector->clear();
    QStringList pages;
    pages.reserve(PageCount);
    for (int p = 1; p <= PageCount; ++p)
        pages << QString::number(p);
    Selector->addItems(pages);
    Selector->setCurrentIndex(PageCount > 0 ? CurrentPage - 1 : -1);
    OfLabel->setText(QStringLiteral("of ") + QString::number(PageCount));
    Prev->setEnabled(CurrentPage > 1);
    Next->setEnabled(CurrentPage < PageCount);
}

void TProductPaging::GoBack()
{
    if (Selector->currentIndex() > 0)
        Selector->setCurrentIndex(Selector->currentIndex() - 1);
}

void TProductPaging::GoForward()
{
    if (Selector->currentIndex() + 1 < Selector->count())
        Selector->setCurrentIndex(Selector->currentIndex() + 1);
}

bool TProductPaging::Find()
{
    FoundProductId = 0;
    TfrmProdFind dialog(Owner, HostId, FindByCode, GroupBy, OrderBy);
    if (ShowModal(dialog) != QDialog::Accepted)
        return false;
    FoundProductId = dialog.ProductId();
    return FoundProductId != 0;
}
