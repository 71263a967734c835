/*
 * Formats and reads the texts of product values and list lines: prices with two decimals and a "."
 * whatever the locale, freight factors, stored dates read by character position, and the lines and
 * sort order of product lists and find results. All members are static and keep no state. The
 * price path runs CleanPrice before the number is read, so a box always ends in Price's format.
 */
#include "TProductTexts.h"

#include <QStringList>

#include <algorithm>

QString TProductTexts::Price(double value)
{
    // The 'f' format uses "." and no group separators: 3.456 gives "3.46".
    return QString::number(value, 'f', 2);
}

QString TProductTexts::CleanPrice(const QString& text)
{
    QString out;
    bool dot = false;
    // A "-" is kept only as the text's first character, and only ASCII digits count: "-1.2.3a"
    // gives "-1.23", and " -5" gives "5".
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128)
            out += c;
        else if (c == QLatin1Char('-') && i == 0)
            out += c;
        else if (c == QLatin1Char('.') && !dot) {
            out += c;
            dot = true;
        }
    }
    return out.isEmpty() ? QStringLiteral("0") : out;
}

QString TProductTexts::TidyPrice(const QString& text)
{
    bool ok = false;
    // A lone "-" cleans to "-", which does not parse, so the box shows "0.00"; "12.5" gives
    // "12.50".
    const double value = CleanPrice(text).toDouble(&ok);
    return Price(ok ? value : 0.0);
}

bool TProductTexts::PriceKey(QChar key, const QString& text, const QString& selected)
{
    // Code 8 is backspace.
    if (key.unicode() == 8 || (key.isDigit() && key.unicode() < 128))
        return true;
    // A "." may be typed only when every "." in the text lies inside the selection it replaces:
    // "1.5" with ".5" selected allows it, and with nothing selected it does not.
    return key == QLatin1Char('.') && text.count(QLatin1Char('.')) == selected.count(QLatin1Char('.'));
}

QString TProductTexts::Freight(double value)
{
    // Precision 15 in the general form drops trailing zeros: 2.50 gives "2.5".
    return value == 0 ? QString() : QString::number(value, 'g', 15);
}

std::optional<QDate> TProductTexts::StoredDate(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    bool yOk = false, mOk = false, dOk = false;
    // The year is read from characters 0 to 3, the month from 5 and 6 and the day from 8 and 9;
    // the separators are not checked.
    const int year = text.mid(0, 4).toInt(&yOk);
    const int month = text.mid(5, 2).toInt(&mOk);
    const int day = text.mid(8, 2).toInt(&dOk);
    if (yOk && mOk && dOk && year == 0 && month == 0 && day == 0)
        return std::nullopt;
    // A part that is not a number gives an invalid date rather than none, so callers can tell a
    // bad text from a blank one.
    if (!yOk || !mOk || !dOk)
        return QDate();
    return QDate(year, month, day); // invalid when there is no such day
}

QString TProductTexts::DateToStore(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00")
                          : QStringLiteral("0000-00-00 00:00:00");
}

QString TProductTexts::Line(const QString& code, const QString& name, bool useCodes)
{
    return useCodes ? code + QStringLiteral(" - ") + name : name;
}

QString TProductTexts::Shorten(const QString& text, int n)
{
    // With n = 25, a text of 30 characters gives its first 22 and "...", 25 in all.
    return text.size() > n ? text.left(n - 3) + QStringLiteral("...") : text;
}

QString TProductTexts::PageLine(const TPageLine& l)
{
    QString line;
    if (l.Grouping)
        line = Shorten(l.Group, 60) + QStringLiteral(" - ");
    if (l.UseCodes)
        line += l.Code + QStringLiteral(" - ");
    line += l.Name;
    if (!l.OrderNames)
        line += QStringLiteral(" - ") + Shorten(l.Order, 25);
    return line;
}

QString TProductTexts::FoundLine(const TFound& found)
{
    // With either part empty, the other stands alone without " - ".
    if (found.Name.isEmpty() || found.Code.isEmpty())
        return found.Name + found.Code;
    return found.Name + QStringLiteral(" - ") + found.Code;
}

void TProductTexts::SortFound(QList<TFound>& found)
{
    std::stable_sort(found.begin(), found.end(), [](const TFound& a, const TFound& b) {
        // Both name and code are compared without letter case before either is compared exactly.
        // So "b"/"2" sorts after "B"/"1" because the codes differ without case, not because of the
        // names' case.
        for (const Qt::CaseSensitivity cs : {Qt::CaseInsensitive, Qt::CaseSensitive}) {
            if (const int name = a.Name.compare(b.Name, cs))
                return name < 0;
            if (const int code = a.Code.compare(b.Code, cs))
                return code < 0;
        }
        // Equal names and codes fall back to the id, which gives a total order.
        return a.Id < b.Id;
    });
}
