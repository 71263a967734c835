/*
 * Converts one product between the service's reply row or data set and the texts the editor shows.
 * The same column list from ProductFields is used in both directions, so loaded and saved user
 * values line up. FromReply fills every standard field, each user column, five price descriptions,
 * fifteen prices through PriceKey and ten freight factors. ToDataSet writes the same keys back in
 * one row, with a type code for each field.
 */
#include "TProductRecord.h"

#include "TProductTexts.h"
#include "TRemoteDataSet.h"
#include "TUserDefinedDbField.h"

QList<TProductField> ProductFields(const TUserDefinedDbField& config)
{
    QList<TProductField> fields;
    for (int i = 0; i < config.FieldCount(); ++i) {
        const TFieldProps p = config.GetProps(i);
        const int kind = TUserDefinedDbField::KindIndex(p.Kind);
        // Fields whose kind code is not in the kinds table are left out, so they are neither
        // loaded nor saved.
        if (kind < 0)
            continue;
        // The value type comes from the kind's entry, so every field of one kind is saved with the
        // same type code.
        fields.append({p.Name, p.Kind, p.Slot, TUserDefinedDbField::ColumnName(p),
                       TUserDefinedDbField::Kinds()[static_cast<std::size_t>(kind)].ValueType, p.Size,
                       p.Options});
    }
    return fields;
}

QString TProductRecord::PriceKey(int index)
{
    // Index 7 gives 7 % 5 + 1 = 3 and 'a' + 7 / 5 = 'b', so "price3b"; index 0 gives "price1a" and
    // index 14 gives "price5c".
    return QStringLiteral("price%1%2")
        .arg(index % 5 + 1)
        .arg(QLatin1Char(static_cast<char>('a' + index / 5)));
}

TProductRecord TProductRecord::NewProduct()
{
    TProductRecord p;
    p.Name = QStringLiteral("New Product");
    p.PriceDescs[0] = QStringLiteral("Each");
    // All fifteen prices start as "0.00"; only the first description is filled.
    for (QString& price : p.Prices)
        price = TProductTexts::Price(0);
    return p;
}

TProductRecord TProductRecord::FromReply(TRemoteDataSet& r, int id, const QList<TProductField>& fields)
{
    TProductRecord p;
    p.Id = id;
    p.Name = r.AsString(QStringLiteral("productName"));
    p.Code = r.AsString(QStringLiteral("productCode"));
    p.SortCode = r.AsString(QStringLiteral("productSortCode"));
    p.Url = r.AsString(QStringLiteral("productUrl"));
    p.SeoTitle = r.AsString(QStringLiteral("seoTitle"));
    p.SeoDescription = r.AsString(QStringLiteral("seoDescription"));
    p.SeoKeywords = r.AsString(QStringLiteral("seoKeywords"));
    for (const TProductField& f : fields)
        p.Values[f.Column] = r.AsString(f.Column);
    for (int i = 0; i < 5; ++i)
        p.PriceDescs[static_cast<std::size_t>(i)] = r.AsString(QStringLiteral("priceDesc%1").arg(i + 1));
    for (int i = 0; i < 15; ++i)
        p.Prices[static_cast<std::size_t>(i)] = TProductTexts::Price(r.AsFloat(PriceKey(i)));
    p.Units = r.AsString(QStringLiteral("units"));
    for (int i = 0; i < 10; ++i)
        p.Freight[static_cast<std::size_t>(i)] =
            TProductTexts::Freight(r.AsFloat(QStringLiteral("freightFactor%1").arg(i + 1)));
    return p;
}

TRemoteDataSet TProductRecord::ToDataSet(const QList<TProductField>& fields) const
{
    TRemoteDataSet set;
    set.AddRow();
    // The id goes as a number text; a new product sends "0".
    set.AddField(QStringLiteral("productId"), QString::number(Id), 2);
    // Only the name and the code are trimmed; every other text is sent as typed.
    set.AddField(QStringLiteral("productName"), Name.trimmed(), 1);
    set.AddField(QStringLiteral("productCode"), Code.trimmed(), 1);
    set.AddField(QStringLiteral("productSortCode"), SortCode, 1);
    set.AddField(QStringLiteral("productUrl"), Url, 1);
    set.AddField(QStringLiteral("seoTitle"), SeoTitle, 1);
    set.AddField(QStringLiteral("seoDescription"), SeoDescription, 1);
    set.AddField(QStringLiteral("seoKeywords"), SeoKeywords, 1);
    for (const TProductField& f : fields)
        set.AddField(f.Column, Values.value(f.Column), f.ValueType);
    for (int i = 0; i < 5; ++i)
        set.AddField(QStringLiteral("priceDesc%1").arg(i + 1), PriceDescs[static_cast<std::size_t>(i)], 1);
    for (int i = 0; i < 15; ++i)
        set.AddField(PriceKey(i), Prices[static_cast<std::size_t>(i)], 3);
    set.AddField(QStringLiteral("units"), Units, 1);
    for (int i = 0; i < 10; ++i)
        set.AddField(QStringLiteral("freightFactor%1").arg(i + 1), Freight[static_cast<std::size_t>(i)], 3);
    return set;
}
