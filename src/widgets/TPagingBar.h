#pragma once
// The paging bar of a paged list: the page box "1" to the count, "of N",
// "Prev Page" and "Next Page". It asks its window for a page (box or
// buttons); the window changes the page after its own checks and refreshes
// the bar, so a refused or failed change leaves the bar on the page shown.

#include "TPageNumbers.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

// Where the buttons sit: after a "Page:" caption and the box, pushed right;
// or around the box.
enum class TPagingLayout { ButtonsRight, ButtonsAround };

class TPagingBar : public QWidget
{
    Q_OBJECT
public:
    // The "of N" label's name differs between the windows that have one.
    TPagingBar(TPagingLayout layout, const QString& countLabelName, QWidget* parent = nullptr);

    int CurrentPage() const { return Numbers.Current(); }
    void SetCurrentPage(int page) { Numbers.SetCurrent(page); }
    int PageCount() const { return Numbers.Count(); }
    void SetPageCount(int count) { Numbers.SetCount(count); }

    // The controls as the numbers are: the box with the current page
    // chosen, "of N", the buttons enabled where they lead. Asks nothing.
    void Refresh();
    // Prev Page and Next Page: ask for the page before or after, if any.
    void StepBack();
    void StepForward();

    QComboBox* PageBox() const { return cboPage; }

signals:
    void PageAsked(int page);

private:
    TPageNumbers Numbers;
    int FilledCount = -1; // the count the page box was filled for

    QComboBox* cboPage;
    QLabel* lblCount;
    QPushButton* btnPrevPage;
    QPushButton* btnNextPage;
};
