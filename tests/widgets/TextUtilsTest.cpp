// The text tests, conversions and key filters of number fields.

#include "TCharsToGo.h"
#include "TTextUtils.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {
// Converts UTF-8 literals so table rows can carry non-ASCII text and the escaped byte sequences
// used below.
QString S(const char* text)
{
    return QString::fromUtf8(text);
}

// One row for ExpectTable: the input literal and the text expected back, both passed through S
// before comparing.
struct TextCase
{
    const char* In;
    const char* Out;
};

// Runs every row through a string-to-string function; SCOPED_TRACE tags a failure with that row's
// input, so one bad row does not hide the rest.
void ExpectTable(QString (*function)(const QString&), std::initializer_list<TextCase> cases)
{
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.In);
        EXPECT_EQ(function(S(c.In)), S(c.Out));
    }
}
} // namespace

TEST(TextUtils, InRangeIncludesBothEnds)
{
    EXPECT_TRUE(InRange(1, 1, 3));
    EXPECT_TRUE(InRange(3, 1, 3));
    EXPECT_FALSE(InRange(0, 1, 3));
    EXPECT_FALSE(InRange(4, 1, 3));
    // A reversed range holds nothing: 2 is rejected when the low bound 3 is above the high bound
    // 1.
    EXPECT_FALSE(InRange(2, 3, 1));
}

TEST(TextUtils, CaptionOfDoublesEveryAmpersand)
{
    EXPECT_EQ(CaptionOf(QStringLiteral("Spring Offers & Deals")), QStringLiteral("Spring Offers && Deals"));
    // Ampersands double even where already doubled: the two leading ones become four, and the
    // trailing one becomes two.
    EXPECT_EQ(CaptionOf(QStringLiteral("&&x&")), QStringLiteral("&&&&x&&"));
    EXPECT_EQ(CaptionOf(QStringLiteral("plain")), QStringLiteral("plain"));
}

TEST(TextUtils, IsEmailAddress)
{
    // As these rows expect, a dot and a single at sign pass even with nothing around them (".@"),
    // while a missing dot or a second at sign fails.
    const std::pair<const char*, bool> cases[] = {
        {"anna@example.com", true}, {".@", true},   {"a@b", false},
        {"a@b@c.com", false},       {"a.b", false}, {"", false},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(IsEmailAddress(S(text)), expected);
    }
}

TEST(TextUtils, DateTextOrEmptyBlanksTheZeroDate)
{
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    EXPECT_EQ(DateTextOrEmpty(format, QDateTime()), QString());
    // Midnight on this date counts as the zero date and gives empty text, like a null date time;
    // one second later prints in full.
    EXPECT_EQ(DateTextOrEmpty(format, QDateTime(QDate(1899, 12, 30), QTime(0, 0))), QString());
    EXPECT_EQ(DateTextOrEmpty(format, QDateTime(QDate(1899, 12, 30), QTime(0, 0, 1))),
              QStringLiteral("1899-12-30 00:00:01"));
    EXPECT_EQ(DateTextOrEmpty(format, QDateTime(QDate(2024, 2, 29), QTime(13, 5, 9))),
              QStringLiteral("2024-02-29 13:05:09"));
}

TEST(TextUtils, LineEnds)
{
    // EnsureLineEnd looks only for a trailing CR LF pair: a lone LF or CR stays and the pair is
    // added after it, and empty text stays empty.
    ExpectTable(EnsureLineEnd,
                {{"", ""}, {"a", "a\r\n"}, {"a\r\n", "a\r\n"}, {"a\n", "a\n\r\n"}, {"a\r", "a\r\r\n"}});
    // StripLineEnd removes one trailing CR LF pair only, so a doubled pair leaves one behind, and
    // a lone LF is kept.
    ExpectTable(StripLineEnd, {{"", ""}, {"a\r\n", "a"}, {"a\r\n\r\n", "a\r\n"}, {"a\n", "a\n"}, {"a", "a"}});
}

TEST(TextUtils, Identifier)
{
    // Text is lowercased, runs of spaces, underscores and brackets collapse to one underscore,
    // dots stay, a leading underscore stays, one leading digit is dropped, and the hyphen and the
    // non-ASCII letter vanish.
    ExpectTable(Identifier, {
                                {"2nd Name", "nd_name"},
                                {"First Name", "first_name"},
                                {"a  b__c", "a_b_c"},
                                {"Price (EUR) 1.5", "price_eur_1.5"},
                                {"22x", "2x"}, // one leading digit goes, not all
                                {"_ä-b", "_b"},
                                {"", ""},
                            });
}

TEST(TextUtils, Ceiling)
{
    EXPECT_EQ(Ceiling(1.0), 1);
    EXPECT_EQ(Ceiling(1.01), 2);
    // Rounds toward positive infinity: -1.5 goes up to -1, and whole values stay as they are.
    EXPECT_EQ(Ceiling(-1.5), -1);
    EXPECT_EQ(Ceiling(0.0), 0);
}

TEST(TextUtils, NumberAndIntegerText)
{
    // Keeps ASCII digits, dots and a minus only in first place, so "1-2" gives "12"; an empty
    // result becomes "0", but a lone "-" survives, repeated dots are not merged, and non-ASCII
    // digits are dropped, leaving "0".
    ExpectTable(NumberText, {{"abc", "0"},
                             {"-1.5x", "-1.5"},
                             {"1-2", "12"},
                             {"", "0"},
                             {"1.2.3", "1.2.3"},
                             {"-", "-"},
                             {" 42", "42"},
                             {"١٢", "0"}});
    // IntegerText drops the dot as well, so "-1.5x" becomes "-15"; in "x-3" the minus is not the
    // first character and goes.
    ExpectTable(IntegerText, {{"abc", "0"}, {"-1.5x", "-15"}, {"1-2", "12"}, {"", "0"}, {"x-3", "3"}});
}

TEST(TextUtils, IntegerOrZero)
{
    // Empty text gives 0 instead of throwing, and leading zeros still read as decimal, so "007" is
    // 7.
    EXPECT_EQ(IntegerOrZero(QString()), 0);
    EXPECT_EQ(IntegerOrZero(QStringLiteral("-12")), -12);
    EXPECT_EQ(IntegerOrZero(QStringLiteral("007")), 7);
    // A fraction, trailing letters and a value too big for the integer range all throw
    // EConvertError rather than giving 0.
    for (const char* bad : {"abc", "1.5", "12x", "99999999999"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(IntegerOrZero(S(bad)), EConvertError);
    }
    // The message quotes the rejected text; if nothing were thrown the catch is skipped, and the
    // EXPECT_THROW above already fails.
    try {
        IntegerOrZero(QStringLiteral("abc"));
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'abc' is not a valid integer value");
    }
}

TEST(TextUtils, FloatsUseTheLocaleDecimalSeparator)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // Parsing follows the given locale's decimal separator; empty text gives 0.0, and an English
    // group separator such as "1,000" is rejected, not skipped.
    EXPECT_EQ(FloatOrZero(QString(), german), 0.0);
    EXPECT_EQ(FloatOrZero(QStringLiteral("1,5"), german), 1.5);
    EXPECT_EQ(FloatOrZero(QStringLiteral("1.5"), english), 1.5);
    EXPECT_EQ(FloatOrZero(QStringLiteral("-0.25"), english), -0.25);
    EXPECT_THROW(FloatOrZero(QStringLiteral("1,000"), english), EConvertError); // no group separators
    EXPECT_THROW(FloatOrZero(QStringLiteral("abc"), english), EConvertError);

    // A true first argument turns zero into empty text; false prints "0", and 1234.5 prints
    // without grouping, using the German comma.
    EXPECT_EQ(FloatTextOrEmpty(true, 0, english), QString());
    EXPECT_EQ(FloatTextOrEmpty(false, 0, english), QStringLiteral("0"));
    EXPECT_EQ(FloatTextOrEmpty(true, 1234.5, german), QStringLiteral("1234,5"));
    EXPECT_EQ(FloatTextOrEmpty(false, 0.1, english), QStringLiteral("0.1"));
    // What one writes, the other reads back.
    for (double x : {3.14159, -2.5, 1e-7, 123456789.25}) {
        EXPECT_EQ(FloatOrZero(FloatTextOrEmpty(false, x, german), german), x);
    }
}

TEST(TextUtils, UpperChar)
{
    EXPECT_EQ(UpperChar(QLatin1Char('a')), QLatin1Char('A'));
    // Case mapping reaches past ASCII into Latin-1 letters, while digits pass through unchanged.
    EXPECT_EQ(UpperChar(QChar(0xE4)), QChar(0xC4));
    EXPECT_EQ(UpperChar(QLatin1Char('1')), QLatin1Char('1'));
}

TEST(KeyFilters, AcceptOnlyTheirKeys)
{
    struct Case
    {
        char16_t Key;
        bool Decimal, DecimalMinus, Integer, IntegerMinus, Hex;
    };
    // Digits and backspace pass every filter; the dot passes only the decimal ones; minus passes
    // only when its flag is set; hex takes uppercase A to F but not lowercase; comma, space and
    // non-ASCII digits pass none.
    const Case cases[] = {
        {u'5', true, true, true, true, true},           {BackspaceKey, true, true, true, true, true},
        {u'.', true, true, false, false, false},        {u'-', false, true, false, true, false},
        {u'A', false, false, false, false, true},       {u'F', false, false, false, false, true},
        {u'G', false, false, false, false, false},      {u'a', false, false, false, false, false},
        {u',', false, false, false, false, false},      {u' ', false, false, false, false, false},
        {u'\x0663', false, false, false, false, false}, // Arabic-Indic three is not a digit here
    };
    for (const Case& c : cases) {
        const QChar key(c.Key);
        SCOPED_TRACE(static_cast<int>(c.Key));
        EXPECT_EQ(DecimalKey(key, false).has_value(), c.Decimal);
        EXPECT_EQ(DecimalKey(key, true).has_value(), c.DecimalMinus);
        EXPECT_EQ(IntegerKey(key, false).has_value(), c.Integer);
        EXPECT_EQ(IntegerKey(key, true).has_value(), c.IntegerMinus);
        EXPECT_EQ(HexadecimalKey(key).has_value(), c.Hex);
        // An accepted key comes back as the same character, not a replacement.
        if (DecimalKey(key, true)) {
            EXPECT_EQ(*DecimalKey(key, true), key);
        }
    }
}

TEST(CharsToGo, TextAndColour)
{
    struct Case
    {
        int Length;
        int Limit;
        const char* Text;
        QColor Colour;
    };
    const QColor green(0, 128, 0), red(255, 0, 0);
    // The count left is Limit minus Length and can go negative: 75 of 70 gives -5; the colour is
    // green while at least one character is left and red from 0 down.
    const Case cases[] = {
        {0, 70, "70 chars to go (max of 70)", green},
        {69, 70, "1 chars to go (max of 70)", green},
        {70, 70, "0 chars to go (max of 70)", red},
        {75, 70, "-5 chars to go (max of 70)", red},
    };
    for (const Case& c : cases) {
        const QString text(c.Length, QLatin1Char('x'));
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(CharsToGoText(text, c.Limit), QLatin1String(c.Text));
        EXPECT_EQ(CharsToGoColor(text, c.Limit), c.Colour);
    }

    QLabel label;
    // ShowCharsToGo writes the same text and sets the palette's WindowText colour; empty text
    // counts as length 0.
    ShowCharsToGo(label, QString(), 70);
    EXPECT_EQ(label.text(), QStringLiteral("70 chars to go (max of 70)"));
    EXPECT_EQ(label.palette().color(QPalette::WindowText), green);
    ShowCharsToGo(label, QString(71, QLatin1Char('x')), 70);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), red);
}

// A reply's field of megabytes must not reach a list line or caption whole;
// real names pass untouched, and a cut never leaves half a character pair.
TEST(TextUtils, LineTextBoundsWhatListsAndCaptionsShow)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    // Max counts UTF-16 units including the end marker: 11 letters at 10 keep 9 plus the marker;
    // where the pair would take units 9 and 10, keeping 9 would split it, so it goes and 8 letters
    // stay; where it ends at unit 9 it fits.
    const struct
    {
        QString In;
        int Max;
        QString Out;
    } cases[] = {
        {S("Garden Club"), 20, S("Garden Club")},
        {S("abcdefghij"), 10, S("abcdefghij")},
        {S("abcdefghijk"), 10, S("abcdefghi\xE2\x80\xA6")},
        {S("abcdefgh") + emoji + S("xyz"), 10, S("abcdefgh\xE2\x80\xA6")},
        {S("abcdefg") + emoji + S("xyz"), 10, S("abcdefg") + emoji + S("\xE2\x80\xA6")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LineText(c.In, c.Max), c.Out) << c.In.toStdString();
    // Without a maximum LineText caps at MaxLineText, so 50 MiB of text comes back at that length.
    const QString huge(50 * 1024 * 1024, QLatin1Char('x'));
    EXPECT_EQ(LineText(huge).size(), MaxLineText);
}
