#pragma once
// "Page Products": pages through all products, grouped and ordered by any
// field, and builds the ordered list of the products one product page shows.

#include "TLocking.h"
#include "TShopConfig.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class TPagingBar;
class TProductPaging;
class TShowStatus;

class TfrmShopPageProducts : public QDialog
{
    Q_OBJECT
public:
    TfrmShopPageProducts(QWidget* parent, int hostId, int pageThreadId, const QString& menuTitle,
                         TShowStatus& status);
    ~TfrmShopPageProducts() override;

    // Loads the set-up, the first page of products and the page's products;
    // before the dialog shows.
    void Load();

    bool Changed() const { return FChanged; }
    QListWidget* Products() const { return lstProducts; }
    QListWidget* PageProducts() const { return lstPageProducts; }
    QComboBox* GroupBy() const { return cboGroupBy; }
    QComboBox* OrderBy() const { return cboOrderBy; }
    int CurrentPage() const;

    void AddSelected();
    void RemoveSelected();
    void MoveLine(int step);
    void FindProduct();
    void PrevPage();
    void NextPage();
    // Saves the page's products; false when the save did not happen.
    bool Save();

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    struct TProductsRead;
    // Reads the products at page (and, opening, the page's own), then shows
    // them; a failed call leaves the lists, the keys and the page box as
    // they were.
    void FillProducts(bool opening, int selectId, int page);
    TProductsRead ReadProducts(bool opening, int page) const;
    void ShowProducts(const TProductsRead& read, int selectId);
    // FillProducts from a control; on failure the controls go back to what
    // the list shows.
    void Refill(int page, int selectId);
    void ShowPlace();
    void UpdateButtons();
    void FitLines();
    void SetChanged(bool changed);

    int HostId;
    int PageThreadId;
    TShowStatus& Status;
    TShopConfig Config;
    TLocking Lock;
    std::unique_ptr<TProductPaging> Paging;
    bool FChanged = false;
    bool Filling = false;
    int ShownGroup = 0, ShownOrder = 0; // the keys the list was read with

    QComboBox* cboGroupBy;
    QComboBox* cboOrderBy;
    QListWidget* lstProducts;
    TPagingBar* pnlPaging;
    QPushButton* btnFind;
    QPushButton* btnAdd;
    QPushButton* btnRemove;
    QPushButton* btnMoveUp;
    QPushButton* btnMoveDown;
    QListWidget* lstPageProducts;
    QPushButton* btnOK;
};
