// The option table's names, the value texts that do not depend on a control,
// filling from a "getPageOptions" row and the "dsPageOptions" row.

#include "TOptionValues.h"

#include "TQtPrinters.h"
#include "TRemoteDataSet.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {
// Converts a Latin-1 C string from the option table into a QString.
QString S(const char* text)
{
    return QString::fromLatin1(text);
}

QString Name(int i)
{
    return S(OptionDef(i).Name);
}
} // namespace

// Across every table entry, an entry's Index equals its position and OptionIndex finds it by name.
TEST(OptionTable, NamesControlsAndSwitchesAreDistinctAndFoundByName)
{
    QSet<QString> names, objects;
    for (int i = 0; i < OptionCount; ++i) {
        const TOptionDef& d = OptionDef(i);
        EXPECT_EQ(d.Index, i);
        EXPECT_EQ(OptionIndex(Name(i)), i);
        names.insert(Name(i));
        objects.insert(S(d.Control));
        objects.insert(S(d.SwitchName));
        // A switch sits on the same tab as its option and shares its role.
        EXPECT_TRUE(S(d.SwitchName).startsWith(QStringLiteral("chk")) &&
                    S(d.SwitchName).endsWith(QStringLiteral("Sw")))
            << d.SwitchName;
        // An option has a sub-tab exactly when it sits on the Footers tab.
        EXPECT_EQ(d.SubTab != NoSubTab, d.Tab == TabFooters) << d.Name;
    }
    EXPECT_EQ(names.size(), OptionCount);
    // Every control and switch name is distinct, and no control shares a name with a switch, or
    // the set would hold fewer than 2 * OptionCount.
    EXPECT_EQ(objects.size(), 2 * OptionCount);
    EXPECT_EQ(OptionIndex(QStringLiteral("navoption")), -1); // names are exact
}

TEST(OptionValueTexts, NumbersAndTicks)
{
    struct Case
    {
        const char* Text;
        int Number;
        bool Ticks;
    };
    // A number is the whole text as an integer, with blanks around it allowed (" 12 " gives 12)
    // and otherwise 0; a tick needs exactly "1", so " 1" counts as the number 1 but not as a tick.
    const Case cases[] = {
        {"", 0, false},    {"0", 0, false},   {"1", 1, true},     {"480", 480, false}, {" 12 ", 12, false},
        {"abc", 0, false}, {"12a", 0, false}, {"true", 0, false}, {"-5", -5, false},   {" 1", 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OptionNumber(S(c.Text)), c.Number) << '"' << c.Text << '"';
        EXPECT_EQ(TicksCheck(S(c.Text)), c.Ticks) << '"' << c.Text << '"';
        // Whether an option uses its own value is read by the same rule as a tick.
        EXPECT_EQ(OwnValueFromText(S(c.Text)), c.Ticks) << '"' << c.Text << '"';
    }
    EXPECT_EQ(CheckText(true), QStringLiteral("1"));
    EXPECT_EQ(CheckText(false), QStringLiteral("0"));
}

// A "getPageOptions" row: option i has the value "v<i>" and uses its own
// value for even i.
TRemoteDataSet PageRow()
{
    TRemoteDataSet reply;
    reply.AddRow();
    // Option i's switch is "1" for even i, and its value is "v<i>".
    for (int i = 0; i < OptionCount; ++i) {
        reply.AddField(Name(i) + QStringLiteral("_sw"),
                       i % 2 == 0 ? QStringLiteral("1") : QStringLiteral("0"), 0);
        reply.AddField(Name(i), QStringLiteral("v%1").arg(i), 0);
    }
    // First() moves to the row before FromPageRow reads it.
    reply.First();
    return reply;
}

TEST(PageOptionsRow, FillsEveryValueAndSwitch)
{
    const TOptionValues v = TOptionValues::FromPageRow(PageRow());
    for (int i = 0; i < OptionCount; ++i) {
        EXPECT_EQ(v.Value(i), QStringLiteral("v%1").arg(i));
        EXPECT_EQ(v.UsesOwnValue(i), i % 2 == 0) << i;
    }
}

// With no row, every value is empty and every option stays on its default.
TEST(PageOptionsRow, NoRowGivesEmptyValuesOnTheirDefaults)
{
    TRemoteDataSet none;
    none.First();
    const TOptionValues v = TOptionValues::FromPageRow(none);
    for (int i = 0; i < OptionCount; ++i) {
        EXPECT_TRUE(v.Value(i).isEmpty()) << i;
        EXPECT_FALSE(v.UsesOwnValue(i)) << i;
    }
}

// The row has the value fields but no "_sw" fields, so reading it throws.
TEST(PageOptionsRow, MissingSwitchFieldIsAnError)
{
    TRemoteDataSet reply;
    reply.AddRow();
    for (int i = 0; i < OptionCount; ++i)
        reply.AddField(Name(i), QString(), 0);
    reply.First();
    EXPECT_THROW(TOptionValues::FromPageRow(reply), EDataSetError);
}

// Each option gets two fields: its switch at 2i, then its value at 2i+1.
TEST(PageOptionsDataSet, SwitchThenTypedValuePerOptionInIndexOrder)
{
    TOptionValues v;
    for (int i = 0; i < OptionCount; ++i)
        v.OwnValue[static_cast<std::size_t>(i)] = i % 3 == 0;
    v.Values[0] = QStringLiteral("2"); // navOption: Left
    v.Values[1] = QStringLiteral("1"); // layoutWide
    v.Values[2] = QStringLiteral("");  // breadcrumbsUse: unticked
    v.Values[4] = QStringLiteral("files/a.swf");
    v.Values[5] = QStringLiteral(""); // number box left empty
    v.Values[6] = QStringLiteral("0300");
    v.Values[10] = QStringLiteral("<p>left</p>\r\n<p>2</p>");
    v.Values[31] = QStringLiteral("true"); // only "1" is ticked

    TRemoteDataSet ds;
    v.AddPageOptionsRow(ds);
    ASSERT_EQ(ds.RecordCount(), 1);
    const std::vector<TRemoteFieldSet> row = ds.Row(0);
    ASSERT_EQ(row.size(), std::size_t(2 * OptionCount));
    for (int i = 0; i < OptionCount; ++i) {
        const TRemoteFieldSet& sw = row[static_cast<std::size_t>(2 * i)];
        EXPECT_EQ(sw.Name, Name(i) + QStringLiteral("_sw"));
        EXPECT_EQ(sw.Value, i % 3 == 0 ? QStringLiteral("1") : QStringLiteral("0")) << i;
        // A switch field always has type 1.
        EXPECT_EQ(sw.FieldType, 1) << i;
        const TRemoteFieldSet& value = row[static_cast<std::size_t>(2 * i + 1)];
        EXPECT_EQ(value.Name, Name(i));
        const TOptionKind kind = OptionDef(i).Kind;
        // Text and HTML values have type 1, and every other kind has type 2.
        EXPECT_EQ(value.FieldType, kind == OptText || kind == OptHtml ? 1 : 2) << i;
    }
    struct Expected
    {
        int Index;
        const char* Value;
    };
    const Expected values[] = {
        {0, "2"}, {1, "1"}, {2, "0"}, {3, "0"}, {4, "files/a.swf"}, {5, "0"}, {6, "300"}, {7, ""}, {31, "0"},
    };
    for (const Expected& e : values)
        EXPECT_EQ(row[static_cast<std::size_t>(2 * e.Index + 1)].Value, S(e.Value))
            << OptionDef(e.Index).Name;
    // Field 21 is option 10's value (2 * 10 + 1), sent with its CRLF unchanged.
    EXPECT_EQ(row[21].Value, QStringLiteral("<p>left</p>\r\n<p>2</p>")); // HTML goes as it is
}
