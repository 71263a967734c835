#pragma once
// The paging of a product list window: the page table of the whole list,
// the page selector with its "of N" label and the "Prev Page" and "Next
// Page" buttons, and the find dialog whose product the window then shows.

#include "TPageInfo.h"

#include <QString>

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;
class TfrmDataWebRqst;

class TProductPaging
{
public:
    // The controls are the window's.
    TProductPaging(QComboBox* selector, QLabel* ofLabel, QPushButton* prev, QPushButton* next);

    TPageInfo Info;
    int CurrentPage = 1;
    int PageCount = 0;
    bool FindByCode = false;
    int HostId = 0;
    QWidget* Owner = nullptr;
    int FoundProductId = 0;
    QString GroupBy;
    QString OrderBy;

    // The page table of a list and its number of pages.
    struct TTable
    {
        TPageInfo Info;
        int PageCount = 0;
        // The page to show: that of showId when the table holds it, else
        // page; within 1 and the page count.
        int PageFor(int showId, int page) const;
    };

    // Reading leaves the paging as it is, so that a failed call leaves the
    // window's list and page box agreeing: the window takes what it read
    // with Take once everything has arrived.
    // Adds the parameters of "piShopGetProductCount2" to the request and
    // calls it.
    TTable ReadTable(TfrmDataWebRqst& rq, int rowsPerPage, const QString& groupBy,
                     const QString& orderBy) const;
    // Adds the parameters of "piShopGetProducts2" for the page and calls it;
    // the caller reads the rows.
    void ReadPage(TfrmDataWebRqst& rq, int page, int rowsPerPage, const QString& groupBy,
                  const QString& orderBy) const;
    // The table and the page now shown; the controls follow.
    void Take(TTable table, int page);

    // The selector, the label and the buttons as the current page and the
    // page count say. Does not signal a change of the selector.
    void RefreshControls();
    // The previous or next entry of the selector, within its ends; the
    // window reacts to the change.
    void GoBack();
    void GoForward();

    // Runs the find dialog; true with FoundProductId set when a product was
    // chosen.
    bool Find();

private:
    QComboBox* Selector;
    QLabel* OfLabel;
    QPushButton* Prev;
    QPushButton* Next;
};
