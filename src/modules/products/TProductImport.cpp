/*
 * Holds one import column per product field and turns the columns the user filled into rows for
 * the remote data set. Build lays out Entries, Pasted fills and ticks them, and RowCountMismatch
 * and TabProblem check the ticked columns. DataSet then writes the ticked columns row by row, with
 * each value passed through WireValue. Unticked entries take no part in the checks or the rows.
 * Readable maps wire names in a service message back to the names the user knows.
 */
#include "TProductImport.h"

#include "TOptionList.h"
#include "TRemoteDataSet.h"
#include "TShopConfig.h"

#include <QRegularExpression>

QString TImportEntry::Display() const
{
    if (!Key.isEmpty())
        return Caption + QStringLiteral(" (") + Key + QLatin1Char(')');
    return Props.Name + QStringLiteral(" (") + TUserDefinedDbField::ColumnName(Props) + QLatin1Char(')');
}

QString TImportEntry::WireName() const
{
    return Key.isEmpty() ? TUserDefinedDbField::ColumnName(Props) : Key;
}

void TProductImport::Build(const TShopConfig& config)
{
    Entries.clear();
    // Standard fields get kind "T", so WireValue sends their empty values as empty text rather
    // than a default.
    const auto standard = [&](int index) {
        const TProdFieldProps f = config.StandardField(index);
        TImportEntry e;
        e.Props.Kind = QStringLiteral("T");
        e.Props.Name = f.Caption;
        e.Key = f.Key;
        e.Caption = f.Caption;
        Entries.append(e);
    };
    for (int i = 0; i < 8; ++i)
        standard(i);
    for (int i = 0; i < config.FieldCount(); ++i) {
        TImportEntry e;
        e.Props = config.GetProps(i);
        Entries.append(e);
    }
    for (int i = 8; i < TShopConfig::StandardFieldCount; ++i)
        standard(i);
}

void TProductImport::Pasted(int entry, const QString& boxText)
{
    // An index outside Entries is ignored.
    if (entry < 0 || entry >= Entries.size())
        return;
    Entries[entry].Ticked = true;
    Entries[entry].Lines = TextLines(boxText);
}

int TProductImport::RowCountMismatch() const
{
    int first = -1;
    for (int i = 0; i < Entries.size(); ++i) {
        if (!Entries[i].Ticked)
            continue;
        if (first < 0)
            first = i;
        else if (Entries[i].Lines.size() != Entries[first].Lines.size())
            return i;
    }
    return -1;
}

std::optional<TProductImport::TProblem> TProductImport::TabProblem() const
{
    for (int i = 0; i < Entries.size(); ++i) {
        if (!Entries[i].Ticked)
            continue;
        for (int l = 0; l < Entries[i].Lines.size(); ++l)
            if (Entries[i].Lines[l].contains(QLatin1Char('\t')))
                return TProblem{i, l};
    }
    return std::nullopt;
}

QString TProductImport::WireValue(const QString& value, const QString& kind)
{
    QString v = value;
    // Only one enclosing pair of quotes is removed, and a lone quote is kept. A value written as
    // "5" with its quotes gives 5. A pair of quotes alone becomes empty and then takes the kind's
    // default, for example 0.0 for kind N.
    if (v.size() >= 2 && v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))
        v = v.mid(1, v.size() - 2);
    if (!v.isEmpty())
        return v;
    if (kind == QLatin1String("O") || kind == QLatin1String("B"))
        return QStringLiteral("0");
    if (kind == QLatin1String("N"))
        return QStringLiteral("0.0");
    if (kind == QLatin1String("D"))
        return QStringLiteral("0000-00-00 00:00:00");
    return v;
}

int TProductImport::TickedCount() const
{
    int n = 0;
    for (const TImportEntry& e : Entries)
        n += e.Ticked ? 1 : 0;
    return n;
}

TRemoteDataSet TProductImport::DataSet() const
{
    TRemoteDataSet set;
    int rows = 0;
    for (const TImportEntry& e : Entries)
        if (e.Ticked) {
            // The row count is the first ticked entry's line count. A ticked entry with fewer
            // lines gives empty text for the rows it lacks, which WireValue turns into its kind's
            // default.
            rows = static_cast<int>(e.Lines.size());
            break;
        }
    for (int r = 0; r < rows; ++r) {
        set.AddRow();
        for (const TImportEntry& e : Entries)
            if (e.Ticked)
                set.AddField(e.WireName(), WireValue(e.Lines.value(r), e.Props.Kind), 1);
    }
    return set;
}

QString TProductImport::Readable(const QString& serviceText) const
{
    static const QRegularExpression named(QStringLiteral("\\b(column|field) (\\w+)\\b"));
    QString text;
    qsizetype from = 0;
    // A match is replaced only when its name is some entry's wire name. Otherwise from stays where
    // it is, and the matched text is copied unchanged along with the next piece.
    for (auto it = named.globalMatch(serviceText); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        for (const TImportEntry& e : Entries) {
            if (e.WireName() != m.captured(2))
                continue;
            text += serviceText.mid(from, m.capturedStart(2) - from) + e.UserName();
            from = m.capturedEnd(2);
            break;
        }
    }
    return text + serviceText.mid(from);
}
