/*
 * Builds a row of a page box, an "of N" label and Prev and Next buttons, and keeps the page
 * numbers in a TPageNumbers. Box item i stands for page i + 1. The box and the buttons only emit
 * PageAsked and never change the numbers. The owner sets the numbers with SetCurrentPage and
 * SetPageCount and then calls Refresh, which alone brings the controls up to date.
 */
#include "TPagingBar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

TPagingBar::TPagingBar(TPagingLayout layout, const QString& countLabelName, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlPaging"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    cboPage = new QComboBox(this);
    cboPage->setObjectName(QStringLiteral("cboPage"));
    cboPage->setMinimumContentsLength(4);
    // The text stands only until the first Refresh writes the real count.
    lblCount = new QLabel(QStringLiteral("of 999"), this);
    lblCount->setObjectName(countLabelName);
    btnPrevPage = new QPushButton(QStringLiteral("Prev Page"), this);
    btnPrevPage->setObjectName(QStringLiteral("btnPrevPage"));
    btnNextPage = new QPushButton(QStringLiteral("Next Page"), this);
    btnNextPage->setObjectName(QStringLiteral("btnNextPage"));
    if (layout == TPagingLayout::ButtonsRight) {
        row->addWidget(new QLabel(QStringLiteral("Page:"), this));
        row->addWidget(cboPage);
        row->addWidget(lblCount);
        row->addStretch(1);
        row->addWidget(btnPrevPage);
        row->addWidget(btnNextPage);
    } else {
        row->addWidget(btnPrevPage);
        row->addWidget(cboPage);
        row->addWidget(lblCount);
        row->addWidget(btnNextPage);
    }
    // Any change of the box but the bar's own (the user's choice, the mouse
    // wheel, a script) asks for its page.
    connect(cboPage, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
        // An index of -1, as when the box is cleared or emptied, asks for nothing.
        if (index >= 0)
            emit PageAsked(index + 1);
    });
    connect(btnPrevPage, &QPushButton::clicked, this, &TPagingBar::StepBack);
    connect(btnNextPage, &QPushButton::clicked, this, &TPagingBar::StepForward);
}

void TPagingBar::Refresh()
{
    // Keeps clear and setCurrentIndex from emitting currentIndexChanged, so showing a page never
    // asks for one.
    const QSignalBlocker quiet(cboPage);
    if (FilledCount != Numbers.Count()) {
        // Thousands of pages are possible: the box is refilled only when the
        // count changed.
        QStringList pages;
        pages.reserve(Numbers.Count());
        for (int p = 1; p <= Numbers.Count(); ++p)
            pages.append(QString::number(p));
        cboPage->clear();
        cboPage->addItems(pages);
        FilledCount = Numbers.Count();
    }
    // With no pages the box shows no choice and the label reads "of 0". Both buttons are disabled,
    // since Before and After give none when the current page is 1 and the count is 0.
    cboPage->setCurrentIndex(Numbers.Count() > 0 ? Numbers.Current() - 1 : -1);
    lblCount->setText(QStringLiteral("of ") + QString::number(Numbers.Count()));
    btnPrevPage->setEnabled(Numbers.Before().has_value());
    btnNextPage->setEnabled(Numbers.After().has_value());
}

void TPagingBar::StepBack()
{
    if (const auto page = Numbers.Before())
        emit PageAsked(*page);
}

void TPagingBar::StepForward()
{
    if (const auto page = Numbers.After())
        emit PageAsked(*page);
}
