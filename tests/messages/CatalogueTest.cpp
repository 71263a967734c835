// The catalogue holds exactly the codes the programs use, each once, and
// MessageText finds texts by exact code.

#include "TMessageCatalogue.h"
#include "TMessages.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// Every code of the catalogue: the number followed by the letters of its
// pieces, so "000002abc" stands for 000002a, 000002b and 000002c.
const char* const kCompactCodes =
    "000002abc, 000003a, 000004a, 000005a, 000006abc, 000007a, 000008a, 000009ab, 000027a, 000028a, "
    "000029a, 000030a, 000031a, 000032a, 000035a, 000039ab, 000040a, 000041a, 000049a, 000050a, "
    "000051a, 000052a, 000053a, 000054a, 000055a, 000057a, 000058a, 000059ab, 000060ab, 000063a, "
    "000066a, 000067a, 000068a, 000069a, 000070a, 000071a, 000072a, 000073a, 000074a, 000077ab, "
    "000078a, 000079a, 000080a, 000081ab, 000083ab, 000084a, 000085a, 000086ab, 000087a, 000088a, "
    "000089ab, 000091ab, 000092a, 000093a, 000094a, 000095a, 000096a, 000097a, 000098a, 000099ab, "
    "000100ab, 000101ab, 000104a, 000109a, 000110a, 000111a, 000112a, 000115a, 000116a, 000117a, "
    "000118a, 000119a, 000120a, 000121a, 000122a, 000124abcdefgh, 000125abcdefg, 000126ab, 000127a, "
    "000128a, 000130abcdefghijkl, 000132ab, 000133abc, 000134ab, 000135ab, 000136a, 000137a, "
    "000138abc, 000139abcde, 000140a, 000141a, 000142abcd, 000143a, 000144a, 000145ab, 000146a, "
    "000147a, 000148abc, 000149a, 000151abc, 000152a, 000153a, 000154ab, 000155a, 000156a, 000158a, "
    "000159a, 000160a, 000162a, 000163a, 000164a, 000165ab, 000166a, 000167a, 000168ab, 000169abcde, "
    "000170a, 000171a, 000174a, 000175abc, 000176a, 000177a, 000180a, 000181a, 000183ab, 000184a, "
    "000185a, 000186a, 000187a, 000188a, 000189a, 000190a, 000191a, 000192a, 000193a, 000194a, "
    "000195a, 000196a, 000197a, 000198a, 000199a, 000200a, 000201a, 000202a, 000203abc, 000204a, "
    "000205a, 000206a, 000207a, 000208a, 000209a, 000210a, 000211a, 000212abc, 000213a, 000214a, "
    "000215ab, 000216a, 000217ab, 000218ab, 000219abcd, 000220abcdef, 000221a, 000222a, "
    "000223abcdef, 000224a, 000225a, 000226ab, 000227a, 000228a, 000229ab, 000230a, 000231a, "
    "000232abcd, 000233ab, 000234a, 000235a, 000236ab, 000237a, 000238a, 000239ab, 000240a, 000241a, "
    "000242a, 000243a, 000244a, 000245ab, 000246a, 000247a, 000248abc, 000249a, 000250a, 000251a, "
    "000252ab, 000253ab, 000254ab, 000256a, 000257ab, 000260a, 000261a, 000262a, 000263ab, 000264a, "
    "000265a, 000266ab, 000267a, 000268a, 000269a, 000270a, 000271a, 000273a, 000274a, 000275a, "
    "000276a, 000277a, 000278a, 000280ab, 000281a, 000282a, 000283a, 000284ab, 000285a, 000286a, "
    "000287a, 000288a, 000289a, 000290a, 000291a, 000292a, 000294ab, 000295a, 000296a, 000297a, "
    "000298ab, 000299a, 000300a, 000301a, 000302a, 000303a, 000304a, 000305a, 000306a, 000307a, "
    "000308a, 000309a, 000310a, 000311a, 000312a, 000313ab, 000314a, 000315a, 000318ab, 000319ab, "
    "000320a, 000321a, 000322a, 000330a, 000331a, 000347ab, 000348a, 000349a, 000350a, 000351a, "
    "000353a, 000354a, 000355a, 000356a, 000357a, 000358a, 000359a, 000360a, 000361a, 000362a, "
    "000363a, 000366ab, 000367a, 000368a, 000369a, 000370a, 000371a, 000372abc, 000373a, 000374a, "
    "000375a, 000376a, 000377a, 000378a, 000379a, 000380a, 000381a, 000383a, 000384a, 000385a, "
    "000386a, 000387a, 000388ab, 000389a, 000390a, 000391a, 000392a, 000393a, 000395a, 000396a, "
    "000397a, 000398a, 000399a, 000400ab, 000401a, 000402a, 000403a, 000404a, 000405a, 000407a, "
    "000409ab, 000410a, 000411a, 000414ab, 000418ab, 000419a, 000420a, 000422a, 000423a, 000425ab, "
    "000426a, 000427a, 000428a, 000429a, 000430a, 000431a, 000432a, 000433a, 000436ab, 000437a, "
    "000438ab, 000439a, 000440a, 000441ab, 000442a, 000443a, 000444a, 000445a, 000446a, 000448a, "
    "000449a, 000450a, 000453a, 000454a, 000456a, 000457ab, 000458a, 000459a, 000461a, 000462a, "
    "000463a, 000465a, 000466a, 000467a, 000468ab, 000469a, 000470a, 000474a, 000475ab, 000476ab, "
    "000477ab, 000478a, 000479a, 000480ab, 000481a, 000482a, 000483ab, 000484a, 000485a, 000486a, "
    "000488a, 000492a, 000493a, 000494a, 000495a, 000497ab, 000498a, 000499a, 000500a, 000501a, "
    "000502a, 000504a, 000505a, 000506a, 000507ab, 000508a, 000509a, 000510a, 000511ab, 000512a, "
    "000513a, 000515a, 000517a, 000520a, 000521a, 000523a, 000524a, 000525a, 000527ab, 000528a, "
    "000529a, 000530a, 000531a, 000532a, 000533a, 000534a, 000535a, 000537ab, 000538a, 000539a, "
    "000540ab, 000541a, 000542a, 000547a, 000550a, 000551a, 000552a, 000554a, 000555a, 000556a, "
    "000557ab, 000558a, 000559a, 000560ab, 000561a, 000562a, 000563ab, 000565ab, 000566a, 000567a, "
    "000568a, 000569a, 000570a, 000571a, 000572ab, 000573a, 000575ab, 000576a, 000577a, 000578a, "
    "000579a, 000580a, 000581a, 000582a, 000583a, 000584a, 000585a, 000586a, 000587a, 000590ab, "
    "000591a, 000592a, 000593a, 000594a, 000595a, 000596ab, 000597ab, 000598ab, 000599ab, 000600a, "
    "000601a, 000602a, 000603a, 000604a, 000605a, 000607ab, 000608a, 000609a, 000610ab, 000611abc, "
    "000612a, 000613a, 000615a, 000616a, 000617a, 000618ab, 000619a, 000620a, 000621a, 000622a, "
    "000623a, 000625a, 000626a, 000627a, 000628a, 000629a, 000630a, 000633ab, 000634a, 000635a, "
    "000636a, 000637a, 000638a, 000639a, 000640a, 000641a, 000642a, 000643a, 000644abc, 000645a, "
    "000646a, 000647abc, 000648a, 000649a, 000650abc, 000651a, 000652a, 000653abc, 000654abcd, "
    "000655a, 000656a, 000657abc, 000658a, 000659a, 000660abc, 000661a, 000662a, 000663a, 000664a, "
    "000665a, 000666a, 000667a, 000668a, 000669ab, 000670a, 000671a, 000672a, 000673a, 000674a, "
    "000675a, 000676ab, 000677a, 000678a, 000679a, 000680ab, 000681ab, 000682a, 000683ab, 000684a, "
    "000685a, 000686a, 000687a, 000688a, 000689a, 000690a, 000691ab, 000692ab, 000693a, 000694a, "
    "000695a, 000696a, 000825a, 000826a, 000827a";

// Expands the compact fixture. After trimming, the first six characters are the number and each
// further character is one piece letter, so "000009ab" gives 000009a and 000009b. Empty items
// between commas are skipped, and an entry of six characters or fewer yields no code.
QStringList ExpandCodes(const QString& compact)
{
    QStringList codes;
    for (const QString& item : compact.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString entry = item.trimmed();
        // Each letter after the number becomes its own code, in the order written.
        for (QChar piece : entry.mid(6))
            codes.append(entry.left(6) + piece);
    }
    return codes;
}

// Takes a copy and sorts it, so comparing two sorted lists ignores order but still counts
// duplicates.
QStringList Sorted(QStringList list)
{
    list.sort();
    return list;
}

TEST(Catalogue, HoldsExactlyTheListedCodesOnceEach)
{
    // The expected codes, in fixture order.
    const QStringList expected = ExpandCodes(QString::fromLatin1(kCompactCodes));
    // Checks the fixture string itself, so a slip in it does not show up as catalogue failures.
    ASSERT_EQ(expected.size(), 737) << "the fixture itself";

    // Codes of the catalogue built into the program, including any repeats.
    const QStringList actual = TMessageCatalogue::Compiled().Codes();
    const QSet<QString> expectedSet(expected.begin(), expected.end());
    const QSet<QString> actualSet(actual.begin(), actual.end());
    // List and set sizes differ only when some code occurs more than once.
    EXPECT_EQ(actual.size(), actualSet.size()) << "a code occurs more than once";
    // Each expected code is checked on its own, so a failure names the missing one.
    for (const QString& code : expected)
        EXPECT_TRUE(actualSet.contains(code)) << "missing " << code.toStdString();
    // Likewise, each catalogue code that is not in the fixture is named.
    for (const QString& code : actual)
        EXPECT_TRUE(expectedSet.contains(code)) << "not a catalogue code: " << code.toStdString();
    // Sorted equality also requires the same number of each code, which the set checks alone do
    // not.
    EXPECT_EQ(Sorted(actual), Sorted(expected));
}

// Every compiled text must fit on one line and hold no replacement character.
TEST(Catalogue, TextsAreSingleLine)
{
    const TMessageCatalogue& catalogue = TMessageCatalogue::Compiled();
    for (const QString& code : catalogue.Codes()) {
        const QString text = catalogue.Text(code);
        EXPECT_FALSE(text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
            << code.toStdString();
        EXPECT_FALSE(text.contains(QChar::ReplacementCharacter)) << code.toStdString() << " is not UTF-8";
    }
}

// Parse takes one entry per line as code, tab, text. The line end is dropped, whether CR LF or LF,
// but blanks inside the text are kept. Only the first tab splits, a line with no tab is ignored,
// an empty text still makes an entry, the last line needs no line end, and bytes are read as
// UTF-8.
TEST(Catalogue, ParseKeepsTextsExactly)
{
    const TMessageCatalogue catalogue =
        TMessageCatalogue::Parse(QByteArray("000001a\tReplace \r\n"
                                            "000001b\t with \n"
                                            "000001c\t\n"
                                            "no tab on this line\n"
                                            "000001d\ta\tb\n"
                                            "000001a\tsecond line of a repeated code\n"
                                            "000001e\tCaf\xc3\xa9"));
    // A repeated code is listed again in Codes, yet Text gives the text of its first line.
    EXPECT_EQ(catalogue.Text(QStringLiteral("000001a")), QStringLiteral("Replace "));
    EXPECT_EQ(catalogue.Text(QStringLiteral("000001b")), QStringLiteral(" with "));
    // Contains tells an empty text apart from a missing code, which Text alone cannot.
    EXPECT_TRUE(catalogue.Contains(QStringLiteral("000001c")));
    EXPECT_EQ(catalogue.Text(QStringLiteral("000001c")), QString());
    EXPECT_EQ(catalogue.Text(QStringLiteral("000001d")), QStringLiteral("a\tb"));
    EXPECT_EQ(catalogue.Text(QStringLiteral("000001e")), QStringLiteral(u"Caf\u00e9"));
    // Codes keeps file order and the repeat, and leaves out the line without a tab.
    EXPECT_EQ(catalogue.Codes(),
              (QStringList{QStringLiteral("000001a"), QStringLiteral("000001b"), QStringLiteral("000001c"),
                           QStringLiteral("000001d"), QStringLiteral("000001a"), QStringLiteral("000001e")}));
}

// One lookup case: the code as Latin-1 and the expected text as UTF-16, so a text with any
// character can be written.
struct TTextCase
{
    const char* Code;
    const char16_t* Text;
};

// Parameterised by TTextCase; each value in Lookup below becomes one test.
class MessageTextCase : public ::testing::TestWithParam<TTextCase>
{
};

TEST_P(MessageTextCase, GivesTheCatalogueText)
{
    // MessageText looks the code up in the compiled catalogue. An absent code gives an empty
    // string, the same as an empty text.
    EXPECT_EQ(MessageText(QString::fromLatin1(GetParam().Code)), QString::fromUtf16(GetParam().Text));
}

// Lookup is exact: a capital letter, a leading blank, a code without its letter and an empty code
// all miss.
INSTANTIATE_TEST_SUITE_P(
    Lookup, MessageTextCase,
    ::testing::Values(
        // The empty text in the catalogue, and codes that are not in it.
        TTextCase{"000414b", u""}, TTextCase{"000001a", u""}, TTextCase{"000002A", u""},
        TTextCase{" 000002a", u""}, TTextCase{"000002", u""}, TTextCase{"", u""},
        // Blanks at the ends of pieces belong to the texts.
        TTextCase{"000002a", u"Replace "}, TTextCase{"000002b", u" with "}, TTextCase{"000002c", u" ?"},
        TTextCase{"000233a", u"Changes have been made to this Website by another user. "},
        TTextCase{"000233b", u"Do you want to overwrite these changes?"}, TTextCase{"000130e", u" bytes "},
        // Single characters and number formats.
        TTextCase{"000009a", u"\""}, TTextCase{"000009b", u"\" not found"}, TTextCase{"000130d", u"#,"},
        TTextCase{"000027a", u"Please enter a Page URL"}, TTextCase{"000040a", u"Overwrite"},
        TTextCase{"000077a", u"Changes have been made to this user group by another Brisko user. "},
        TTextCase{"000687a", u"The Proxy Password and Proxy Password Confirm do not match"}));

} // namespace

namespace {

// WithLineBreaks turns each CR, and each CR LF pair, into one LF and leaves a lone LF as it is.
// For example, "one\r\n\r\ntwo\r" becomes "one\n\ntwo\n".
TEST(Catalogue, CarriageReturnsBecomeLineBreaks)
{
    const std::pair<const char*, const char*> cases[] = {
        {"one\rtwo", "one\ntwo"},     {"one\r\ntwo", "one\ntwo"},
        {"one\r\rtwo", "one\n\ntwo"}, {"one\r\n\r\ntwo\r", "one\n\ntwo\n"},
        {"one\ntwo", "one\ntwo"},     {"no break", "no break"},
    };
    // The raw text is printed with a failure to name the case.
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(WithLineBreaks(QString::fromLatin1(text)), QString::fromLatin1(shown)) << text;
}

} // namespace
