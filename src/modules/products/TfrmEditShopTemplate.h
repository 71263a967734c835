#pragma once
// The editor of a product template: a stored list or detail view template,
// or the shopping-cart template of the product set-up. Tokens of fields,
// components and functions go into the HTML at the caret from the lists on
// the left.

#include "TChildWindow.h"
#include "TLocking.h"
#include "TShopConfig.h"
#include "TShopTemplateTokens.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class TframeHtmlEdit;

class TfrmEditShopTemplate : public TChildWindow
{
    Q_OBJECT
public:
    explicit TfrmEditShopTemplate(TModuleHost& host);

    // Sets the window up for a template of the view (id 0: a new one; the
    // cart has no id) and fills the token lists from a fresh set-up (the
    // cart's: in Load, from the set-up its template comes with).
    void Prepare(TViewType view, int templateId);
    // Loads the template: its text and name, with its change token.
    void Load();

    bool SaveChanges() override;
    void CancelChanges() override;

    TViewType View() const { return FView; }
    int TemplateId() const { return FTemplateId; }
    TframeHtmlEdit& Editor() const { return *htmlEdit; }
    // Inserts the current line of a token list (lstCustomFields, ...).
    void InsertFrom(QListWidget* list);

protected:
    TBrMsgYnc CloseQuestion() const override;
    void ReceiveMessages() override;

private:
    QListWidget* AddList(const char* name, const char* caption);
    // Keeps and shows a set-up just read; a set-up saved before that read is
    // then no reason to read it again.
    void ShowConfig(const TShopConfig& config);
    void FillFields(const TShopConfig& config);
    void UpdateCaption();
    void InsertComponent(const QString& component);
    void InsertCondition(bool start);
    bool SaveCart();
    bool SaveStored();

    TViewType FView = TViewType::List;
    int FTemplateId = 0;
    int ChosenField = -1;
    QString Prefix;
    TLocking Lock;
    TShopConfig Config; // the token lists' and the cart grid's fields come from it

    QLabel* lblTemplateName;
    QLineEdit* edtTemplateName;
    QTabWidget* pgcTokens;
    QListWidget* lstCustomFields;
    QListWidget* lstImageFields;
    QListWidget* lstResFields;
    QListWidget* lstPriceFields;
    QListWidget* lstComponents;
    QListWidget* lstFunctions;
    TframeHtmlEdit* htmlEdit;
};
