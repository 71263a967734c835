// The paging bar: its page numbers within the count, where Prev and Next
// lead, and what the bar asks of its window and when it keeps quiet.

#include "TPageNumbers.h"
#include "TPagingBar.h"
#include "TWidgetFinder.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

TEST(PageNumbers, TheCurrentPageStaysWithinTheCountAndTheStepsStopAtTheEnds)
{
    const struct
    {
        const char* What;
        int Count;
        int Asked;
        int Current;
        std::optional<int> Before;
        std::optional<int> After;
    } cases[] = {
        {"no pages", 0, 3, 1, std::nullopt, std::nullopt},
        {"one page", 1, 1, 1, std::nullopt, std::nullopt},
        {"the first of three", 3, 1, 1, std::nullopt, 2},
        {"the middle", 3, 2, 2, 1, 3},
        {"the last", 3, 3, 3, 2, std::nullopt},
        {"past the last", 3, 9, 3, 2, std::nullopt},
        {"below the first", 3, 0, 1, std::nullopt, 2},
        {"a negative count", -2, 2, 1, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TPageNumbers n;
        n.SetCount(c.Count);
        n.SetCurrent(c.Asked);
        EXPECT_EQ(n.Current(), c.Current);
        EXPECT_EQ(n.Before(), c.Before);
        EXPECT_EQ(n.After(), c.After);
    }
    // A smaller count brings the page shown within it.
    TPageNumbers n;
    n.SetCount(10);
    n.SetCurrent(8);
    n.SetCount(5);
    EXPECT_EQ(n.Current(), 5);
}

TEST(PagingBar, AsksForPagesAndKeepsQuietWhileItShowsThem)
{
    TPagingBar bar(TPagingLayout::ButtonsAround, QStringLiteral("lblPageOf"));
    QSignalSpy asked(&bar, &TPagingBar::PageAsked);
    auto* box = FindNamed<QComboBox>(&bar, QStringLiteral("cboPage"));
    auto* prev = FindNamed<QPushButton>(&bar, QStringLiteral("btnPrevPage"));
    auto* next = FindNamed<QPushButton>(&bar, QStringLiteral("btnNextPage"));
    bar.SetPageCount(3);
    bar.SetCurrentPage(2);
    bar.Refresh();
    EXPECT_EQ(box->count(), 3);
    EXPECT_EQ(box->currentText(), QStringLiteral("2"));
    EXPECT_EQ(FindNamed<QLabel>(&bar, QStringLiteral("lblPageOf"))->text(), QStringLiteral("of 3"));
    EXPECT_TRUE(prev->isEnabled());
    EXPECT_TRUE(next->isEnabled());
    EXPECT_EQ(asked.count(), 0) << "showing a page asks for none";

    // The buttons and the box ask; the page shown stays until the window
    // takes the change.
    next->click();
    prev->click();
    box->setCurrentIndex(0);
    ASSERT_EQ(asked.count(), 3);
    EXPECT_EQ(asked[0][0].toInt(), 3);
    EXPECT_EQ(asked[1][0].toInt(), 1);
    EXPECT_EQ(asked[2][0].toInt(), 1);
    EXPECT_EQ(bar.CurrentPage(), 2);
    // A refused change: the refresh puts the box back, quietly.
    bar.Refresh();
    EXPECT_EQ(box->currentIndex(), 1);
    EXPECT_EQ(asked.count(), 3);

    // At the last page Next leads nowhere; an empty list shows no page.
    bar.SetCurrentPage(3);
    bar.Refresh();
    EXPECT_FALSE(next->isEnabled());
    bar.StepForward();
    EXPECT_EQ(asked.count(), 3);
    bar.SetPageCount(0);
    bar.Refresh();
    EXPECT_EQ(box->count(), 0);
    EXPECT_EQ(box->currentIndex(), -1);
    EXPECT_FALSE(prev->isEnabled());
    EXPECT_FALSE(next->isEnabled());
    EXPECT_EQ(asked.count(), 3);
}

} // namespace
