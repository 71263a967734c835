#pragma once
// The editor of one product in the products window: the standard fields
// with their automatic copies, the meta tags with their counters, the price
// matrix, the freight data (kept on a hidden tab, loaded and saved all the
// same) and the user-defined fields. It shows a product record and reads
// one back; everything the user changes is reported with Edited().
#include "TProductRecord.h"

#include <QWidget>

#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class TProductFieldsBox;
class TShopConfig;

class TProductEditor : public QWidget
{
    Q_OBJECT
public:
    explicit TProductEditor(QWidget* parent);

    // The price headings, the product codes and the user-defined fields of
    // the set-up.
    void Build(const TShopConfig& config, int hostId);
    // Shows a product: the user's edits are gone, nothing counts as edited.
    void Show(const TProductRecord& product);
    // The product as the controls have it (Id is the caller's).
    TProductRecord Collect() const;

    const QList<TProductField>& Fields() const;
    TProductFieldsBox& FieldsBox() const { return *sbxFields; }

    // The first option field whose choice is blank; none when none.
    std::optional<TProductField> MissingOption() const;

    void ShowGeneralTab();
    // The "Custom Fields" tab with the field's control focused.
    void FocusField(const QString& column);
    QLineEdit* NameBox() const { return edtProductName; }
    QLineEdit* CodeBox() const { return edtProductCode; }
    QLineEdit* UrlBox() const { return edtProductUrl; }
    QLineEdit* SortCodeBox() const { return edtSortCode; }
    void SetProductId(int id);

signals:
    void Edited();

private:
    void BuildGeneral(QWidget* tab);
    void BuildPricing(QWidget* tab);
    void BuildFreight(QWidget* tab);
    QLineEdit* PriceBox(QWidget* parent, const QString& name);
    void Changed();
    void NameEntered();
    void NameTyped(const QString& name);
    void CodeEntered();
    void CodeTyped(const QString& code);
    void Slug(QLineEdit* box);
    void UpdateCounters();
    bool eventFilter(QObject* watched, QEvent* event) override;

    bool UseCodes = false;
    int Filling = 0;
    // Which boxes the name or code is copied into while it is typed: those
    // empty when the user entered the name or code box.
    bool CopyToUrl = false, CopyToTitle = false, CopyToSortCode = false;

    QTabWidget* pgcProduct;
    QTabWidget* pgcSupplementary;
    QLineEdit* edtProductName;
    QLineEdit* edtProductCode;
    QLabel* lblProductCode;
    QLineEdit* edtSortCode;
    QLineEdit* edtProductUrl;
    QLineEdit* edtUnits;
    QLabel* lblPrice;
    QLineEdit* edtPrice;
    QLabel* lblProductId;
    QLineEdit* edtSeoTitle;
    QPlainTextEdit* memSeoDescription;
    QPlainTextEdit* memSeoKeywords;
    QLabel* lblSeoTitleCount;
    QLabel* lblSeoDescriptionCount;
    QLabel* lblSeoKeywordsCount;
    std::array<QLabel*, 3> lblPriceColumn{};
    std::array<QLineEdit*, 5> edtPriceDesc{};
    std::array<QLineEdit*, 15> edtPrices{}; // 1a..5a, 1b..5b, 1c..5c
    QLineEdit* edtFreightUnits;
    std::array<QLineEdit*, 10> edtFreight{};
    TProductFieldsBox* sbxFields;
};
