#pragma once
// The tokens a product template is written with: field captions in braces
// by tab, the components of each view, the conditional blocks, and the
// choices of the cart grid's fields.

#include <QString>
#include <QStringList>

class TShopConfig;

// 0 list view, 1 detail view, 2 shopping cart; "L", "D", "C" on the wire.
enum class TViewType { List = 0, Detail = 1, Cart = 2 };

class TShopTemplateTokens
{
public:
    static QString Letter(TViewType view);

    // "Custom Fields": the name and code, "Price Extension" for the cart,
    // then the text, option, check, number and date fields in display order.
    static QStringList CustomFields(const TShopConfig& config, TViewType view);
    static QStringList ImageFields(const TShopConfig& config);
    static QStringList ResourceFields(const TShopConfig& config);
    static QStringList PriceFields();
    static QStringList Components(TViewType view, bool shoppingCart);

    // What the cart grid's "Add..." offers.
    static QStringList CartGridFields(const TShopConfig& config);

    static QString Field(const QString& caption) { return QLatin1Char('{') + caption + QLatin1Char('}'); }
    // "{if_" + caption + "_start}" or "_end}".
    static QString Condition(const QString& caption, bool start);
};
