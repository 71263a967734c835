/*
 * Small, independent text helpers: filtering and locale-aware parsing of numbers, captions with
 * key names, form-builder identifiers, line ends and cutting long text. Numbers are read and
 * printed through the same locale without group separators, so FloatTextOrEmpty's output reads
 * back through FloatOrZero.
 */
#include "TTextUtils.h"

#include <QRegularExpression>

#include <cmath>

namespace {
const QString CrLf = QStringLiteral("\r\n");

bool IsAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Keeps a leading "-" and the digits (and "." when allowDot).
QString NumberChars(const QString& text, bool allowDot)
{
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // "-" counts only at index 0, and dots are not limited: "-12a.5-" gives "-12.5", and
        // "1.2.3" stays as it is.
        if (IsAsciiDigit(c) || (allowDot && c == QLatin1Char('.')) || (i == 0 && c == QLatin1Char('-')))
            result += c;
    }
    return result.isEmpty() ? QStringLiteral("0") : result;
}

QLocale PlainNumbers(QLocale locale)
{
    // Printing leaves out group separators, and reading refuses them: "1,234" in an English locale
    // fails instead of becoming 1234.
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

std::optional<QChar> Accept(QChar key, bool accepted)
{
    return accepted ? std::optional<QChar>(key) : std::nullopt;
}
} // namespace

QString CaptionOf(const QString& userText)
{
    QString caption = userText;
    return caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

namespace {
const QRegularExpression& KeyGap()
{
    // Two or more whitespace characters split a caption; single blanks inside a command stay.
    static const QRegularExpression gap(QStringLiteral("\\s{2,}"));
    return gap;
}
} // namespace

QString CaptionCommand(const QString& caption)
{
    return caption.split(KeyGap()).first().trimmed();
}

QString CaptionKey(const QString& caption)
{
    const QStringList parts = caption.split(KeyGap());
    // With no gap there is one part and no key; with several gaps only the text after the last one
    // is the key.
    return parts.size() > 1 ? parts.last().trimmed() : QString();
}

bool IsEmailAddress(const QString& text)
{
    return text.count(QLatin1Char('@')) == 1 && text.contains(QLatin1Char('.'));
}

QString DateTextOrEmpty(const QString& format, const QDateTime& dateTime)
{
    // 1899-12-30 at midnight, local time, stands for no date and shows as empty.
    static const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
    if (!dateTime.isValid() || dateTime == zero)
        return QString();
    return dateTime.toString(format);
}

QString EnsureLineEnd(const QString& text)
{
    if (text.isEmpty() || text.endsWith(CrLf))
        return text;
    return text + CrLf;
}

QString StripLineEnd(const QString& text)
{
    // Only one trailing CR LF is removed.
    return text.endsWith(CrLf) ? text.left(text.size() - CrLf.size()) : text;
}

QString Identifier(const QString& text)
{
    QString result;
    for (QChar c : text) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
        else if (c == QLatin1Char(' '))
            c = QLatin1Char('_');
        const bool allowed = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || IsAsciiDigit(c) ||
                             c == QLatin1Char('_') || c == QLatin1Char('.');
        if (!allowed)
            continue;
        // Tested after the blank is mapped, so "a _ b" (blank, underscore, blank) gives "a_b".
        if (c == QLatin1Char('_') && result.endsWith(QLatin1Char('_')))
            continue;
        result += c;
    }
    // Only one digit goes: "12ab" gives "2ab".
    if (!result.isEmpty() && IsAsciiDigit(result[0]))
        result.remove(0, 1);
    return result;
}

qint64 Ceiling(double x)
{
    return static_cast<qint64>(std::ceil(x));
}

QString NumberText(const QString& text)
{
    return NumberChars(text, true);
}

QString IntegerText(const QString& text)
{
    return NumberChars(text, false);
}

int IntegerOrZero(const QString& text)
{
    if (text.isEmpty())
        return 0;
    bool ok = false;
    // Text outside the int range also fails the conversion and throws.
    const int value = text.toInt(&ok, 10);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text).toStdString());
    return value;
}

double FloatOrZero(const QString& text, const QLocale& locale)
{
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const double value = PlainNumbers(locale).toDouble(text.trimmed(), &ok);
    if (!ok)
        throw EConvertError(
            QStringLiteral("'%1' is not a valid floating point value").arg(text).toStdString());
    return value;
}

QString FloatTextOrEmpty(bool blankZero, double x, const QLocale& locale)
{
    if (blankZero && x == 0)
        return QString();
    // Up to 15 significant digits, in the shorter of fixed and exponent form: 0.1 prints as "0.1",
    // 1e20 as "1e+20".
    return PlainNumbers(locale).toString(x, 'g', 15);
}

std::optional<QChar> DecimalKey(QChar key, bool allowMinus)
{
    // Position is not checked here: a "." or an allowed "-" passes anywhere in the field.
    return Accept(key, key == QChar(BackspaceKey) || IsAsciiDigit(key) || key == QLatin1Char('.') ||
                           (allowMinus && key == QLatin1Char('-')));
}

std::optional<QChar> IntegerKey(QChar key, bool allowMinus)
{
    return Accept(key,
                  key == QChar(BackspaceKey) || IsAsciiDigit(key) || (allowMinus && key == QLatin1Char('-')));
}

std::optional<QChar> HexadecimalKey(QChar key)
{
    // Only capital A to F pass; lower-case hex letters are refused.
    return Accept(key, key == QChar(BackspaceKey) || IsAsciiDigit(key) ||
                           (key >= QLatin1Char('A') && key <= QLatin1Char('F')));
}

QString LineText(const QString& text, int max)
{
    // Text that fits comes back whole; with max below 2 there is no room for the ellipsis, so the
    // text is cut plainly.
    if (text.size() <= max || max < 2)
        return text.size() <= max ? text : text.left(max);
    int keep = max - 1;
    // If the cut would leave the first half of a surrogate pair last, that half goes too. With max
    // 5, "abcdefg" gives "abcd…".
    if (text.at(keep - 1).isHighSurrogate())
        --keep;
    return text.left(keep) + QChar(0x2026);
}
