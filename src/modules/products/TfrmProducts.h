#pragma once
// "Products": the website's products a page at a time, found by name or
// code, and the editor of one of them, built from the product set-up. Moving
// away from a changed product asks first; a save that moves the product in
// the list shows it where the service now lists it.

#include "TChildWindow.h"
#include "TLocking.h"
#include "TProductChecks.h"
#include "TProductRecord.h"
#include "TShopConfig.h"

#include <memory>

class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class TPagingBar;
class TProductEditor;
class TProductPaging;

class TfrmProducts : public TChildWindow
{
    Q_OBJECT
public:
    explicit TfrmProducts(TModuleHost& host);
    ~TfrmProducts() override;

    // Caption, editor and list for the open website.
    void Open();

    bool SaveChanges() override;
    void CancelChanges() override;
    void AddNew();
    void DeleteProduct();
    void FindProduct();
    void PrevPage();
    void NextPage();

    int CurrentId() const { return FCurrentId; }
    int CurrentPage() const;
    TProductEditor& Editor() const { return *editor; }
    QListWidget& List() const { return *lstProducts; }
    QAction* AddNewAction() const { return mnuAddNew; }
    QAction* DeleteAction() const { return mnuDelete; }
    QAction* FindAction() const { return mnuFind; }

protected:
    TBrMsgYnc CloseQuestion() const override;
    void ReceiveMessages() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A product as read for the editor, with its change token.
    struct TProductRead
    {
        TProductRecord Product;
        TLocking Lock;
    };
    // A page of the list and the product to show, read before the window
    // changes: a failed call leaves the list, the page box and the editor
    // agreeing on the product shown.
    struct TListRead;

    TShopConfig ReadConfig() const;
    TProductRead ReadProduct(int id, const QList<TProductField>& fields) const;
    TListRead ReadList(const TShopConfig& config, const QList<TProductField>& fields, int showId,
                       int page) const;
    void BuildEditor(const TShopConfig& config);
    void ShowList(TListRead read);
    void ShowProduct(const TProductRead& read);
    // Reads the list at page (that of showId when it holds it), then shows it.
    void FillList(int showId, int page);
    bool Save();
    // Tells what stops the save and focuses its control.
    void ShowFailure(const TProductChecks::TFailure& failure, const std::optional<TProductField>& missing);
    // After a save that completed: the product on screen is the stored one.
    void MarkSaved();
    // The unsaved-changes question before leaving the product; true when
    // the move may go ahead.
    bool MayLeave(const QString& cancelCaption);
    void LineChosen(QListWidgetItem* item);
    void PageChosen(int page);
    // The list's selection and the page box back on the product shown.
    void ShowPlace();
    void SelectLineOf(int productId);
    bool ListHolds(int productId) const;
    void UpdateCommands();

    TShopConfig Config;
    TLocking Lock;
    std::unique_ptr<TProductPaging> Paging;
    int RowsPerPage = 1;
    int FCurrentId = 0;
    int ShownBeforeNew = 0; // the product "Cancel Changes" of a new one returns to
    bool Rebuilding = false;
    bool ReloadList = false;
    bool Receiving = false;
    QString LoadedSortCode, LoadedName, LoadedCode;

    QListWidget* lstProducts;
    TPagingBar* pnlPaging;
    QPushButton* btnFind;
    QPushButton* btnAddNew;
    TProductEditor* editor;
    QMenu* mnuList;
    QAction* mnuAddNew;
    QAction* mnuDelete;
    QAction* mnuFind;
};
