#pragma once
// One product as the products window loads and saves it: the standard
// fields, the user-defined values by column, the price matrix and the
// freight data, all as the texts the editor shows. Reads the reply of
// "piShopGetProduct" and writes the data set "dsProduct".

#include <QList>
#include <QMap>
#include <QString>

#include <array>

class TRemoteDataSet;
class TUserDefinedDbField;

// A user-defined field of the editor: caption, kind, slot, column name, the
// type code its value is saved with and its kind's property.
struct TProductField
{
    QString Caption;
    QString Kind;
    int Slot = 0;
    QString Column;
    int ValueType = 1;
    int Size = 0;    // text fields
    QString Options; // option fields
};

// The user-defined fields in display order.
QList<TProductField> ProductFields(const TUserDefinedDbField& config);

struct TProductRecord
{
    int Id = 0; // 0: new
    QString Name, Code, SortCode, Url, SeoTitle, SeoDescription, SeoKeywords;
    // By column name: texts as typed; options by their number; checks "1" or
    // "0"; dates as stored ("yyyy-mm-dd hh:mm:ss").
    QMap<QString, QString> Values;
    std::array<QString, 5> PriceDescs; // the first is the General "Units:"
    // "0.00" texts: 1a to 5a, 1b to 5b, 1c to 5c.
    std::array<QString, 15> Prices;
    QString Units; // freight units
    std::array<QString, 10> Freight;

    // What "Add New" starts with.
    static TProductRecord NewProduct();
    // The reply row of "piShopGetProduct".
    static TProductRecord FromReply(TRemoteDataSet& reply, int id, const QList<TProductField>& fields);
    // "dsProduct": one row, name and code trimmed.
    TRemoteDataSet ToDataSet(const QList<TProductField>& fields) const;

    // "price1a" ... "price5c" for index 0 to 14.
    static QString PriceKey(int index);
};
