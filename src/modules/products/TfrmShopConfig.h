#pragma once
// "Product Database Set Up": the product module's general settings on one
// tab and the user-defined fields of the products on the other (name, the
// column each maps to, and its kind's property). A save tells the other
// product windows on the message board, so they reload the fields.

#include "TChildWindow.h"
#include "TFieldProps.h"
#include "TLocking.h"
#include "TShopConfig.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTextEdit;

class TfrmShopConfig : public TChildWindow
{
    Q_OBJECT
public:
    explicit TfrmShopConfig(TModuleHost& host);

    // Loads the website's set-up into the window.
    void Open();

    bool SaveChanges() override;
    void CancelChanges() override;

    // The fields as the list shows them, in display order.
    const QList<TFieldProps>& Fields() const { return FFields; }

protected:
    TBrMsgYnc CloseQuestion() const override;

private:
    void BuildGeneralTab(QTabWidget* tabs);
    void BuildFieldsTab(QTabWidget* tabs);
    void ShowGeneral();
    // The first failed check of the General tab, with its control focused.
    bool CheckGeneral();
    void FillFields(int select);
    void SelectField(int row);
    void ShowProperties();
    void UpdateColumns();
    void UpdateButtons();
    int Current() const;

    void NameEdited();
    void MapsToChosen(int index);
    void SizeEdited(const QString& text);
    void FormatEdited(const QString& text);
    void EditOptions();
    void AddField();
    void RemoveField();
    void MoveField(int step);

    TShopConfig Config;
    TLocking Lock;
    QList<TFieldProps> FFields;
    int AcceptedColumn = -1; // the "Maps to:" entry last accepted

    QTabWidget* pgcConfig;
    QCheckBox* chkUseProductCode;
    QLineEdit* edtPmxColDesc[3];
    QLabel* lblCartUrl;
    QLineEdit* edtCartUrl;
    QLabel* lblCheckoutUrl;
    QLineEdit* edtCheckoutUrl;
    QLineEdit* edtBoolTrueSnippet;
    QLineEdit* edtBoolFalseSnippet;
    QLineEdit* edtPagingMaxRows;
    QListWidget* lstMixedFields;
    QPushButton* btnAdd;
    QPushButton* btnRemove;
    QPushButton* btnMoveUp;
    QPushButton* btnMoveDown;
    QLabel* lblFieldName;
    QLineEdit* edtFieldName;
    QLabel* lblMapsTo;
    QComboBox* cboMapsTo;
    QLabel* lblProperty;
    QLineEdit* edtSize;
    QPushButton* btnOpts;
    QLineEdit* edtFormat;
    QTextEdit* memHint;
};
