#pragma once
// Small text tests and conversions shared by many windows, templates and the
// form builder.

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>
#include <stdexcept>

// A text that does not convert to the number asked for; the message names
// the text, as the error box shows it.
class EConvertError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

inline bool InRange(qint64 n, qint64 low, qint64 high)
{
    return low <= n && n <= high;
}

// Exactly one at-sign and at least one full stop, anywhere. Nothing else is
// tested: the server decides what it accepts.
// The longest text a list line, caption or single-line box takes: far above
// any real name or code, and small enough that a broken or hostile reply
// with a field of megabytes cannot make the window crawl.
constexpr int MaxLineText = 4000;
// text cut to max characters, with "…" at the cut (a character pair is
// never split).
QString LineText(const QString& text, int max = MaxLineText);

bool IsEmailAddress(const QString& text);

// Text of the user's (a menu title, a website's or a form's name) where a
// button, menu item or tab reads "&" as the mark of its key: doubled, so
// that it shows as typed.
QString CaptionOf(const QString& userText);

// Menu captions carry the name of their key after a run of blanks ("Save
// Changes       Ctrl+S"): the command alone, and the key name alone (empty
// when there is none).
QString CaptionCommand(const QString& caption);
QString CaptionKey(const QString& caption);

// The empty text for the zero date-time (invalid, or 1899-12-30 00:00:00),
// else the date-time in the format (QDateTime::toString's format letters).
QString DateTextOrEmpty(const QString& format, const QDateTime& dateTime);

// CR+LF appended unless the text is empty or already ends with it.
QString EnsureLineEnd(const QString& text);
// A final CR+LF removed if present.
QString StripLineEnd(const QString& text);

// A variable name of the form builder: lower case, blanks become "_", only
// "abcdefghijklmnopqrstuvwxyz_0123456789." kept, runs of "_" shortened to one,
// then one leading digit removed ("2nd Name" gives "nd_name").
QString Identifier(const QString& text);

// The smallest integer not below x.
qint64 Ceiling(double x);

// The characters of a number field: a "-" in the first position, "." and
// digits; everything else dropped, and "0" when nothing is left.
QString NumberText(const QString& text);
// The same without ".".
QString IntegerText(const QString& text);

// 0 for the empty text, else the text as a decimal integer; EConvertError for
// anything else.
int IntegerOrZero(const QString& text);
// 0 for the empty text, else the text as a number with the locale's decimal
// separator; EConvertError for anything else.
double FloatOrZero(const QString& text, const QLocale& locale = QLocale());
// The empty text when blankZero is set and x is 0, else x as a decimal number
// with the locale's decimal separator (the form FloatOrZero reads back).
QString FloatTextOrEmpty(bool blankZero, double x, const QLocale& locale = QLocale());

inline QChar UpperChar(QChar c)
{
    return c.toUpper();
}

// ---- key filters of number fields ----
// Each returns the key to accept, or none. Backspace is QChar(8).

constexpr char16_t BackspaceKey = 8;

std::optional<QChar> DecimalKey(QChar key, bool allowMinus);
std::optional<QChar> IntegerKey(QChar key, bool allowMinus);
std::optional<QChar> HexadecimalKey(QChar key);
