/*
 * A paging bar holding its page table, whose page count Count derives from a list size.
 */
#include "TArticlesPaging.h"

#include "TEffectiveArticleOptions.h"

TArticlesPaging::TArticlesPaging(QWidget* parent)
    : TPagingBar(TPagingLayout::ButtonsRight, QStringLiteral("lblPageCount"), parent)
{
}

void TArticlesPaging::Count(int maxRows)
{
    SetPageCount(ArticlePageCount(FPages, maxRows));
}
