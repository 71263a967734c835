#pragma once
// The paging bar of an articles window ("Page:" box, "of N", "Prev Page",
// "Next Page") with the page table behind it and the current page. It asks
// the window for a page; the window changes it after its own checks.

#include "TPageInfo.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

class TArticlesPaging : public QWidget
{
    Q_OBJECT
public:
    explicit TArticlesPaging(QWidget* parent = nullptr);

    TPageInfo& Pages() { return FPages; }
    const TPageInfo& Pages() const { return FPages; }

    // 1-based; kept within 1 and the page count (1 when there is none).
    int CurrentPage() const { return FCurrentPage; }
    void SetCurrentPage(int page);
    int PageCount() const { return FPageCount; }
    // The page count of the table for this list size; the current page is
    // brought within it.
    void Count(int maxRows);

    // The controls as the state is: the page box "1" to the count with the
    // current page chosen, "of N", the buttons enabled where they lead.
    void Refresh();
    void StepBack();
    void StepForward();

    QComboBox* PageBox() const { return cboPage; }

signals:
    void PageAsked(int page);

private:
    TPageInfo FPages;
    int FCurrentPage = 1;
    int FPageCount = 0;
    int FilledCount = -1; // the count the page box was filled for

    QComboBox* cboPage;
    QLabel* lblPageCount;
    QPushButton* btnPrevPage;
    QPushButton* btnNextPage;
};
