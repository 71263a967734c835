/*
 * Builds the text blocks a product template embeds. List writes the list-view grid's marker lines,
 * with the row and column counts and the six HTML fragments as backslash-wrapped parameters. Cart
 * writes the cart grid's parameters, then one backslash-wrapped line per non-blank header and one
 * per non-blank field. Both join their lines with CR LF through the same helpers. CartColumnsMatch
 * uses the same blank filter as Cart, so its count agrees with what Cart writes.
 */
#include "TGridBlock.h"

#include "TTextUtils.h"

namespace {

// Wraps a named parameter as backslash, name, one space, value, backslash: Param("rs", "<tr>")
// gives \rs <tr>\. The value goes in unchanged.
QString Param(const char* name, const QString& value)
{
    return QLatin1Char('\\') + QLatin1String(name) + QLatin1Char(' ') + value + QLatin1Char('\\');
}

// Keeps each line that holds anything besides whitespace, unchanged and in order; a line of spaces
// counts as blank and is dropped.
QStringList NonBlank(const QStringList& lines)
{
    QStringList kept;
    for (const QString& l : lines)
        if (!l.trimmed().isEmpty())
            kept << l;
    return kept;
}

QString Joined(const QStringList& lines)
{
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

QString TGridBlock::List(const TListGridParams& p)
{
    // The rows line has two spaces after its name where Param puts one; the content markers are
    // written with nothing between them.
    return Joined({QStringLiteral("{grid_start}"), QStringLiteral("{params_start}"),
                   QStringLiteral("\\rows  ") + p.Rows + QLatin1Char('\\'),
                   QStringLiteral("\\cols ") + p.Cols + QLatin1Char('\\'), Param("ts", p.TableStart),
                   Param("rs", p.RowStart), Param("cs", p.ColStart), Param("ce", p.ColEnd),
                   Param("re", p.RowEnd), Param("te", p.TableEnd), QStringLiteral("{params_end}"),
                   QStringLiteral("{content_start}"), QStringLiteral("{content_end}"),
                   QStringLiteral("{grid_end}")});
}

QString TGridBlock::Cart(const TCartGridParams& p)
{
    QStringList lines = {QStringLiteral("{cart_grid_start}"),
                         QStringLiteral("{params_start}"),
                         Param("ts", p.TableStart),
                         Param("rs", p.RowStart),
                         Param("cs", p.ColStart),
                         Param("ce", p.ColEnd),
                         Param("re", p.RowEnd),
                         Param("te", p.TableEnd),
                         Param("ext_total_format", p.ExtTotalFormat),
                         QStringLiteral("{params_end}"),
                         QStringLiteral("{col_headers_start}")};
    // Header and field lines are filtered separately, so a blank in one list does not shift the
    // other list's lines.
    for (const QString& h : NonBlank(p.Headers))
        lines << QLatin1Char('\\') + h + QLatin1Char('\\');
    lines << QStringLiteral("{col_headers_end}") << QStringLiteral("{col_fields_start}");
    for (const QString& f : NonBlank(p.Fields))
        lines << QLatin1Char('\\') + f + QLatin1Char('\\');
    lines << QStringLiteral("{col_fields_end}") << QStringLiteral("{cart_grid_end}");
    return Joined(lines);
}

bool TGridBlock::CartColumnsMatch(const TCartGridParams& p)
{
    // For headers "Qty", "", "Name" and fields "a", "b", both counts are 2, so they match.
    return NonBlank(p.Headers).size() == NonBlank(p.Fields).size();
}

QString TGridBlock::CleanCount(const QString& text)
{
    return IntegerText(text);
}
