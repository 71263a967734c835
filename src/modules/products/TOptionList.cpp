/*
 * Converts an option field's list text to and from TOption records, and numbers the options by
 * line, the way products refer to them. Parse and InUse both go through TextLines, so a line gets
 * the same number in both.
 */
#include "TOptionList.h"

QStringList TextLines(const QString& text)
{
    QString unified = text;
    // CR LF is replaced before lone CR; doing CR first would turn each CR LF into two line ends.
    // For "a\r\nb\r\n" this gives "a\nb\n", the last end is chopped, and two lines remain.
    unified.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    unified.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (unified.isEmpty())
        return {};
    if (unified.endsWith(QLatin1Char('\n')))
        unified.chop(1);
    return unified.split(QLatin1Char('\n'));
}

QList<TOption> TOptionList::Parse(const QString& text)
{
    QList<TOption> options;
    for (const QString& line : TextLines(text))
        options.append({line.startsWith(QLatin1Char('1')), line.mid(1, 255)});
    return options;
}

QString TOptionList::Text(const QList<TOption>& options)
{
    QString text;
    for (const TOption& o : options)
        text += (o.InUse ? QLatin1Char('1') : QLatin1Char('0')) + o.Text.trimmed() + QLatin1String("\r\n");
    return text;
}

QList<QPair<int, QString>> TOptionList::InUse(const QString& text)
{
    QList<QPair<int, QString>> used;
    const QList<TOption> options = Parse(text);
    // Numbers count every line, withdrawn ones too: for lines "0a", "1b" the result is (2, "b").
    for (int i = 0; i < options.size(); ++i)
        if (options[i].InUse)
            used.append({i + 1, options[i].Text});
    return used;
}

int TOptionList::LastBlank(const QList<TOption>& options)
{
    for (int i = static_cast<int>(options.size()) - 1; i >= 0; --i)
        if (options[i].Text.trimmed().isEmpty())
            return i;
    return -1;
}
