#include "TArticlesPaging.h"

#include "TEffectiveArticleOptions.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

TArticlesPaging::TArticlesPaging(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlPaging"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Page:"), this));
    cboPage = new QComboBox(this);
    cboPage->setObjectName(QStringLiteral("cboPage"));
    cboPage->setMinimumContentsLength(4);
    lblPageCount = new QLabel(QStringLiteral("of 999"), this);
    lblPageCount->setObjectName(QStringLiteral("lblPageCount"));
    btnPrevPage = new QPushButton(QStringLiteral("Prev Page"), this);
    btnPrevPage->setObjectName(QStringLiteral("btnPrevPage"));
    btnNextPage = new QPushButton(QStringLiteral("Next Page"), this);
    btnNextPage->setObjectName(QStringLiteral("btnNextPage"));
    layout->addWidget(cboPage);
    layout->addWidget(lblPageCount);
    layout->addStretch(1);
    layout->addWidget(btnPrevPage);
    layout->addWidget(btnNextPage);
    connect(cboPage, &QComboBox::activated, this, [this](int index) { emit PageAsked(index + 1); });
    connect(btnPrevPage, &QPushButton::clicked, this, &TArticlesPaging::StepBack);
    connect(btnNextPage, &QPushButton::clicked, this, &TArticlesPaging::StepForward);
}

void TArticlesPaging::SetCurrentPage(int page)
{
    FCurrentPage = qBound(1, page, qMax(1, FPageCount));
}

void TArticlesPaging::Count(int maxRows)
{
    FPageCount = ArticlePageCount(FPages, maxRows);
    SetCurrentPage(FCurrentPage);
}

void TArticlesPaging::Refresh()
{
    const QSignalBlocker block(cboPage);
    if (FilledCount != FPageCount) {
        // Thousands of pages are possible: the box is refilled only when the
        // count changed.
        QStringList numbers;
        numbers.reserve(FPageCount);
        for (int i = 1; i <= FPageCount; ++i)
            numbers.append(QString::number(i));
        cboPage->clear();
        cboPage->addItems(numbers);
        FilledCount = FPageCount;
    }
    cboPage->setCurrentIndex(FPageCount > 0 ? FCurrentPage - 1 : -1);
    lblPageCount->setText(QStringLiteral("of ") + QString::number(FPageCount));
    btnPrevPage->setEnabled(FCurrentPage > 1);
    btnNextPage->setEnabled(FCurrentPage < FPageCount);
}

void TArticlesPaging::StepBack()
{
    const int index = cboPage->currentIndex();
    if (index > 0)
        emit PageAsked(index); // the entry before, 1-based
}

void TArticlesPaging::StepForward()
{
    const int index = cboPage->currentIndex();
    if (index + 1 < cboPage->count())
        emit PageAsked(index + 2);
}
