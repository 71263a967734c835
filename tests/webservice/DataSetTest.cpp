/*
 * Unit tests of TRemoteDataSet and the web-service text helpers, building sets by hand with AddRow
 * and AddField. Reads past the end or on an empty set return empty values, while an unknown field
 * name or an unconvertible value throws EDataSetError.
 */
#include "TRemoteDataSet.h"

#include <gtest/gtest.h>

namespace {
TRemoteDataSet OneRow(const QString& name, const QString& value)
{
    TRemoteDataSet s;
    s.AddRow();
    s.AddField(name, value, 0);
    s.First();
    return s;
}
} // namespace

TEST(DataSet, WalksRowsAndReportsEof)
{
    TRemoteDataSet s;
    EXPECT_TRUE(s.Eof());
    EXPECT_EQ(s.AsString(QStringLiteral("any")), QString()); // nothing to read is not an error
    EXPECT_EQ(s.AsInteger(QStringLiteral("any")), 0);
    for (int i = 0; i < 3; ++i) {
        s.AddRow();
        s.AddField(QStringLiteral("n"), QString::number(i), 2);
    }
    EXPECT_EQ(s.RecordCount(), 3);
    s.First();
    QStringList seen;
    while (!s.Eof()) {
        seen << s.AsString(QStringLiteral("n"));
        s.Next();
    }
    EXPECT_EQ(seen, (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}));
    // After Next has passed the last row the cursor is at Eof, and a read there returns an empty
    // string rather than throwing.
    EXPECT_EQ(s.AsString(QStringLiteral("n")), QString());
    s.Clear();
    EXPECT_TRUE(s.Eof());
    EXPECT_EQ(s.RecordCount(), 0);
}

TEST(DataSet, FieldNamesAreExactAndTheLastOfANameWins)
{
    TRemoteDataSet s;
    s.AddRow();
    s.AddField(QStringLiteral("pageId"), QStringLiteral("1"), 0);
    // A second field of the same name is added to the row, and the read below returns this later
    // one.
    s.AddField(QStringLiteral("pageId"), QStringLiteral("2"), 0);
    s.First();
    EXPECT_EQ(s.AsString(QStringLiteral("pageId")), QStringLiteral("2"));
    try {
        s.AsString(QStringLiteral("pageid"));
        FAIL() << "a field name in another letter case was found";
    } catch (const EDataSetError& e) {
        EXPECT_STREQ(e.what(), "Field: pageid does not exist in this recordset");
    }
    // A leading space also makes the name unknown: names are not trimmed before lookup.
    EXPECT_THROW(s.AsString(QStringLiteral(" pageId")), EDataSetError);
}

TEST(DataSet, TypedReads)
{
    const auto f = QStringLiteral("f");
    EXPECT_EQ(OneRow(f, QStringLiteral("")).AsInteger(f), 0);
    EXPECT_EQ(OneRow(f, QStringLiteral("-42")).AsInteger(f), -42);
    // 2147483647 is the largest 32-bit int, so 2147483648 in the list below is the first value out
    // of range.
    EXPECT_EQ(OneRow(f, QStringLiteral("2147483647")).AsInteger(f), 2147483647);
    // Each string has trailing text, overflow, a fraction or an inner space, and must throw rather
    // than give a partial number.
    for (const char* bad : {"12x", "2147483648", "1.5", "7 8"})
        EXPECT_THROW(OneRow(f, QString::fromLatin1(bad)).AsInteger(f), EDataSetError) << bad;

    EXPECT_DOUBLE_EQ(OneRow(f, QStringLiteral("")).AsFloat(f), 0);
    EXPECT_DOUBLE_EQ(OneRow(f, QStringLiteral("12.25")).AsFloat(f), 12.25);
    EXPECT_THROW(OneRow(f, QStringLiteral("twelve")).AsFloat(f), EDataSetError);

    const struct
    {
        const char* Text;
        bool Value;
    } bools[] = {{"1", true}, {" 1 ", true}, {"0", false}, {"true", false}, {"", false}, {"11", false}};
    for (const auto& b : bools)
        EXPECT_EQ(OneRow(f, QString::fromLatin1(b.Text)).AsBoolean(f), b.Value) << b.Text;
}

TEST(DataSet, DateTimes)
{
    const auto f = QStringLiteral("f");
    EXPECT_TRUE(OneRow(f, QStringLiteral("")).AsDateTime(f).isNull());
    EXPECT_TRUE(OneRow(f, QStringLiteral("0000-00-00 00:00:00")).AsDateTime(f).isNull());
    EXPECT_EQ(OneRow(f, QStringLiteral("2026-02-28 23:59:07")).AsDateTime(f),
              QDateTime(QDate(2026, 2, 28), QTime(23, 59, 7)));
    // Separators are not examined, only the positions of the numbers.
    EXPECT_EQ(OneRow(f, QStringLiteral("2026/02/28T23.59.07")).AsDateTime(f),
              QDateTime(QDate(2026, 2, 28), QTime(23, 59, 7)));
    // February 30, month 13 and hour 24 fail validation, a date without a time is too short, and
    // letters in the year are rejected.
    for (const char* bad : {"2026-02-30 00:00:00", "2026-13-01 00:00:00", "2026-01-01 24:00:00", "2026-01-01",
                            "yyyy-01-01 00:00:00"})
        EXPECT_THROW(OneRow(f, QString::fromLatin1(bad)).AsDateTime(f), EDataSetError) << bad;
}

TEST(DataSet, WsTexts)
{
    EXPECT_EQ(DateTimeToWsText(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))),
              QStringLiteral("2026-01-02 03:04:05"));
    EXPECT_EQ(DateTimeToWsText(QDateTime()), QStringLiteral("0000-00-00 00:00:00"));
    EXPECT_EQ(BoolToWsText(true), QStringLiteral("1"));
    EXPECT_EQ(BoolToWsText(false), QStringLiteral("0"));
}

TEST(DataSet, ToXmlWritesRowsLineForLine)
{
    TRemoteDataSet s;
    EXPECT_EQ(s.ToXml(), "");
    s.AddRow();
    s.AddField(QStringLiteral("pageId"), QStringLiteral("12"), 2);
    s.AddField(QStringLiteral("pageUrl1"), QString(), 1);
    // Each tag and each row ends in a carriage return; type codes 2 and 1 appear as int and str,
    // and an empty value gives an empty value element.
    EXPECT_EQ(s.ToXml(), "<row>\r"
                         "<col>\r<name>pageId</name>\r<type>int</type>\r<value>3132</value>\r</col>\r"
                         "<col>\r<name>pageUrl1</name>\r<type>str</type>\r<value></value>\r</col>\r"
                         "</row>\r");
    s.AddRow();
    s.AddField(QStringLiteral("price"), QString::fromUtf16(u"\u20ac1"), 3);
    s.AddField(QStringLiteral("odd"), QStringLiteral("x"), 9);
    // Type code 3 is written as float and the unknown code 9 as an empty type; find is used
    // because only the second row is checked here.
    EXPECT_NE(
        s.ToXml().find("<row>\r<col>\r<name>price</name>\r<type>float</type>\r<value>8031</value>\r</col>\r"
                       "<col>\r<name>odd</name>\r<type></type>\r<value>78</value>\r</col>\r</row>\r"),
        std::string::npos);
}
