#pragma once
// The importer's columns: one entry per database field in field-map order,
// each with the lines pasted for it, and the rules that turn the ticked
// columns into the rows of "dsProducts".

#include "TFieldProps.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class TRemoteDataSet;
class TShopConfig;

struct TImportEntry
{
    TFieldProps Props; // kind "T" for the standard fields
    QString Key;       // the standard field's key; empty for a user-defined one
    QString Caption;   // the standard field's caption
    bool Ticked = false;
    QStringList Lines;

    // "Product URL (productUrl)" or "Colour (optField1)".
    QString Display() const;
    // The field name in "dsProducts".
    QString WireName() const;
    // What the user calls the field: the standard caption or the field's
    // name.
    QString UserName() const { return Key.isEmpty() ? Props.Name : Caption; }
};

class TProductImport
{
public:
    QList<TImportEntry> Entries;

    // The standard fields 0 to 7, the user-defined fields in display order,
    // then the standard fields 8 to 27; no lines, nothing ticked.
    void Build(const TShopConfig& config);

    // A change of the entry's box: ticks it and takes the box's lines.
    void Pasted(int entry, const QString& boxText);

    // The first ticked entry whose line count differs from the first ticked
    // entry's, or -1 when they all agree. An emptied ticked column counts
    // with its zero lines.
    int RowCountMismatch() const;

    // A value the rows cannot carry: a tab (columns pasted side by side).
    struct TProblem
    {
        int Entry;
        int Line;
    };
    std::optional<TProblem> TabProblem() const;

    // The value as sent: without enclosing double quotes; empty values of
    // option and check fields as "0", number fields "0.0", date fields the
    // zero date.
    static QString WireValue(const QString& value, const QString& kind);
    // One row per line, the ticked entries' values in field-map order, all
    // as text (type code 1).
    TRemoteDataSet DataSet() const;
    int TickedCount() const;

    // A refusal of the service as the user can follow it: where it names a
    // column or field by its wire name ("column productName"), the field's
    // caption stands instead ("column Product Name").
    QString Readable(const QString& serviceText) const;
};
