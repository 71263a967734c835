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

void TProductPaging::LoadTable(TfrmDataWebRqst& rq, int rowsPerPage)
{
    rq.AddIntParam(QStringLiteral("maxRows"), rowsPerPage);
    rq.AddStrParam(QStringLiteral("groupBy"), GroupBy);
    rq.AddStrParam(QStringLiteral("orderBy"), OrderBy);
    rq.Execute(QStringLiteral("piShopGetProductCount2"));
    Info.Fill(rq.Results(), QStringLiteral("productId"));
    PageCount = TPageInfo::PageCount(Info.Count(), rowsPerPage);
}

void TProductPaging::LoadPage(TfrmDataWebRqst& rq, int rowsPerPage) const
{
    rq.AddIntParam(QStringLiteral("offset"), std::max(0, CurrentPage - 1) * rowsPerPage);
    rq.AddIntParam(QStringLiteral("maxRows"), rowsPerPage);
    rq.AddStrParam(QStringLiteral("groupBy"), GroupBy);
    rq.AddStrParam(QStringLiteral("orderBy"), OrderBy);
    rq.Execute(QStringLiteral("piShopGetProducts2"));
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
