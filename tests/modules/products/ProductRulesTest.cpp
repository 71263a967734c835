// The product module's rules without a screen or a service: the set-up's
// fields and their wire form, the editor's control table, the page table,
// the texts of prices, dates and list lines, the grid blocks, the
// importer's columns, the search checks and the checks of a product's save.

#include "TGridBlock.h"
#include "TOptionList.h"
#include "TPageInfo.h"
#include "TProductCalls.h"
#include "TProductChecks.h"
#include "TProductControls.h"
#include "TProductImport.h"
#include "TProductRecord.h"
#include "TProductTexts.h"
#include "TRemoteDataSet.h"
#include "TSearchConfig.h"
#include "TShopConfig.h"
#include "TShopTemplateTokens.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// A "piShopGetConfig" row with the given limits (kind letter to count) and
// values; every slot the limits name is there, empty unless given.
TRemoteDataSet ConfigReply(const std::map<QString, int>& limits, const std::map<QString, QString>& values)
{
    // The reply is a single row; the lambda takes a field's value from the given map by name and
    // only falls back to the default when the name is absent, so a test can override any slot,
    // including the defaults set below, and every field goes in with type 1.
    TRemoteDataSet r;
    r.AddRow();
    const auto field = [&](const QString& name, const QString& fallback) {
        const auto it = values.find(name);
        r.AddField(name, it == values.end() ? fallback : it->second, 1);
    };
    // The ten freight factor names and the fixed text fields are always in the row, blank unless
    // the values map gives them, so reading never finds them missing.
    for (int i = 1; i <= 10; ++i)
        field(QStringLiteral("freightFactorName%1").arg(i), QString());
    for (const char* n : {"pmxCol1Desc", "pmxCol2Desc", "pmxCol3Desc", "cartTemplate", "cartUrl",
                          "checkoutUrl", "boolFalseSnippet", "boolTrueSnippet", "fieldList"})
        field(QLatin1String(n), QString());
    // Product codes are off and rows per page is 25 unless a test overrides them; the reading test
    // sets pagingMaxRows to "0" through this path.
    field(QStringLiteral("useProductCode"), QStringLiteral("0"));
    field(QStringLiteral("pagingMaxRows"), QStringLiteral("25"));
    // For each kind, the limit comes from the limits map by the kind's code and is 0 when the kind
    // isn't listed; the limit key is always written, and slots 1 to limit each get a name key.
    // Where the kind has a property, each slot also gets a key built from prefix, slot and
    // property, which defaults to "0" for kind T and is blank otherwise. For example, {T:2} writes
    // the T limit as "2" and two name keys.
    for (const auto& kind : TUserDefinedDbField::Kinds()) {
        const auto it = limits.find(QLatin1String(kind.Code));
        const int limit = it == limits.end() ? 0 : it->second;
        field(QLatin1String(kind.LimitKey), QString::number(limit));
        for (int n = 1; n <= limit; ++n) {
            field(QLatin1String(kind.NameKey) + QString::number(n), QString());
            if (kind.Property)
                field(QLatin1String(kind.Prefix) + QString::number(n) + QLatin1String(kind.Property),
                      QLatin1String(kind.Code) == QLatin1String("T") ? QStringLiteral("0") : QString());
        }
    }
    // Moves the set to its one row before it is returned, so ReadFromReply reads the row that was
    // just built.
    r.First();
    return r;
}

// Every test's set-up goes through ReadFromReply, so the slots and field list are placed by the
// same reading code the tests check.
TShopConfig ConfigOf(const std::map<QString, int>& limits, const std::map<QString, QString>& values)
{
    TRemoteDataSet reply = ConfigReply(limits, values);
    TShopConfig c;
    c.ReadFromReply(reply);
    return c;
}

// Builds the properties of one user field: its kind letter, its slot number within that kind and
// its display name.
TFieldProps Field(const char* kind, int slot, const char* name)
{
    TFieldProps p;
    p.Kind = QLatin1String(kind);
    p.Slot = slot;
    p.Name = QLatin1String(name);
    return p;
}

// Looks only at row 0 and returns "<missing>" for an absent field, so a test can tell a field that
// was not sent from one sent empty.
QString Sent(const TRemoteDataSet& set, const QString& name)
{
    for (const TRemoteFieldSet& f : set.Row(0))
        if (f.Name == name)
            return f.Value;
    return QStringLiteral("<missing>");
}

// Limits of two T slots and one N slot; the slots are cleared, then position 0 gets T slot 2 and
// position 1 gets N slot 1.
TEST(ProductSetUp, FieldsGoToTheWireInKindOrderWithTheirPositions)
{
    TShopConfig c = ConfigOf({{QStringLiteral("T"), 2}, {QStringLiteral("N"), 1}}, {});
    c.ClearSlots();
    c.SetSlot(0, Field("T", 2, "A"));
    c.SetSlot(1, Field("N", 1, "B"));
    const TRemoteDataSet set = c.ToDataSet();
    // Entries come in kind order, T before N, and by slot number. Each entry holds the kind, a
    // three-digit slot and a three-digit position, so T slot 2 is at position 000 and N slot 1 at
    // position 001. T slot 1 holds no field, yet it is still listed with 000.
    EXPECT_EQ(Sent(set, QStringLiteral("fieldList")), QStringLiteral("T 001 000 T 002 000 N 001 001 "));
    EXPECT_EQ(Sent(set, QStringLiteral("txtFieldName2")), QStringLiteral("A"));
    // The T limit is sent as its count, and the B limit is sent as "0" although none was set,
    // while the N and D limit keys are absent from the row.
    EXPECT_EQ(Sent(set, QStringLiteral("maxTxtFields")), QStringLiteral("2"));
    EXPECT_EQ(Sent(set, QStringLiteral("maxBoolFields")), QStringLiteral("0"));
    EXPECT_EQ(Sent(set, QStringLiteral("maxNumFields")), QStringLiteral("<missing>"));
    EXPECT_EQ(Sent(set, QStringLiteral("maxDateFields")), QStringLiteral("<missing>"));
    // GetProps, KindOf and SlotOf are all indexed by field position, not by kind or slot.
    EXPECT_EQ(c.GetProps(1).Name, QStringLiteral("B"));
    EXPECT_EQ(c.KindOf(0), QStringLiteral("T"));
    EXPECT_EQ(c.SlotOf(0), 2);
}

TEST(ProductSetUp, ReadingPlacesFieldsByTheFieldList)
{
    const TShopConfig c =
        ConfigOf({{QStringLiteral("T"), 2}, {QStringLiteral("O"), 1}, {QStringLiteral("D"), 1}},
                 {{QStringLiteral("txtFieldName1"), QStringLiteral("Latin")},
                  {QStringLiteral("txtFieldName2"), QStringLiteral("Notes")},
                  {QStringLiteral("txtField2Size"), QStringLiteral("40")},
                  {QStringLiteral("optFieldName1"), QStringLiteral("Colour")},
                  {QStringLiteral("optField1Opts"), QStringLiteral("1Red\r\n0Green\r\n1Blue\r\n")},
                  {QStringLiteral("dateFieldName1"), QStringLiteral("From")},
                  {QStringLiteral("pagingMaxRows"), QStringLiteral("0")},
                  // The date field's entry is missing: it comes first.
                  {QStringLiteral("fieldList"), QStringLiteral("T 001 002 T 002 001 O 001 003 ")}});
    // Four slots come from the limits (two T, one O, one D). Tracing the field list: T 002 takes
    // position 1, T 001 position 2 and O 001 position 3, which leaves position 0 to the date
    // field.
    ASSERT_EQ(c.FieldCount(), 4);
    EXPECT_EQ(c.GetProps(0).Name, QStringLiteral("From"));
    EXPECT_EQ(c.GetProps(1).Name, QStringLiteral("Notes"));
    // The size read from txtField2Size belongs to the field named Notes, which the field list put
    // at position 1.
    EXPECT_EQ(c.GetProps(1).Size, 40);
    EXPECT_EQ(c.GetProps(2).Name, QStringLiteral("Latin"));
    EXPECT_EQ(c.GetProps(3).Options, QStringLiteral("1Red\r\n0Green\r\n1Blue\r\n"));
    EXPECT_EQ(c.RowsPerPage(), 1) << "rows per page below 1 are taken as 1";
    // With no limits there are no user fields, so there are no list columns.
    EXPECT_EQ(ConfigOf({}, {}).ListColumns().size(), 0);
    const QList<TColumnEntry> columns = c.ListColumns();
    // Index 2 is the option column, while position 2 holds the first text field, so the list
    // columns do not follow field positions.
    ASSERT_EQ(columns.size(), 4);
    EXPECT_EQ(columns[2].Column, QStringLiteral("optField1"));
}

// Each case states whether validation passes, the exact message and the position of the field to
// focus; -1 means no field.
TEST(ProductSetUp, ValidationNamesTheFirstFailingField)
{
    const struct
    {
        const char* What;
        QList<TFieldProps> Fields;
        QString Message;
        int Position;
    } cases[] = {
        {"fine", {Field("T", 1, "Price"), Field("T", 2, "Colour")}, QString(), -1},
        {"a blank name",
         {Field("T", 1, "A"), Field("T", 2, "   ")},
         QStringLiteral("Please enter a field Name"),
         1},
        {"one slot twice",
         {Field("T", 1, "A"), Field("T", 1, "B")},
         QStringLiteral("The \"Map To\" for Field B is also used by another field"),
         1},
        {"names equal but for case",
         {Field("T", 1, "Price"), Field("T", 2, "price")},
         QStringLiteral("Field price already exists"),
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // Each case starts from a fresh configuration with two T slots, so the fields of one case
        // never carry into the next.
        TShopConfig config = ConfigOf({{QStringLiteral("T"), 2}}, {});
        config.ClearSlots();
        for (int i = 0; i < c.Fields.size(); ++i)
            config.SetSlot(i, c.Fields[i]);
        QString message;
        int position = -1;
        // Validate returns true exactly when it leaves the message empty. In each failing case the
        // position and name reported are those of the second field, the later one of the clashing
        // pair.
        EXPECT_EQ(config.Validate(message, position), c.Message.isEmpty());
        EXPECT_EQ(message, c.Message);
        EXPECT_EQ(position, c.Position);
    }
}

// Option text is one line per option, ending in CRLF. Each line starts with 1 for in use or 0 for
// withdrawn, followed by the option's text.
TEST(ProductSetUp, OptionsAreNumberedByTheirLineAndOnlyWithdrawn)
{
    const QList<TOption> options = TOptionList::Parse(QStringLiteral("1Red\r\n0Green\r\n1Blue\r\n"));
    ASSERT_EQ(options.size(), 3);
    EXPECT_FALSE(options[1].InUse);
    // InUse keeps only the lines that start with 1 and pairs each with its 1-based line number, so
    // Blue keeps number 3 although it is the second option in use.
    const QList<QPair<int, QString>> used = TOptionList::InUse(QStringLiteral("1Red\r\n0Green\r\n1Blue\r\n"));
    ASSERT_EQ(used.size(), 2);
    EXPECT_EQ(used[1], qMakePair(3, QStringLiteral("Blue")));
    // Text trims each option (" Red " becomes "Red") and writes 1 or 0 ahead of it, with CRLF
    // after every line, the last included.
    EXPECT_EQ(TOptionList::Text({{true, QStringLiteral(" Red ")}, {false, QStringLiteral("Green")}}),
              QStringLiteral("1Red\r\n0Green\r\n"));
    // LastBlank returns the index of the last option whose text is blank after trimming, whether
    // or not it is in use: indices 0 and 2 are blank, so it gives 2. It returns -1 when no option
    // is blank.
    EXPECT_EQ(TOptionList::LastBlank(
                  {{true, QString()}, {true, QStringLiteral("x")}, {false, QStringLiteral(" ")}}),
              2);
    EXPECT_EQ(TOptionList::LastBlank({{true, QStringLiteral("x")}}), -1);
}

// Each row maps a kind and size to a control and its width, height and maximum length; a height of
// 0 means no height is set.
TEST(ProductEditor, EachKindAndSizeGetsItsControl)
{
    const struct
    {
        const char* Kind;
        int Size;
        TControlKind Control;
        int Width, Height, MaxLength;
    } table[] = {
        {"T", 0, TControlKind::Memo, 275, 100, 0},     {"T", 1, TControlKind::Edit, 75, 0, 1},
        {"T", 10, TControlKind::Edit, 75, 0, 10},      {"T", 11, TControlKind::Edit, 130, 0, 11},
        {"T", 20, TControlKind::Edit, 130, 0, 20},     {"T", 21, TControlKind::Edit, 190, 0, 21},
        {"T", 30, TControlKind::Edit, 190, 0, 30},     {"T", 31, TControlKind::Edit, 250, 0, 31},
        {"T", 40, TControlKind::Edit, 250, 0, 40},     {"T", 41, TControlKind::Edit, 275, 0, 41},
        {"T", 255, TControlKind::Edit, 275, 0, 255},   {"I", 0, TControlKind::FileEdit, 225, 0, 255},
        {"R", 0, TControlKind::FileEdit, 225, 0, 255}, {"O", 0, TControlKind::Choice, 225, 0, 0},
        {"B", 0, TControlKind::Check, 0, 0, 0},        {"N", 0, TControlKind::Number, 95, 0, 14},
        {"D", 0, TControlKind::Date, 95, 0, 0},
    };
    for (const auto& row : table) {
        // The trace names kind and size so a failing row in the table can be found.
        SCOPED_TRACE(std::string(row.Kind) + " " + std::to_string(row.Size));
        const TFieldControl shape = TProductControls::For(QLatin1String(row.Kind), row.Size);
        EXPECT_EQ(shape.Kind, row.Control);
        EXPECT_EQ(shape.Width, row.Width);
        EXPECT_EQ(shape.Height, row.Height);
        EXPECT_EQ(shape.MaxLength, row.MaxLength);
    }
}

TEST(ProductPaging, PagesOfProductsAndTheirCount)
{
    // Add pairs a product id with its page, and a second Add for the same id replaces the first.
    TPageInfo info;
    info.Add(5, 1);
    info.Add(7, 1);
    info.Add(5, 3);
    EXPECT_EQ(info.PageOf(5), 3) << "the later pair counts";
    EXPECT_EQ(info.PageOf(7), 1);
    EXPECT_EQ(info.PageOf(9), -1);
    // PageCount rounds up: 25 products at 10 per page need 3 pages, 20 need 2 and 0 need none. A
    // page size of 0 gives 5 pages for 5 products, as though each page held one.
    const int counts[][3] = {{25, 10, 3}, {20, 10, 2}, {0, 10, 0}, {1, 25, 1}, {5, 0, 5}};
    for (const auto& c : counts)
        EXPECT_EQ(TPageInfo::PageCount(c[0], c[1]), c[2]) << c[0] << " / " << c[1];
}

TEST(ProductPaging, TheProductShownDecidesThePage)
{
    // PageFor takes a product id and the page the list is on. A product in the table decides the
    // page. Otherwise the list's page is kept, clamped to the range 1 to PageCount.
    TProductTable table;
    table.Info.Add(5, 1);
    table.Info.Add(7, 3);
    table.PageCount = 3;
    const int cases[][3] = {
        {7, 1, 3}, // the product's page
        {9, 2, 2}, // not in the table: where the list is
        {0, 2, 2}, // no product
        {0, 9, 3}, // past the last page
        {0, 0, 1}, // before the first
    };
    for (const auto& c : cases)
        EXPECT_EQ(table.PageFor(c[0], c[1]), c[2]) << c[0] << " on " << c[1];
    // A default table has no pages, yet PageFor still gives page 1.
    EXPECT_EQ(TProductTable().PageFor(0, 4), 1) << "an empty list has its one page";
}

TEST(ProductSave, ChecksBeforeAndRefusalsAfter)
{
    // Builds a product with only its name, URL and code set.
    const auto product = [](const char* name, const char* url, const char* code) {
        TProductRecord p;
        p.Name = QLatin1String(name);
        p.Url = QLatin1String(url);
        p.Code = QLatin1String(code);
        return p;
    };
    TProductField colour;
    colour.Caption = QStringLiteral("Colour");
    using F = TProductChecks::TField;
    // Check takes the product, whether codes are in use and an optional option field left unset.
    // It returns the first failure, in the order name, URL, code, then option.
    const struct
    {
        const char* What;
        TProductRecord Product;
        bool UseCodes;
        std::optional<TProductField> Missing;
        std::optional<F> Field;
        QString Message;
    } before[] = {
        {"complete", product("Rose", "rose", "R1"), true, std::nullopt, std::nullopt, QString()},
        {"a blank name", product("  ", "rose", "R1"), true, std::nullopt, F::Name,
         QStringLiteral("Please enter a Product Name")},
        {"a blank URL", product("Rose", " ", ""), true, std::nullopt, F::Url,
         QStringLiteral("Please enter a Product URL")},
        {"a blank code where codes are used", product("Rose", "rose", " "), true, std::nullopt, F::Code,
         QStringLiteral("Please enter a Product Code")},
        {"no code where none are used", product("Rose", "rose", ""), false, std::nullopt, std::nullopt,
         QString()},
        {"an option left blank", product("Rose", "rose", ""), false, colour, F::Option,
         QStringLiteral("Please select a Colour value")},
        {"the name first", product("", "", ""), true, colour, F::Name,
         QStringLiteral("Please enter a Product Name")},
    };
    for (const auto& c : before) {
        SCOPED_TRACE(c.What);
        const auto failure = TProductChecks::Check(c.Product, c.UseCodes, c.Missing);
        ASSERT_EQ(failure.has_value(), c.Field.has_value());
        if (!failure)
            continue;
        EXPECT_EQ(failure->Field, *c.Field);
        EXPECT_EQ(failure->Message, c.Message);
    }

    // SaveResult reads the service's answer for a product that has been saved. "OK" and an empty
    // answer both mean no refusal; each DUP answer maps to the field to focus and a message.
    const TProductRecord saved = product(" Rose ", "flowers/rose", " R1 ");
    const struct
    {
        const char* Result;
        std::optional<F> Field;
        QString Message;
    } after[] = {
        {"OK", std::nullopt, QString()},
        {"", std::nullopt, QString()},
        {"DUPNAME", F::Name, QStringLiteral("A product named Rose already exists")},
        {"DUPURL", F::Url, QStringLiteral("A product with a URL of flowers/rose already exists")},
        {"DUPCODE", F::Code, QStringLiteral("A product with a Code of R1 already exists")},
    };
    for (const auto& c : after) {
        SCOPED_TRACE(c.Result);
        const auto refused = TProductChecks::SaveResult(QLatin1String(c.Result), saved);
        ASSERT_EQ(refused.has_value(), c.Field.has_value());
        if (!refused)
            continue;
        EXPECT_EQ(refused->Field, *c.Field);
        EXPECT_EQ(refused->Message, c.Message);
    }
}

TEST(ProductTexts, PricesDatesAndLines)
{
    // CleanPrice keeps digits, the first dot and a minus sign only at the start. "1a2.3.4" loses
    // the letter and the later dots to become "12.34", "5-" drops its trailing minus, and nothing
    // left gives "0".
    const QString prices[][2] = {{QStringLiteral("12.5"), QStringLiteral("12.5")},
                                 {QStringLiteral("1a2.3.4"), QStringLiteral("12.34")},
                                 {QStringLiteral("-5"), QStringLiteral("-5")},
                                 {QStringLiteral("5-"), QStringLiteral("5")},
                                 {QStringLiteral("abc"), QStringLiteral("0")},
                                 {QString(), QStringLiteral("0")}};
    for (const auto& p : prices)
        EXPECT_EQ(TProductTexts::CleanPrice(p[0]), p[1]) << p[0].toStdString();
    // TidyPrice rounds to two decimals, so 3.456 becomes 3.46. Empty text or a lone minus gives
    // 0.00.
    EXPECT_EQ(TProductTexts::TidyPrice(QStringLiteral("3.456")), QStringLiteral("3.46"));
    EXPECT_EQ(TProductTexts::TidyPrice(QString()), QStringLiteral("0.00"));
    EXPECT_EQ(TProductTexts::TidyPrice(QStringLiteral("-")), QStringLiteral("0.00"));
    // PriceKey decides whether a typed key is accepted. A second dot is refused unless the third
    // argument holds the dot already there, which that text would replace; a comma is refused.
    EXPECT_TRUE(TProductTexts::PriceKey(QChar(8), QStringLiteral("1.5"), QString())) << "backspace stays";
    EXPECT_FALSE(TProductTexts::PriceKey(QLatin1Char('.'), QStringLiteral("1.5"), QString()));
    EXPECT_TRUE(TProductTexts::PriceKey(QLatin1Char('.'), QStringLiteral("1.5"), QStringLiteral(".5")));
    EXPECT_FALSE(TProductTexts::PriceKey(QLatin1Char(','), QStringLiteral("1"), QString()));
    // A freight of zero shows as empty text, not as "0".
    EXPECT_EQ(TProductTexts::Freight(0), QString());
    EXPECT_EQ(TProductTexts::Freight(2.5), QStringLiteral("2.5"));

    // An empty stored date or the all-zero date gives no value. A text that cannot be read as a
    // date, whether it names an impossible day or isn't a date at all, still gives a value, but
    // that value is an invalid QDate.
    EXPECT_FALSE(TProductTexts::StoredDate(QString()).has_value());
    EXPECT_FALSE(TProductTexts::StoredDate(QStringLiteral("0000-00-00 00:00:00")).has_value());
    EXPECT_EQ(*TProductTexts::StoredDate(QStringLiteral("2025-03-04 10:11:12")), QDate(2025, 3, 4));
    EXPECT_FALSE(TProductTexts::StoredDate(QStringLiteral("2025-02-30 00:00:00"))->isValid());
    EXPECT_FALSE(TProductTexts::StoredDate(QStringLiteral("soon"))->isValid());
    // Storing always writes midnight; an invalid QDate is written as the all-zero date, the same
    // text StoredDate reads back as no date.
    EXPECT_EQ(TProductTexts::DateToStore(QDate(2025, 3, 4)), QStringLiteral("2025-03-04 00:00:00"));
    EXPECT_EQ(TProductTexts::DateToStore(QDate()), QStringLiteral("0000-00-00 00:00:00"));

    using L = TProductTexts::TPageLine;
    // A 70-character group is used to show where PageLine cuts a long part.
    const QString group70 = QString(70, QLatin1Char('g'));
    const struct
    {
        L Line;
        QString Text;
    } lines[] = {
        {{QStringLiteral("Each"), QString(), QStringLiteral("Spade"), QString(), true, false, true},
         QStringLiteral("Each - Spade")},
        {{QString(), QStringLiteral("GC1"), QStringLiteral("Spade"), QStringLiteral("4.99"), false, true,
          false},
         QStringLiteral("GC1 - Spade - 4.99")},
        {{QStringLiteral("Each"), QStringLiteral("GC1"), QStringLiteral("Spade"), QString(), true, true,
          true},
         QStringLiteral("Each - GC1 - Spade")},
        {{group70, QString(), QStringLiteral("Spade"), QString(), true, false, true},
         QString(57, QLatin1Char('g')) + QStringLiteral("... - Spade")},
        {{QString(), QString(), QStringLiteral("Spade"), QString(30, QLatin1Char('o')), false, false, false},
         QStringLiteral("Spade - ") + QString(22, QLatin1Char('o')) + QStringLiteral("...")},
    };
    for (const auto& l : lines)
        EXPECT_EQ(TProductTexts::PageLine(l.Line), l.Text);
    // Line shows the code before the name only when its third argument is true.
    EXPECT_EQ(TProductTexts::Line(QStringLiteral("GC1"), QStringLiteral("Spade"), true),
              QStringLiteral("GC1 - Spade"));
    EXPECT_EQ(TProductTexts::Line(QStringLiteral("GC1"), QStringLiteral("Spade"), false),
              QStringLiteral("Spade"));
}

TEST(ProductTemplates, GridBlocksAreWrittenExactly)
{
    // Default list grid parameters give 25 rows, 1 column and the productitem table class. Each
    // parameter line is wrapped in backslashes and every line ends in CRLF; the content block
    // starts out empty.
    EXPECT_EQ(TGridBlock::List(TListGridParams()),
              QStringLiteral("{grid_start}\r\n{params_start}\r\n\\rows  25\\\r\n\\cols 1\\\r\n"
                             "\\ts <table class=\"productitem\">\\\r\n\\rs <tr>\\\r\n\\cs <td>\\\r\n"
                             "\\ce </td>\\\r\n\\re </tr>\\\r\n\\te </table>\\\r\n{params_end}\r\n"
                             "{content_start}\r\n{content_end}\r\n{grid_end}"));
    TCartGridParams cart;
    cart.Headers = {QStringLiteral("Qty"), QStringLiteral("Name"), QStringLiteral("Price")};
    // Four fields against three headers, but one field is blank: the check passes, so blank fields
    // are not counted against the headers.
    cart.Fields = {QStringLiteral("{input_qty}"), QString(), QStringLiteral("{Product Name}"),
                   QStringLiteral("{Price 1a Value}")};
    EXPECT_TRUE(TGridBlock::CartColumnsMatch(cart));
    // The blank field is left out of the fields block, and {columnnumber} in the cell class is
    // written literally.
    EXPECT_EQ(TGridBlock::Cart(cart),
              QStringLiteral(
                  "{cart_grid_start}\r\n{params_start}\r\n\\ts <table class=\"sctable\">\\\r\n"
                  "\\rs <tr class=\"scrow\">\\\r\n\\cs <td class=\"sccell{columnnumber}\">\\\r\n"
                  "\\ce </td>\\\r\n\\re </tr>\\\r\n\\te </table>\\\r\n"
                  "\\ext_total_format <span class=\"sctotal\">Total: {total}</span>\\\r\n{params_end}\r\n"
                  "{col_headers_start}\r\n\\Qty\\\r\n\\Name\\\r\n\\Price\\\r\n{col_headers_end}\r\n"
                  "{col_fields_start}\r\n\\{input_qty}\\\r\n\\{Product Name}\\\r\n"
                  "\\{Price 1a Value}\\\r\n{col_fields_end}\r\n{cart_grid_end}"));
    // Removing the last field leaves two fields against three headers, so the check now fails.
    cart.Fields.removeLast();
    EXPECT_FALSE(TGridBlock::CartColumnsMatch(cart));
    // CleanCount keeps only digits and gives "0" when none are left.
    EXPECT_EQ(TGridBlock::CleanCount(QStringLiteral("1x2")), QStringLiteral("12"));
    EXPECT_EQ(TGridBlock::CleanCount(QString()), QStringLiteral("0"));
}

TEST(ProductTemplates, ComponentsFollowTheViewAndTheCart)
{
    using T = TShopTemplateTokens;
    // The components list depends on the view and on whether a cart is used: a detail view without
    // a cart offers only the two condition markers, and a list without a cart offers seven
    // components.
    EXPECT_EQ(T::Components(TViewType::Detail, false),
              (QStringList{QStringLiteral("if_start"), QStringLiteral("if_end")}));
    EXPECT_EQ(T::Components(TViewType::List, true).first(), QStringLiteral("buy_link"));
    EXPECT_EQ(T::Components(TViewType::List, false).size(), 7);
    EXPECT_EQ(T::Components(TViewType::Cart, true).first(), QStringLiteral("cart_grid"));
    const TShopConfig c = ConfigOf({{QStringLiteral("I"), 1}, {QStringLiteral("O"), 1}},
                                   {{QStringLiteral("imgFieldName1"), QStringLiteral("Photo")},
                                    {QStringLiteral("optFieldName1"), QStringLiteral("Colour")}});
    // For the cart view, the three fixed product fields come first, followed by the option field
    // by its caption; the image field Photo is not among them.
    EXPECT_EQ(T::CustomFields(c, TViewType::Cart),
              (QStringList{QStringLiteral("Product Name"), QStringLiteral("Product Code"),
                           QStringLiteral("Price Extension"), QStringLiteral("Colour")}));
    EXPECT_EQ(T::ImageFields(c), QStringList{QStringLiteral("Photo")});
    EXPECT_EQ(T::PriceFields().size(), 20);
    // Condition wraps the field name as an opening marker when its second argument is true.
    EXPECT_EQ(T::Condition(QStringLiteral("Photo"), true), QStringLiteral("{if_Photo_start}"));
    const QStringList cartFields = T::CartGridFields(c);
    EXPECT_EQ(cartFields.first(), QStringLiteral("input_qty"));
    EXPECT_EQ(cartFields.last(), QStringLiteral("input_user5"));
}

TEST(ProductImport, PastedColumnsBecomeTheRowsOfTheInsert)
{
    const TShopConfig c = ConfigOf({{QStringLiteral("O"), 1}, {QStringLiteral("D"), 1}},
                                   {{QStringLiteral("optFieldName1"), QStringLiteral("Colour")},
                                    {QStringLiteral("dateFieldName1"), QStringLiteral("From")},
                                    {QStringLiteral("fieldList"), QStringLiteral("O 001 000 D 001 001 ")}});
    TProductImport import;
    import.Build(c);
    // Build lists 30 columns. The user fields sit at 8 and 9 in the field list's position order,
    // so the option field with position 0 comes before the date field; price descriptions begin at
    // 10. Display shows the caption followed by the column name in brackets.
    ASSERT_EQ(import.Entries.size(), 30);
    EXPECT_EQ(import.Entries[3].Display(), QStringLiteral("Product URL (productUrl)"));
    EXPECT_EQ(import.Entries[8].Display(), QStringLiteral("Colour (optField1)"));
    EXPECT_EQ(import.Entries[10].Display(), QStringLiteral("Price Description 1 (priceDesc1)"));

    // RowCountMismatch gives -1 when all typed columns have the same number of rows, and otherwise
    // the entry index of the column that differs.
    const struct
    {
        const char* What;
        QString Name, Colour, From;
        int Mismatch;
    } pastes[] = {
        {"even columns", QStringLiteral("A\r\nB\r\n"), QStringLiteral("1\r\n2"),
         QStringLiteral("\r\n2025-01-01"), -1},
        {"a short column", QStringLiteral("A\nB\nC\n"), QStringLiteral("1\n2"), QStringLiteral("x\ny\nz"), 8},
        {"an emptied column", QStringLiteral("A\nB"), QString(), QStringLiteral("x\ny"), 8},
    };
    for (const auto& p : pastes) {
        SCOPED_TRACE(p.What);
        // Each case works on a copy of the built importer, so pastes from one case don't carry
        // into the next.
        TProductImport i = import;
        i.Pasted(0, p.Name);
        i.Pasted(8, p.Colour);
        i.Pasted(9, p.From);
        EXPECT_EQ(i.RowCountMismatch(), p.Mismatch);
    }
    TProductImport i = import;
    // A value quoted at both ends loses its quotes, while one quoted at only one end keeps its
    // quote. An empty colour line is sent as "0", and an empty date is sent as the all-zero date.
    i.Pasted(0, QStringLiteral("\"Red Rose\"\r\n\"Half\r\nPlain"));
    i.Pasted(8, QStringLiteral("3\r\n\r\n1"));
    i.Pasted(9, QStringLiteral("\r\n2025-01-01 00:00:00\r\n"));
    const TRemoteDataSet set = i.DataSet();
    ASSERT_EQ(set.RecordCount(), 3);
    const std::vector<TRemoteFieldSet> first = set.Row(0);
    // Only the three pasted columns are sent, in entry order, which is why index 2 is the date
    // column.
    ASSERT_EQ(first.size(), 3u) << "columns never typed into are not sent";
    EXPECT_EQ(first[0].Value, QStringLiteral("Red Rose"));
    EXPECT_EQ(first[0].FieldType, 1);
    EXPECT_EQ(first[2].Value, QStringLiteral("0000-00-00 00:00:00"));
    EXPECT_EQ(set.Row(1)[0].Value, QStringLiteral("\"Half")) << "a quote at one end stays";
    EXPECT_EQ(set.Row(1)[1].Value, QStringLiteral("0"));
    // WireValue turns an empty N value into "0.0", and a text consisting of a single quote is kept
    // as it is.
    EXPECT_EQ(TProductImport::WireValue(QString(), QStringLiteral("N")), QStringLiteral("0.0"));
    EXPECT_EQ(TProductImport::WireValue(QStringLiteral("\""), QStringLiteral("T")), QStringLiteral("\""));

    // A tab inside pasted text is reported as a tab problem naming the entry it was pasted into.
    i.Pasted(0, QStringLiteral("A\tB\r\nC"));
    ASSERT_TRUE(i.TabProblem().has_value());
    EXPECT_EQ(i.TabProblem()->Entry, 0);
}

TEST(ProductImport, RefusalsNameFieldsAsTheUserKnowsThem)
{
    const TShopConfig c =
        ConfigOf({{QStringLiteral("O"), 1}}, {{QStringLiteral("optFieldName1"), QStringLiteral("Colour")},
                                              {QStringLiteral("fieldList"), QStringLiteral("O 001 000 ")}});
    // Readable rewrites a service message with the captions the importer knows. In these cases a
    // column name is replaced only where it follows "column " or "field ", and names the map
    // doesn't hold are left as they are.
    TProductImport import;
    import.Build(c);
    const struct
    {
        const char* Service;
        const char* Shown;
    } refusals[] = {
        {"Row 3, column productName: a product with the name \"A\" already exists",
         "Row 3, column Product Name: a product with the name \"A\" already exists"},
        {"Row 2, column optField1: \"x\" is not a number", "Row 2, column Colour: \"x\" is not a number"},
        {"Row 4, column price1a: \"1,5\" is not a number", "Row 4, column Price 1a: \"1,5\" is not a number"},
        {"Row 1: the field productCode is there twice", "Row 1: the field Product Code is there twice"},
        {"Row 1, column productName: row 1 has the field productUrl here",
         "Row 1, column Product Name: row 1 has the field Product URL here"},
        // What names no field of the map stays as it is.
        {"Row 1: the website's products have no field \"colour\"",
         "Row 1: the website's products have no field \"colour\""},
        {"Row 5, column dateField9: no such day", "Row 5, column dateField9: no such day"},
        {"productName alone is no column", "productName alone is no column"},
    };
    for (const auto& r : refusals)
        EXPECT_EQ(import.Readable(QLatin1String(r.Service)), QLatin1String(r.Shown)) << r.Service;
}

// FoundLine joins name and code with " - ", and shows either one alone when the other is empty.
TEST(ProductFind, ResultsShowNameAndCodeInNameOrder)
{
    using F = TProductTexts::TFound;
    const struct
    {
        F Found;
        const char* Line;
    } lines[] = {
        {{QStringLiteral("Hand Trowel"), QStringLiteral("GC00003"), 3}, "Hand Trowel - GC00003"},
        {{QStringLiteral("Hand Trowel"), QString(), 3}, "Hand Trowel"},
        {{QString(), QStringLiteral("GC00003"), 3}, "GC00003"},
    };
    for (const auto& l : lines)
        EXPECT_EQ(TProductTexts::FoundLine(l.Found), QLatin1String(l.Line));

    // Tracing the sort: the empty name comes first (7). The two border forks follow, ordered by
    // code, GC1 before GC2 (6, 2). The two Rakes with code A1 tie on name and code, so their ids
    // decide (1, 4), and rake with code B2 comes last (5).
    QList<F> found = {{QStringLiteral("rake"), QStringLiteral("B2"), 5},
                      {QStringLiteral("Border Fork"), QStringLiteral("GC2"), 2},
                      {QStringLiteral("Rake"), QStringLiteral("A1"), 4},
                      {QStringLiteral("Rake"), QStringLiteral("A1"), 1},
                      {QStringLiteral("border fork"), QStringLiteral("GC1"), 6},
                      {QString(), QStringLiteral("GC9"), 7}};
    TProductTexts::SortFound(found);
    QList<int> ids;
    for (const F& f : found)
        ids << f.Id;
    // By name without regard to case, then by code, then by id.
    EXPECT_EQ(ids, (QList<int>{7, 6, 2, 1, 4, 5}));
}

TEST(ProductSearch, ChecksInListOrder)
{
    // Builds a search with a name, a form id and a page id, where 0 means none chosen.
    const auto search = [](const char* name, int form, int page) {
        TSearchConfig s;
        s.SearchName = QLatin1String(name);
        s.FormId = form;
        s.PageThreadId = page;
        return s;
    };
    // Check returns the first failing search: its index in the list, the message and the field to
    // focus. The focus column is not read when a case passes.
    const struct
    {
        const char* What;
        QList<TSearchConfig> Searches;
        int Index;
        QString Message;
        TSearchFailure::TField Focus;
    } cases[] = {
        {"fine", {search("Sale", 1, 2), search("Plants", 1, 2)}, -1, QString(), TSearchFailure::Name},
        {"names equal but for case and blanks",
         {search("Sale", 1, 2), search("sale ", 1, 2)},
         1,
         QStringLiteral("A Search of Name salealready exists."),
         TSearchFailure::Name},
        {"a blank name",
         {search("  ", 1, 2)},
         0,
         QStringLiteral("Please enter a Search Name"),
         TSearchFailure::Name},
        {"no form",
         {search("A", 0, 2)},
         0,
         QStringLiteral("Please select a Search Form"),
         TSearchFailure::Form},
        {"no page",
         {search("A", 1, 0)},
         0,
         QStringLiteral("Please select a List Page"),
         TSearchFailure::Page},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const auto failure = TSearchChecks::Check(c.Searches);
        ASSERT_EQ(failure.has_value(), c.Index >= 0);
        if (!failure)
            continue;
        EXPECT_EQ(failure->Index, c.Index);
        EXPECT_EQ(failure->Message, c.Message);
        EXPECT_EQ(failure->Field, c.Focus);
    }
    // FormulaText keeps the text before " (", and returns text without it unchanged.
    EXPECT_EQ(TSearchRules::FormulaText(QStringLiteral("txtField2 (Colour)")), QStringLiteral("txtField2"));
    EXPECT_EQ(TSearchRules::FormulaText(QStringLiteral("&city")), QStringLiteral("&city"));
    TSearchConfig sticky = search("Sale", 1, 2);
    sticky.IsSticky = true;
    sticky.FormDesc = QStringLiteral("shown only");
    // Each search gives one row of five fields, the fifth of which is isSticky, sent as "1" when
    // it is set.
    const std::vector<TRemoteFieldSet> row = TSearchChecks::DataSet({sticky}).Row(0);
    ASSERT_EQ(row.size(), 5u);
    EXPECT_EQ(row[4].Name, QStringLiteral("isSticky"));
    EXPECT_EQ(row[4].Value, QStringLiteral("1"));
}

} // namespace
