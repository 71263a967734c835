/*
 * Builds the token lists a template editor offers for each view. Custom, image and resource
 * captions come from the shop's user-defined fields, chosen by kind code. The price captions and
 * the components of each view are fixed lists, and the cart grid's fields combine several of these
 * lists. Field and Condition wrap a caption in the braces the template uses.
 */
#include "TShopTemplateTokens.h"

#include "TShopConfig.h"

namespace {

// Keeps, in display order, the names of the fields whose kind code is one of the letters in kinds.
QStringList FieldsOfKinds(const TShopConfig& config, const QString& kinds)
{
    QStringList names;
    for (int i = 0; i < config.FieldCount(); ++i)
        if (kinds.contains(config.KindOf(i)))
            names << config.GetProps(i).Name;
    return names;
}

} // namespace

QString TShopTemplateTokens::Letter(TViewType view)
{
    switch (view) {
    case TViewType::List:
        return QStringLiteral("L");
    case TViewType::Detail:
        return QStringLiteral("D");
    case TViewType::Cart:
        // Cart and any value outside the enum both end in "C".
        break;
    }
    return QStringLiteral("C");
}

QStringList TShopTemplateTokens::CustomFields(const TShopConfig& config, TViewType view)
{
    QStringList names = {QStringLiteral("Product Name"), QStringLiteral("Product Code")};
    if (view == TViewType::Cart)
        names << QStringLiteral("Price Extension");
    return names + FieldsOfKinds(config, QStringLiteral("TOBND"));
}

QStringList TShopTemplateTokens::ImageFields(const TShopConfig& config)
{
    return FieldsOfKinds(config, QStringLiteral("I"));
}

QStringList TShopTemplateTokens::ResourceFields(const TShopConfig& config)
{
    return FieldsOfKinds(config, QStringLiteral("R"));
}

QStringList TShopTemplateTokens::PriceFields()
{
    QStringList names;
    for (int n = 1; n <= 5; ++n)
        names << QStringLiteral("Price %1 Description").arg(n);
    // Descriptions 1 to 5 come first, then the values column by column ("Price 1a Value" to "Price
    // 5a Value", then b, then c), twenty names in all.
    for (const char column : {'a', 'b', 'c'})
        for (int n = 1; n <= 5; ++n)
            names << QStringLiteral("Price %1%2 Value").arg(n).arg(QLatin1Char(column));
    return names;
}

QStringList TShopTemplateTokens::Components(TViewType view, bool shoppingCart)
{
    // The cart has its own four components, and shoppingCart does not change them.
    if (view == TViewType::Cart)
        return {QStringLiteral("cart_grid"), QStringLiteral("update_button"),
                QStringLiteral("checkout_button"), QStringLiteral("return_button")};
    QStringList names;
    if (shoppingCart)
        names << QStringLiteral("buy_link");
    if (view == TViewType::List)
        names << QStringLiteral("grid") << QStringLiteral("page_number") << QStringLiteral("prev_page_link")
              << QStringLiteral("next_page_link") << QStringLiteral("detail_view_link");
    // Every view except the cart ends with the two conditional markers.
    return names << QStringLiteral("if_start") << QStringLiteral("if_end");
}

QStringList TShopTemplateTokens::CartGridFields(const TShopConfig& config)
{
    QStringList names = {QStringLiteral("input_qty"), QStringLiteral("input_qty_float")};
    // The order is: the two quantity inputs, the cart's custom fields with "Price Extension", the
    // images, the prices, then five user inputs.
    names += CustomFields(config, TViewType::Cart) + ImageFields(config) + PriceFields();
    for (int n = 1; n <= 5; ++n)
        names << QStringLiteral("input_user%1").arg(n);
    return names;
}

QString TShopTemplateTokens::Condition(const QString& caption, bool start)
{
    // Condition("Price 1a Value", false) gives "{if_Price 1a Value_end}".
    return QStringLiteral("{if_") + caption + (start ? QStringLiteral("_start}") : QStringLiteral("_end}"));
}
